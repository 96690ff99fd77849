# The floating-point helpers the compiler calls with -msoft-float (doubles in EDX:EAX, long
# doubles in EAX, EDX, ECX, arguments on the stack above a 4-byte return address): on the
# x87 when there is a usable one, whose control word rounds to double with every exception
# masked (results are those of the software but for subnormal ones, which it rounds twice);
# otherwise through the helper slots to the software. Conversions of 32-bit integers to
# doubles and of 64-bit integers to the extended format are exact and done in integer code.
#include "dos/software_helpers.h"

  .code16

# Saves the control word at `at`(%esp) and runs the x87 with `high` added to its high byte,
# the changed word kept at `at`+2(%esp); fldcw `at`(%esp) goes back.
.macro CONTROL_WORD_WITH at, high
  fnstcw \at(%esp)
  movw \at(%esp), %dx
  orb $\high, %dh
  movw %dx, \at+2(%esp)
  fldcw \at+2(%esp)
.endm

  .section .bss.DosCoprocessor, "aw", @nobits
  .globl DosCoprocessor
DosCoprocessor: .skip 1

  .section .bss.SoftwareHelpers, "aw", @nobits
  .balign 4
  .globl SoftwareHelpers
SoftwareHelpers: .skip slot_next

  .section .rodata.TwoTo64, "a"
  .balign 4
TwoTo64: .long 0x5F800000     # 2^64 as a float

# Returns ST(0) as a double, popped.
  .section .text.X87ReturnDouble, "ax"
  .globl X87ReturnDouble
X87ReturnDouble:
  subl $8, %esp
  fstpl (%esp)
  popl %eax
  popl %edx
  retl

# Returns ST(0) as a long double, popped.
  .section .text.X87ReturnExtended, "ax"
X87ReturnExtended:
  subl $12, %esp
  fstpt (%esp)
  popl %eax
  popl %edx
  popl %ecx
  retl

# --- arithmetic on doubles: a at 4(%esp), b at 12(%esp) ----------------------------------
.macro ARITHMETIC name, slot, op
  .section .text.\name, "ax"
  .globl \name
\name:
  SOFTWARE_WITHOUT_X87 \slot
  fldl 4(%esp)
  \op 12(%esp)
  jmp X87ReturnDouble
.endm
  ARITHMETIC __adddf3, slot_adddf3, faddl
  ARITHMETIC __subdf3, slot_subdf3, fsubl
  ARITHMETIC __muldf3, slot_muldf3, fmull
  ARITHMETIC __divdf3, slot_divdf3, fdivl

  .section .text.__negdf2, "ax"
  .globl __negdf2
__negdf2:
  movl 4(%esp), %eax
  movl 8(%esp), %edx
  xorl $0x80000000, %edx
  retl

# --- comparisons, in integer code: exact whatever the x87 makes of NaNs -------------------
# Called from a helper with %cx the helper's answer for unordered operands: -1, 0 or 1 in
# EAX as a is below, equal to or above b, otherwise %cx.
  .section .text.CompareDouble, "ax"
CompareDouble:                # a at 8(%esp), b at 16(%esp)
  pushl %ecx
  pushl %esi
  pushl %edi                  # a at 20(%esp), b at 28(%esp)
  movl 20(%esp), %eax
  movl 24(%esp), %edx
  calll DoubleKey
  jc CompareUnordered
  movl %eax, %esi
  movl %edx, %edi
  movl 28(%esp), %eax
  movl 32(%esp), %edx
  calll DoubleKey
  jc CompareUnordered
  cmpl %edx, %edi
  jne CompareAnswer
  cmpl %eax, %esi
CompareAnswer:                # from the flags of a's key against b's, as unsigned
  seta %al
  sbbb $0, %al
  movsbl %al, %eax
  jmp 1f
CompareUnordered:
  movswl 8(%esp), %eax        # the saved %cx
1:
  popl %edi
  popl %esi
  popl %ecx
  retl

# EDX:EAX, a double's bits, become a key that orders as unsigned 64-bit integers do: 2^63
# plus the magnitude, or less it for a negative value (-0 and +0 alike); CF set for a NaN.
DoubleKey:
  movl %edx, %ecx
  andl $0x7FFFFFFF, %ecx
  cmpl $0x7FF00000, %ecx
  ja 8f
  jb 1f
  testl %eax, %eax
  jnz 8f
1:
  btrl $31, %edx
  jnc 2f
  negl %eax
  adcl $0, %edx
  negl %edx
2:
  xorl $0x80000000, %edx      # clears CF
  retl
8:
  stc
  retl

  .section .text.CompareExtended, "ax"
