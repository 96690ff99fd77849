// The prefix method's search when it takes whole callsigns.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "geo/table_search.h"

// Steps like FindPrefix, for a whole callsign: through the machine's country file where it
// holds one (its one row counts as row 1), else through the built-in table (FindCallsign;
// FindPrefix for a text that no table prefix begins).
void FindCallsignRow(TextSpan callsign, int16_t& MatchIndex, SearchDirection direction,
                     Text45& MatchText);
