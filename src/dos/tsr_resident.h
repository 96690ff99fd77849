// What the resident kernel keeps between start-up and its interrupts.
#pragma once

#include <cstdint>

#include "pc/machine.h"

struct TsrEntries {
  pc::PopUpProc popUp = nullptr;
  pc::StatusProc status = nullptr;
  uint32_t popUpStackTop = 0;
  uint16_t inDosSegment = 0;  // the InDOS flag; the critical-error flag is the byte before
  uint16_t inDosOffset = 0;
};
extern TsrEntries Entries;

// Points interrupts 08h, 09h, 28h and 2Fh at the kernel, keeping the previous vectors.
void HookVectors();
// Puts back the previous vector of interrupt n if it still points at the kernel.
void UnhookVector(uint8_t n);
// Whether every hooked vector still points at the kernel.
bool VectorsStillOurs();
// Puts back all previous vectors.
void UnhookVectors();
