/*
 * Checks declination, equation of time, sunrise and sunset against expected values.
 * UpdateSunForDate sets the globals SunDeclination and EquationOfTime for a date. SunTimes takes
 * only a position, so its answer depends on the date set last, and each test must set one before
 * asking for times. Positions are in degrees with west positive, times in hours UTC.
 */
#include "geo/sun.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "geo/result_texts.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half a unit of the fourth decimal, so a result passes when it agrees with an expected value
// written to four places.
constexpr double kFourDecimals = 0.00005;
constexpr double kThreeDecimals = 0.0005;

// The declination is kept in radians and the equation of time in hours; these two helpers convert
// them to the units of the expected values.
double DeclinationDegrees() { return SunDeclination * 180 / kPi; }
double EquationMinutes() { return EquationOfTime * 60; }

std::string TimeText(double t) {
  Text8 text;
  SunTimeText(t, text);
  return std::string(text.Data(), text.Length());
}

TEST(SunTables, MonthsAndSeries) {
  // February has 28 days with no leap year, which is why 29 February has a test of its own below.
  const uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int m = 0; m < 12; ++m) EXPECT_EQ(DaysInMonth[m], days[m]) << m;
  // Harmonic order, and within a harmonic: declination sin, cos; equation of time sin, cos.
  EXPECT_EQ(SunSeriesCoefficients[0], 3.83);
  // Each harmonic takes four entries, so index 6 is the equation-of-time sine of the second group,
  // 9 the declination cosine of the third, and 15 the last entry of the fourth.
  EXPECT_EQ(SunSeriesCoefficients[1], -22.915);
  EXPECT_EQ(SunSeriesCoefficients[2], -7.317);
  EXPECT_EQ(SunSeriesCoefficients[3], 0.51);
  EXPECT_EQ(SunSeriesCoefficients[6], -9.471);
  EXPECT_EQ(SunSeriesCoefficients[9], -0.156);
  EXPECT_EQ(SunSeriesCoefficients[12], 0.0);
  EXPECT_EQ(SunSeriesCoefficients[15], -0.15);
}

struct DayCase {
  const char* date;
  uint8_t month, day;
  double declination;  // degrees, three decimals
  double equation;     // minutes, three decimals
};

TEST(UpdateSunForDate, DeclinationAndEquationOfTime) {
  const DayCase cases[] = {
      {"21 June", 6, 21, 23.354, -1.513},
      {"1 January", 1, 1, -22.977, -3.421},
      {"11 February", 2, 11, -14.166, -14.424},
      {"3 November", 11, 3, -14.886, 16.459},
  };
  for (const DayCase& c : cases) {
    UpdateSunForDate(c.month, c.day);
    EXPECT_NEAR(DeclinationDegrees(), c.declination, kThreeDecimals) << c.date;
    EXPECT_NEAR(EquationMinutes(), c.equation, kThreeDecimals) << c.date;
  }
}

struct TimesCase {
  const char* what;
  uint8_t month, day;
  double lat, lon;  // degrees, west positive
  bool rises;
  // Left at zero and not compared when rises is false.
  double sunrise, sunset;  // hours UTC, four decimals
};

TEST(SunTimes, TimesOfTheDay) {
  // The midnight sun row shows the wrap: on 21 June the equation of time is -1.513 minutes, so
  // noon at longitude 0 is 12.0252. Twelve hours either side of it give 0.0252 and 24.0252, and
  // the latter wraps to 0.0252 as well.
  const TimesCase cases[] = {
      {"home, 21 June", 6, 21, 39.0, 94.66, true, 10.9715, 1.7003},
      {"ENGLAND, 21 June", 6, 21, 51.5, -0.12, true, 3.8254, 20.2090},
      {"80 N, 21 June: midnight sun", 6, 21, 80.0, 0.0, true, 0.0252, 0.0252},
      {"home, 1 January", 1, 1, 39.0, 94.66, true, 13.7065, 23.0289},
      {"equator, 21 March", 3, 21, 0.0, 0.0, true, 6.1207, 18.1207},
      {"south pole, 21 June", 6, 21, -90.0, 0.0, false, 0, 0},
      {"80 S, 21 June", 6, 21, -80.0, 0.0, false, 0, 0},
      {"80 N, 1 January", 1, 1, 80.0, 0.0, false, 0, 0},
  };
  for (const TimesCase& c : cases) {
    UpdateSunForDate(c.month, c.day);
    // No time of day is -1, so these presets reveal whether SunTimes writes its outputs when it
    // returns false; it must leave them alone.
    double rise = -1, set = -1;
    EXPECT_EQ(SunTimes(c.lat, c.lon, rise, set), c.rises) << c.what;
    if (c.rises) {
      EXPECT_NEAR(rise, c.sunrise, kFourDecimals) << c.what;
      EXPECT_NEAR(set, c.sunset, kFourDecimals) << c.what;
    } else {
      EXPECT_EQ(rise, -1) << c.what << ": sunrise written";
      EXPECT_EQ(set, -1) << c.what << ": sunset written";
    }
  }
}

