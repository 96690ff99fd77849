#include "lookup/dx_figures.h"

#include "geo/great_circle.h"
#include "geo/home_location.h"
#include "geo/read_number.h"
#include "geo/result_texts.h"
#include "geo/sun.h"
#include "lookup/entry_fields.h"

namespace {

// Shown instead of a bearing at home itself or its antipode: every heading is one.
constexpr TextSpan kNoBearing("---");
// Shown instead of a sun time when the sun does not rise that day.
constexpr TextSpan kNoSunrise("none");

void WorkOutPath(double latitude, double longitude, bool longPath, PathFigures& path) {
  path.bearing = 0;
  path.distance = 0;
  path.hasBearing = GreatCircle(latitude, longitude, longPath, path.bearing, path.distance);
  if (path.hasBearing) {
    BearingText(path.bearing, path.degrees);
  } else {
    path.degrees = kNoBearing;
  }
  DistanceText(path.distance, path.miles);
  DistanceKmText(path.distance, path.km);
}

void TimeText(bool rises, double hours, Text8& text) {
  if (!rises) {
    text = kNoSunrise;
    return;
  }
  SunTimeText(hours, text);
  text.Append('z');
}

void WorkOutSun(double latitude, double longitude, SunFigures& sun) {
  sun.sunrise = 0;
  sun.sunset = 0;
  sun.rises = SunTimes(latitude, longitude, sun.sunrise, sun.sunset);
  TimeText(sun.rises, sun.sunrise, sun.sunriseText);
  TimeText(sun.rises, sun.sunset, sun.sunsetText);
}

}  // namespace

void DxPositionOf(uint8_t method, const TextRef& match, double& latitude, double& longitude) {
  if (method == 1) {
    latitude = ReadNumber(match.Columns(27, 32));
    longitude = -ReadNumber(match.Columns(34, 40));
  } else if (method == 2) {
    latitude = ReadNumber(match.Columns(22, 27));
    longitude = -ReadNumber(match.Columns(29, 35));
  } else {
    latitude = ReadNumber(EntryText1);
    longitude = ReadNumber(EntryText2);
  }
}

void WorkOutDxFigures(double latitude, double longitude, DxFigures& figures) {
  figures.latitude = latitude;
  figures.longitude = longitude;
  WorkOutPath(latitude, longitude, false, figures.shortPath);
  WorkOutPath(latitude, longitude, true, figures.longPath);
  WorkOutSun(latitude, longitude, figures.atDx);
  WorkOutSun(HomeLatitude, HomeLongitude, figures.atHome);
}