CompareExtended:              # a at 8(%esp), b at 20(%esp)
  pushl %ecx
  pushl %esi
  pushl %edi                  # a at 20(%esp), b at 32(%esp)
  movl %esp, %esi
  addw $20, %si
  calll ExtendedKey
  jc CompareUnordered
  addw $12, %si
  calll ExtendedKey
  jc CompareUnordered
  movw -4(%si), %ax           # a's key against b's, sign and exponent first
  cmpw 8(%si), %ax
  jne CompareAnswer
  movl -8(%si), %eax
  cmpl 4(%si), %eax
  jne CompareAnswer
  movl -12(%si), %eax
  cmpl (%si), %eax
  jmp CompareAnswer

# The extended value at (%si) becomes in place a key that orders as its parts read as
# unsigned integers, sign and exponent first: the exponent with bit 15 set for a positive
# value (and zeros), otherwise every bit inverted; CF set for a NaN.
ExtendedKey:
  movw 8(%si), %ax
  movw %ax, %cx
  andw $0x7FFF, %cx           # the exponent
  cmpw $0x7FFF, %cx
  jne 1f
  movl 4(%si), %ecx
  addl %ecx, %ecx             # without the explicit leading bit
  orl (%si), %ecx
  jz 2f                       # an infinity
  stc
  retl
1:
  testw %cx, %cx
  jnz 2f
  movl 4(%si), %ecx
  orl (%si), %ecx
  jnz 2f
  andw $0x7FFF, %ax           # a zero counts as +0
2:
  testw %ax, %ax
  js 3f
  orw $0x8000, %ax
  jmp 4f
3:
  notw %ax
  notl (%si)
  notl 4(%si)
4:
  movw %ax, 8(%si)
  clc
  retl

  .section .text.CompareDoubleHelpers, "ax"
  .globl __eqdf2, __nedf2, __ltdf2, __ledf2, __gtdf2, __gedf2, __unorddf2
__eqdf2:
__nedf2:
__ltdf2:
__ledf2:
  movw $1, %cx
  jmp 1f
__gtdf2:
__gedf2:
  movw $-1, %cx
1:
  calll CompareDouble
  retl
__unorddf2:
  movw $2, %cx
  calll CompareDouble
  cmpl $2, %eax
  sete %al
  movzbl %al, %eax
  retl

  .section .text.CompareExtendedHelpers, "ax"
  .globl __eqxf2, __nexf2, __ltxf2, __lexf2, __gtxf2, __gexf2
__eqxf2:
__nexf2:
__ltxf2:
__lexf2:
  movw $1, %cx
  jmp 1f
__gtxf2:
__gexf2:
  movw $-1, %cx
1:
  calll CompareExtended
  retl

# --- conversions -------------------------------------------------------------------------
# 32-bit integers to doubles, exactly: the magnitude shifted so that its leading one drops
# out, the exponent from its position.
  .section .text.IntegerToDouble, "ax"
  .globl __floatsidf, __floatunsidf
__floatsidf:
  movl 4(%esp), %eax
  cltd                        # EDX: all ones when negative
  xorl %edx, %eax
  subl %edx, %eax             # the magnitude (2^31 stays, read unsigned)
  andl $0x80000000, %edx      # the sign bit
  jmp 1f
__floatunsidf:
  movl 4(%esp), %eax
  xorl %edx, %edx
1:
  testl %eax, %eax
  jz 2f                       # +0
  bsrl %eax, %ecx             # p, the leading one's position
  negl %ecx
  addl $31, %ecx
  shll %cl, %eax              # leading one at bit 31
  addl %eax, %eax             # and out
  negl %ecx
  addl $1023 + 31, %ecx       # the biased exponent, 1023 + p
  shll $20, %ecx
  orl %ecx, %edx
  movl %eax, %ecx
  shrl $12, %ecx
  orl %ecx, %edx              # the fraction's top 20 bits
  shll $20, %eax              # and the next 12
2:
  retl

# 64-bit integers to the extended format, exactly: the magnitude shifted until its leading
# one is bit 63.
  .section .text.IntegerToExtended, "ax"
  .globl __floatdixf, __floatundixf
__floatdixf:
  pushl %ebx
  movl 8(%esp), %eax
  movl 12(%esp), %edx
  xorl %ebx, %ebx
  testl %edx, %edx
  jns 1f
  negl %eax
  adcl $0, %edx
  negl %edx
  movb $0x80, %bh             # the sign
  jmp 1f
__floatundixf:
  pushl %ebx
  movl 8(%esp), %eax
  movl 12(%esp), %edx
  xorl %ebx, %ebx
1:
  orw $16383 + 63, %bx        # the biased exponent of a leading one at bit 63
  testl %edx, %edx
  jnz 2f
  xchgl %eax, %edx
  subw $32, %bx
  testl %edx, %edx
  jz 3f                       # +0
2:
  bsrl %edx, %ecx
  negl %ecx
  addl $31, %ecx
  shldl %cl, %eax, %edx
  shll %cl, %eax
  subw %cx, %bx
  movzwl %bx, %ecx
  popl %ebx
  retl
