// The TSR services' start-up part: finding a copy over the multiplex interrupt, entry
// slots and stacks, and staying resident. It runs before the program stays resident; what
// only start-up calls lies after what stays resident.
#include "dos/coprocessor.h"
#include "dos/dos_calls.h"
#include "dos/tsr_kernel.h"
#include "dos/tsr_resident.h"
#include "pc/machine.h"

extern "C" {
// Its address is the number of the image's paragraphs that stay resident.
extern char __resident_paragraphs[];
extern char __software_paragraphs[];
}

namespace {

constexpr uint16_t kMultiplexSignature = 0x5453;
constexpr uint16_t kFindCopy = 0x00;

// Stores the previous vector where the entry chains to.
void KeepPrevious(const KernelHook& h, uint32_t far) {
  const uint16_t slot = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(h.previous));
  FarWriteWord(DosCodeSegment, slot, static_cast<uint16_t>(far));
  FarWriteWord(DosCodeSegment, static_cast<uint16_t>(slot + 2), static_cast<uint16_t>(far >> 16));
}

}  // namespace

// Takes over the vectors not taken yet.
void HookVectors() {
  for (KernelHook& h : KernelHooks) {
    if (h.hooked) continue;
    KeepPrevious(h, GetVector(h.vector));
    SetVector(h.vector, KernelEntry(h.entry));
    h.hooked = true;
  }
}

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
  TsrBackgroundTop =
      static_cast<uint32_t>(reinterpret_cast<uintptr_t>(backgroundStackTop)) & ~uint32_t{3};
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

// From the program segment prefix to the end of the resident code: data, stacks and code,
// and without an x87 the maths in software after it.
uint16_t ProgramParagraphs() {
  const auto image = static_cast<uint16_t>(
      reinterpret_cast<uintptr_t>(DosCoprocessor ? __resident_paragraphs : __software_paragraphs));
  return static_cast<uint16_t>(DataSegment() - DosPspSegment + image);
}

}  // namespace pc
