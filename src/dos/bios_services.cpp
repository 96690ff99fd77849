// The video BIOS and the system configuration service through their interrupts.
#include "dos/dos_calls.h"
#include "pc/machine.h"

namespace {

// Calls `vector` with the seam's registers and copies the results back.
void CallWithRegisters(uint8_t vector, pc::Registers& regs) {
  DosRegisters r;
  r.ax = regs.ax;
  r.bx = regs.bx;
  r.cx = regs.cx;
  r.dx = regs.dx;
  r.si = regs.si;
  r.di = regs.di;
  r.es = regs.es;
  DosInterrupt(vector, &r);
  regs.ax = r.ax;
  regs.bx = r.bx;
  regs.cx = r.cx;
  regs.dx = r.dx;
  regs.si = r.si;
  regs.di = r.di;
  regs.es = r.es;
  regs.carry = r.Carry();
}

}  // namespace

namespace pc {

// Interrupt 10h.
void VideoBios(Registers& regs) { CallWithRegisters(0x10, regs); }

// Interrupt 15h.
void SystemServices(Registers& regs) { CallWithRegisters(0x15, regs); }

}  // namespace pc
