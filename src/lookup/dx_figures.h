// The figures of the result screen for a DX position, as the screen words them.
#pragma once

#include <cstdint>

#include "base/text.h"

// One path (short or long) from home.
struct PathFigures {
  bool hasBearing;  // false at home itself or its antipode, or with home on a pole
  double bearing;   // radians clockwise from true north
  double distance;  // central angle in radians
  Text8 degrees;    // whole degrees, or "---" without a bearing
  Text8 miles;      // whole statute miles
  Text8 km;         // whole kilometres
};

// Sunrise and sunset at one place for the day of the last sun update.
struct SunFigures {
  bool rises;      // false: the sun stays below the horizon all day
  double sunrise;  // UTC hours, when it rises
  double sunset;
  Text8 sunriseText;  // "6.59z", or "none"
  Text8 sunsetText;
};

struct DxFigures {
  double latitude;   // degrees, north positive
  double longitude;  // degrees, WEST positive
  PathFigures shortPath;
  PathFigures longPath;
  SunFigures atDx;
  SunFigures atHome;
};

// The DX position of an accepted match (method 1 a prefix result, method 2 a country
// record) or of the typed coordinates in EntryText1 and EntryText2 (method 3).
void DxPositionOf(uint8_t method, const TextRef& matchText, double& latitude, double& longitude);

// Works out both paths from HomeLocation and the sun at both ends (for the last sun update).
void WorkOutDxFigures(double latitude, double longitude, DxFigures& figures);
