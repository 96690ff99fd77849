// The TSR services of the real machine: finding a copy over the multiplex interrupt,
// entry slots and stacks, staying resident, unload requests and the alert.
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
// End of the data segment's stack: the top of the loaded image.
extern char __stack_top[];
}

namespace {

constexpr uint16_t kMultiplexSignature = 0x5453;
constexpr uint16_t kFindCopy = 0x00;
constexpr uint16_t kRequestUnload = 0x12;

}  // namespace

TsrEntries Entries;

namespace pc {

// Empties the entry slots.
void InitServices() {
  Entries.popUp = nullptr;
  Entries.status = nullptr;
  TsrHotKeyActive = 0;
  TsrPopUpRequested = 0;
  TsrUnloadPending = 0;
  TsrInService = 0;
}

// Asks the resident copies over interrupt 2Fh for one with this id.
int16_t FindResidentCopy(const char id[8], uint16_t& number) {
  for (int i = 0; i < 8; ++i) TsrId[i] = id[i];
  DosRegisters r;
  r.ax = kMultiplexSignature;
  r.bx = kFindCopy;
  r.cx = 0;
  r.si = NearOffset(TsrId);
  DosInterrupt(0x2F, &r);
  number = r.cx;
  if (r.ax == 0xFFFF) return -1;
  TsrNumber = r.cx;
  return 0;
}

// Interrupt 2Fh is hooked only by StayResident; if it points here, it is put back.
void ReleaseMultiplexStub() { UnhookVector(0x2F); }

// Slot 2 is the pop-up entry.
void SetServiceEntry(uint8_t slot, PopUpProc entry) {
  if (slot == 2) Entries.popUp = entry;
}

// Slot 5 is the status entry.
void SetServiceEntry(uint8_t slot, StatusProc entry) {
  if (slot == 5) Entries.status = entry;
}

// A null pop-up stack means the stack start-up runs on: all of it is free once resident.
void SetServiceStacks(void* popUpStackTop, void* backgroundStackTop) {
  const uint32_t popUpTop = popUpStackTop != nullptr
                                ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(popUpStackTop))
                                : DosInitialStackTop;
  Entries.popUpStackTop = popUpTop & ~uint32_t{3};
  TsrBackgroundTop = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(backgroundStackTop)) & ~uint32_t{3};
}

// Takes over the interrupts, shows the status entry with 0, frees the environment and
// ends the process resident with `paragraphs`. Returns -1 when DOS is too old to tell
// when it can be re-entered.
int16_t StayResident(uint8_t scanCode, uint8_t shiftMask, uint16_t, uint16_t paragraphs) {
  DosRegisters version = DosCall(DosRegisters{.ax = 0x3000});
  if (version.al() < 3) return -1;
  DosRegisters inDos = DosCall(DosRegisters{.ax = 0x3400});
  Entries.inDosSegment = inDos.es;
  Entries.inDosOffset = inDos.bx;
  TsrHotScanCode = scanCode;
  TsrHotShiftMask = shiftMask;
  // Once the vectors point here, a Ctrl-C must not end the process: DOS puts the
  // parent's int 23h back from the PSP when the program ends or stays resident.
  SetVector(0x23, KernelEntry(TsrIretEntry));
  HookVectors();
  TsrInService = 1;  // no pop-up while the status entry runs
  TsrHotKeyActive = 1;
  if (Entries.status != nullptr) Entries.status(0);
  const uint16_t environment = FarReadWord(DosPspSegment, 0x2C);
  if (environment != 0) {
    DosCall(DosRegisters{.ax = 0x4900, .es = environment});
    FarWriteWord(DosPspSegment, 0x2C, 0);
  }
  TsrInService = 0;
  DosCall(DosRegisters{.ax = 0x3100, .dx = paragraphs});
  return -1;
}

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

// From the program segment prefix to the top of the stack, the end of the image.
uint16_t ProgramParagraphs() {
  const uint32_t stackTop = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(__stack_top));
  return static_cast<uint16_t>(DataSegment() - DosPspSegment + (stackTop + 15) / 16);
}

}  // namespace pc
