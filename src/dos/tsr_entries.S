# Interrupt entries of the resident kernel. Each loads the data segment from
# DosDataSegment; the background work runs in C++ on the background stack.
  .code16
  .text

  .globl TsrOldInt08, TsrOldInt09, TsrOldInt28, TsrOldInt2F
  .balign 4
TsrOldInt08: .long 0
TsrOldInt09: .long 0
TsrOldInt28: .long 0
TsrOldInt2F: .long 0

# Keyboard: the hot key's make code with exactly the hot shift bits is swallowed and
# asks for the pop-up; every other key goes on to the previous handler.
  .globl TsrInt09Entry
TsrInt09Entry:
  push %ax
  push %ds
  mov %cs:DosDataSegment, %ds
  cmpb $0, TsrHotKeyActive
  je 1f
  in $0x60, %al
  cmp TsrHotScanCode, %al
  jne 1f
  push %es
  pushw $0x40
  pop %es
  mov %es:0x17, %al
  pop %es
  and $0x0F, %al
  cmp TsrHotShiftMask, %al
  jne 1f
  in $0x61, %al              # acknowledge the keyboard
  or $0x80, %al
  out %al, $0x61
  and $0x7F, %al
  out %al, $0x61
  mov $0x20, %al             # end of interrupt
  out %al, $0x20
  cmpb $0, TsrInService
  jne 2f
  cmpb $0, TsrPopUpRequested
  jne 2f
  movw $0, TsrTicksWaiting
  movb $1, TsrPopUpRequested
2:
  pop %ds
  pop %ax
  iret
1:
  pop %ds
  pop %ax
  ljmp *%cs:TsrOldInt09

# Timer and DOS idle: the previous handler first, then any pending work.
  .globl TsrInt08Entry, TsrInt28Entry
TsrInt08Entry:
  pushf
  lcall *%cs:TsrOldInt08
  push %ax
  mov $0, %ah
  jmp 1f
TsrInt28Entry:
  pushf
  lcall *%cs:TsrOldInt28
  push %ax
  mov $1, %ah
1:
  cli
  push %ds
  mov %cs:DosDataSegment, %ds
  cmpb $0, TsrInService
  jne 9f
  mov TsrPopUpRequested, %al
  or TsrUnloadPending, %al
  jz 9f
  movb $1, TsrInService
  pushal
  push %es
  push %fs
  push %gs
  mov %ss, SavedSs
  movl %esp, SavedEsp
  mov %ds, %bx
  mov %bx, %ss
  movl TsrBackgroundTop, %esp
  mov %bx, %es
  cld
  movzbl %ah, %eax
  pushl %eax
  calll TsrBackground
  cli
  mov SavedSs, %ss
  movl SavedEsp, %esp
  pop %gs
  pop %fs
  pop %es
  popal
  movb $0, TsrInService
9:
  pop %ds
  pop %ax
  iret

# Multiplex: AX = 5453h. BX = 0 finds a copy by the 8 bytes at DS:SI (a copy with
# another id adds 1 to CX and passes the call on); BX = 12h, CX = number asks the copy
# with that number to unload.
  .globl TsrInt2FEntry
TsrInt2FEntry:
  cmp $0x5453, %ax
  jne 9f
  cmp $0, %bx
  je 1f
  cmp $0x12, %bx
  je 5f
9:
  ljmp *%cs:TsrOldInt2F
1:
  push %es
  push %di
  push %si
  push %cx
  mov %cs:DosDataSegment, %es
  mov $TsrId, %di
  mov $8, %cx
  cld
  repe cmpsb
  pop %cx
  pop %si
  pop %di
  jne 2f
  mov %es:TsrNumber, %cx
  pop %es
  mov $0xFFFF, %ax
  iret
2:
  pop %es
  inc %cx
  jmp 9b
5:
  push %ds
  mov %cs:DosDataSegment, %ds
  cmp TsrNumber, %cx
  jne 6f
  movb $0, TsrHotKeyActive
  movb $1, TsrUnloadPending
  xor %ax, %ax
  pop %ds
  iret
6:
  pop %ds
  jmp 9b

# Ctrl-Break and Ctrl-C while an entry runs: ignored.
  .globl TsrIretEntry
TsrIretEntry:
  iret

# A critical error while an entry runs: fail the call.
  .globl TsrCriticalErrorEntry
TsrCriticalErrorEntry:
  mov $3, %al
  iret

# TsrCallOnStack(proc, stackTop): runs proc on another stack of the data segment.
  .globl TsrCallOnStack
TsrCallOnStack:
  pushl %ebp
  movl %esp, %ebp
  movl 8(%ebp), %eax
  movl 12(%ebp), %edx
  pushf
  cli
  movl %esp, %ecx
  movl %edx, %esp
  pushl %ecx
  sti
  calll *%eax
  cli
  popl %esp
  popf
  popl %ebp
  retl

  .section .bss
  .balign 4
SavedEsp: .skip 4
SavedSs: .skip 2

  .section .note.GNU-stack, "", @progbits
