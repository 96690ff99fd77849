# Program entry of the small-model executable: DS = ES = SS = the data segment, the
# uninitialised data cleared, constructors run, DosMain called, its result the exit code.
  .code16
  .section .text.crt0, "ax"
  .globl _start
_start:
  cli
  mov %es, %bx              # DOS hands over the program segment prefix in ES
  mov %ss, %ax              # the header puts SS on the data segment
  mov %ax, %ds
  mov %ax, %es
  movzwl %sp, %esp          # 32-bit addressing needs the high half clear
  sti
  cld
  mov $__bss_start, %di
  mov $__bss_end, %cx
  sub %di, %cx
  xor %al, %al
  rep stosb
  mov %bx, DosPspSegment
  mov %ds, %cs:DosDataSegment
  mov %sp, DosInitialStackTop
  mov %cs, DosCodeSegment
  mov $__init_array_start, %si
1:
  cmp $__init_array_end, %si
  jae 2f
  calll *(%si)
  add $4, %si
  jmp 1b
2:
  calll DosMain
  mov $0x4C, %ah
  int $0x21

  .globl DosDataSegment
  .balign 2
DosDataSegment: .word 0     # in the code segment: what interrupt entries load into DS

  .section .bss
  .globl DosPspSegment, DosInitialStackTop, DosCodeSegment
  .balign 2
DosPspSegment: .skip 2
DosInitialStackTop: .skip 2
DosCodeSegment: .skip 2

  .section .note.GNU-stack, "", @progbits
