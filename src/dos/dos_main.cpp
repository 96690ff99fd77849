// The program entry on DOS: the command tail from the program segment prefix, a check
// for the x87 the calculations need, then the program; its result is the exit code.
#include "base/text.h"
#include "dos/dos_calls.h"
#include "dos/tsr_resident.h"
#include "startup/program.h"

namespace {

char commandTail[127];

// Whether an x87 answers FNINIT with a clear status word.
bool FpuPresent() {
  volatile uint16_t status = 0x5A5A;
  asm volatile("fninit\n\tfnstsw %0" : "=m"(status) : : "memory");
  return (status & 0xFF) == 0;
}

// Writes a '$'-terminated text to standard output.
void PrintDollarText(const char* text) {
  DosCall(DosRegisters{.ax = 0x0900, .dx = NearOffset(text)});
}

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

}  // namespace

// Called by crt0; the result is the exit code.
extern "C" int DosMain() {
  if (!FpuPresent()) {
    PrintDollarText("VELTRANO.EXE needs a math coprocessor.\r\n$");
    return 1;
  }
  const int exitCode = VeltranoMain(CommandTail());
  UnhookVectors();  // nothing stays hooked when the program ends without staying resident
  return exitCode;
}
