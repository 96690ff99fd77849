/*
 * Splits the command tail at spaces and tabs and stores each recognised word directly in the home
 * position or key settings, so a later word of the same kind overrides an earlier one.
 */
#include "startup/command_line.h"

#include "base/upcase_text.h"
#include "geo/home_location.h"
#include "geo/read_number.h"
#include "startup/settings.h"

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text of at most 45 characters being examined.
Text45 CommandWord;

// Applies one word by the grammar; words that are not recognised are ignored.
void ExamineWord(TextSpan word) {
  CommandWord.Assign(word);
  UpcaseText(CommandWord);
  TextSpan w = CommandWord;
  // Drops one leading slash only: "/LEK" becomes "LEK" and sets HotKeyLetter to 'K', while "//LEK"
  // is ignored.
  if (w.length > 0 && w[0] == '/') w = TextSpan(w.data + 1, static_cast<uint16_t>(w.length - 1));
  if (w.length < 2 || w[0] != 'L') return;
  TextSpan rest(w.data + 2, static_cast<uint16_t>(w.length - 2));
  // A bare "LE" or "LS" stores '\0' as its letter.
  char third = rest.length > 0 ? rest[0] : '\0';
  switch (w[1]) {
    case 'A': HomeLatitude = ReadNumber(rest); break;
    case 'O': HomeLongitude = ReadNumber(rest); break;
    case 'E': HotKeyLetter = third; break;
    case 'S': ShiftLetter = third; break;
    default: break;
  }
}

}  // namespace

bool HasCommandWords(TextSpan tail) {
  for (uint16_t i = 0; i < tail.length; ++i)
    if (!IsBlank(tail[i])) return true;
  return false;
}

void ReadCommandWords(TextSpan tail) {
  uint16_t i = 0;
  while (i < tail.length) {
    while (i < tail.length && IsBlank(tail[i])) ++i;
    uint16_t start = i;
    while (i < tail.length && !IsBlank(tail[i])) ++i;
    // Trailing blanks leave i equal to start, so no empty word is examined.
    if (i > start) ExamineWord(TextSpan(tail.data + start, static_cast<uint16_t>(i - start)));
  }
}
