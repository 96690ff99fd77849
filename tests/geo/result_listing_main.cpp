// Lists the result screen's figures for every place of the country and prefix tables from
// a few homes and on a few days: headings, miles, kilometres and sun times at both ends.
// Built once with the compiler's maths and once with the software maths; the two listings
// must be equal. With --raw the unrounded figures follow, as hexadecimal doubles.
#include <cstdio>
#include <cstring>
#include <string>

#include "geo/country_table.h"
#include "geo/home_location.h"
#include "geo/prefix_table.h"
#include "geo/sun.h"
#include "geo/table_search.h"
#include "lookup/dx_figures.h"

namespace {

struct Home {
  double latitude, longitude;  // degrees, west positive
};

// The built-in home, both hemispheres, the equator at the date line, near and on a pole.
constexpr Home kHomes[] = {{39.0, 94.66},     {51.5, 0.12}, {-33.87, -151.21}, {0.0, 180.0},
                           {-77.85, -166.67}, {89.99, 0.0}, {90.0, 0.0}};
// Near the equinoxes and solstices and two days between.
constexpr uint8_t kDates[][2] = {{1, 1}, {3, 21}, {5, 9}, {6, 21}, {9, 22}, {11, 30}, {12, 21}};

std::string Str(const TextRef& t) { return std::string(t.Data(), t.Length()); }

void Print(const char* place, double latitude, double longitude, bool raw) {
  DxFigures f{};
  WorkOutDxFigures(latitude, longitude, f);
  std::printf("%s|%s %s %s|%s %s %s|%s %s|%s %s\n", place, Str(f.shortPath.degrees).c_str(),
              Str(f.shortPath.miles).c_str(), Str(f.shortPath.km).c_str(),
              Str(f.longPath.degrees).c_str(), Str(f.longPath.miles).c_str(),
              Str(f.longPath.km).c_str(), Str(f.atDx.sunriseText).c_str(),
              Str(f.atDx.sunsetText).c_str(), Str(f.atHome.sunriseText).c_str(),
              Str(f.atHome.sunsetText).c_str());
  if (raw)
    std::printf("  %a %a %a %a %a %a\n", f.shortPath.bearing, f.shortPath.distance,
                f.longPath.bearing, f.longPath.distance, f.atDx.sunrise, f.atDx.sunset);
}

}  // namespace

int main(int argc, char** argv) {
  const bool raw = argc > 1 && std::strcmp(argv[1], "--raw") == 0;
  for (const Home& home : kHomes)
    for (const auto& date : kDates) {
      HomeLatitude = home.latitude;
      HomeLongitude = home.longitude;
      UpdateSunForDate(date[0], date[1]);
      std::printf("home %g %g, %d/%d\n", home.latitude, home.longitude, date[0], date[1]);
      for (uint16_t n = 1; n <= CountryTable.count; ++n) {
        const TextSpan record = CountryRecordAt(n);
        const std::string name(record.data, 20);
        Print(name.c_str(), RecordLatitude(record), RecordLongitude(record), raw);
      }
      for (int16_t n = 1; n <= static_cast<int16_t>(PrefixTable.count); ++n) {
        int16_t index = n;
        Text45 match;
        FindPrefix(PrefixFieldOf(PrefixEntryAt(static_cast<uint16_t>(n))), index,
                   SearchDirection::Forward, match);
        const std::string prefix(match.Data(), 4);
        Print(prefix.c_str(), PrefixResultLatitude(match), PrefixResultLongitude(match), raw);
      }
    }
  return 0;
}
