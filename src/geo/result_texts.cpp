#include "geo/result_texts.h"

#include <cstdint>

#include "base/math.h"

namespace {

constexpr double kDegreesPerRadian = 180 / math::kPi;
constexpr double kMilesPerRadian = 3959;
constexpr double kMaxDegrees = 360;
constexpr double kMaxMiles = 24875;  // 2pi * 3959, rounded
constexpr double kKmPerRadian = 6371;  // the earth's mean radius
constexpr double kMaxKm = 40030;       // 2pi * 6371, rounded

// Clamps x into 0..limit (NaN to 0) and rounds it to the nearest whole, halves up.
uint32_t RoundedWithin(double x, double limit) {
  if (!(x > 0)) return 0;
  if (x > limit) x = limit;
  double whole = math::Int(x);
  if (x - whole >= 0.5) whole += 1;
  return static_cast<uint32_t>(whole);
}

// Appends the decimal digits of n, without leading zeros.
void AppendDigits(uint32_t n, TextRef& out) {
  char digits[10];
  uint8_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) out.Append(digits[--count]);
}

}  // namespace

void BearingText(double bearing, TextRef& out) {
  out.Clear();
  AppendDigits(RoundedWithin(bearing * kDegreesPerRadian, kMaxDegrees), out);
}

void DistanceText(double distance, TextRef& out) {
  out.Clear();
  AppendDigits(RoundedWithin(distance * kMilesPerRadian, kMaxMiles), out);
}

void DistanceKmText(double distance, TextRef& out) {
  out.Clear();
  AppendDigits(RoundedWithin(distance * kKmPerRadian, kMaxKm), out);
}

void SunTimeText(double hours, TextRef& out) {
  // Int(60t + 40 Int(t)) is 100 * hour + Int(60 * (t - hour)); t - hour is exact, so the
  // minutes cannot round up to 60 as the sum does for t just below a whole hour.
  uint32_t hour = 0;
  uint32_t minute = 0;
  if (hours >= 24) {
    hour = 23;
    minute = 59;
  } else if (hours > 0) {
    const double whole = math::Int(hours);
    hour = static_cast<uint32_t>(whole);
    minute = static_cast<uint32_t>(math::Int(60 * (hours - whole)));
    if (minute > 59) minute = 59;
  }
  out.Clear();
  AppendDigits(hour, out);
  out.Append('.');
  out.Append(static_cast<char>('0' + minute / 10));
  out.Append(static_cast<char>('0' + minute % 10));
}
