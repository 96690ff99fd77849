// The callsign on the shell's screen that the pop-up offers to the prefix prompt.
#pragma once

#include <string>

#include "terminal/frame.h"

namespace term {

// The callsign-like word at or nearest before the cursor on the cursor's row: letters and
// digits with at least one of each, optionally a "/" and a second part, 3 to 12 characters
// in all. Empty when the row holds none before the cursor.
std::string CallsignNearCursor(const Frame& frame);

// With callsign search switched on, leaves that word in the line editor's buffer, where
// Ctrl-F at the prefix prompt brings it back; otherwise the buffer stays as it is.
void OfferCallsignOnScreen(const Frame& frame);

}  // namespace term
