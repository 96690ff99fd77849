// What the resident kernel keeps between start-up and its interrupts.
#pragma once

#include <cstdint>

#include "dos/dos_calls.h"
#include "pc/machine.h"

struct TsrEntries {
  pc::PopUpProc popUp = nullptr;
  pc::StatusProc status = nullptr;
  uint32_t popUpStackTop = 0;
  uint16_t inDosSegment = 0;  // the InDOS flag; the critical-error flag is the byte before
  uint16_t inDosOffset = 0;
};
extern TsrEntries Entries;

// The far address of one of the kernel's interrupt entries.
inline uint32_t KernelEntry(void (*entry)()) {
  return FarPointer(DosCodeSegment, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(entry)));
}

// Interrupts 08h, 09h, 28h and 2Fh: the kernel's entry for each and the code-segment slot
// where it keeps the previous vector (written through DosCodeSegment).
struct KernelHook {
  uint8_t vector;
  void (*entry)();
  uint32_t* previous;
  bool hooked;
};
inline constexpr uint16_t kKernelHookCount = 4;
extern KernelHook KernelHooks[kKernelHookCount];

// Points interrupts 08h, 09h, 28h and 2Fh at the kernel, keeping the previous vectors.
void HookVectors();
// Puts back the previous vector of interrupt n if it still points at the kernel.
void UnhookVector(uint8_t n);
// Whether every hooked vector still points at the kernel.
bool VectorsStillOurs();
// Puts back all previous vectors.
void UnhookVectors();
