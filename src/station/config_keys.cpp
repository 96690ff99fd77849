// The keys of the configuration file: one row each.
#include <array>
#include <cctype>

#include "station/config_file.h"
#include "station/coordinates.h"

namespace station {

namespace {

// The core refuses 0 for either part of the home position.
constexpr const char* kZeroHome = "0 cannot be used; for the equator or Greenwich give 0.01";

bool ApplyLatitude(std::string_view value, StationSettings& s, std::string& why) {
  const std::optional<double> v = ReadHemisphereDegrees(value, 'N', 'S', 90, why);
  if (v && *v == 0) why = kZeroHome;
  if (!v || *v == 0) return false;
  s.latitude = *v;
  return true;
}

bool ApplyLongitude(std::string_view value, StationSettings& s, std::string& why) {
  const std::optional<double> east = ReadHemisphereDegrees(value, 'E', 'W', 180, why);
  if (east && *east == 0) why = kZeroHome;
  if (!east || *east == 0) return false;
  s.longitude = -*east;
  return true;
}

bool ApplyLocator(std::string_view value, StationSettings& s, std::string& why) {
  const std::optional<Position> p = ReadLocator(value);
  if (!p) {
    why = "not a Maidenhead locator of 4, 6 or 8 characters (such as JO62QM)";
    return false;
  }
  s.latitude = p->latitude;
  s.longitude = p->longitude;
  return true;
}

bool ApplyKey(std::string_view value, StationSettings& s, std::string& why) {
  const char c = value.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))) : '\0';
  if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
    why = "the pop-up key must be one letter A-Z or digit 0-9";
    return false;
  }
  s.key = c;
  return true;
}

bool ApplyShift(std::string_view value, StationSettings& s, std::string& why) {
  const char c = value.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(value[0]))) : '\0';
  if (c != 'L' && c != 'R' && c != 'N') {
    why = "shift must be L (left Shift), R (right Shift) or N (no Shift)";
    return false;
  }
  s.shift = c;
  return true;
}

bool ApplyUnits(std::string_view value, StationSettings& s, std::string& why) {
  if (value == "miles") {
    s.units = Units::Miles;
  } else if (value == "km") {
    s.units = Units::Km;
  } else {
    why = "units must be miles or km";
    return false;
  }
  return true;
}

bool ApplyCallsigns(std::string_view value, StationSettings& s, std::string& why) {
  if (value != "yes" && value != "no") {
    why = "callsigns must be yes or no";
    return false;
  }
  s.callsigns = value == "yes";
  return true;
}

bool ApplyCountryFile(std::string_view value, StationSettings& s, std::string& why) {
  if (value.empty()) {
    why = "needs the path of a country file in the CT format (cty.dat)";
    return false;
  }
  s.country_file = std::string(value);
  return true;
}

bool ApplyRotator(std::string_view value, StationSettings& s, std::string& why) {
  RotatorAddress address;
  if (!ParseRotatorAddress(value, address, why)) return false;
  s.rotator = address;
  return true;
}

bool ApplyRotatorRange(std::string_view value, StationSettings& s, std::string& why) {
  AzimuthRange range;
  if (!ParseAzimuthRange(value, range, why)) return false;
  s.rotator_range = range;
  return true;
}

constexpr std::array kKeys = {
    ConfigKey{"latitude", "DEG(N|S)", ApplyLatitude, "home latitude with its hemisphere letter, e.g. 52.5N"},
    ConfigKey{"longitude", "DEG(E|W)", ApplyLongitude, "home longitude with its hemisphere letter, e.g. 13.4E"},
    ConfigKey{"locator", "LOCATOR", ApplyLocator, "home as a Maidenhead locator of 4, 6 or 8 characters, e.g. JO62QM"},
    ConfigKey{"key", "LETTER", ApplyKey, "the pop-up key's letter or digit, as the LE word (default B)"},
    ConfigKey{"shift", "L|R|N", ApplyShift, "the pop-up key's Shift, as the LS word (default L)"},
    ConfigKey{"units", "miles|km", ApplyUnits, "distances on the result screen (default miles)"},
    ConfigKey{"callsigns", "yes|no", ApplyCallsigns, "the prefix search takes whole callsigns (default no)"},
    ConfigKey{"country-file", "PATH", ApplyCountryFile, "a current country file in the CT format for callsigns"},
    ConfigKey{"rotator", "HOST:PORT", ApplyRotator, "the rotator daemon (rotctld) that S and L on the result screen turn"},
    ConfigKey{"rotator-range", "MIN:MAX", ApplyRotatorRange,
              "the rotator's azimuth range, e.g. -180:180 (default: as the daemon tells)"},
};

}  // namespace

std::span<const ConfigKey> ConfigKeys() { return kKeys; }

}  // namespace station
