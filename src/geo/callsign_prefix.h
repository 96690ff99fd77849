// A whole callsign resolved to the built-in prefix table.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "geo/table_search.h"

// The part of a callsign that names its country. Blanks around the call are dropped, then
// the suffixes /P /M /MM /AM /QRP /A and a lone digit; of PREFIX/CALL or CALL/PREFIX the
// shorter part is taken (the first when both are as long). Empty when nothing is left.
TextSpan CallsignPrefixPart(TextSpan callsign);

// The callsign without the blanks around it and without the suffixes above, its other
// parts joined by "/": DL1XYZ/P gives DL1XYZ, W1AW/VP9 stays as it is.
void CallsignWithoutSuffixes(TextSpan callsign, Text45& call);

// The longest prefix field of the table (at most 4 characters) that the callsign's prefix
// part begins with; empty when no field is a beginning of it.
TextSpan CallsignTablePrefix(TextSpan callsign);

// FindPrefix for a whole callsign: walks from MatchIndex in `direction` over the rows whose
// prefix field is the callsign's table prefix, so K4XYZ finds the eight K4 rows one by one.
// Without a table prefix MatchText is empty and MatchIndex unchanged.
void FindCallsign(TextSpan callsign, int16_t& MatchIndex, SearchDirection direction,
                  Text45& MatchText);
