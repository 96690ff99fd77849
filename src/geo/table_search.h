// Stepping searches over the built-in prefix and country tables, and the readers that take
// a position from the texts they return.
#pragma once

#include <cstdint>

#include "base/text.h"

enum class SearchDirection { Forward, Backward };

// Columns of the prefix result: prefix 1-4, "|", then the whole country record.
inline constexpr uint16_t kPrefixResultLength = 43;

// Walks the prefix table from row MatchIndex (examined itself) to the last row (Forward) or
// to row 1 (Backward) for the first row whose text begins with the first 4 characters of
// `query`. On a match MatchIndex becomes that row and MatchText its prefix result: the
// entry's 4 prefix columns, "|" and the country record it points at. Without one MatchText
// is empty and MatchIndex unchanged. Only rows that exist are examined: a start before row 1
// (Forward) or past the last row (Backward) begins at that end of the table; a start past
// the last row (Forward) or before row 1 (Backward) finds nothing.
void FindPrefix(TextSpan query, int16_t& MatchIndex, SearchDirection direction, Text45& MatchText);

// The same walk for the first row whose whole prefix field (padding blanks dropped) is
// `prefix`: "K4" finds the eight K4 rows and no longer prefix.
void FindPrefixField(TextSpan prefix, int16_t& MatchIndex, SearchDirection direction,
                     Text45& MatchText);

// The same walk over the country table for the first row in which the first 20 characters
// of `query` first occur at columns 1 to 19 (inside the name); MatchText is that record.
void FindCountry(TextSpan query, int16_t& MatchIndex, SearchDirection direction, Text45& MatchText);

// Latitude (north positive) of a country record: its columns 22-27.
double RecordLatitude(TextSpan countryRecord);

// Longitude (WEST positive) of a country record: minus its columns 29-35.
double RecordLongitude(TextSpan countryRecord);

// Latitude (north positive) of a prefix result: its columns 27-32.
double PrefixResultLatitude(TextSpan prefixResult);

// Longitude (WEST positive) of a prefix result: minus its columns 34-40.
double PrefixResultLongitude(TextSpan prefixResult);
