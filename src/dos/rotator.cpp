// The DOS machine has no rotator.
#include "pc/rotator.h"

namespace pc {

bool TurnRotator(uint16_t) { return false; }

}  // namespace pc
