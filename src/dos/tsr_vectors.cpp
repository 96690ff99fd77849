// The interrupt vectors the resident kernel takes over, and giving them back.
#include "dos/dos_calls.h"
#include "dos/tsr_kernel.h"
#include "dos/tsr_resident.h"

namespace {

struct Hook {
  uint8_t vector;
  void (*entry)();
  uint32_t* previous;  // a code-segment slot: written through DosCodeSegment
  bool hooked;
};

Hook hooks[] = {
    {0x08, TsrInt08Entry, &TsrOldInt08, false},
    {0x09, TsrInt09Entry, &TsrOldInt09, false},
    {0x28, TsrInt28Entry, &TsrOldInt28, false},
    {0x2F, TsrInt2FEntry, &TsrOldInt2F, false},
};

// Stores the previous vector where the entry chains to.
void KeepPrevious(const Hook& h, uint32_t far) {
  const uint16_t slot = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(h.previous));
  FarWriteWord(DosCodeSegment, slot, static_cast<uint16_t>(far));
  FarWriteWord(DosCodeSegment, static_cast<uint16_t>(slot + 2), static_cast<uint16_t>(far >> 16));
}

// The previous vector as the entry keeps it.
uint32_t Previous(const Hook& h) {
  const uint16_t slot = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(h.previous));
  return FarPointer(FarReadWord(DosCodeSegment, static_cast<uint16_t>(slot + 2)),
                    FarReadWord(DosCodeSegment, slot));
}

}  // namespace

// Takes over the vectors not taken yet.
void HookVectors() {
  for (Hook& h : hooks) {
    if (h.hooked) continue;
    KeepPrevious(h, GetVector(h.vector));
    SetVector(h.vector, KernelEntry(h.entry));
    h.hooked = true;
  }
}

// Gives back one vector, if it is still the kernel's.
void UnhookVector(uint8_t n) {
  for (Hook& h : hooks) {
    if (h.vector != n || !h.hooked) continue;
    if (GetVector(n) == KernelEntry(h.entry)) {
      SetVector(n, Previous(h));
      h.hooked = false;
    }
  }
}

// Whether no other program has hooked one of the taken vectors since.
bool VectorsStillOurs() {
  for (const Hook& h : hooks)
    if (h.hooked && GetVector(h.vector) != KernelEntry(h.entry)) return false;
  return true;
}

// Gives back every taken vector that is still the kernel's.
void UnhookVectors() {
  for (const Hook& h : hooks) UnhookVector(h.vector);
}
