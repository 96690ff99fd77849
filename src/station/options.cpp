// The options of the program: one row each.
#include <array>

#include "station/command_line.h"

namespace station {

namespace {

// Sets the action; --help and --version win over every other.
bool SetAction(CommandLine& line, Action action, std::string& why) {
  if (line.action == Action::Help || action == Action::Help) {
    line.action = Action::Help;
    return true;
  }
  if (line.action == Action::Version || action == Action::Version) {
    line.action = Action::Version;
    return true;
  }
  if (line.action != Action::Run && line.action != action) {
    why = "--status and --remove cannot be combined";
    return false;
  }
  line.action = action;
  return true;
}

bool Help(const Option&, std::string_view, CommandLine& line, std::string& why) { return SetAction(line, Action::Help, why); }
bool Version(const Option&, std::string_view, CommandLine& line, std::string& why) {
  return SetAction(line, Action::Version, why);
}
bool Status(const Option&, std::string_view, CommandLine& line, std::string& why) {
  return SetAction(line, Action::Status, why);
}
bool Remove(const Option&, std::string_view, CommandLine& line, std::string& why) {
  return SetAction(line, Action::Remove, why);
}
bool Config(const Option&, std::string_view value, CommandLine& line, std::string& why) {
  if (value.empty()) {
    why = "needs a file name";
    return false;
  }
  line.config_path = std::string(value);
  return true;
}
bool Json(const Option&, std::string_view, CommandLine& line, std::string&) {
  line.lookup.json = true;
  return true;
}
bool All(const Option&, std::string_view, CommandLine& line, std::string&) {
  line.lookup.all = true;
  return true;
}
bool Date(const Option&, std::string_view value, CommandLine& line, std::string&) {
  line.lookup.date = std::string(value);
  return true;
}
bool Home(const Option&, std::string_view value, CommandLine& line, std::string&) {
  line.lookup.home = std::string(value);
  return true;
}

bool Turn(const Option&, std::string_view value, CommandLine& line, std::string&) {
  line.lookup.turn = std::string(value);
  return true;
}

bool SwitchOn(const Option& option, std::string_view, CommandLine& line, std::string&) {
  line.settings.emplace_back(std::string(option.config_key), "yes");
  return true;
}

constexpr std::array kOptions = {
    Option{"--help", "", kEveryScope, Help, "print this help and exit (also -h)", ""},
    Option{"--version", "", kEveryScope, Version, "print the version and exit", ""},
    Option{"--status", "", kProgramScope, Status,
           "show the resident copy's home and pop-up key (exit 1: none)", ""},
    Option{"--remove", "", kProgramScope, Remove, "ask the resident copy to remove itself, as F10 does", ""},
    Option{"--config", "FILE", kEveryScope, Config, "read the configuration from FILE instead", ""},
    Option{"--json", "", kLookupScope, Json, "lookup: one JSON object per line instead of text", ""},
    Option{"--all", "", kLookupScope, All, "lookup: every matching row, not only the first", ""},
    Option{"--date", "YYYY-MM-DD", kLookupScope, Date, "lookup: the day for the sun times (default today)", ""},
    Option{"--home", "POSITION", kLookupScope, Home, "lookup: home as LAT,LON or a locator", ""},
    Option{"--turn", "short|long", kLookupScope, Turn, "lookup: turn the rotator to that path of the place", ""},
    Option{"--callsigns", "", kEveryScope, SwitchOn, "the prefix search takes whole callsigns", "callsigns"},
    Option{"--country-file", "PATH", kEveryScope, SetConfigKey,
           "resolve callsigns through a country file in the CT format", "country-file"},
    Option{"--rotator", "HOST:PORT", kEveryScope, SetConfigKey,
           "S and L on the result screen turn this rotator daemon (rotctld)", "rotator"},
    Option{"--rotator-range", "MIN:MAX", kEveryScope, SetConfigKey, "the rotator's azimuth range, e.g. -180:180",
           "rotator-range"},
};

}  // namespace

std::span<const Option> Options() { return kOptions; }

}  // namespace station
