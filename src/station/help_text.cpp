#include "station/help_text.h"

#include "startup/settings.h"
#include "station/command_line.h"
#include "station/config_file.h"

namespace station {

namespace {

constexpr const char* kUsage =
    "Usage: veltrano [WORD...] [--config FILE]\n"
    "       veltrano --status | --remove | --help | --version\n"
    "       veltrano [WORD...] lookup [--json] [--all] [--date YYYY-MM-DD] [--home POSITION] QUERY...\n"
    "\n"
    "Starts your shell with Veltrano resident over it: the pop-up key opens the beam-heading\n"
    "calculator over whatever is on the screen. The shell's end ends Veltrano.\n"
    "\n"
    "Words (any letter case, an optional leading /; other words are ignored):\n"
    "  LA<latitude>     home latitude in degrees, North positive (LA-33.9 is 33.9 S)\n"
    "  LO<longitude>    home longitude in degrees, WEST positive (LO-13.4 is 13.4 E)\n"
    "  LE<letter>       the pop-up key's letter or digit (default B)\n"
    "  LS<L|R|N>        with left Shift, right Shift (a terminal shows both as Shift) or none\n"
    "  Without words or a home in the configuration file, the home is Kansas City and a\n"
    "  warning asks whether to go on.\n"
    "\n"
    "Keys in the pop-up:\n"
    "  1 2 3            search by prefix, by country, by latitude/longitude; Enter accepts\n"
    "  N P S            next match, previous match, skip the search; Enter shows the result\n"
    "  ?                help; Esc goes back; F10 removes Veltrano from memory\n"
    "\n";

constexpr const char* kLookup =
    "\n"
    "Lookup queries (one line, or one JSON object, per result):\n"
    "  K4, prefix:K4    a callsign prefix: its first row (--all: every matching row)\n"
    "  call:CALLSIGN    a whole callsign (untagged queries too with callsigns = yes or a\n"
    "                   country file; prefix:K4 keeps the prefix search)\n"
    "  country:NAME     a country by part of its name\n"
    "  LAT,LON          degrees, North and East positive, or with N/S/E/W letters\n"
    "  JO62QM           a Maidenhead locator of 4, 6 or 8 characters (also locator:JO62)\n"
    "  Home from the words before lookup, --home or the configuration file.\n";

constexpr const char* kTail =
    "\n"
    "Environment: SHELL (the shell to start), NO_COLOR (no colours), XDG_RUNTIME_DIR (where\n"
    "the resident copy listens), XDG_CONFIG_HOME (where the configuration file is).\n"
    "\n"
    "Exit codes: 0 resident and ended normally, or done; 1 a copy is already resident, the\n"
    "warning was declined, a word is refused, --status found no copy, a lookup query was\n"
    "not found; 2 a usage error or a malformed configuration file.\n"
    "\n"
    "See veltrano(1).\n";

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  else s += "  ";
  return s;
}

}  // namespace

std::string HelpText() {
  std::string text = kUsage;
  text += "Options:\n";
  for (const Option& o : Options()) {
    std::string name = std::string(o.name);
    if (!o.value.empty()) name += " " + std::string(o.value);
    text += "  " + Padded(name, 26) + std::string(o.help) + "\n";
  }
  text += kLookup;
  text += "\nConfiguration file ($XDG_CONFIG_HOME/veltrano/config, else ~/.config/veltrano/config,\n"
          "or --config FILE): \"key = value\" lines, # comments; words override it.\n";
  for (const ConfigKey& k : ConfigKeys())
    text += "  " + Padded(std::string(k.name) + " = " + std::string(k.value), 26) + std::string(k.help) + "\n";
  text += kTail;
  return text;
}

std::string VersionText() {
  std::string version(ProgramVersion.data, ProgramVersion.length);
  if (version.starts_with("Ver ")) version.erase(0, 4);
  return "veltrano " + version + "\n";
}

}  // namespace station
