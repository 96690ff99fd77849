#include "geo/callsign_prefix.h"

#include "geo/prefix_table.h"

namespace {

// The callsign with the blanks around it dropped.
TextSpan Trimmed(TextSpan text) {
  uint16_t first = 0;
  uint16_t end = text.length;
  while (first < end && text[first] == ' ') ++first;
  while (end > first && text[end - 1] == ' ') --end;
  return TextSpan(text.data + first, static_cast<uint16_t>(end - first));
}

bool Same(TextSpan a, TextSpan b) {
  if (a.length != b.length) return false;
  for (uint16_t i = 0; i < a.length; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool BeginsWith(TextSpan text, TextSpan start) {
  if (start.length > text.length) return false;
  for (uint16_t i = 0; i < start.length; ++i)
    if (text[i] != start[i]) return false;
  return true;
}

// Whether a part after the first "/" is a suffix that says nothing of the country.
bool IsSuffix(TextSpan part) {
  constexpr TextSpan kSuffixes[] = {"P", "M", "MM", "AM", "QRP", "A"};
  for (const TextSpan& suffix : kSuffixes)
    if (Same(part, suffix)) return true;
  return part.length == 1 && part[0] >= '0' && part[0] <= '9';
}

// Calls `take(part)` for each "/" part of the trimmed call that is kept: the first part,
// and every later one that is not a suffix.
template <typename Take>
void ForEachKeptPart(TextSpan callsign, Take take) {
  const TextSpan call = Trimmed(callsign);
  uint16_t start = 0;
  bool first = true;
  for (uint16_t i = 0; i <= call.length; ++i) {
    if (i < call.length && call[i] != '/') continue;
    const TextSpan part(call.data + start, static_cast<uint16_t>(i - start));
    if (first || !IsSuffix(part)) take(part);
    first = false;
    start = static_cast<uint16_t>(i + 1);
  }
}

}  // namespace

// The shortest kept part that is not empty.
TextSpan CallsignPrefixPart(TextSpan callsign) {
  TextSpan shortest;
  ForEachKeptPart(callsign, [&](TextSpan part) {
    if (!part.Empty() && (shortest.Empty() || part.length < shortest.length)) shortest = part;
  });
  return shortest;
}

// The kept parts joined again.
void CallsignWithoutSuffixes(TextSpan callsign, Text45& call) {
  call.Clear();
  bool first = true;
  ForEachKeptPart(callsign, [&](TextSpan part) {
    if (!first) call.Append('/');
    call.Append(part);
    first = false;
  });
}

// The longest field over the whole table, as the start of the callsign's part (a row's
// text does not outlive the next row asked for).
TextSpan CallsignTablePrefix(TextSpan callsign) {
  const TextSpan part = CallsignPrefixPart(callsign);
  uint16_t longest = 0;
  for (uint16_t row = 1; row <= PrefixTable.count; ++row) {
    const TextSpan field = PrefixFieldOf(PrefixEntryAt(row));
    if (field.length > longest && BeginsWith(part, field)) longest = field.length;
  }
  return TextSpan(part.data, longest);
}

// The rows of the callsign's table prefix.
void FindCallsign(TextSpan callsign, int16_t& MatchIndex, SearchDirection direction,
                  Text45& MatchText) {
  const TextSpan prefix = CallsignTablePrefix(callsign);
  if (prefix.Empty()) {
    MatchText.Clear();
    return;
  }
  FindPrefixField(prefix, MatchIndex, direction, MatchText);
}
