#include "station/lookup_command.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "startup/station_options.h"
#include "station/lookup_run.h"
#include "support/program_fixture.h"

namespace station {
namespace {


// The figures of a result screen (rows 5 to 8) or of a lookup line, in the same order:
// short bearing and distance, long bearing and distance, the four sun times.
std::vector<std::string> Figures(const std::string& text, const std::regex& pattern) {
  std::smatch m;
  EXPECT_TRUE(std::regex_search(text, m, pattern)) << text;
  std::vector<std::string> figures;
  for (size_t i = 1; i < m.size(); ++i) figures.push_back(m[i]);
  return figures;
}

const std::regex kScreen(
    R"(Short : (\S+) Deg\.\s+(\d+) Miles\.\n Long  : (\S+) Deg\.\s+(\d+) Miles\.\n)"
    R"( Sun-DX: (\S+)\s+(\S+)\n Sun-My: (\S+)\s+(\S+))");
const std::regex kLine(R"(short (\S+) deg (\d+) mi \d+ km; long (\S+) deg (\d+) mi \d+ km; )"
                       R"(sun at DX (\S+) (\S+); sun at home (\S+) (\S+)\n)");

// The lookup prints what the pop-up shows for the same place, home and day.
class LookupMatchesPopUpTest : public testing_support::ProgramTest {
 protected:
  std::string ResultScreen(const std::string& words, const std::string& keys, bool km = false) {
    vpc::Setup setup;
    setup.year = 2027;
    setup.month = 3;
    setup.day = 9;
    Boot(setup);
    DistanceInKm = km;
    Install(words);
    std::string rows;
    AtKeyWaits({[&] {
      for (int r = 5; r <= 8; ++r) rows += WinRow(r) + "\n";
      Type(" \r\x1B");
    }});
    PopUp(keys);
    return rows;
  }
};

TEST_F(LookupMatchesPopUpTest, ForEachKindOfQuery) {
  const struct {
    const char* words;  // the home, as start-up words and as lookup words
    const char* keys;   // the pop-up's search
    std::vector<std::string> query;
  } cases[] = {
      {"XYZ", "1\rK4\r\r", {"K4"}},
      {"XYZ", "2\rAFGH\r\r", {"country:afgh"}},
      {"LA52.5 LO-13.4", "1\rJA\r\r", {"LA52.5", "LO-13.4", "lookup", "JA"}},
      {"LA-33.9 LO-18.4", "3\r45\r-10\r", {"LA-33.9", "LO-18.4", "lookup", "45,10"}},
      {"LA-33.9 LO-18.4", "3\r45\r-10\r", {"LA-33.9", "LO-18.4", "lookup", "45N,10E"}},
      {"XYZ", "3\r52.5208333333333\r-13.375\r", {"JO62QM"}},
      {"XYZ", "1\rKC4\r\r", {"KC4"}},  // the midnight sun at the pole in March
  };
  for (const auto& c : cases) {
    const std::string screen = ResultScreen(c.words, c.keys);
    std::vector<std::string> args = {"--date", "2027-03-09"};
    if (c.query.size() == 1) args.insert(args.begin(), "lookup");
    args.insert(args.end(), c.query.begin(), c.query.end());
    CommandLine line;
    std::string error;
    ASSERT_TRUE(ParseCommandLine(args, line, error)) << error;
    std::ostringstream out, err;
    ASSERT_EQ(RunLookup(line, {}, out, err), 0) << err.str();
    EXPECT_EQ(Figures(out.str(), kLine), Figures(screen, kScreen)) << c.keys << "\n" << screen << out.str();
  }
}

TEST_F(LookupMatchesPopUpTest, KilometresAsTheScreenShowsThem) {
  const std::string screen = ResultScreen("XYZ", "1\rK4\r\r", true);
  EXPECT_EQ(screen.substr(0, screen.find(" Sun-DX")), " Short : 140 Deg. 1130 Km.\n Long  : 320 Deg. 38901 Km.\n");
  EXPECT_NE(Lookup({"K4"}).out.find("short 140 deg 702 mi 1130 km; long 320 deg 24173 mi 38901 km"),
            std::string::npos);
}

TEST(LookupCommandTest, TextAndJsonForOneRow) {
  const LookupRun text = Lookup({"--home", "39N,94.66W", "--date", "2027-01-03", "k4"});
  EXPECT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.out,
            "k4: ALABAMA, prefix K4, zone 4, 31.00 N 87.00 W; short 140 deg 702 mi 1130 km; "
            "long 320 deg 24173 mi 38901 km; sun at DX 12.50z 22.53z; sun at home 13.42z 23.03z\n");
  EXPECT_EQ(text.err, "");
  const LookupRun json = Lookup({"--json", "--home", "39N,94.66W", "--date", "2027-01-03", "k4"});
  EXPECT_EQ(json.out,
            "{\"query\":\"k4\",\"found\":true,\"kind\":\"prefix\",\"prefix\":\"K4\",\"name\":\"ALABAMA\","
            "\"zone\":4,\"latitude\":31,\"longitude\":-87,\"short\":{\"bearing\":140,\"miles\":702,\"km\":1130},"
            "\"long\":{\"bearing\":320,\"miles\":24173,\"km\":38901},"
            "\"sun_dx\":{\"sunrise\":\"12:50\",\"sunset\":\"22:53\"},"
            "\"sun_home\":{\"sunrise\":\"13:42\",\"sunset\":\"23:03\"},"
            "\"date\":\"2027-01-03\",\"home\":{\"latitude\":39,\"longitude\":-94.66}}\n");
}

TEST(LookupCommandTest, NoBearingAndNoSunrise) {
  // Home itself has no heading; the pole in its winter has no sunrise.
  const LookupRun run = Lookup({"--json", "--home", "-89.5,0.5", "--date", "2027-06-21", "-89.5,0.5"});
  EXPECT_NE(run.out.find("\"short\":{\"bearing\":null,\"miles\":0,\"km\":0}"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"sun_dx\":{\"sunrise\":null,\"sunset\":null}"), std::string::npos) << run.out;
  const LookupRun text = Lookup({"--home", "-89.5,0.5", "--date", "2027-06-21", "-89.5,0.5"});
  EXPECT_NE(text.out.find("short --- deg 0 mi 0 km"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("sun at DX none; sun at home none"), std::string::npos) << text.out;
}

TEST(LookupCommandTest, AllListsEveryMatchingRow) {
  const LookupRun first = Lookup({"--home", "JO62", "KC4"});
  const LookupRun all = Lookup({"--home", "JO62", "--all", "KC4"});
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 1);
  EXPECT_EQ(all.out.substr(0, first.out.size()), first.out);
  EXPECT_NE(all.out.find("KC4: NAVASSA IS, prefix KC4"), std::string::npos) << all.out;
  const LookupRun countries = Lookup({"--home", "JO62", "--all", "country:NEW"});
  EXPECT_NE(countries.out.find("NEW YORK LONG ISLAND"), std::string::npos) << countries.out;
}

TEST(LookupCommandTest, HomeFromTheFileUnlessGivenOtherwise) {
  StationSettings file;
  file.latitude = 52.5;
  file.longitude = -13.4;
  const LookupRun from_file = Lookup({"--json", "K4"}, file);
  EXPECT_NE(from_file.out.find("\"home\":{\"latitude\":52.5,\"longitude\":13.4}"), std::string::npos);
  EXPECT_EQ(from_file.err, "") << "no warning with a home";
  const LookupRun from_option = Lookup({"--json", "--home", "FN31", "K4"}, file);
  EXPECT_NE(from_option.out.find("\"home\":{\"latitude\":41.5,\"longitude\":-73}"), std::string::npos);
  const LookupRun none = Lookup({"K4"});
  EXPECT_EQ(none.code, 0);
  EXPECT_NE(none.err.find("no home given, so from Kansas City (39.00 N 94.66 W)"), std::string::npos);
}

TEST(LookupCommandTest, ExitCodes) {
  const struct {
    std::vector<std::string> args;
    int code;
    const char* err;  // part of what stderr says
  } cases[] = {
      {{"--home", "JO62", "K4", "XQQ"}, 1, "veltrano: XQQ: no prefix begins with XQQ\n"},
      {{"--home", "JO62", "country:ATLANTIS"}, 1, "no country name holds ATLANTIS"},
      {{"--home", "JO62", "K4", "91,0"}, 2, "lookup 91,0: latitude beyond 90"},
      {{"--home", "JO62", "1,2,3"}, 2, "lookup 1,2,3: not LAT,LON"},
      {{"--home", "JO62", "locator:ZZ99"}, 2, "not a Maidenhead locator"},
      {{"--home", "JO62", "country:"}, 2, "an empty country name"},
      {{"--home", "JO62", "--date", "2027-02-29", "K4"}, 2, "--date 2027-02-29: not a day written YYYY-MM-DD"},
      {{"--home", "nowhere", "K4"}, 2, "--home nowhere: neither a Maidenhead locator"},
      {{"LA0", "lookup", "K4"}, 2, "LA0: 0 cannot be used"},
  };
  for (const auto& c : cases) {
    CommandLine line;
    std::string error;
    std::vector<std::string> args = c.args;
    if (args[0] != "LA0") args.insert(args.begin(), "lookup");
    ASSERT_TRUE(ParseCommandLine(args, line, error)) << error;
    std::ostringstream out, err;
    EXPECT_EQ(RunLookup(line, {}, out, err), c.code) << CommandTail(c.args);
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    if (c.code == 2) {
      EXPECT_EQ(out.str(), "") << "a usage error prints no results";
    }
  }
  const LookupRun json = Lookup({"--json", "--home", "JO62", "XQQ"});
  EXPECT_EQ(json.out, "{\"query\":\"XQQ\",\"found\":false,\"error\":\"no prefix begins with XQQ\"}\n");
}

TEST(LookupCommandTest, ReadDate) {
  EXPECT_TRUE(ReadDate("2024-02-29"));
  EXPECT_TRUE(ReadDate("2000-02-29"));
  for (const char* bad : {"1900-02-29", "2027-13-01", "2027-04-31", "2027-1-01", "2027-01-01x", "27-01-01",
                          "2027/01/01", "2027-00-10", "+027-01-01"})
    EXPECT_FALSE(ReadDate(bad)) << bad;
}

}  // namespace
}  // namespace station
