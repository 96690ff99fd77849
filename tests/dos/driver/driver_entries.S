# Interrupt entries of the DOS test driver: the keyboard service (16h), which answers
# from the driver's key queue, and the user timer tick (1Ch). Both run the C++ part on
# the driver's own stack with interrupts off.
  .code16
  .text
  .globl DriverOldInt16, DriverOldInt1C, DriverOldInt28
  .balign 4
DriverOldInt16: .long 0
DriverOldInt1C: .long 0
DriverOldInt28: .long 0

# Another program on the idle interrupt: passes every call on.
  .globl DriverInt28Entry
DriverInt28Entry:
  ljmp *%cs:DriverOldInt28

  .globl DriverInt16Entry
DriverInt16Entry:
  push %ds
  mov %cs:DosDataSegment, %ds
  mov %ax, DriverFrame
  mov %bx, DriverFrame+2
  mov %cx, DriverFrame+4
  mov %dx, DriverFrame+6
  mov %si, DriverFrame+8
  mov %di, DriverFrame+10
  mov %es, DriverFrame+12
  popw DriverFrame+14
  mov %ss, SavedSs16
  movl %esp, SavedEsp16
  mov %ds, %ax
  mov %ax, %ss
  movl $IsrStackTop, %esp
  mov %ax, %es
  pushal
  push %fs
  push %gs
  cld
  calll DriverInt16
  mov %al, Handled
  pop %gs
  pop %fs
  popal
  mov SavedSs16, %ss
  movl SavedEsp16, %esp
  mov DriverFrame+12, %es
  mov DriverFrame+2, %bx
  mov DriverFrame+4, %cx
  mov DriverFrame+6, %dx
  mov DriverFrame+8, %si
  mov DriverFrame+10, %di
  mov DriverFrame, %ax
  cmpb $0, Handled
  je 2f
  push %bp
  mov %sp, %bp
  andw $0xFFBF, 6(%bp)       # the caller's flags: ZF as the frame says
  testw $0x40, DriverFrame+16
  jz 1f
  orw $0x40, 6(%bp)
1:
  pop %bp
  pushw DriverFrame+14
  pop %ds
  iret
2:
  pushw DriverFrame+14
  pop %ds
  ljmp *%cs:DriverOldInt16

  .globl DriverInt1CEntry
DriverInt1CEntry:
  push %ds
  pushal
  push %es
  push %fs
  push %gs
  mov %cs:DosDataSegment, %ds
  mov %ss, SavedSs1C
  movl %esp, SavedEsp1C
  mov %ds, %ax
  mov %ax, %ss
  movl $IsrStackTop, %esp
  mov %ax, %es
  cld
  calll DriverTick
  mov SavedSs1C, %ss
  movl SavedEsp1C, %esp
  pop %gs
  pop %fs
  pop %es
  popal
  pop %ds
  ljmp *%cs:DriverOldInt1C

  .section .bss
  .balign 4
SavedEsp16: .skip 4
SavedEsp1C: .skip 4
SavedSs16: .skip 2
SavedSs1C: .skip 2
Handled: .skip 2
  .balign 16
IsrStack: .skip 2048
IsrStackTop:

  .section .note.GNU-stack, "", @progbits
