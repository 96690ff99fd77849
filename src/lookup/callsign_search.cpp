#include "lookup/callsign_search.h"

#include "geo/callsign_prefix.h"
#include "pc/country_file.h"

// A country file's row is found from any start at or before it (forward) or at or after
// it (backward), as a one-row table's would be.
void FindCallsignRow(TextSpan callsign, int16_t& MatchIndex, SearchDirection direction,
                     Text45& MatchText) {
  char row[pc::kCountryRowCapacity];
  uint8_t rowLength = 0;
  const uint8_t length = static_cast<uint8_t>(callsign.length < 255 ? callsign.length : 255);
  const pc::CountryFileAnswer answer = pc::ResolveCallsign(callsign.data, length, row, rowLength);
  if (answer == pc::CountryFileAnswer::NoFile) {
    // A text that no table prefix begins, such as a bare "K" or "KC6", is searched as a
    // prefix is without the setting.
    if (CallsignTablePrefix(callsign).length == 0)
      FindPrefix(callsign, MatchIndex, direction, MatchText);
    else
      FindCallsign(callsign, MatchIndex, direction, MatchText);
    return;
  }
  MatchText.Clear();
  if (answer != pc::CountryFileAnswer::Found) return;
  const bool reaches = direction == SearchDirection::Forward ? MatchIndex <= 1 : MatchIndex >= 1;
  if (!reaches) return;
  MatchIndex = 1;
  MatchText.Assign(TextSpan(row, rowLength));
}
