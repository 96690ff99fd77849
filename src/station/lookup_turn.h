// `veltrano lookup --turn short|long`: the rotator turned to a path of the place found.
#pragma once

#include <ostream>
#include <string>

#include "lookup/dx_figures.h"
#include "station/command_line.h"
#include "station/station_settings.h"

namespace station {

// Why the lookup cannot turn the rotator (a path that is not short or long, no rotator,
// more than one query), or empty.
std::string TurnProblem(const CommandLine& line, const StationSettings& settings);

// Turns the settings' rotator to the path ("short" or "long") of the figures and prints
// the rotator's answer: a line of text, or a JSON object. False when it did not turn; the
// reason then goes to err as well.
bool TurnToPath(const std::string& path, const StationSettings& settings, const DxFigures& figures,
                bool json, std::ostream& out, std::ostream& err);

}  // namespace station
