#include "station/coordinates.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace station {

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The whole text as a finite decimal number, or empty.
std::optional<double> ReadDecimal(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

}  // namespace

std::optional<double> ReadHemisphereDegrees(std::string_view text, char positive, char negative,
                                            double limit, std::string& why) {
  text = Trimmed(text);
  const char letter = text.empty() ? '\0' : Upper(text.back());
  if (letter != positive && letter != negative) {
    why = std::string("needs a hemisphere letter after the degrees, ") + positive + " or " + negative;
    return std::nullopt;
  }
  const std::string_view digits = Trimmed(text.substr(0, text.size() - 1));
  const std::optional<double> value = ReadDecimal(digits);
  if (!value || digits.front() == '-' || digits.front() == '+') {
    why = "not a number of degrees without a sign (\"" + std::string(digits) + "\")";
    return std::nullopt;
  }
  if (*value > limit) {
    why = "more than " + std::to_string(static_cast<int>(limit)) + " degrees";
    return std::nullopt;
  }
  return letter == positive ? *value : -*value;
}

std::optional<Position> ReadLocator(std::string_view text) {
  text = Trimmed(text);
  if (text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
  std::string s;
  for (char c : text) s += Upper(c);
  auto in = [&](size_t i, char first, char last) { return s[i] >= first && s[i] <= last; };
  if (!in(0, 'A', 'R') || !in(1, 'A', 'R') || !in(2, '0', '9') || !in(3, '0', '9')) return std::nullopt;
  if (s.size() >= 6 && (!in(4, 'A', 'X') || !in(5, 'A', 'X'))) return std::nullopt;
  if (s.size() == 8 && (!in(6, '0', '9') || !in(7, '0', '9'))) return std::nullopt;
  // Field 20 x 10 degrees, square 2 x 1, subsquare 5' x 2.5', extended square 30" x 15".
  double east = (s[0] - 'A') * 20.0 - 180 + (s[2] - '0') * 2.0;
  double north = (s[1] - 'A') * 10.0 - 90 + (s[3] - '0') * 1.0;
  double width = 2.0, height = 1.0;
  if (s.size() >= 6) {
    width = 2.0 / 24;
    height = 1.0 / 24;
    east += (s[4] - 'A') * width;
    north += (s[5] - 'A') * height;
  }
  if (s.size() == 8) {
    width /= 10;
    height /= 10;
    east += (s[6] - '0') * width;
    north += (s[7] - '0') * height;
  }
  return Position{north + height / 2, -(east + width / 2)};
}

std::optional<Position> ReadLatLon(std::string_view text, std::string& why) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) {
    why = "not LAT,LON";
    return std::nullopt;
  }
  const std::string_view lat_text = Trimmed(text.substr(0, comma));
  const std::string_view lon_text = Trimmed(text.substr(comma + 1));
  auto has_letter = [](std::string_view s) { return !s.empty() && std::isalpha(static_cast<unsigned char>(s.back())); };
  std::optional<double> lat, east;
  if (has_letter(lat_text)) {
    lat = ReadHemisphereDegrees(lat_text, 'N', 'S', 90, why);
  } else if (!(lat = ReadDecimal(lat_text))) {
    why = "latitude \"" + std::string(lat_text) + "\" is not a number";
  }
  if (!lat) return std::nullopt;
  if (has_letter(lon_text)) {
    east = ReadHemisphereDegrees(lon_text, 'E', 'W', 180, why);
  } else if (!(east = ReadDecimal(lon_text))) {
    why = "longitude \"" + std::string(lon_text) + "\" is not a number";
  }
  if (!east) return std::nullopt;
  if (std::fabs(*lat) > 90 || std::fabs(*east) > 180) {
    why = "latitude beyond 90 or longitude beyond 180 degrees";
    return std::nullopt;
  }
  return Position{*lat, -*east};
}

std::optional<Position> ReadPosition(std::string_view text, std::string& why) {
  if (const std::optional<Position> p = ReadLocator(text)) return p;
  if (text.find(',') == std::string_view::npos) {
    why = "neither a Maidenhead locator (4, 6 or 8 characters) nor LAT,LON";
    return std::nullopt;
  }
  return ReadLatLon(text, why);
}

std::string PositionText(const Position& p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f %c %.2f %c", std::fabs(p.latitude), p.latitude < 0 ? 'S' : 'N',
                std::fabs(p.longitude), p.longitude > 0 ? 'W' : 'E');
  return buf;
}

}  // namespace station
