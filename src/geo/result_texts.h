// The result screen's number texts: decimal digits, no leading blanks, no sign, at most 6
// characters. Out-of-range values (never produced by GreatCircle or SunTimes) are clamped.
#pragma once

#include "base/text.h"

// Whole degrees of a bearing in radians, rounded half away from zero: "0" to "360".
void BearingText(double bearing, TextRef& out);

// Whole statute miles (3959 per radian) of a central angle, rounded the same way: "0" to "24875".
void DistanceText(double distance, TextRef& out);

// Whole kilometres (6371 per radian) of a central angle, rounded the same way: "0" to "40030".
void DistanceKmText(double distance, TextRef& out);

// Hours and truncated minutes of a UTC time in hours, Int(60t + 40 Int(t)) / 100 with two
// decimals: "0.00" to "23.59". Worked out in whole numbers, so no minute reads as 60.
void SunTimeText(double hours, TextRef& out);
