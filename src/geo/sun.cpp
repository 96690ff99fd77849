#include "geo/sun.h"

#include "base/math.h"
#include "geo/great_circle.h"

const uint8_t DaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// clang-format off
const double SunSeriesCoefficients[16] = {
    3.83,   -22.915, -7.317,  0.51,    // k = 1
    0.06,   -0.43,   -9.471, -3.197,   // k = 2
   -0.082,  -0.156,  -0.391, -0.106,   // k = 3
    0,       0,      -0.242, -0.15,    // k = 4
};
// clang-format on

double SunDeclination = 0.0;
double EquationOfTime = 0.0;

namespace {

constexpr double kRadiansPerDegree = math::kPi / 180;
constexpr double kHoursPerRadian = 12 / math::kPi;
constexpr double kDeclinationConstant = 0.456;     // degrees
constexpr double kEquationOfTimeConstant = 0.008;  // minutes
constexpr double kMinimumDayFactor = 0.00001;      // keeps the pole division finite

// Brings an hour count into 0 <= t < 24 by whole days; within one day of the range this
// is the single add or subtract of 24.
double WrapToDay(double t) {
  if (t >= 0 && t < 24) return t;
  t -= 24 * math::Int(t / 24);
  if (t < 0) t += 24;
  if (t >= 24) t -= 24;
  return (t >= 0 && t < 24) ? t : 0.0;  // hours beyond 2^53 no longer resolve a day
}

}  // namespace

void UpdateSunForDate(uint8_t month, uint8_t day) {
  if (month < 1) month = 1;
  if (month > 12) month = 12;
  if (day < 1) day = 1;
  if (day > 31) day = 31;

  int dayNumber = day;
  for (int m = 0; m < month - 1; ++m) dayNumber += DaysInMonth[m];
  const double t = 2 * math::kPi * dayNumber / 365;

  double declination = kDeclinationConstant;
  double equation = kEquationOfTimeConstant;
  for (int k = 1; k <= 4; ++k) {
    const double* terms = &SunSeriesCoefficients[4 * (k - 1)];
    const double s = math::Sin(k * t);
    const double c = math::Cos(k * t);
    declination += terms[0] * s + terms[1] * c;
    equation += terms[2] * s + terms[3] * c;
  }
  SunDeclination = declination * kRadiansPerDegree;
  EquationOfTime = equation / 60;
}

bool SunTimes(double lat, double lon, double& sunrise, double& sunset) {
  const double phi = lat * kRadiansPerDegree;
  const double lambda = lon * kRadiansPerDegree;
  const double delta = SunDeclination;
  if (math::Cos(phi - delta) < 0) return false;  // below the horizon even at noon

  const double noon = WrapToDay(12 + lambda * kHoursPerRadian - EquationOfTime);
  double q = math::Cos(phi) * math::Cos(delta);
  if (q < kMinimumDayFactor) q = kMinimumDayFactor;
  const double h = -(math::Sin(phi) * math::Sin(delta)) / q;
  const double halfDay = ClampedArcCos(h) * kHoursPerRadian;

  sunrise = WrapToDay(noon - halfDay);
  sunset = WrapToDay(noon + halfDay);
  return true;
}
