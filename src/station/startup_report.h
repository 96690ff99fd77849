// What the terminal host says around the start-up boxes: the reason after a failure box,
// warnings for values taken as given, and the line that confirms the settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace station {

// The settings start-up begins with (the core's, before its words are read).
struct StartupValues {
  double latitude;   // north positive
  double longitude;  // WEST positive
  char key;
  char shift;
};

// What the words of a command tail will make of the values, read as start-up reads them.
struct WordCheck {
  StartupValues result;  // the values after the words
  bool sets_home = false;  // an LA or LO word is among them
  // The first word start-up refuses, in the order it tests: "LO13.4E: not a number (...)".
  std::optional<std::string> problem;
  // Values used as given that look wrong: "LA100: latitude 100 is beyond 90 degrees ...".
  std::vector<std::string> warnings;
};

WordCheck CheckWords(const StartupValues& start, std::string_view tail);

// The line after a start-up that ended without staying resident (no "veltrano: "
// before it), given what the words showed, whether a copy was found resident and whether
// the tail was empty.
std::string FailureReason(int code, const WordCheck& check, bool copy_resident, bool no_words);

// "Veltrano: home 52.50 N 13.40 E, pop-up Alt+Shift+B (veltrano --help)".
std::string ConfirmationLine(double latitude, double longitude, char key, char shift);

// "Veltrano is resident (process 1234): home 52.50 N 13.40 E, pop-up Alt+Shift+B".
std::string StatusLine(double latitude, double longitude, char key, char shift, long pid);

}  // namespace station
