#include "lookup/lookup_dx.h"

#include "console/whole_key.h"
#include "geo/table_search.h"
#include "lookup/callsign_search.h"
#include "lookup/dx_result.h"
#include "lookup/entry_fields.h"
#include "screen/help.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "startup/settings.h"
#include "startup/station_options.h"
#include "tsr/tsr_services.h"

namespace {

constexpr uint8_t kMatchLineLength = 37;

int16_t MatchIndex;
SearchDirection Direction;
Text45 MatchText;
Text8 AcceptedKeys;
bool Quit;

// One line of the match area, cut or padded to 37 characters.
void WriteMatchLine(uint8_t row, TextSpan text) {
  Text45 line(text);
  // Cutting comes first so that the pad count below cannot be negative.
  line.Truncate(kMatchLineLength);
  line.AppendRepeated(' ', kMatchLineLength - line.Length());
  WriteInWindow(row, 2, line);
}

// The whole 16-bit key is compared, so a code above 255 matches no accepted character.
bool Accepts(uint16_t key) {
  for (uint8_t i = 0; i < AcceptedKeys.Length(); ++i)
    if (static_cast<uint8_t>(AcceptedKeys[i]) == key) return true;
  return false;
}

// Reads the query of the method; false when it was cancelled.
bool ReadQuery() {
  ClearWorkArea();
  switch (SearchMethod) {
    case 1:
      EntryText1 = TextSpan("Enter PREFIX to find : ");
      EntryText2.Clear();
      ReadEntryFields();
      return !EntryText1.Empty();
    case 2:
      EntryText1 = TextSpan("Enter COUNTRY to find : ");
      EntryText2.Clear();
      ReadEntryFields();
      if (EntryText1.Empty()) return false;
      // FindCountry is given EntryText2, so the single answer is copied there.
      EntryText2 = EntryText1;
      return true;
    default:
      EntryText1 = TextSpan("Enter DX latitude  : ");
      EntryText2 = TextSpan("Enter DX longitude : ");
      ReadEntryFields();
      return !EntryText1.Empty() && !EntryText2.Empty();
  }
}

// Searches from MatchIndex in Direction and shows the match or "Sorry, no match found.".
void ShowMatchOrFailure() {
  MatchText.Clear();
  if (SearchMethod == 1) {
    if (CallsignSearch)
      FindCallsignRow(EntryText1, MatchIndex, Direction, MatchText);
    else
      FindPrefix(EntryText1, MatchIndex, Direction, MatchText);
    if (!MatchText.Empty()) {
      Text45 prefix("Prefix  = ");
      prefix.Append(MatchText.Columns(1, 4));
      Text45 country("Country = ");
      country.Append(MatchText.Columns(6, 25));
      ShowMatchLines(prefix, country, "Options =  N, P, S, \x11\xD9, ESC, ?");
    }
  } else {
    FindCountry(EntryText2, MatchIndex, Direction, MatchText);
    if (!MatchText.Empty()) {
      Text45 country("Country  = ");
      country.Append(MatchText.Columns(1, 20));
      ShowMatchLines(country, "", "Options =  N, P, S, \x11\xD9, ESC, ?");
    }
  }
  if (!MatchText.Empty()) {
    AcceptedKeys = TextSpan("NPS\r\x1B?");
    return;
  }
  SoundServiceAlert();
  if (Direction == SearchDirection::Backward) {
    ShowMatchLines("", "Sorry, no match found.", "Options = N, S, \x11\xD9, ESC, ?");
    AcceptedKeys = TextSpan("NS\r\x1B?");
  } else {
    ShowMatchLines("", "Sorry, no match found.", "Options = P, S, \x11\xD9, ESC, ?");
    AcceptedKeys = TextSpan("PS\r\x1B?");
  }
}

// The choice prompt: reads until an accepted key, echoes it; help comes back here.
uint16_t ReadChoice() {
  for (;;) {
    WriteInWindow(kChoiceRow, 2, "Enter Choice :    ");
    uint16_t key;
    do {
      SetCursor(static_cast<uint8_t>(CurrentWindow.top + kChoiceRow),
                static_cast<uint8_t>(CurrentWindow.left + kChoiceColumn));
      key = ReadWholeKey();  // an extended key is consumed whole, never read as a letter
      if (key >= 'a' && key <= 'z') key = static_cast<uint16_t>(key - 'a' + 'A');
    } while (!Accepts(key));
    char echo[1] = {static_cast<char>(key)};
    WriteInWindow(kChoiceRow, kChoiceColumn, TextSpan(echo, 1));
    if (key != '?') return key;
    ShowSelectHelp(RotatorAvailable);
  }
}

// Walks the matches of one query; the key that ended the walk.
uint16_t WalkMatches() {
  MatchIndex = 1;
  Direction = SearchDirection::Forward;
  for (;;) {
    if (SearchMethod == 3) {
      // Typed coordinates need no search; the single blank only makes MatchText non-empty, which
      // LookupDx requires before it shows a result.
      MatchText = TextSpan(" ");
      return kKeyEnter;
    }
    ShowMatchOrFailure();
    uint16_t key = ReadChoice();
    if (key == 'N') {
      // The search examines its start row, so the index must first leave the current match. If the
      // last match is row 7, N searches from 8, fails and leaves 8; P then steps back to 7 and
      // shows that match again.
      ++MatchIndex;
      Direction = SearchDirection::Forward;
    } else if (key == 'P') {
      --MatchIndex;
      Direction = SearchDirection::Backward;
    } else {
      if (key == kKeyEsc) Quit = true;
      return key;
    }
  }
}

}  // namespace

// An empty text still writes 37 blanks, which wipes what an earlier match left on that row.
void ShowMatchLines(TextSpan first, TextSpan second, TextSpan options) {
  WriteMatchLine(5, first);
  WriteMatchLine(6, second);
  WriteMatchLine(10, options);
}

void LookupDx() {
  Quit = false;
  while (!Quit) {
    if (!ReadQuery()) return;
    uint16_t key = WalkMatches();
    // Enter after a failed search finds MatchText empty and goes straight back to a new query, as
    // S does.
    if (key == kKeyEnter && !MatchText.Empty() && !Quit) ShowDxResult(SearchMethod, MatchText);
  }
}
