// The station's antenna rotator, where the machine has one.
#pragma once

#include <cstdint>

namespace pc {

// Starts turning the rotator to an azimuth in whole degrees (0 to 360, clockwise from
// north); false when the machine has no rotator or it cannot be turned.
bool TurnRotator(uint16_t azimuth);

}  // namespace pc
