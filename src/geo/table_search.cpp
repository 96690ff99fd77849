#include "geo/table_search.h"

#include "geo/country_table.h"
#include "geo/prefix_table.h"
#include "geo/read_number.h"

namespace {

constexpr uint16_t kPrefixQueryLength = 4;
constexpr uint16_t kCountryQueryLength = 20;
constexpr uint16_t kPrefixFieldWidth = 4;
constexpr uint16_t kLastNameColumn = 19;  // an occurrence starting after it does not count

// The first `count` characters of `text`, or all of it.
TextSpan Head(TextSpan text, uint16_t count) {
  return TextSpan(text.data, text.length < count ? text.length : count);
}

// Columns first..last (1-based) of `text`, cut where the text ends.
TextSpan Columns(TextSpan text, uint16_t first, uint16_t last) {
  if (first > text.length) return TextSpan(text.data, 0);
  if (last > text.length) last = text.length;
  return TextSpan(text.data + first - 1, static_cast<uint16_t>(last - first + 1));
}

// Whether `text` holds `part` starting at 0-based offset `at`.
bool HoldsAt(TextSpan text, TextSpan part, uint16_t at) {
  if (at + part.length > text.length) return false;
  for (uint16_t i = 0; i < part.length; ++i)
    if (text[at + i] != part[i]) return false;
  return true;
}

// Whether two texts hold the same characters.
bool SameText(TextSpan a, TextSpan b) { return a.length == b.length && HoldsAt(a, b, 0); }

// 1-based column where `part` first occurs in `text`, 0 if nowhere; an empty part is at 1.
uint16_t FirstOccurrence(TextSpan text, TextSpan part) {
  for (uint16_t at = 0; at + part.length <= text.length; ++at)
    if (HoldsAt(text, part, at)) return static_cast<uint16_t>(at + 1);
  return 0;
}

// The country number of a prefix entry (column 5 to the end), 0 if it is not a valid row.
uint16_t CountryNumberOf(TextSpan entry) {
  uint32_t number = 0;
  for (uint16_t i = kPrefixFieldWidth; i < entry.length; ++i) {
    if (entry[i] < '0' || entry[i] > '9') return 0;
    number = number * 10 + static_cast<uint32_t>(entry[i] - '0');
    if (number > CountryTable.count) return 0;
  }
  return static_cast<uint16_t>(number);
}

// Walks rows from `start` toward `direction`'s end of a table of `count` rows and returns the
// first row for which `matches(row)` holds, or 0. Rows outside 1..count are never examined.
template <typename Match>
int32_t Walk(int32_t start, SearchDirection direction, int32_t count, Match matches) {
  if (direction == SearchDirection::Forward) {
    for (int32_t row = start < 1 ? 1 : start; row <= count; ++row)
      if (matches(static_cast<uint16_t>(row))) return row;
  } else {
    for (int32_t row = start > count ? count : start; row >= 1; --row)
      if (matches(static_cast<uint16_t>(row))) return row;
  }
  return 0;
}

// Walks the prefix table for the first row that `matches` and builds its prefix result.
template <typename Match>
void FindPrefixRow(int16_t& MatchIndex, SearchDirection direction, Text45& MatchText,
                   Match matches) {
  MatchText.Clear();
  uint16_t country = 0;
  const int32_t row = Walk(MatchIndex, direction, PrefixTable.count, [&](uint16_t number) {
    const TextSpan entry = PrefixEntryAt(number);
    if (!matches(entry)) return false;
    country = CountryNumberOf(entry);
    return country != 0;
  });
  if (row == 0) return;
  MatchIndex = static_cast<int16_t>(row);
  const TextSpan entry = PrefixEntryAt(static_cast<uint16_t>(row));
  MatchText.Append(Head(entry, kPrefixFieldWidth));
  MatchText.AppendRepeated(' ', static_cast<uint16_t>(kPrefixFieldWidth - MatchText.Length()));
  MatchText.Append('|');
  MatchText.Append(CountryRecordAt(country));
}

}  // namespace

// Finds the next prefix row for a query and builds its prefix result.
void FindPrefix(TextSpan query, int16_t& MatchIndex, SearchDirection direction, Text45& MatchText) {
  const TextSpan prefix = Head(query, kPrefixQueryLength);
  FindPrefixRow(MatchIndex, direction, MatchText,
                [&](TextSpan entry) { return HoldsAt(entry, prefix, 0); });
}

// Finds the next prefix row whose whole prefix field is `prefix`.
void FindPrefixField(TextSpan prefix, int16_t& MatchIndex, SearchDirection direction,
                     Text45& MatchText) {
  FindPrefixRow(MatchIndex, direction, MatchText,
                [&](TextSpan entry) { return SameText(PrefixFieldOf(entry), prefix); });
}

// Finds the next country row whose name holds the query.
void FindCountry(TextSpan query, int16_t& MatchIndex, SearchDirection direction,
                 Text45& MatchText) {
  const TextSpan name = Head(query, kCountryQueryLength);
  MatchText.Clear();
  const int32_t row = Walk(MatchIndex, direction, CountryTable.count, [&](uint16_t number) {
    const uint16_t column = FirstOccurrence(CountryRecordAt(number), name);
    return column >= 1 && column <= kLastNameColumn;
  });
  if (row == 0) return;
  MatchIndex = static_cast<int16_t>(row);
  MatchText.Assign(CountryRecordAt(static_cast<uint16_t>(row)));
}

// Latitude field of a country record.
double RecordLatitude(TextSpan countryRecord) { return ReadNumber(Columns(countryRecord, 22, 27)); }

// Longitude field of a country record, turned west positive (0.0 - x keeps 0 unsigned).
double RecordLongitude(TextSpan countryRecord) {
  return 0.0 - ReadNumber(Columns(countryRecord, 29, 35));
}

// Latitude field of a prefix result.
double PrefixResultLatitude(TextSpan prefixResult) {
  return ReadNumber(Columns(prefixResult, 27, 32));
}

// Longitude field of a prefix result, turned west positive.
double PrefixResultLongitude(TextSpan prefixResult) {
  return 0.0 - ReadNumber(Columns(prefixResult, 34, 40));
}
