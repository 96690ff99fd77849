// Positions as a user writes them: degrees with a hemisphere letter, "LAT,LON", and
// Maidenhead locators.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace station {

struct Position {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, WEST positive
};

// Degrees with a hemisphere letter after them: "52.5N", "13.4 e". Letters are `positive`
// (counted positive) or `negative`. Empty, with the reason, for any other text.
std::optional<double> ReadHemisphereDegrees(std::string_view text, char positive, char negative,
                                            double limit, std::string& why);

// The centre of a Maidenhead locator square of 4, 6 or 8 characters, any letter case.
std::optional<Position> ReadLocator(std::string_view text);

// "LAT,LON": decimal degrees, north and EAST positive, or each with its hemisphere letter
// ("52.5N,13.4E"). Empty, with the reason, for any other text.
std::optional<Position> ReadLatLon(std::string_view text, std::string& why);

// A home position as a user gives it: a locator or "LAT,LON".
std::optional<Position> ReadPosition(std::string_view text, std::string& why);

// "52.50 N 13.40 E": two decimals and the hemisphere letters.
std::string PositionText(const Position& p);

}  // namespace station
