// What the user's terminal says of itself when asked.
#pragma once

#include <string_view>

namespace term {

// The request for the state of the alternate screen with the cursor saved (DECRQM 1049).
inline constexpr std::string_view kAlternateScreenQuery = "\x1b[?1049$p";
// Reads a DECRQM answer for that mode ("ESC [ ? 1049 ; Ps $ y"): true with available set
// to whether the terminal knows the mode (Ps 1 to 3), false for other bytes.
bool ParseAlternateScreenReport(std::string_view bytes, bool& available);

}  // namespace term
