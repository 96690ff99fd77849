// The kernel's background work, entered from the timer and DOS idle interrupts on the
// background stack: the pop-up when DOS can be re-entered, the alert when it could not
// be for 8 ticks, and removal after an unload request.
#include "dos/coprocessor.h"
#include "dos/dos_calls.h"
#include "dos/tsr_kernel.h"
#include "dos/tsr_resident.h"
#include "pc/machine.h"

namespace {

constexpr uint16_t kTicksBeforeDrop = 8;

// The interrupted program's DOS state, kept while an entry runs.
struct DosState {
  uint16_t psp;
  uint16_t dtaSegment, dtaOffset;
  uint8_t breakFlag;
  uint32_t ctrlBreak, ctrlC, criticalError;
};

// x87 state of the interrupted program (the 32-bit layout is the larger one).
uint8_t fpuState[108];

// Whether DOS can be re-entered: no critical error, InDOS clear (or 1 inside the DOS
// idle interrupt, which DOS calls from its own console wait), and no other hardware
// interrupt being serviced underneath.
bool DosCanBeEntered(uint32_t reason) {
  const uint8_t inDos = FarReadByte(Entries.inDosSegment, Entries.inDosOffset);
  const uint8_t criticalError =
      FarReadByte(Entries.inDosSegment, static_cast<uint16_t>(Entries.inDosOffset - 1));
  OutPort(0x20, 0x0B);  // the interrupt controller's in-service register
  const uint8_t inService = InPort(0x20);
  OutPort(0x20, 0x0A);
  const uint8_t inDosAllowed = reason == kFromDosIdle ? 1 : 0;
  return criticalError == 0 && inDos <= inDosAllowed && inService == 0;
}

// int 21h with AX, BX, DX and DS (0: the program's own); the registers DOS returns.
// One call site for all of them keeps the resident code small.
__attribute__((noinline)) void Dos(DosRegisters& r, uint16_t ax, uint16_t bx, uint16_t dx,
                                   uint16_t ds) {
  r = DosRegisters{.ax = ax, .bx = bx, .dx = dx, .ds = ds};
  DosInterrupt(0x21, &r);
}

// Makes this program the current one with Ctrl-Break and critical errors harmless.
void EnterProgramContext(DosState& s) {
  DosRegisters r;
  Dos(r, 0x5100, 0, 0, 0);
  s.psp = r.bx;
  Dos(r, 0x5000, DosPspSegment, 0, 0);
  Dos(r, 0x2F00, 0, 0, 0);
  s.dtaSegment = r.es;
  s.dtaOffset = r.bx;
  Dos(r, 0x1A00, 0, 0x80, DosPspSegment);
  Dos(r, 0x3300, 0, 0, 0);
  s.breakFlag = static_cast<uint8_t>(r.dx);
  Dos(r, 0x3301, 0, 0, 0);
  s.ctrlBreak = GetVector(0x1B);
  s.ctrlC = GetVector(0x23);
  s.criticalError = GetVector(0x24);
  SetVector(0x1B, KernelEntry(TsrIretEntry));
  SetVector(0x23, KernelEntry(TsrIretEntry));
  SetVector(0x24, KernelEntry(TsrCriticalErrorEntry));
  if (DosCoprocessor)
    asm volatile("fnsave %0\n\tfldcw %1"
                 : "=m"(fpuState)
                 : "m"(kDoublePrecisionControl)
                 : "memory");
}

// Gives the interrupted program its state back.
void LeaveProgramContext(const DosState& s) {
  if (DosCoprocessor) asm volatile("frstor %0" : : "m"(fpuState) : "memory");
  SetVector(0x1B, s.ctrlBreak);
  SetVector(0x23, s.ctrlC);
  SetVector(0x24, s.criticalError);
  DosRegisters r;
  Dos(r, 0x3301, 0, s.breakFlag, 0);
  Dos(r, 0x1A00, 0, s.dtaOffset, s.dtaSegment);
  Dos(r, 0x5000, s.psp, 0, 0);
}

// The pop-up entry on its own stack, inside the program's DOS context.
void RunPopUp() {
  DosState s;
  EnterProgramContext(s);
  if (Entries.popUp != nullptr) TsrCallOnStack(Entries.popUp, Entries.popUpStackTop);
  LeaveProgramContext(s);
}

// Removal: only when no other program has hooked one of the vectors since; then the
// vectors go back, the status entry hears 1, and the memory is freed.
void Remove() {
  TsrUnloadPending = 0;
  if (!VectorsStillOurs()) return;
  UnhookVectors();
  DosState s;
  EnterProgramContext(s);
  if (Entries.status != nullptr) Entries.status(1);
  LeaveProgramContext(s);
  DosRegisters r{.ax = 0x4900, .es = DosPspSegment};
  DosInterrupt(0x21, &r);
}

}  // namespace

// One pass of the background work (tsr_entries.S enters it with interrupts off).
extern "C" void TsrBackground(uint32_t reason) {
  asm volatile("sti" : : : "memory");
  if (TsrPopUpRequested) {
    if (DosCanBeEntered(reason)) {
      TsrPopUpRequested = 0;
      RunPopUp();
    } else if (reason == kFromTimer) {
      TsrTicksWaiting = static_cast<uint16_t>(TsrTicksWaiting + 1);
      if (TsrTicksWaiting > kTicksBeforeDrop) {
        TsrPopUpRequested = 0;
        pc::SoundServiceAlert();
      }
    }
  }
  if (TsrUnloadPending && !TsrPopUpRequested && DosCanBeEntered(reason)) Remove();
  asm volatile("cli" : : : "memory");
}
