// The program entry on DOS: the search for an x87, the command tail from the program
// segment prefix, then the program; its result is the exit code.
#include "base/text.h"
#include "dos/coprocessor.h"
#include "dos/dos_calls.h"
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

}  // namespace

// Called by crt0; the result is the exit code. Named main, so the compiler places what only
// it calls with the code that runs once at start (.text.startup).
int main() {
  DetectCoprocessor();
  const int exitCode = VeltranoMain(CommandTail());
  UnhookVectors();  // nothing stays hooked when the program ends without staying resident
  return exitCode;
}
