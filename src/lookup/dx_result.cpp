#include "lookup/dx_result.h"

#include "console/whole_key.h"
#include "geo/great_circle.h"
#include "geo/home_location.h"
#include "geo/read_number.h"
#include "geo/result_texts.h"
#include "geo/sun.h"
#include "lookup/entry_fields.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"

namespace {

constexpr uint8_t kLeftColumn = 2;
constexpr uint8_t kRightColumn = 19;
// Room for typed coordinates on row 4: up to column 18, and up to the right frame.
constexpr uint8_t kLatitudeRoom = 11;
constexpr uint8_t kLongitudeRoom = 13;
constexpr char kCutMark = '\xAF';  // », ends a typed text too long for its room
// Shown instead of a sun time when the sun does not rise that day.
constexpr TextSpan kNoSunrise("none");

double DxLatitude;
double DxLongitude;

// label + text, the text cut to room characters (its last one then shows the cut mark).
void AppendFitted(Text45& line, TextSpan text, uint8_t room) {
  if (text.length <= room) {
    line.Append(text);
    return;
  }
  line.Append(TextSpan(text.data, static_cast<uint16_t>(room - 1)));
  line.Append(kCutMark);
}

void WritePlaceRow(uint8_t method, const TextRef& match) {
  Text45 left;
  Text45 right;
  if (method == 1) {
    left = TextSpan("Prefix: ");
    left.Append(match.Columns(1, 4));
    right = match.Columns(6, 25);
  } else if (method == 2) {
    left = TextSpan("Zone  : ");
    left.Append(match.Columns(37, 38));
    right = match.Columns(1, 20);
  } else {
    left = TextSpan("Lat = ");
    AppendFitted(left, EntryText1, kLatitudeRoom);
    right = TextSpan("Long = ");
    AppendFitted(right, EntryText2, kLongitudeRoom);
  }
  WriteInWindow(4, kLeftColumn, left);
  WriteInWindow(4, kRightColumn, right);
}

void WritePathRow(uint8_t row, TextSpan label, bool longPath) {
  double bearing = 0;
  double distance = 0;
  bool hasBearing = GreatCircle(DxLatitude, DxLongitude, longPath, bearing, distance);
  Text45 left(label);
  if (hasBearing) {
    Text8 degrees;
    BearingText(bearing, degrees);
    left.Append(degrees);
  } else {
    left.Append(TextSpan("---"));  // same place or antipode: every heading is one
  }
  left.Append(TextSpan(" Deg."));
  Text45 right;
  DistanceText(distance, right);
  right.Append(TextSpan(" Miles."));
  WriteInWindow(row, kLeftColumn, left);
  WriteInWindow(row, kRightColumn, right);
}

void AppendSunTime(Text45& line, bool rises, double hours) {
  if (!rises) {
    line.Append(kNoSunrise);
    return;
  }
  Text8 time;
  SunTimeText(hours, time);
  line.Append(time);
  line.Append('z');
}

void WriteSunRow(uint8_t row, TextSpan label, double latitude, double longitude) {
  double sunrise = 0;
  double sunset = 0;
  bool rises = SunTimes(latitude, longitude, sunrise, sunset);
  Text45 left(label);
  AppendSunTime(left, rises, sunrise);
  Text45 right;
  AppendSunTime(right, rises, sunset);
  WriteInWindow(row, kLeftColumn, left);
  WriteInWindow(row, kRightColumn, right);
}

}  // namespace

void ShowDxResult(uint8_t method, const TextRef& match) {
  if (method == 1) {
    DxLatitude = ReadNumber(match.Columns(27, 32));
    DxLongitude = -ReadNumber(match.Columns(34, 40));
  } else if (method == 2) {
    DxLatitude = ReadNumber(match.Columns(22, 27));
    DxLongitude = -ReadNumber(match.Columns(29, 35));
  } else {
    DxLatitude = ReadNumber(EntryText1);
    DxLongitude = ReadNumber(EntryText2);
  }
  ClearWorkArea();
  WritePlaceRow(method, match);
  WritePathRow(5, "Short : ", false);
  WritePathRow(6, "Long  : ", true);
  WriteSunRow(7, "Sun-DX: ", DxLatitude, DxLongitude);
  WriteSunRow(8, "Sun-My: ", HomeLatitude, HomeLongitude);
  WriteInWindow(10, kLeftColumn, "Press ANY Key : ");
  SetCursor(static_cast<uint8_t>(CurrentWindow.top + 10),
            static_cast<uint8_t>(CurrentWindow.left + kRightColumn));
  ReadWholeKey();  // a function or cursor key ends the screen and leaves nothing behind
}
