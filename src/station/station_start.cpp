#include "station/station_start.h"

#include <cstdio>

#include "geo/home_location.h"
#include "startup/settings.h"
#include "startup/station_options.h"
#include "station/config_file.h"

namespace station {

namespace {

// A word the core reads back to the same number (15 significant digits, as ReadNumber
// rounds them correctly).
std::string Word(const char* letters, double value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%.15g", letters, value);
  return buf;
}

}  // namespace

bool LoadSettings(const CommandLine& line, StationSettings& settings, std::string& error) {
  const std::string path = line.config_path ? *line.config_path : DefaultConfigPath();
  if (!LoadConfigFile(path, line.config_path.has_value(), settings, error)) return false;
  for (const auto& [name, value] : line.settings) {
    const ConfigKey* key = FindConfigKey(name);
    std::string why;
    if (!key || !key->apply(value, settings, why)) {
      error = "--" + name + " " + value + ": " + (key ? why : "unknown key");
      return false;
    }
  }
  return true;
}

void ApplyToCore(const StationSettings& settings) {
  if (settings.key) HotKeyLetter = *settings.key;
  if (settings.shift) ShiftLetter = *settings.shift;
  DistanceInKm = settings.units == Units::Km;
  CallsignSearch = settings.callsigns;
  RotatorAvailable = settings.rotator.has_value();
}

StartupValues CoreValues() { return StartupValues{HomeLatitude, HomeLongitude, HotKeyLetter, ShiftLetter}; }

std::string StartupTail(const StationSettings& settings, const std::vector<std::string>& words) {
  std::vector<std::string> all;
  if (settings.latitude) all.push_back(Word("LA", *settings.latitude));
  if (settings.longitude) all.push_back(Word("LO", *settings.longitude));
  all.insert(all.end(), words.begin(), words.end());
  return CommandTail(all);
}

}  // namespace station
