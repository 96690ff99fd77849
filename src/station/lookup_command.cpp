#include "station/lookup_command.h"

#include <cstdio>
#include <ctime>
#include <vector>

#include "geo/home_location.h"
#include "geo/sun.h"
#include "lookup/dx_figures.h"
#include "station/coordinates.h"
#include "station/lookup_output.h"
#include "station/lookup_query.h"
#include "station/lookup_turn.h"
#include "station/startup_report.h"

namespace station {

namespace {

constexpr int kAllFound = 0;
constexpr int kOneNotFound = 1;
constexpr int kUsageError = 2;
constexpr int kTurnFailed = 3;

// The built-in home, where nothing else gives one.
constexpr Position kDefaultHome{39.0, 94.66};

CalendarDate Today() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string DateText(const CalendarDate& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

// The home: the built-in one, the file's, --home, then the words before "lookup".
bool WorkOutHome(const CommandLine& line, const StationSettings& settings, Position& home, bool& given,
                 std::string& error) {
  home = kDefaultHome;
  given = settings.latitude || settings.longitude;
  if (settings.latitude) home.latitude = *settings.latitude;
  if (settings.longitude) home.longitude = *settings.longitude;
  if (line.lookup.home) {
    std::string why;
    const std::optional<Position> p = ReadPosition(*line.lookup.home, why);
    if (!p) {
      error = "--home " + *line.lookup.home + ": " + why;
      return false;
    }
    home = *p;
    given = true;
  }
  if (!line.words.empty()) {
    const WordCheck check = CheckWords(StartupValues{home.latitude, home.longitude, 'B', 'L'}, CommandTail(line.words));
    if (check.problem) {
      error = *check.problem;
      return false;
    }
    given = given || check.sets_home;
    home = Position{check.result.latitude, check.result.longitude};
  }
  return true;
}

}  // namespace

std::optional<CalendarDate> ReadDate(std::string_view text) {
  int year = 0, month = 0, day = 0;
  char rest = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::sscanf(std::string(text).c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3)
    return std::nullopt;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  static constexpr int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1]) return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  return CalendarDate{year, month, day};
}

int RunLookup(const CommandLine& line, const StationSettings& settings, std::ostream& out, std::ostream& err) {
  CalendarDate date = Today();
  if (line.lookup.date) {
    const std::optional<CalendarDate> d = ReadDate(*line.lookup.date);
    if (!d) {
      err << "veltrano: --date " << *line.lookup.date << ": not a day written YYYY-MM-DD\n";
      return kUsageError;
    }
    date = *d;
  }
  Position home{};
  bool home_given = false;
  std::string error;
  if (!WorkOutHome(line, settings, home, home_given, error)) {
    err << "veltrano: " << error << "\n";
    return kUsageError;
  }

  CountryFile countries;
  if (settings.country_file && !LoadCountryFile(*settings.country_file, countries, error)) {
    err << "veltrano: " << error << "\n";
    return kUsageError;
  }
  // Every query is read before anything is printed: a malformed one is a usage error.
  const LookupContext context{settings, line.lookup.all, settings.country_file ? &countries : nullptr};
  struct Answer {
    Resolution resolution;
    std::vector<FoundPlace> places;
    std::string why;
  };
  std::vector<Answer> answers;
  for (const std::string& query : line.lookup.queries) {
    Answer a;
    a.resolution = ResolveQuery(query, context, a.places, a.why);
    if (a.resolution == Resolution::Invalid) {
      err << "veltrano: lookup " << query << ": " << a.why << "\n";
      return kUsageError;
    }
    answers.push_back(std::move(a));
  }
  if (line.lookup.turn) {
    const std::string problem = TurnProblem(line, settings);
    if (!problem.empty()) {
      err << "veltrano: " << problem << "\n";
      return kUsageError;
    }
  }
  if (!home_given)
    err << "veltrano: no home given, so from Kansas City (" << PositionText(home)
        << "); set it with --home, the LA and LO words or the configuration file\n";

  HomeLatitude = home.latitude;
  HomeLongitude = home.longitude;
  UpdateSunForDate(static_cast<uint8_t>(date.month), static_cast<uint8_t>(date.day));
  const LookupFrame frame{DateText(date), home.latitude, home.longitude};
  int code = kAllFound;
  bool turned = false;
  for (size_t i = 0; i < answers.size(); ++i) {
    const std::string& query = line.lookup.queries[i];
    const Answer& a = answers[i];
    if (a.resolution != Resolution::Found) {
      code = kOneNotFound;
      if (line.lookup.json) out << JsonNotFound(query, a.why) << "\n";
      err << "veltrano: " << query << ": " << a.why << "\n";
      continue;
    }
    for (const FoundPlace& place : a.places) {
      DxFigures figures;
      WorkOutDxFigures(place.latitude, place.longitude, figures);
      out << (line.lookup.json ? JsonLine(query, place, figures, frame) : TextLine(query, place, figures)) << "\n";
      if (line.lookup.turn && !turned) {
        turned = true;  // to the first place found
        if (!TurnToPath(*line.lookup.turn, settings, figures, line.lookup.json, out, err)) code = kTurnFailed;
      }
    }
  }
  return code;
}

}  // namespace station
