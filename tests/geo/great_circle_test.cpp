#include "geo/great_circle.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "geo/home_location.h"
#include "geo/result_texts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every test starts from the built-in home and leaves it so.
class GreatCircleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HomeLatitude = 39.0;
    HomeLongitude = 94.66;
  }
  void TearDown() override { SetUp(); }
};

std::string Degrees(double bearing) {
  Text8 t;
  BearingText(bearing, t);
  return std::string(t.Data(), t.Length());
}

std::string Miles(double distance) {
  Text8 t;
  DistanceText(distance, t);
  return std::string(t.Data(), t.Length());
}

TEST(ClampedArcCos, ClampsBeyondOneAndMatchesArcCosInside) {
  EXPECT_EQ(ClampedArcCos(1.0), 0.0);
  EXPECT_EQ(ClampedArcCos(1.0000000000000002), 0.0);
  EXPECT_EQ(ClampedArcCos(1e300), 0.0);
  EXPECT_DOUBLE_EQ(ClampedArcCos(-1.0), kPi);
  EXPECT_DOUBLE_EQ(ClampedArcCos(-1.0000000000000002), kPi);
  for (double x = -0.999; x < 1.0; x += 0.037) EXPECT_NEAR(ClampedArcCos(x), std::acos(x), 1e-15);
  EXPECT_NEAR(ClampedArcCos(0.9999999999999999), std::acos(0.9999999999999999), 1e-15);
}

struct PathCase {
  const char* place;
  double lat, lon;  // degrees, west positive
  const char *shortDeg, *shortMiles, *longDeg, *longMiles;
};

// From the built-in home, as the result screen shows them.
TEST_F(GreatCircleTest, ShortAndLongPathsAsShown) {
  const PathCase cases[] = {
      {"ENGLAND", 51.50, -0.12, "44", "4361", "224", "20514"},
      {"JAPAN", 35.70, -139.66, "319", "6222", "139", "18653"},
      {"ANTARCTICA", -90.00, 90.00, "180", "8914", "360", "15962"},
      {"due north", 60.0, 94.66, "0", "1451", "180", "23424"},
      {"due south", 10.0, 94.66, "180", "2004", "360", "22871"},
      {"first U.S.A. row", 40.82, 96.72, "320", "167", "140", "24709"},
      {"ALABAMA", 31.00, 87.00, "140", "702", "320", "24173"},
      {"AFGHANISTAN", 34.65, -68.23, "14", "7232", "194", "17643"},
  };
  for (const PathCase& c : cases) {
    double b, d;
    EXPECT_TRUE(GreatCircle(c.lat, c.lon, false, b, d));
    EXPECT_EQ(Degrees(b), c.shortDeg) << c.place;
    EXPECT_EQ(Miles(d), c.shortMiles) << c.place;
    GreatCircle(c.lat, c.lon, true, b, d);
    EXPECT_EQ(Degrees(b), c.longDeg) << c.place;
    EXPECT_EQ(Miles(d), c.longMiles) << c.place;
  }
}

// The long path to the south pole heads back north: 2pi, which is not reduced to 0.
TEST_F(GreatCircleTest, BearingOfTwoPiIsLeftAlone) {
  double b, d;
  GreatCircle(-90.0, 90.0, true, b, d);
  EXPECT_LE(b, 2 * kPi);
  EXPECT_GT(b, 2 * kPi - 1e-9);
  GreatCircle(-90.0, 90.0, false, b, d);
  EXPECT_NEAR(b, kPi, 1e-9);
}

