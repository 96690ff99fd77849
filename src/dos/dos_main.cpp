// The program entry on DOS: the command tail from the program segment prefix, the search
// for an x87, then the program; its result is the exit code.
#include "base/text.h"
#include "dos/coprocessor.h"
#include "dos/dos_calls.h"
#include "dos/software_helpers.h"
#include "dos/tsr_resident.h"
#include "startup/program.h"

namespace {

char commandTail[127];

// The command tail: length byte at 80h, the characters after it (no terminating CR).
TextSpan CommandTail() {
  uint8_t length = FarReadByte(DosPspSegment, 0x80);
  if (length > sizeof commandTail) length = sizeof commandTail;
  uint16_t n = 0;
  while (n < length) {
    const char c = static_cast<char>(FarReadByte(DosPspSegment, static_cast<uint16_t>(0x81 + n)));
    if (c == '\r') break;
    commandTail[n++] = c;
  }
  return TextSpan(commandTail, n);
}

// Without a usable x87: the helpers' slots point at the software.
void UseSoftwareMaths() {
#define SOFTWARE_HELPER_FILL(name, function) \
  SoftwareHelpers[kSlot_##name] = reinterpret_cast<uint32_t>(&function);
  SOFTWARE_HELPER_SLOTS(SOFTWARE_HELPER_FILL)
#undef SOFTWARE_HELPER_FILL
}

}  // namespace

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

// Called by crt0; the result is the exit code. Named main, so the compiler places what only
// it calls with the code that runs once at start (.text.startup).
int main() {
  DetectCoprocessor();
  const int exitCode = VeltranoMain(CommandTail());
  UnhookVectors();  // nothing stays hooked when the program ends without staying resident
  return exitCode;
}
