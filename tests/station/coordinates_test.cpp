#include "station/coordinates.h"

#include <gtest/gtest.h>

namespace station {
namespace {

TEST(CoordinatesTest, LocatorsGiveTheCentreOfTheirSquare) {
  const struct {
    const char* locator;
    double latitude, east;
  } cases[] = {
      {"JO62", 52.5, 13.0},
      {"jo62qm", 52.0 + 12.0 / 24 + 1.0 / 48, 12.0 + 16.0 / 12 + 1.0 / 24},
      {"JO62QM55", 52.0 + 12.0 / 24 + 5.0 / 240 + 1.0 / 480, 12.0 + 16.0 / 12 + 5.0 / 120 + 1.0 / 240},
      {"AA00", -89.5, -179.0},
      {"RR99xx99", 90 - 1.0 / 480, 180 - 1.0 / 240},
  };
  for (const auto& c : cases) {
    const std::optional<Position> p = ReadLocator(c.locator);
    ASSERT_TRUE(p) << c.locator;
    EXPECT_NEAR(p->latitude, c.latitude, 1e-9) << c.locator;
    EXPECT_NEAR(p->longitude, -c.east, 1e-9) << c.locator << ": west positive";
  }
  for (const char* bad : {"", "JO6", "JO62Q", "SA00", "JA0A", "JO62YA", "JO62QM5", "JO62QM5A", "JO62QM123"})
    EXPECT_FALSE(ReadLocator(bad)) << bad;
}

TEST(CoordinatesTest, LatLonInEitherForm) {
  const struct {
    const char* text;
    double latitude, west;
  } cases[] = {
      {"52.5,13.4", 52.5, -13.4},     {"-33.9, 18.4", -33.9, -18.4}, {"33.9S,18.4E", -33.9, -18.4},
      {"40n, 74w", 40, 74},           {"0,0", 0, 0},                 {"+1.5,-180", 1.5, 180},
  };
  for (const auto& c : cases) {
    std::string why;
    const std::optional<Position> p = ReadLatLon(c.text, why);
    ASSERT_TRUE(p) << c.text << ": " << why;
    EXPECT_DOUBLE_EQ(p->latitude, c.latitude) << c.text;
    EXPECT_DOUBLE_EQ(p->longitude, c.west) << c.text;
  }
  for (const char* bad : {"52.5", "52.5,", ",13", "a,b", "91,0", "0,181", "52.5E,13.4N", "1,2,3", "1e5,2", "-5N,3E"}) {
    std::string why;
    EXPECT_FALSE(ReadLatLon(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

TEST(CoordinatesTest, PositionText) {
  EXPECT_EQ(PositionText({52.5, -13.4}), "52.50 N 13.40 E");
  EXPECT_EQ(PositionText({-33.925, 18.4}), "33.92 S 18.40 W");
}

}  // namespace
}  // namespace station
