# DosInterrupt(vector, regs): calls an interrupt through its vector with the registers of
# a DosRegisters block (ax bx cx dx si di es ds flags; ds 0 = the program's own) and
# stores what comes back there (not ds). BP and every 32-bit register survive.
  .code16
  .text
  .globl DosInterrupt
DosInterrupt:
  pushl %ebp
  movl %esp, %ebp
  pushal
  push %ds
  push %es
  push %fs
  xor %ax, %ax
  mov %ax, %fs
  movzbw 8(%ebp), %bx
  shl $2, %bx
  pushl %fs:(%bx)           # the handler's far address
  movl 12(%ebp), %esi
  push %si                  # the register block, for afterwards
  mov 14(%si), %ax
  test %ax, %ax
  jnz 3f
  mov %ds, %ax
3:
  push %ax                  # DS for the call
  mov 12(%si), %es
  mov 0(%si), %ax
  mov 2(%si), %bx
  mov 4(%si), %cx
  mov 6(%si), %dx
  mov 10(%si), %di
  mov 8(%si), %si
  pop %ds
  mov %sp, %bp
  pushf
  cli
  lcallw *2(%bp)            # as INT does: flags, then a far call
  pushf
  push %si
  push %ss
  pop %ds
  mov %sp, %bp
  mov 4(%bp), %si
  mov %ax, 0(%si)
  mov %bx, 2(%si)
  mov %cx, 4(%si)
  mov %dx, 6(%si)
  mov %di, 10(%si)
  mov %es, 12(%si)
  pop %ax
  mov %ax, 8(%si)
  pop %ax
  mov %ax, 16(%si)
  add $6, %sp
  pop %fs
  pop %es
  pop %ds
  popal
  popl %ebp
  retl

  .section .note.GNU-stack, "", @progbits
