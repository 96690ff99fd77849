#include "geo/result_texts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

template <typename Convert>
std::string Shown(Convert convert, double value) {
  // The buffer starts filled, so a formatter that appended instead of replacing would show
  // "stale0" where "0" is expected.
  Text8 text("stale");
  convert(value, text);
  return std::string(text.Data(), text.Length());
}

struct TextCase {
  double value;
  const char* text;
};

TEST(SunTimeText, HoursAndTruncatedMinutes) {
  // Minutes are cut, not rounded: 10.9715 leaves 0.9715 * 60 = 58.29 and shows 58, and 6.999
  // leaves 59.94 and shows 59.
  const TextCase cases[] = {
      {13.75, "13.45"},
      {6.999, "6.59"},
      {0.25, "0.15"},
      {0.0, "0.00"},
      {10.9715, "10.58"},
      {1.7003, "1.42"},
      {23.9999, "23.59"},
      {12.0, "12.00"},
      {9.0 + 1.0 / 60, "9.01"},
      // Just below a whole hour the sum 60t + 40 Int(t) rounds up to a minute of 60.
      {6.999999999999999, "6.59"},
      {23.999999999999996, "23.59"},
      {1.9999999999999998, "1.59"},
      // Out of range: clamped.
      {-0.5, "0.00"},
      {24.0, "23.59"},
      {1e300, "23.59"},
      {-DBL_MAX, "0.00"},
      {NAN, "0.00"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Shown(SunTimeText, c.value), c.text) << c.value;
}

TEST(BearingText, WholeDegreesHalvesUp) {
  // A full turn stays "360" and does not wrap to "0"; larger angles are clamped to it.
  const TextCase cases[] = {
      {0.0, "0"},
      {2 * kPi, "360"},
      {kPi, "180"},
      {44.5 * kPi / 180, "45"},
      {44.49 * kPi / 180, "44"},
      {359.6 * kPi / 180, "360"},
      {-0.0, "0"},
      {-1.0, "0"},
      {100.0, "360"},
      {NAN, "0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Shown(BearingText, c.value), c.text) << c.value;
}

TEST(DistanceText, WholeMilesHalvesUp) {
  // One radian is 3959 miles, so a full turn of 2 * pi is 24875, the upper clamp.
  const TextCase cases[] = {
      {0.0, "0"},        {2 * kPi, "24875"}, {1.0, "3959"},
      {0.5 / 3959, "1"}, {0.49 / 3959, "0"}, {1234.5 / 3959, "1235"},
      {-3.0, "0"},       {1e300, "24875"},   {INFINITY, "24875"},
      {NAN, "0"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Shown(DistanceText, c.value), c.text) << c.value;
}

TEST(DistanceKmText, WholeKilometres) {
  const TextCase cases[] = {
      {0.0, "0"}, {2 * kPi, "40030"}, {1.0, "6371"}, {0.51 / 6371, "1"}, {NAN, "0"}, {1e300, "40030"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(Shown(DistanceKmText, c.value), c.text) << c.value;
}

// The largest double below one half must not round up (x + 0.5 would give 1).
TEST(DistanceText, JustBelowHalfRoundsDown) {
  const double target = std::nextafter(0.5, 0.0);
  double d = target / 3959;
  // Dividing and multiplying again need not give back the same double, so d moves to neighbouring
  // doubles until the product is exactly the target.
  for (int i = 0; i < 8 && d * 3959 != target; ++i)
    d = std::nextafter(d, d * 3959 < target ? 1.0 : 0.0);
  ASSERT_EQ(d * 3959, target);
  EXPECT_EQ(Shown(DistanceText, d), "0");
}

}  // namespace
