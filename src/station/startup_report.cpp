#include "station/startup_report.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "base/upcase_text.h"
#include "geo/read_number.h"
#include "station/coordinates.h"

namespace station {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsKeyLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsShiftLetter(char c) { return c == 'L' || c == 'R' || c == 'N'; }

// Whether a text that the number conversion turns into 0 writes a zero, rather than
// being no number: digits all 0, at least one of them, and nothing else but a sign, a
// point and an exponent.
bool WritesZero(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  bool digit = false;
  for (; i < s.size() && (s[i] == '0' || s[i] == '.'); ++i) digit = digit || s[i] == '0';
  return digit && (i == s.size() || s[i] == 'E');
}

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// The last word of each kind that start-up takes, as typed.
struct Setting {
  std::string word;  // empty: no word set it
  std::string rest;  // in capitals, after the two letters
};

std::string NumberProblem(const Setting& s, bool latitude) {
  const std::string hint = latitude ? "latitude, North positive: LA-33.9 for 33.9 S"
                                    : "longitude, West positive: LO-13.4 for 13.4 E";
  if (s.rest.empty()) return s.word + ": no number after " + s.word.substr(0, 2) + " (" + hint + ")";
  if (WritesZero(s.rest)) return s.word + ": 0 cannot be used; for the equator or Greenwich give 0.01";
  return s.word + ": not a number (" + hint + ")";
}

}  // namespace

WordCheck CheckWords(const StartupValues& start, std::string_view tail) {
  StartupValues v = start;
  Setting latitude, longitude, key, shift;
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && IsBlank(tail[i])) ++i;
    const size_t from = i;
    while (i < tail.size() && !IsBlank(tail[i])) ++i;
    if (i == from) continue;
    const std::string_view typed = tail.substr(from, i - from);
    Text45 word(TextSpan(typed.data(), static_cast<uint16_t>(std::min<size_t>(typed.size(), 0xFFFF))));
    UpcaseText(word);
    std::string_view w(word.Data(), word.Length());
    if (!w.empty() && w[0] == '/') w.remove_prefix(1);
    if (w.size() < 2 || w[0] != 'L') continue;
    const std::string_view rest = w.substr(2);
    const TextSpan rest_span(rest.data(), static_cast<uint16_t>(rest.size()));
    const Setting s{std::string(typed), std::string(rest)};
    switch (w[1]) {
      case 'A': v.latitude = ReadNumber(rest_span), latitude = s; break;
      case 'O': v.longitude = ReadNumber(rest_span), longitude = s; break;
      case 'E': v.key = rest.empty() ? '\0' : rest[0], key = s; break;
      case 'S': v.shift = rest.empty() ? '\0' : rest[0], shift = s; break;
      default: break;
    }
  }
  WordCheck check;
  check.result = v;
  check.sets_home = !latitude.word.empty() || !longitude.word.empty();
  if (v.latitude == 0) {
    check.problem = NumberProblem(latitude, true);
  } else if (v.longitude == 0) {
    check.problem = NumberProblem(longitude, false);
  } else if (!IsShiftLetter(v.shift)) {
    check.problem = shift.word + ": the Shift of the pop-up key must be L (left), R (right) or N (none)";
  } else if (!IsKeyLetter(v.key)) {
    check.problem = key.word + ": the pop-up key must be a letter A-Z or a digit 0-9";
  }
  if (std::fabs(v.latitude) > 90)
    check.warnings.push_back(latitude.word + ": latitude " + Number(v.latitude) +
                             " is beyond 90 degrees; used as given");
  if (std::fabs(v.longitude) > 180)
    check.warnings.push_back(longitude.word + ": longitude " + Number(v.longitude) +
                             " is beyond 180 degrees; used as given");
  return check;
}

std::string FailureReason(int code, const WordCheck& check, bool copy_resident, bool no_words) {
  if (copy_resident)
    return "a copy is already resident in this terminal (veltrano --status tells its settings; "
           "veltrano --remove or F10 in its pop-up removes it)";
  if (code != 0 && no_words)
    return "not installed; give your home with the LA and LO words or in the configuration file "
           "(veltrano --help)";
  if (code != 0 && check.problem) return *check.problem;
  return "could not stay resident";
}

namespace {

// "home 52.50 N 13.40 E, pop-up Alt+Shift+B"
std::string Settings(double latitude, double longitude, char key, char shift) {
  const std::string keys = shift == 'N' ? "Alt+" : "Alt+Shift+";
  return "home " + PositionText(Position{latitude, longitude}) + ", pop-up " + keys + key;
}

}  // namespace

std::string ConfirmationLine(double latitude, double longitude, char key, char shift) {
  return "Veltrano: " + Settings(latitude, longitude, key, shift) + " (veltrano --help)";
}

std::string StatusLine(double latitude, double longitude, char key, char shift, long pid) {
  return "Veltrano is resident (process " + std::to_string(pid) + "): " + Settings(latitude, longitude, key, shift);
}

}  // namespace station
