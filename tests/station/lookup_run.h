// Runs `veltrano lookup` in the test's process: the words after "lookup", its exit code and
// what it printed.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "station/command_line.h"
#include "station/lookup_command.h"

namespace station {

struct LookupRun {
  int code;
  std::string out;
  std::string err;
};

inline LookupRun Lookup(std::vector<std::string> args, const StationSettings& settings = {}) {
  CommandLine line;
  std::string error;
  args.insert(args.begin(), "lookup");
  EXPECT_TRUE(ParseCommandLine(args, line, error)) << error;
  std::ostringstream out, err;
  const int code = RunLookup(line, settings, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace station
