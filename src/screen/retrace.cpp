#include "screen/retrace.h"

#include <cstdint>

#include "pc/machine.h"

namespace {

constexpr uint16_t kStatusPort = 0x3DA;
constexpr uint8_t kDisplayOff = 0x01;       // bit 0: horizontal or vertical retrace
constexpr uint8_t kVerticalRetrace = 0x08;  // bit 3

}  // namespace

// In a vertical retrace: access at once. Otherwise let a horizontal retrace already
// under way pass (a vertical one may begin meanwhile), then wait for the next one.
bool BeginRetraceAccess() {
  pc::DisableInterrupts();
  uint8_t status = pc::ReadPort(kStatusPort);
  if (status & kVerticalRetrace) return true;
  while (status & kDisplayOff) {
    status = pc::ReadPort(kStatusPort);
    if (status & kVerticalRetrace) return true;
  }
  do {
    status = pc::ReadPort(kStatusPort);
  } while ((status & kDisplayOff) == 0);
  return false;
}

// Ends a synchronised access.
void EndRetraceAccess() { pc::EnableInterrupts(); }