3:
  xorl %ecx, %ecx
  popl %ebx
  retl

  .section .text.__floatdidf, "ax"
  .globl __floatdidf
__floatdidf:
  SOFTWARE_WITHOUT_X87 slot_floatdidf
  fildll 4(%esp)              # exact; rounded once, to double, when stored
  jmp X87ReturnDouble

  .section .text.__floatundidf, "ax"
  .globl __floatundidf
__floatundidf:
  SOFTWARE_WITHOUT_X87 slot_floatundidf
  fildll 4(%esp)              # from 2^63 up loaded as negative: 2^64 added, rounded once
  testb $0x80, 11(%esp)
  jz X87ReturnDouble
  fadds TwoTo64
  jmp X87ReturnDouble

  .section .text.__extenddfxf2, "ax"
  .globl __extenddfxf2
__extenddfxf2:
  cmpb $0, DosCoprocessor
  je 1f
  fldl 4(%esp)
  jmp X87ReturnExtended
1:
  subl $12, %esp              # the result
  pushl 20(%esp)
  pushl 20(%esp)              # a again
  leal 8(%esp), %edx
  pushl %edx                  # where the result goes
  calll *SoftwareHelpers+slot_extenddfxf2
  jmp SoftwareExtendedResult

  .section .text.__truncxfdf2, "ax"
  .globl __truncxfdf2
__truncxfdf2:
  cmpb $0, DosCoprocessor
  je 1f
  fldt 4(%esp)
  jmp X87ReturnDouble
1:
  leal 4(%esp), %eax
  pushl %eax                  # &a
  calll *SoftwareHelpers+slot_truncxfdf2
  addl $4, %esp
  retl

# Called from a helper: the double at 8(%esp) cut toward zero, as a 64-bit integer in
# EDX:EAX; the integer's lowest value for a NaN and from 2^63 up.
  .section .text.CutDouble, "ax"
CutDouble:
  cmpb $0, DosCoprocessor
  je 1f
  subl $12, %esp              # the integer, the control word as it was and toward zero
  CONTROL_WORD_WITH 8, 0x0C
  fldl 20(%esp)
  fistpll (%esp)
  fldcw 8(%esp)
  popl %eax
  popl %edx
  addl $4, %esp
  retl
1:
  pushl 12(%esp)
  pushl 12(%esp)
  calll *SoftwareHelpers+slot_fixdfdi
  addl $8, %esp
  retl

  .section .text.__fixdfdi, "ax"
  .globl __fixdfdi
__fixdfdi:
  calll CutDouble
  retl

# Beyond the 32-bit range: the lowest value.
  .section .text.__fixdfsi, "ax"
  .globl __fixdfsi
__fixdfsi:
  calll CutDouble
  movl %eax, %ecx
  sarl $31, %ecx
  cmpl %ecx, %edx
  je 1f
  movl $0x80000000, %eax
1:
  retl

# The integer's low 32 bits while its magnitude fits them, otherwise 0.
  .section .text.__fixunsdfsi, "ax"
  .globl __fixunsdfsi
__fixunsdfsi:
  calll CutDouble
  incl %edx                   # 0 or -1 become 1 or 0
  cmpl $1, %edx
  jbe 1f
  xorl %eax, %eax
1:
  retl

# --- the extended format's multiply and divide: a at 4(%esp), b at 16(%esp) --------------
  .section .text.ExtendedStep, "ax"
  .globl __mulxf3, __divxf3
__mulxf3:
  movl SoftwareHelpers+slot_mulxf3, %eax
  xorb %cl, %cl
  jmp 1f
__divxf3:
  movl SoftwareHelpers+slot_divxf3, %eax
  movb $1, %cl
1:                            # on the x87 %cl: 0 multiply, 1 divide; otherwise the software at EAX
  cmpb $0, DosCoprocessor
  jne 2f
  subl $12, %esp              # the result
  leal 28(%esp), %edx
  pushl %edx                  # &b
  leal 20(%esp), %edx
  pushl %edx                  # &a
  leal 8(%esp), %edx
  pushl %edx                  # where the result goes
  calll *%eax
SoftwareExtendedResult:       # the callee popped the result's address; 8 bytes of arguments
  addl $8, %esp
  popl %eax
  popl %edx
  popl %ecx
  retl
2:
  subl $16, %esp              # the result, the control word as it was and at 64 bits
  CONTROL_WORD_WITH 12, 0x03
  fldt 20(%esp)
  fldt 32(%esp)
  testb %cl, %cl
  jnz 3f
  fmulp
  jmp 4f
3:
  fdivrp                      # ST(1) / ST(0): a / b
4:
  fstpt (%esp)
  fldcw 12(%esp)
  popl %eax
  popl %edx
  popl %ecx
  addl $4, %esp
  retl

  .section .note.GNU-stack, "", @progbits
