#include "station/config_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace station {
namespace {

TEST(ConfigFileTest, ReadsEveryKey) {
  StationSettings s;
  std::string error;
  ASSERT_TRUE(ReadConfigText("# my station\n"
                             "latitude = 52.5N\n"
                             "  longitude=13.4e   # Berlin\n"
                             "\n"
                             "key = q\n"
                             "shift = R\r\n"
                             "units = km\n"
                             "callsigns = yes\n"
                             "country-file = /srv/ham/cty.dat\n",
                             "cfg", s, error))
      << error;
  EXPECT_DOUBLE_EQ(*s.latitude, 52.5);
  EXPECT_DOUBLE_EQ(*s.longitude, -13.4) << "east is negative in the core's convention";
  EXPECT_EQ(*s.key, 'Q');
  EXPECT_EQ(*s.shift, 'R');
  EXPECT_EQ(s.units, Units::Km);
  EXPECT_TRUE(s.callsigns);
  EXPECT_EQ(*s.country_file, "/srv/ham/cty.dat");
}

TEST(ConfigFileTest, LaterLinesOverrideEarlierOnes) {
  StationSettings s;
  std::string error;
  ASSERT_TRUE(ReadConfigText("locator = JO62QM\nlatitude = 33.9S\n", "cfg", s, error)) << error;
  EXPECT_DOUBLE_EQ(*s.latitude, -33.9);
  EXPECT_NEAR(*s.longitude, -13.375, 1e-9);
}

TEST(ConfigFileTest, EmptyTextSetsNothing) {
  StationSettings s;
  std::string error;
  ASSERT_TRUE(ReadConfigText("", "cfg", s, error));
  EXPECT_FALSE(s.latitude || s.longitude || s.key || s.shift);
  EXPECT_EQ(s.units, Units::Miles);
}

// A malformed line names the file, the line number and the key, and says what is wrong.
TEST(ConfigFileTest, MalformedLinesAreErrors) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"latitude = 52.5\n", "cfg:1: latitude = 52.5: needs a hemisphere letter after the degrees, N or S"},
      {"\nlatitude = -52.5N\n", "cfg:2: latitude = -52.5N: not a number of degrees without a sign (\"-52.5\")"},
      {"latitude = 91N\n", "cfg:1: latitude = 91N: more than 90 degrees"},
      {"longitude = 0E\n", "cfg:1: longitude = 0E: 0 cannot be used; for the equator or Greenwich give 0.01"},
      {"longitude = 13.4N\n", "cfg:1: longitude = 13.4N: needs a hemisphere letter after the degrees, E or W"},
      {"locator = JO6\n", "cfg:1: locator = JO6: not a Maidenhead locator of 4, 6 or 8 characters (such as JO62QM)"},
      {"key = !\n", "cfg:1: key = !: the pop-up key must be one letter A-Z or digit 0-9"},
      {"key = BB\n", "cfg:1: key = BB: the pop-up key must be one letter A-Z or digit 0-9"},
      {"shift = X\n", "cfg:1: shift = X: shift must be L (left Shift), R (right Shift) or N (no Shift)"},
      {"units = furlongs\n", "cfg:1: units = furlongs: units must be miles or km"},
      {"units =\n", "cfg:1: units = : no value"},
      {"callsigns = on\n", "cfg:1: callsigns = on: callsigns must be yes or no"},
      {"colour = red\n", "cfg:1: unknown key \"colour\" (veltrano --help lists the keys)"},
      {"key B\n", "cfg:1: \"key B\" is not \"key = value\""},
  };
  for (const auto& c : cases) {
    StationSettings s;
    std::string error;
    EXPECT_FALSE(ReadConfigText(c.text, "cfg", s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

class ConfigPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("veltrano-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name, value->c_str(), 1);
      else unsetenv(name);
    }
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ConfigPathTest, FollowsXdgConfigHomeElseHome) {
  setenv("XDG_CONFIG_HOME", "/x/conf", 1);
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(DefaultConfigPath(), "/x/conf/veltrano/config");
  setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(DefaultConfigPath(), "/home/u/.config/veltrano/config") << "a relative XDG_CONFIG_HOME is ignored";
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultConfigPath(), "/home/u/.config/veltrano/config");
}

TEST_F(ConfigPathTest, AMissingFileIsAnErrorOnlyWhenAskedFor) {
  const std::string missing = (dir_ / "none").string();
  StationSettings s;
  std::string error;
  EXPECT_TRUE(LoadConfigFile(missing, false, s, error));
  EXPECT_FALSE(LoadConfigFile(missing, true, s, error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_FALSE(LoadConfigFile(dir_.string(), false, s, error)) << "a directory is no configuration file";
}

TEST_F(ConfigPathTest, ReadsAFileAndNamesItInErrors) {
  const std::string path = (dir_ / "config").string();
  std::ofstream(path) << "key = 5\nshift = Q\n";
  StationSettings s;
  std::string error;
  EXPECT_FALSE(LoadConfigFile(path, true, s, error));
  EXPECT_EQ(error, path + ":2: shift = Q: shift must be L (left Shift), R (right Shift) or N (no Shift)");
  EXPECT_EQ(*s.key, '5');
}

}  // namespace
}  // namespace station
