// The result screen: place, short and long path, and sun times at both ends.
#pragma once

#include <cstdint>

#include "base/text.h"

// Shows the result of the accepted match (methods 1, 2) or of the typed coordinates in
// EntryText1 and EntryText2 (method 3), and returns after one key.
void ShowDxResult(uint8_t method, const TextRef& matchText);
