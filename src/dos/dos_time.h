// Clock ticks of the real machine.
#pragma once

#include <cstdint>

// The BIOS tick count (about 18.2 a second).
uint32_t BiosTicks();
// Waits until `ticks` clock ticks have begun; interrupts must be enabled.
void WaitTicks(uint32_t ticks);
