#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "station/command_line.h"
#include "station/lookup_run.h"
#include "station/rotctld.h"

namespace station {
namespace {

using ::testing::HasSubstr;
using testing_support::DummyRotator;


StationSettings WithRotator(const DummyRotator& rotator) {
  StationSettings settings;
  settings.rotator = RotatorAddress{"127.0.0.1", rotator.Port()};
  return settings;
}

TEST(LookupTurnTest, TurnsToThePathAndReportsTheRotatorsAnswer) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start("min_az=-180,max_az=180"));
  const LookupRun run = Lookup({"--turn", "long", "K4"}, WithRotator(rotator));
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("long 320 deg"));
  EXPECT_THAT(run.out, HasSubstr("\nrotator 127.0.0.1:" + std::to_string(rotator.Port()) +
                                 ": turning to 320 degrees (sent as -40)\n"));
  EXPECT_TRUE(rotator.SettlesAt(-40));

  const LookupRun json = Lookup({"--json", "--turn=short", "K4"}, WithRotator(rotator));
  EXPECT_EQ(json.code, 0) << json.err;
  EXPECT_THAT(json.out, HasSubstr("\n{\"turn\":\"short\",\"rotator\":\"127.0.0.1:" +
                                  std::to_string(rotator.Port()) +
                                  "\",\"heading\":140,\"turned\":true,\"sent\":140,\"message\":"));
}

TEST(LookupTurnTest, AFailedTurnIsExitCode3AfterTheLookup) {
  StationSettings settings;
  settings.rotator = RotatorAddress{"127.0.0.1", testing_support::UnusedPort()};
  const LookupRun run = Lookup({"--turn", "short", "K4"}, settings);
  EXPECT_EQ(run.code, 3);
  EXPECT_THAT(run.out, HasSubstr("short 140 deg")) << "the lookup is printed all the same";
  EXPECT_THAT(run.err, HasSubstr("veltrano: rotator 127.0.0.1:" +
                                 std::to_string(settings.rotator->port) + ": cannot connect"));

  const LookupRun json = Lookup({"--json", "--turn", "short", "K4"}, settings);
  EXPECT_EQ(json.code, 3);
  EXPECT_THAT(json.out,
              HasSubstr("\"heading\":140,\"turned\":false,\"message\":\"rotator 127.0.0.1:"));

  // The default home itself (east positive in a lookup query): there is no heading.
  const LookupRun home = Lookup({"--turn", "short", "39,-94.66"}, settings);
  EXPECT_EQ(home.code, 3);
  EXPECT_THAT(home.err, HasSubstr("not turned: the place is home or its antipode"));
}

TEST(LookupTurnTest, UsageErrorsPrintNothing) {
  StationSettings settings;
  settings.rotator = RotatorAddress{"127.0.0.1", testing_support::UnusedPort()};
  const struct {
    std::vector<std::string> args;
    bool rotator;
    const char* error;
  } cases[] = {
      {{"--turn", "short", "K4"},
       false,
       "veltrano: --turn needs a rotator: give --rotator HOST:PORT"},
      {{"--turn", "long", "K4", "DL"}, true, "veltrano: --turn takes exactly one query\n"},
      {{"--turn", "sideways", "K4"},
       true,
       "veltrano: --turn sideways: the path to turn to must be short or long\n"},
  };
  for (const auto& c : cases) {
    const LookupRun run = Lookup(c.args, c.rotator ? settings : StationSettings{});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.error));
  }
}

}  // namespace
}  // namespace station
