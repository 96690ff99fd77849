// Whole callsigns in the pop-up of build/veltrano: the call at the shell's cursor offered
// to Ctrl-F, and a country file given on the command line.
#include <gtest/gtest.h>

#include <string>

#include "pty_session.h"

namespace term {
namespace {

std::string TestCountryFile() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind("/terminal/")) + "/station/test_countries.dat";
}

std::unique_ptr<PtySession> StartWith(const std::vector<std::string>& options) {
  std::vector<std::string> args{VeltranoPath()};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"LA39.0", "LO94.66"});
  auto s = std::make_unique<PtySession>(
      25, 80, args,
      std::vector<std::pair<std::string, std::string>>{{"SHELL", "/bin/sh"}, {"PS1", "vsh$ "}, {"ENV", ""}});
  EXPECT_TRUE(s->WaitForText("vsh$"));
  return s;
}

TEST(HostCallsignTest, TheCallAtTheCursorResolvedThroughTheCountryFile) {
  ASSERT_FALSE(VeltranoPath().empty()) << "build/veltrano is not built";
  auto s = StartWith({"--callsigns", "--country-file", TestCountryFile()});
  // The shell waits with its cursor right after a spot line.
  s->Type("printf 'CQ DX DE JA1ABC '; read x; echo MARK-READ\r");
  ASSERT_TRUE(s->WaitForText("CQ DX DE JA1ABC"));
  s->Type("\x1b" "B");
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("1\r");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  EXPECT_EQ(s->ScreenText().find("Enter PREFIX to find : J"), std::string::npos);
  s->Type("\x06");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find : JA1ABC"));
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Country = JAPAN"));
  s->Type("s");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  s->Type("K4XYZ\r");
  ASSERT_TRUE(s->WaitForText("Country = UNITED STATES"));
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Prefix: K4"));
  s->Type("x\r\x1b");
  s->Type("\r");
  EXPECT_TRUE(s->WaitForText("MARK-READ"));
}

TEST(HostCallsignTest, WithoutTheSettingACallFindsNothing) {
  ASSERT_FALSE(VeltranoPath().empty()) << "build/veltrano is not built";
  auto s = StartWith({});
  s->Type("\x1b" "B");
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("1\rK4XYZ\r");
  EXPECT_TRUE(s->WaitForText("Sorry, no match found."));
  s->Type("\r\x1b");
}

TEST(HostCallsignTest, ABrokenCountryFileStopsTheStartWithItsLine) {
  ASSERT_FALSE(VeltranoPath().empty()) << "build/veltrano is not built";
  PtySession s(25, 80, {VeltranoPath(), "--country-file", "/nonexistent/cty.dat"});
  EXPECT_TRUE(s.WaitForText("/nonexistent/cty.dat: cannot read the country file"));
  EXPECT_EQ(s.WaitExit(), 2);
}

}  // namespace
}  // namespace term
