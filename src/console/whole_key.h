// One key read whole: an extended key's two halves come back as one value.
#pragma once

#include <cstdint>

inline constexpr uint16_t kExtendedKey = 0x100;  // added to the code of an extended key
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyF10 = 0x44;  // extended code

// A plain character code (1..255), or kExtendedKey + the code of an extended key.
uint16_t ReadWholeKey();
