#include "station/startup_report.h"

#include <gtest/gtest.h>

#include "geo/home_location.h"
#include "station/station_start.h"
#include "support/program_fixture.h"

namespace station {
namespace {

constexpr StartupValues kDefaults{39.0, 94.66, 'B', 'L'};

// The reason names the word start-up refuses first, in the order it tests them.
TEST(StartupReportTest, ReasonForEachKindOfBadWord) {
  const struct {
    const char* tail;
    const char* problem;
  } cases[] = {
      {"LO13.4E", "LO13.4E: not a number (longitude, West positive: LO-13.4 for 13.4 E)"},
      {"LOabc", "LOabc: not a number (longitude, West positive: LO-13.4 for 13.4 E)"},
      {"la39n", "la39n: not a number (latitude, North positive: LA-33.9 for 33.9 S)"},
      {"/LA", "/LA: no number after /L (latitude, North positive: LA-33.9 for 33.9 S)"},
      {"LA0", "LA0: 0 cannot be used; for the equator or Greenwich give 0.01"},
      {"LA51.48 LO-0.0", "LO-0.0: 0 cannot be used; for the equator or Greenwich give 0.01"},
      {"LA51.48 LO0", "LO0: 0 cannot be used; for the equator or Greenwich give 0.01"},
      {"LE!", "LE!: the pop-up key must be a letter A-Z or a digit 0-9"},
      {"LE", "LE: the pop-up key must be a letter A-Z or a digit 0-9"},
      {"LSX", "LSX: the Shift of the pop-up key must be L (left), R (right) or N (none)"},
      {"LE! LSX LO0 LAx", "LAx: not a number (latitude, North positive: LA-33.9 for 33.9 S)"},
      {"LA0 LA10", nullptr},
      {"LEb LSN XYZ L LX5", nullptr},
      {"LA100", nullptr},
  };
  for (const auto& c : cases) {
    const WordCheck check = CheckWords(kDefaults, c.tail);
    if (c.problem) {
      EXPECT_EQ(check.problem.value_or("none"), c.problem) << c.tail;
    } else {
      EXPECT_FALSE(check.problem) << c.tail << ": " << *check.problem;
    }
  }
}

// The check agrees with start-up itself on which tails it refuses.
class StartupAgreementTest : public testing_support::ProgramTest {};

TEST_F(StartupAgreementTest, RefusedExactlyWhenAProblemIsFound) {
  const std::string long_word = "LA" + std::string(43, '1') + "X";  // cut to 45: the X goes
  for (const std::string& tail : {std::string("LO13.4E"), std::string("LA0"), std::string("LE!"), std::string("LSX"),
                                  std::string("LA10 LA20"), std::string("la39.5 /LO-2.25"), std::string("LEb LSN"),
                                  std::string("//LA0"), std::string("LA1e64"), std::string("LA.5"), std::string("LA5."),
                                  std::string("LA-0E3"), std::string("LS"), long_word}) {
    Boot({});
    const WordCheck check = CheckWords(CoreValues(), tail);
    EXPECT_EQ(Start(tail) == 1, check.problem.has_value()) << tail;
    EXPECT_EQ(check.result.latitude, HomeLatitude) << tail;
    EXPECT_EQ(check.result.longitude, HomeLongitude) << tail;
  }
}

TEST(StartupReportTest, WarningsForValuesBeyondTheirRange) {
  const WordCheck check = CheckWords(kDefaults, "LA100 LO-200.5");
  EXPECT_FALSE(check.problem);
  EXPECT_EQ(check.warnings, (std::vector<std::string>{"LA100: latitude 100 is beyond 90 degrees; used as given",
                                                      "LO-200.5: longitude -200.5 is beyond 180 degrees; used as given"}));
  EXPECT_TRUE(CheckWords(kDefaults, "LA90 LO-180").warnings.empty());
}

TEST(StartupReportTest, FailureReasons) {
  const WordCheck bad = CheckWords(kDefaults, "LSX");
  const WordCheck good = CheckWords(kDefaults, "LA10");
  EXPECT_NE(FailureReason(1, bad, true, false).find("already resident"), std::string::npos)
      << "the resident copy is tested first";
  EXPECT_NE(FailureReason(1, good, false, true).find("not installed; give your home"), std::string::npos);
  EXPECT_EQ(FailureReason(1, bad, false, false), *bad.problem);
  EXPECT_EQ(FailureReason(0, good, false, false), "could not stay resident");
}

TEST(StartupReportTest, ConfirmationLine) {
  EXPECT_EQ(ConfirmationLine(52.5, -13.4, 'B', 'L'), "Veltrano: home 52.50 N 13.40 E, pop-up Alt+Shift+B (veltrano --help)");
  EXPECT_EQ(ConfirmationLine(-33.9, 70.25, '5', 'N'), "Veltrano: home 33.90 S 70.25 W, pop-up Alt+5 (veltrano --help)");
  EXPECT_EQ(ConfirmationLine(39, 94.66, 'Q', 'R'), "Veltrano: home 39.00 N 94.66 W, pop-up Alt+Shift+Q (veltrano --help)");
}

// The settings reach start-up as its own words: the same numbers, no warning box.
class StartupTailTest : public testing_support::ProgramTest {};

TEST_F(StartupTailTest, AHomeInTheSettingsInstallsWithoutTheWarning) {
  StationSettings s;
  s.latitude = 52.0 + 12.0 / 24 + 1.0 / 48;
  s.longitude = -13.375;
  s.key = 'Q';
  ApplyToCore(s);
  const std::string tail = StartupTail(s, {});
  ASSERT_EQ(Start(tail), 0) << tail;  // a warning box would wait for a key that never comes
  EXPECT_NEAR(HomeLatitude, *s.latitude, 1e-12);
  EXPECT_EQ(HomeLongitude, -13.375);
  EXPECT_EQ(vpc::Resident().scan_code, 0x10) << "Q";
}

TEST_F(StartupTailTest, WordsOverrideTheSettings) {
  StationSettings s;
  s.latitude = 52.5;
  s.longitude = -13.4;
  EXPECT_EQ(StartupTail(s, {"LO-2.25", "XYZ"}), "LA52.5 LO-13.4 LO-2.25 XYZ");
  ASSERT_EQ(Start(StartupTail(s, {"LO-2.25"})), 0);
  EXPECT_EQ(HomeLatitude, 52.5);
  EXPECT_EQ(HomeLongitude, -2.25);
  EXPECT_EQ(StartupTail(StationSettings{}, {}), "") << "no home, no words: the warning stays";
}

}  // namespace
}  // namespace station
