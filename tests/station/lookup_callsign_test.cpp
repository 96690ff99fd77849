// veltrano lookup with whole callsigns: from the built-in table and from a country file.
#include <gtest/gtest.h>

#include <sstream>

#include "station/lookup_run.h"

namespace station {
namespace {

// From the default home on a fixed date.
LookupRun LookupFromHome(std::vector<std::string> args, const StationSettings& settings) {
  args.insert(args.begin(), {"--home", "39N,94.66W", "--date", "2027-01-03"});
  return Lookup(std::move(args), settings);
}

std::string TestCountryFile() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/test_countries.dat";
}

// The place part of each line: up to the first ";".
std::vector<std::string> Places(const std::string& out) {
  std::vector<std::string> places;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) places.push_back(l.substr(0, l.find(';')));
  return places;
}

TEST(LookupCallsignTest, ThroughTheBuiltInTable) {
  StationSettings on;
  on.callsigns = true;
  const struct {
    std::vector<std::string> args;
    const StationSettings settings;
    int code;
    std::vector<std::string> places;
  } cases[] = {
      {{"K4XYZ"}, on, 0, {"K4XYZ: ALABAMA, prefix K4, zone 4, 31.00 N 87.00 W"}},
      {{"w1aw/vp9"}, on, 0, {"w1aw/vp9: BERMUDA IS, prefix VP9, zone 5, 32.29 N 64.78 W"}},
      {{"--all", "DL1XYZ/P"}, on, 0, {"DL1XYZ/P: WEST GERMANY, prefix DL, zone 14, 50.73 N 7.10 E"}},
      {{"prefix:KC6"}, on, 0, {"prefix:KC6: EASTERN CAROLINE IS, prefix KC6E, zone 27, 6.96 N 158.21 E"}},
      {{"Q1ABC"}, on, 1, {}},
      {{"K4XYZ"}, {}, 1, {}},                 // the prefix search cuts it to K4XY
      {{"call:K4XYZ"}, {}, 0, {"call:K4XYZ: ALABAMA, prefix K4, zone 4, 31.00 N 87.00 W"}},
  };
  for (const auto& c : cases) {
    const LookupRun run = LookupFromHome(c.args, c.settings);
    EXPECT_EQ(run.code, c.code) << c.args.back() << "\n" << run.err;
    EXPECT_EQ(Places(run.out), c.places) << c.args.back();
  }
  const LookupRun all = LookupFromHome({"--all", "K4XYZ"}, on);
  ASSERT_EQ(Places(all.out).size(), 8u) << all.out;
  EXPECT_EQ(Places(all.out)[7].substr(0, 16), "K4XYZ: VIRGINIA,");
  EXPECT_NE(LookupFromHome({"--json", "K4XYZ"}, on).out.find("\"kind\":\"callsign\",\"prefix\":\"K4\""), std::string::npos);
  EXPECT_EQ(LookupFromHome({"Q1ABC"}, on).err, "veltrano: Q1ABC: no prefix of the built-in table begins Q1ABC\n");
}

TEST(LookupCallsignTest, ThroughACountryFile) {
  StationSettings file;
  file.country_file = TestCountryFile();
  const struct {
    const char* query;
    int code;
    std::vector<std::string> places;
  } cases[] = {
      {"JA1ABC", 0, {"JA1ABC: JAPAN, prefix JA, zone 25, 36.40 N 138.38 E"}},
      {"K4ALX", 0, {"K4ALX: ALASKA, prefix KL, zone 1, 61.40 N 148.87 W"}},
      {"K4XYZ", 0, {"K4XYZ: UNITED STATES, prefix K4, zone 5, 33.00 N 86.00 W"}},
      {"prefix:K4", 0, {"prefix:K4: ALABAMA, prefix K4, zone 4, 31.00 N 87.00 W"}},
      {"Q1ABC", 1, {}},
  };
  for (const auto& c : cases) {
    const LookupRun run = LookupFromHome({c.query}, file);
    EXPECT_EQ(run.code, c.code) << c.query << "\n" << run.err;
    EXPECT_EQ(Places(run.out), c.places) << c.query;
  }
  EXPECT_EQ(LookupFromHome({"Q1ABC"}, file).err, "veltrano: Q1ABC: the country file resolves nothing for Q1ABC\n");
}

TEST(LookupCallsignTest, ACountryFileThatCannotBeReadIsAUsageError) {
  StationSettings file;
  file.country_file = "/nonexistent/cty.dat";
  const LookupRun run = LookupFromHome({"JA1ABC"}, file);
  EXPECT_EQ(run.code, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("veltrano: /nonexistent/cty.dat: cannot read the country file", 0), 0u) << run.err;
}

}  // namespace
}  // namespace station
