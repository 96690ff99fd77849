// The rotator of build/veltrano: --rotator turns it from the result screen of the pop-up.
#include <gtest/gtest.h>

#include <string>

#include "pty_session.h"
#include "station/rotctld.h"

namespace term {
namespace {

using testing_support::DummyRotator;

std::unique_ptr<PtySession> StartWith(const std::vector<std::string>& options) {
  std::vector<std::string> args{VeltranoPath()};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"LA39.0", "LO94.66"});
  auto s = std::make_unique<PtySession>(25, 80, args,
                                        std::vector<std::pair<std::string, std::string>>{
                                            {"SHELL", "/bin/sh"}, {"PS1", "vsh$ "}, {"ENV", ""}});
  EXPECT_TRUE(s->WaitForText("vsh$"));
  return s;
}

// Pops up and shows the result screen of K4 (ALABAMA).
void ShowK4(PtySession& s) {
  s.Type(
      "\x1b"
      "B");
  ASSERT_TRUE(s.WaitForText("Search Heading by:"));
  s.Type("1\rK4\r\r");
  ASSERT_TRUE(s.WaitForText("Press ANY Key :"));
}

TEST(HostRotatorTest, LOnTheResultTurnsTheRotatorInItsRange) {
  ASSERT_FALSE(VeltranoPath().empty()) << "build/veltrano is not built";
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start("min_az=-180,max_az=180"));
  auto s = StartWith({"--rotator", "127.0.0.1:" + std::to_string(rotator.Port())});
  ShowK4(*s);
  const size_t before = s->Output().size();
  s->Type("L");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  EXPECT_TRUE(rotator.SettlesAt(-40));
  EXPECT_EQ(s->Output().find('\a', before), std::string::npos) << "no bell for a turn";
  s->Type("\r\x1b");
}

TEST(HostRotatorTest, AnUnreachableRotatorRingsTheBellAndThePopUpGoesOn) {
  ASSERT_FALSE(VeltranoPath().empty()) << "build/veltrano is not built";
  auto s = StartWith({"--rotator", "127.0.0.1:" + std::to_string(testing_support::UnusedPort())});
  ShowK4(*s);
  const size_t before = s->Output().size();
  s->Type("S");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  EXPECT_NE(s->Output().find('\a', before), std::string::npos);
  s->Type("\r\x1b");
}

}  // namespace
}  // namespace term
