// The keyboard through the BIOS (interrupt 16h): an extended key reads as 0, then its
// scan code, which is kept here between the two reads.
#include "dos/dos_calls.h"
#include "pc/machine.h"

namespace {

uint8_t pendingScanCode = 0;
bool scanCodePending = false;

}  // namespace

namespace pc {

// Waits for a key and returns its character, or 0 and then the extended code.
uint8_t ReadKey() {
  if (scanCodePending) {
    scanCodePending = false;
    return pendingScanCode;
  }
  DosRegisters r;
  r.ax = 0x0000;
  DosInterrupt(0x16, &r);
  if (r.al() == 0) {
    pendingScanCode = r.ah();
    scanCodePending = true;
  }
  return r.al();
}

// Whether a key (or the second half of an extended one) is waiting.
bool KeyPressed() {
  if (scanCodePending) return true;
  DosRegisters r;
  r.ax = 0x0100;
  DosInterrupt(0x16, &r);
  return !r.Zero();
}

}  // namespace pc
