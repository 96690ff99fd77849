// From the arguments to the core's start-up: the settings of the file and the options,
// handed to the core as its initialised data and its command tail.
#pragma once

#include <string>

#include "station/command_line.h"
#include "station/startup_report.h"
#include "station/station_settings.h"

namespace station {

// The configuration file (--config FILE, which must exist, or the default one, which may
// be missing), then the keys given as options. False, with the error, for a malformed one.
bool LoadSettings(const CommandLine& line, StationSettings& settings, std::string& error);

// Sets the core's pop-up key, Shift and units from the settings, before start-up.
void ApplyToCore(const StationSettings& settings);

// The core's start-up values now.
StartupValues CoreValues();

// The command tail for start-up: words for a home from the settings, then the user's
// words, which override them. A home in the settings makes the tail not empty, so there
// is no warning about the default home.
std::string StartupTail(const StationSettings& settings, const std::vector<std::string>& words);

}  // namespace station
