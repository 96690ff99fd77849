/*
 * Solves the spherical triangle of pole, home and place. The cosine law yields the central angle,
 * from which the bearing follows; the long path then reverses that short-path result.
 */
#include "geo/great_circle.h"

#include "base/math.h"
#include "geo/home_location.h"

namespace {

constexpr double kRadiansPerDegree = math::kPi / 180;

}  // namespace

double ClampedArcCos(double x) {
  double arcSin;
  // Rounding can push a cosine slightly past 1, and at exactly 1 the division below has a zero
  // divisor.
  if (math::Abs(x) >= 1) {
    arcSin = x > 0 ? math::kPi / 2 : -math::kPi / 2;
  } else {
    arcSin = math::ArcTan(x / math::Sqrt(1 - x * x));
  }
  return math::kPi / 2 - arcSin;
}

bool GreatCircle(double lat, double lon, bool longPath, double& bearing, double& distance) {
  const double homeLat = HomeLatitude * kRadiansPerDegree;
  const double homeLon = HomeLongitude * kRadiansPerDegree;
  const double dxLat = lat * kRadiansPerDegree;
  const double dxLon = lon * kRadiansPerDegree;

  const double sinHomeLat = math::Sin(homeLat);
  const double cosHomeLat = math::Cos(homeLat);
  const double sinDxLat = math::Sin(dxLat);
  const double c =
      math::Cos(dxLon - homeLon) * math::Cos(dxLat) * cosHomeLat + sinDxLat * sinHomeLat;
  const double d = ClampedArcCos(c);
  const double sinD = math::Sin(d);

  double b;
  const bool hasBearing = !(sinD < kNoBearingLimit || math::Abs(cosHomeLat) < kNoBearingLimit);
  if (!hasBearing) {
    b = 0.0;  // no divisor: the bearing has no value (see the header)
  } else {
    const double cosBearing = (sinDxLat - sinHomeLat * math::Cos(d)) / (cosHomeLat * sinD);
    const double angle = ClampedArcCos(cosBearing);
    // Arccosine alone cannot tell east from west: an angle of 80 degrees to a western place
    // becomes 280.
    b = math::Sin(dxLon - homeLon) > 0 ? 2 * math::kPi - angle : angle;  // west of home
  }

  distance = d;
  if (longPath) {
    b += math::kPi;
    distance = 2 * math::kPi - d;
  }
  // One subtraction is enough because b is at most 3pi: 280 + 180 degrees becomes 100.
  if (b > 2 * math::kPi) b -= 2 * math::kPi;  // exactly 2pi stays
  bearing = b;
  return hasBearing;
}
