// `veltrano lookup QUERY...`: what the result screen shows, for each query, on stdout.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "station/command_line.h"
#include "station/station_settings.h"

namespace station {

struct CalendarDate {
  int year;
  int month;
  int day;
};

// "YYYY-MM-DD" of a day that exists, or empty.
std::optional<CalendarDate> ReadDate(std::string_view text);

// Runs the lookup with the settings of the file and the options; returns the exit code:
// 0 every query found, 1 one was not, 2 a usage error (nothing is printed on stdout then),
// 3 the rotator of --turn did not turn.
int RunLookup(const CommandLine& line, const StationSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace station