// Home in June: the sunset after midnight UTC reads below the sunrise, as shown.
TEST(SunTimes, HomeInJuneAsShown) {
  UpdateSunForDate(6, 21);
  double rise, set;
  ASSERT_TRUE(SunTimes(39.0, 94.66, rise, set));
  EXPECT_EQ(TimeText(rise), "10.58");
  EXPECT_EQ(TimeText(set), "1.42");
  EXPECT_LT(set, rise);
}

// Under a midnight sun both times are noon plus 12 hours; at the equinox on the equator
// sunrise and sunset lie 6 hours either side of noon.
TEST(SunTimes, SolarNoonAtLongitudeZero) {
  struct {
    uint8_t month, day;
    double noon;
  } const cases[] = {{2, 11, 12.2404}, {11, 3, 11.7257}};
  // Noon at longitude 0 is 12 hours less the equation of time: on 3 November 12 - 16.459 / 60 =
  // 11.7257. The mean of the two times gives noon only because neither wraps past midnight here.
  for (const auto& c : cases) {
    UpdateSunForDate(c.month, c.day);
    double rise, set;
    ASSERT_TRUE(SunTimes(0.0, 0.0, rise, set));
    EXPECT_NEAR((rise + set) / 2, c.noon, kFourDecimals) << int(c.month) << "/" << int(c.day);
  }
}

TEST(UpdateSunForDate, TwentyNinthFebruaryIsFirstMarch) {
  UpdateSunForDate(2, 29);
  // Copies are needed because the next UpdateSunForDate overwrites both globals.
  const double declination = SunDeclination, equation = EquationOfTime;
  double rise1, set1, rise2, set2;
  ASSERT_TRUE(SunTimes(39.0, 94.66, rise1, set1));
  UpdateSunForDate(3, 1);
  EXPECT_EQ(SunDeclination, declination);
  EXPECT_EQ(EquationOfTime, equation);
  ASSERT_TRUE(SunTimes(39.0, 94.66, rise2, set2));
  EXPECT_EQ(rise1, rise2);
  EXPECT_EQ(set1, set2);
}

// A garbled date from the clock is clamped: month to 1..12, day to 1..31.
TEST(UpdateSunForDate, OutOfRangeDatesAreClamped) {
  struct {
    uint8_t month, day, asMonth, asDay;
  } const cases[] = {
      {0, 15, 1, 15}, {13, 15, 12, 15}, {255, 255, 12, 31}, {6, 0, 6, 1}, {6, 40, 6, 31}};
  // The date in range runs first and serves as the reference. The day limit is 31 in any month, so
  // 6/40 is treated as 31 June and not as 30 June.
  for (const auto& c : cases) {
    UpdateSunForDate(c.asMonth, c.asDay);
    const double declination = SunDeclination, equation = EquationOfTime;
    UpdateSunForDate(c.month, c.day);
    EXPECT_EQ(SunDeclination, declination) << int(c.month) << "/" << int(c.day);
    EXPECT_EQ(EquationOfTime, equation) << int(c.month) << "/" << int(c.day);
  }
}

// Any position, typed ones far beyond range included, gives times of day or no times.
TEST(SunTimes, TimesStayWithinTheDay) {
  const double values[] = {-DBL_MAX, -1e30, -1000, -540, -181, -90, -89.999, -66.6, -10,  0,
                           0.12,     23.4,  66.6,  90,   180,  359, 541,     1000,  1e30, DBL_MAX};
  for (uint8_t month : {1, 3, 6, 9, 12}) {
    UpdateSunForDate(month, 21);
    for (double lat : values) {
      for (double lon : values) {
        double rise = 0, set = 0;
        // Having no times is a valid answer for a position; only times that are reported must lie
        // in range.
        if (!SunTimes(lat, lon, rise, set)) continue;
        SCOPED_TRACE(testing::Message() << int(month) << ": " << lat << "," << lon);
        ASSERT_GE(rise, 0.0);
        // The upper end is excluded: 24.0 has to appear as 0.0, or SunTimeText would clamp it to
        // 23.59.
        ASSERT_LT(rise, 24.0);
        ASSERT_GE(set, 0.0);
        ASSERT_LT(set, 24.0);
      }
    }
  }
}

// A longitude a whole turn further west or east is the same place.
TEST(SunTimes, LongitudesBeyondATurnWrapByWholeDays) {
  UpdateSunForDate(6, 21);
  double rise, set, riseTurned, setTurned;
  ASSERT_TRUE(SunTimes(39.0, 94.66, rise, set));
  for (double turns : {-3.0, -2.0, -1.0, 1.0, 2.0, 3.0}) {
    ASSERT_TRUE(SunTimes(39.0, 94.66 + 360 * turns, riseTurned, setTurned));
    // A turn of 360 degrees is 24 hours, which wraps away, but the larger longitude rounds
    // differently in its last bits, hence a tolerance instead of equality.
    EXPECT_NEAR(riseTurned, rise, 1e-9) << turns;
    EXPECT_NEAR(setTurned, set, 1e-9) << turns;
  }
}

}  // namespace
