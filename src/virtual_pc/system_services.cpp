// Interrupt 15h: the system services; only the configuration table (AH=C0h) is modelled.
#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/profiles.h"
#include "virtual_pc/virtual_pc.h"

namespace pc {

// AH=C0h gives ES:BX -> the configuration table (model at byte 2) on machines that have
// one; everything else, and machines without the table, answer carry set with AH=86h.
void SystemServices(Registers& regs) {
  vpc::Machine().bios_calls.push_back(vpc::BiosCall{0x15, regs.ax, regs.bx, regs.cx, regs.dx});
  if (regs.ah() == 0xC0 && vpc::CurrentProfile().config_table) {
    regs.es = vpc::kRomSegment;
    regs.bx = vpc::kConfigTableOffset;
    regs.set_ah(0x00);
    regs.carry = false;
    return;
  }
  regs.set_ah(0x86);
  regs.carry = true;
}

}  // namespace pc
