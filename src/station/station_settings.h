// What the configuration file and the options set for a Linux station.
#pragma once

#include <optional>
#include <string>

#include "station/rotator_client.h"

namespace station {

enum class Units { Miles, Km };

struct StationSettings {
  std::optional<double> latitude;   // degrees, north positive
  std::optional<double> longitude;  // degrees, WEST positive, as the core keeps it
  std::optional<char> key;          // the pop-up key's letter or digit, in capitals
  std::optional<char> shift;        // 'L', 'R' or 'N'
  Units units = Units::Miles;
  bool callsigns = false;                   // the prefix search takes whole callsigns
  std::optional<std::string> country_file;  // a country file in the CT format
  std::optional<RotatorAddress> rotator;     // the rotator daemon, when there is one
  std::optional<AzimuthRange> rotator_range;  // none: the daemon tells it
};

}  // namespace station
