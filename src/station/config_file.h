// The configuration file: "key = value" lines, "#" comments, one table of keys.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "station/station_settings.h"

namespace station {

// One key of the file: its name, how its value is read into the settings (false, with
// the reason, for a value it cannot take), and a line for --help and the manual page.
struct ConfigKey {
  std::string_view name;
  std::string_view value;  // what the value looks like, for help texts
  bool (*apply)(std::string_view value, StationSettings& settings, std::string& why);
  std::string_view help;
};

// Every key the file takes.
std::span<const ConfigKey> ConfigKeys();

// The key of that name, or null.
const ConfigKey* FindConfigKey(std::string_view name);

// Reads the text of a file into the settings. A malformed line stops it: false, with an
// error that names the file, the line number and the key.
bool ReadConfigText(std::string_view text, const std::string& file, StationSettings& settings,
                    std::string& error);

// $XDG_CONFIG_HOME/veltrano/config, else ~/.config/veltrano/config; empty without either.
std::string DefaultConfigPath();

// Reads the file at path into the settings. A missing file is no error unless required.
bool LoadConfigFile(const std::string& path, bool required, StationSettings& settings, std::string& error);

}  // namespace station
