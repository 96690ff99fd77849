#include "lookup/dx_result.h"

#include "console/whole_key.h"
#include "lookup/dx_figures.h"
#include "lookup/entry_fields.h"
#include "pc/rotator.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "startup/station_options.h"
#include "tsr/tsr_services.h"

namespace {

constexpr uint8_t kLeftColumn = 2;
constexpr uint8_t kRightColumn = 19;
// Room for typed coordinates on row 4: up to column 18, and up to the right frame.
constexpr uint8_t kLatitudeRoom = 11;
constexpr uint8_t kLongitudeRoom = 13;
constexpr char kCutMark = '\xAF';  // », ends a typed text too long for its room

// The figures of the place on the screen.
DxFigures Figures;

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

void WritePathRow(uint8_t row, TextSpan label, const PathFigures& path) {
  Text45 left(label);
  left.Append(path.degrees);
  left.Append(TextSpan(" Deg."));
  Text45 right(DistanceInKm ? path.km : path.miles);
  right.Append(DistanceInKm ? TextSpan(" Km.") : TextSpan(" Miles."));
  WriteInWindow(row, kLeftColumn, left);
  WriteInWindow(row, kRightColumn, right);
}

void WriteSunRow(uint8_t row, TextSpan label, const SunFigures& sun) {
  Text45 left(label);
  left.Append(sun.sunriseText);
  WriteInWindow(row, kLeftColumn, left);
  WriteInWindow(row, kRightColumn, sun.sunsetText);
}

// The whole degrees of a heading text ("0" to "360").
uint16_t WholeDegrees(const TextRef& digits) {
  uint16_t value = 0;
  for (uint16_t i = 0; i < digits.Length(); ++i)
    value = static_cast<uint16_t>(value * 10 + (digits[i] - '0'));
  return value;
}

// With a rotator, S turns it to the short path and L to the long path; a path without a
// bearing, or a turn that fails, sounds the error tone.
void TurnForKey(uint16_t key) {
  if (!RotatorAvailable) return;
  if (key >= 'a' && key <= 'z') key = static_cast<uint16_t>(key - 'a' + 'A');
  const PathFigures* path = nullptr;
  if (key == 'S') path = &Figures.shortPath;
  if (key == 'L') path = &Figures.longPath;
  if (path == nullptr) return;
  if (!path->hasBearing || !pc::TurnRotator(WholeDegrees(path->degrees))) SoundServiceAlert();
}

}  // namespace

void ShowDxResult(uint8_t method, const TextRef& match) {
  double latitude = 0;
  double longitude = 0;
  DxPositionOf(method, match, latitude, longitude);
  WorkOutDxFigures(latitude, longitude, Figures);
  ClearWorkArea();
  WritePlaceRow(method, match);
  WritePathRow(5, "Short : ", Figures.shortPath);
  WritePathRow(6, "Long  : ", Figures.longPath);
  WriteSunRow(7, "Sun-DX: ", Figures.atDx);
  WriteSunRow(8, "Sun-My: ", Figures.atHome);
  WriteInWindow(10, kLeftColumn, "Press ANY Key : ");
  SetCursor(static_cast<uint8_t>(CurrentWindow.top + 10),
            static_cast<uint8_t>(CurrentWindow.left + kRightColumn));
  // Any key ends the screen: a function or cursor key leaves nothing behind, and S or L
  // turns the rotator first when there is one.
  TurnForKey(ReadWholeKey());
}
