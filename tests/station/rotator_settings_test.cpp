#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "startup/station_options.h"
#include "station/command_line.h"
#include "station/config_file.h"
#include "station/station_start.h"

namespace station {
namespace {

TEST(RotatorSettingsTest, KeysOfTheFile) {
  StationSettings s;
  std::string error;
  ASSERT_TRUE(
      ReadConfigText("rotator = localhost:4533\nrotator-range = -180:180\n", "cfg", s, error))
      << error;
  ASSERT_TRUE(s.rotator);
  EXPECT_EQ(s.rotator->host, "localhost");
  EXPECT_EQ(s.rotator->port, 4533);
  ASSERT_TRUE(s.rotator_range);
  EXPECT_EQ(s.rotator_range->min, -180);
  EXPECT_EQ(s.rotator_range->max, 180);
}

TEST(RotatorSettingsTest, MalformedValuesNameTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"rotator = localhost\n",
       "cfg:1: rotator = localhost: expected HOST:PORT, e.g. localhost:4533"},
      {"\nrotator = rig:99999\n",
       "cfg:2: rotator = rig:99999: the port must be a number from 1 to 65535, e.g. "
       "localhost:4533"},
      {"rotator-range = 180:-180\n",
       "cfg:1: rotator-range = 180:-180: MIN must be below MAX, both within -360 to 720 degrees"},
      {"rotator-range = south\n",
       "cfg:1: rotator-range = south: expected MIN:MAX in degrees, e.g. -180:180 or 0:450"},
  };
  for (const auto& c : cases) {
    StationSettings s;
    std::string error;
    EXPECT_FALSE(ReadConfigText(c.text, "cfg", s, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(RotatorSettingsTest, OptionsOverrideTheFileAndSwitchTheCoreOn) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("veltrano-rotator-" + std::to_string(getpid()));
  std::ofstream(file) << "rotator = shack:4533\nrotator-range = 0:450\n";
  CommandLine line;
  std::string error;
  const std::vector<std::string> args = {"--config", file.string(), "--rotator", "[::1]:4600",
                                         "--rotator-range=-180:180"};
  ASSERT_TRUE(ParseCommandLine(args, line, error)) << error;
  StationSettings s;
  ASSERT_TRUE(LoadSettings(line, s, error)) << error;
  std::filesystem::remove(file);
  ASSERT_TRUE(s.rotator);
  EXPECT_EQ(AddressText(*s.rotator), "[::1]:4600");
  EXPECT_EQ(s.rotator_range->min, -180);

  RotatorAvailable = false;
  ApplyToCore(s);
  EXPECT_TRUE(RotatorAvailable);
  ApplyToCore(StationSettings{});
  EXPECT_FALSE(RotatorAvailable) << "off without a rotator";

  CommandLine bad;
  const std::vector<std::string> badArgs = {"--rotator", "shack"};
  ASSERT_TRUE(ParseCommandLine(badArgs, bad, error)) << error;
  bad.config_path = "/dev/null";
  EXPECT_FALSE(LoadSettings(bad, s, error));
  EXPECT_EQ(error, "--rotator shack: expected HOST:PORT, e.g. localhost:4533");
}

}  // namespace
}  // namespace station
