# The mathematical functions the core's math header reaches (double argument on the stack,
# result in EDX:EAX): on the x87 when there is a usable one, otherwise through the helper
# slots to the software.
#include "dos/software_helpers.h"

  .code16

# Sine and cosine of x radians. FSIN and FCOS leave |x| of 2^63 and more (C2 set): such an x
# is first reduced by 2 pi.
.macro SINE_OR_COSINE name, slot, op
  .section .text.\name, "ax"
  .globl \name
\name:
  SOFTWARE_WITHOUT_X87 \slot
  fldl 4(%esp)
  \op
  fnstsw %ax
  sahf
  jnp X87ReturnDouble
  calll ReduceByTwoPi
  \op
  jmp X87ReturnDouble
.endm
  SINE_OR_COSINE sin, slot_sin, fsin
  SINE_OR_COSINE cos, slot_cos, fcos

  .section .text.ReduceByTwoPi, "ax"
ReduceByTwoPi:                # ST(0) less a multiple of 2 pi, within pi of 0
  fldpi
  fadd %st(0), %st
  fxch
1:
  fprem1
  fnstsw %ax
  sahf
  jp 1b                       # C2: not yet complete
  fstp %st(1)
  retl

# Sine and cosine at once: sincos(x, &sine, &cosine).
  .section .text.sincos, "ax"
  .globl sincos
sincos:
  pushl 8(%esp)
  pushl 8(%esp)               # x again: a callee may change its arguments
  calll sin
  addl $8, %esp
  movl 12(%esp), %ecx
  movl %eax, (%ecx)
  movl %edx, 4(%ecx)
  pushl 8(%esp)
  pushl 8(%esp)
  calll cos
  addl $8, %esp
  movl 16(%esp), %ecx
  movl %eax, (%ecx)
  movl %edx, 4(%ecx)
  retl

# Arctangent of x, in radians.
  .section .text.atan, "ax"
  .globl atan
atan:
  SOFTWARE_WITHOUT_X87 slot_atan
  fldl 4(%esp)
  fld1
  fpatan
  jmp X87ReturnDouble

# Square root, correctly rounded either way.
  .section .text.sqrt, "ax"
  .globl sqrt
sqrt:
  SOFTWARE_WITHOUT_X87 slot_sqrt
  fldl 4(%esp)
  fsqrt
  jmp X87ReturnDouble

# x cut toward zero, in integer code: the fraction bits below the units cleared.
  .section .text.trunc, "ax"
  .globl trunc
trunc:
  movl 4(%esp), %eax
  movl 8(%esp), %edx
  movl %edx, %ecx
  shrl $20, %ecx
  andw $0x7FF, %cx
  subw $1023, %cx             # the exponent
  jl 2f                       # |x| below 1: its sign alone
  cmpw $52, %cx
  jge 3f                      # whole already, an infinity or a NaN
  negw %cx
  addw $52, %cx               # the fraction bits below the units, 1 to 52
  cmpb $32, %cl
  jb 1f
  xorl %eax, %eax
  subb $32, %cl
  shrl %cl, %edx
  shll %cl, %edx
  retl
1:
  shrl %cl, %eax
  shll %cl, %eax
  retl
2:
  andl $0x80000000, %edx
  xorl %eax, %eax
3:
  retl

  .section .note.GNU-stack, "", @progbits
