// One key read whole: an extended key's two halves come back as one value.
#pragma once

#include <cstdint>

inline constexpr uint16_t kExtendedKey = 0x100;  // added to the code of an extended key

// A plain character code (1..255), or kExtendedKey + the code of an extended key.
uint16_t ReadWholeKey();
