// Beam heading and distance from home to a DX place on a spherical earth.
#pragma once

// Arccosine in radians, 0 to pi; every x of 1 or more gives 0, every x of -1 or less pi.
double ClampedArcCos(double x);

// Below this the divisor factors of the bearing's cosine count as zero: 1e-7 rad is about
// 0.6 m on the earth; rounding seldom leaves them exactly zero in these cases.
inline constexpr double kNoBearingLimit = 1e-7;

// Initial great-circle bearing (radians clockwise from true north, 0 to 2pi inclusive; 2pi
// is not reduced) and distance (central angle in radians: 0..pi short, pi..2pi long) from
// HomeLatitude/HomeLongitude to lat/lon (degrees, north and WEST positive). Reads the home
// position at every call; both outputs are always written and are finite for finite input.
//
// Where the bearing has no value (sin d below kNoBearingLimit: the place is home itself or
// its antipode; |cos of home latitude| below it: home on a pole) the bearing is 0 on the
// short path and pi on the long path, and the result is false; true otherwise.
bool GreatCircle(double lat, double lon, bool longPath, double& bearing, double& distance);
