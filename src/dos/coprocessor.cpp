#include "dos/coprocessor.h"

#include "dos/software_helpers.h"

void UseSoftwareMaths() {
#define SOFTWARE_HELPER_FILL(name, function) \
  SoftwareHelpers[kSlot_##name] = reinterpret_cast<uint32_t>(&function);
  SOFTWARE_HELPER_SLOTS(SOFTWARE_HELPER_FILL)
#undef SOFTWARE_HELPER_FILL
}

void DetectCoprocessor() {
  volatile uint16_t status = 0x5A5A;
  volatile uint16_t control = 0x5A5A;
  asm volatile("fninit\n\tfnstsw %0\n\tfnstcw %1" : "=m"(status), "=m"(control) : : "memory");
  DosCoprocessor = CoprocessorAnswered(status, control);
  if (DosCoprocessor) {
    static const double infinity = __builtin_inf();
    volatile uint16_t infinities = 0x4000;
    asm volatile("fldl %1\n\tfld %%st(0)\n\tfchs\n\tfcompp\n\tfnstsw %0"
                 : "=m"(infinities)
                 : "m"(infinity)
                 : "memory");
    DosCoprocessor = CoprocessorIs387(infinities);
  }
#ifdef VELTRANO_NO_COPROCESSOR
  DosCoprocessor = false;  // the stand-in for a machine without one
#endif
  if (DosCoprocessor)
    asm volatile("fldcw %0" : : "m"(kDoublePrecisionControl));
  else
    UseSoftwareMaths();
}
