# Program entry of the small-model executable: DS = ES = SS = the data segment, the stacks
# painted, constructors run, main called, its result the exit code. The uninitialised
# data arrives as zeros in the file. The entry runs once: it lies with the start-up code.
  .code16
  .section .text.startup, "ax"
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
  # Both stacks hold 0A5h wherever they were never used (tests read how deep they went).
  mov $0xA5, %al
  mov $__background_stack_start, %di
  mov $__background_stack_end, %cx
  sub %di, %cx
  rep stosb
  mov $__stack_bottom, %di
  mov %sp, %cx
  sub $16, %cx
  sub %di, %cx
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
  calll main
  mov $0x4C, %ah
  int $0x21

  .text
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
