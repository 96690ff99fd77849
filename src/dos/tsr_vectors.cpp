// The interrupt vectors the resident kernel takes over, and giving them back (taking them
// over is start-up's: tsr_install.cpp).
#include "dos/dos_calls.h"
#include "dos/tsr_kernel.h"
#include "dos/tsr_resident.h"

KernelHook KernelHooks[kKernelHookCount] = {
    {0x08, TsrInt08Entry, &TsrOldInt08, false},
    {0x09, TsrInt09Entry, &TsrOldInt09, false},
    {0x28, TsrInt28Entry, &TsrOldInt28, false},
    {0x2F, TsrInt2FEntry, &TsrOldInt2F, false},
};

namespace {

// The previous vector as the entry keeps it.
uint32_t Previous(const KernelHook& h) {
  const uint16_t slot = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(h.previous));
  return FarPointer(FarReadWord(DosCodeSegment, static_cast<uint16_t>(slot + 2)),
                    FarReadWord(DosCodeSegment, slot));
}

}  // namespace

// Gives back one vector, if it is still the kernel's.
void UnhookVector(uint8_t n) {
  for (KernelHook& h : KernelHooks) {
    if (h.vector != n || !h.hooked) continue;
    if (GetVector(n) == KernelEntry(h.entry)) {
      SetVector(n, Previous(h));
      h.hooked = false;
    }
  }
}

// Whether no other program has hooked one of the taken vectors since.
bool VectorsStillOurs() {
  for (const KernelHook& h : KernelHooks)
    if (h.hooked && GetVector(h.vector) != KernelEntry(h.entry)) return false;
  return true;
}

// Gives back every taken vector that is still the kernel's.
void UnhookVectors() {
  for (const KernelHook& h : KernelHooks) UnhookVector(h.vector);
}
