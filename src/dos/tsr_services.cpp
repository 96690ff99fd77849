// The TSR services of the real machine that stay resident: the kernel's state, unload
// requests and the alert. Start-up's part is in tsr_install.cpp.
#include "dos/dos_calls.h"
#include "dos/dos_time.h"
#include "dos/tsr_kernel.h"
#include "dos/tsr_resident.h"
#include "pc/machine.h"

extern "C" {
volatile uint8_t TsrHotKeyActive;
volatile uint8_t TsrHotScanCode;
volatile uint8_t TsrHotShiftMask;
volatile uint8_t TsrPopUpRequested;
volatile uint8_t TsrUnloadPending;
volatile uint8_t TsrInService;
volatile uint16_t TsrTicksWaiting;
volatile uint16_t TsrNumber;
char TsrId[8];
uint32_t TsrBackgroundTop;
}

namespace {

constexpr uint16_t kMultiplexSignature = 0x5453;
constexpr uint16_t kRequestUnload = 0x12;

}  // namespace

TsrEntries Entries;

namespace pc {

// Asks the copy with this number to unload (it answers AX = 0).
int16_t RequestUnload(uint16_t residentNumber) {
  DosRegisters r;
  r.ax = kMultiplexSignature;
  r.bx = kRequestUnload;
  r.cx = residentNumber;
  DosInterrupt(0x2F, &r);
  return r.ax == 0 ? 0 : -1;
}

// 1056 Hz down to 768 Hz in 48 Hz steps, one clock tick each.
void SoundServiceAlert() {
  for (uint16_t hz = 1056; hz >= 768; hz = static_cast<uint16_t>(hz - 48)) {
    SoundOn(hz);
    WaitTicks(1);
  }
  SoundOff();
}

}  // namespace pc