// Over a grid of places and homes, huge typed values included: the paths are complementary,
// the outputs stay in range, and nothing is NaN.
TEST_F(GreatCircleTest, PathsAreComplementaryAndInRangeEverywhere) {
  const double values[] = {-DBL_MAX, -1e300, -1e30, -720, -270, -180,  -90, -89.99, -45,  -0.12,
                           0,        0.01,   39,    60,   90,   94.66, 180, 359.5,  1e30, DBL_MAX};
  for (double homeLat : values) {
    for (double homeLon : {-1e30, 0.0, 94.66, 180.0}) {
      HomeLatitude = homeLat;
      HomeLongitude = homeLon;
      for (double lat : values) {
        for (double lon : values) {
          double sb, sd, lb, ld;
          GreatCircle(lat, lon, false, sb, sd);
          GreatCircle(lat, lon, true, lb, ld);
          SCOPED_TRACE(testing::Message()
                       << homeLat << "," << homeLon << " -> " << lat << "," << lon);
          ASSERT_FALSE(std::isnan(sb) || std::isnan(sd) || std::isnan(lb) || std::isnan(ld));
          ASSERT_GE(sd, 0.0);
          ASSERT_LE(sd, kPi);
          ASSERT_GE(ld, kPi);
          ASSERT_LE(ld, 2 * kPi);
          ASSERT_DOUBLE_EQ(sd + ld, 2 * kPi);
          ASSERT_GE(sb, 0.0);
          ASSERT_LE(sb, 2 * kPi);
          ASSERT_GE(lb, 0.0);
          ASSERT_LE(lb, 2 * kPi);
          ASSERT_NEAR(std::fabs(lb - sb), kPi, 1e-12);
        }
      }
    }
  }
}

struct NoBearingCase {
  const char* what;
  double homeLat, homeLon, lat, lon;
  double distance;  // short path
};

// Where the bearing has no value the short path heads 0 and the long path pi.
TEST_F(GreatCircleTest, NoDivisorGivesBearingZero) {
  const NoBearingCase cases[] = {
      {"home itself", 39.0, 94.66, 39.0, 94.66, 0.0},
      {"home itself, other home", 10.0, 20.0, 10.0, 20.0, 0.0},
      {"home itself, southern home", -33.3, -151.2, -33.3, -151.2, 0.0},
      {"antipode", 39.0, 94.66, -39.0, -85.34, kPi},
      {"antipode, other home", 10.0, 20.0, -10.0, -160.0, kPi},
      {"home on the north pole", 90.0, 0.0, 10.0, 20.0, 80 * kPi / 180},
      {"home on the south pole", -90.0, 0.0, 10.0, 20.0, 100 * kPi / 180},
      {"home on the pole by a turn", 450.0, 0.0, 35.7, -139.66, 54.3 * kPi / 180},
  };
  for (const NoBearingCase& c : cases) {
    HomeLatitude = c.homeLat;
    HomeLongitude = c.homeLon;
    double b, d;
    EXPECT_FALSE(GreatCircle(c.lat, c.lon, false, b, d)) << c.what;
    EXPECT_EQ(b, 0.0) << c.what;
    EXPECT_NEAR(d, c.distance, 1e-7) << c.what;
    EXPECT_FALSE(GreatCircle(c.lat, c.lon, true, b, d)) << c.what;
    EXPECT_EQ(b, kPi) << c.what;
    EXPECT_NEAR(d, 2 * kPi - c.distance, 1e-7) << c.what;
  }
}

// Just beyond the no-bearing limit the formula's own bearing is used and is right.
TEST_F(GreatCircleTest, NearHomeBearingsStillCount) {
  double b, d;
  GreatCircle(39.001, 94.66, false, b, d);  // about 110 m north
  EXPECT_EQ(Degrees(b), "0");
  GreatCircle(39.0, 94.659, false, b, d);  // a little east
  EXPECT_EQ(Degrees(b), "90");
  GreatCircle(39.0, 94.661, false, b, d);  // a little west
  EXPECT_EQ(Degrees(b), "270");
}

// The home position is read at every call.
TEST_F(GreatCircleTest, ReadsHomeAtEveryCall) {
  double b1, d1, b2, d2;
  GreatCircle(51.5, -0.12, false, b1, d1);
  HomeLatitude = 51.5;
  HomeLongitude = -0.12;
  GreatCircle(39.0, 94.66, false, b2, d2);
  EXPECT_DOUBLE_EQ(d1, d2);
  EXPECT_EQ(Degrees(b2), "300");
}

}  // namespace
