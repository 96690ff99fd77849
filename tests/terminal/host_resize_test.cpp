// The hot key typed right after the terminal changed size: the host knows the new size
// before it handles the key, even when the size change's signal came while its wait for
// input was already returning with the key.
#include <gtest/gtest.h>

#include <string>

#include "fault_session.h"

namespace term {
namespace {

constexpr const char* kHotKey =
    "\x1b"
    "B";

// Types the hot key; what answers it: the pop-up, or the bell of a terminal too small.
std::string HotKeyAnswer(FaultSession& s) {
  const size_t from = s.Output().size();
  s.Type(kHotKey);
  const auto shown = [&] { return s.Output().find("Heading", from) != std::string::npos; };
  const bool answered =
      s.WaitFor([&] { return shown() || s.Output().find('\a', from) != std::string::npos; }, "an answer");
  return !answered ? "nothing" : shown() ? "pop-up" : "bell";
}

TEST(HostResize, HotKeyRightAfterASizeChangeMeetsTheNewSize) {
  const std::string program = VeltranoPath();
  if (program.empty()) GTEST_FAIL() << "build/veltrano is missing: build the target veltrano first";
  FaultOptions options;
  options.screen = false;
  FaultSession s({program, "LA39.0", "LO94.66"}, {{"SHELL", "/bin/sh"}, {"PS1", "vsh$ "}, {"ENV", ""}},
                 options);
  ASSERT_TRUE(s.WaitForOutput("vsh$ "));
  // The race is lost only now and then: a few rounds of both directions.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    s.Resize(10, 80);
    EXPECT_EQ(HotKeyAnswer(s), "bell") << "the pop-up on a terminal too small for it";
    s.Resize(25, 80);
    const std::string answer = HotKeyAnswer(s);
    EXPECT_EQ(answer, "pop-up") << "refused after the terminal grew back";
    if (answer != "pop-up") continue;
    const size_t from = s.Output().size();
    s.Type("\x1b");
    ASSERT_TRUE(s.WaitFor([&] { return s.Output().size() > from; }, "the pop-up closed"));
  }
  s.Type("exit\r");
  EXPECT_EQ(FaultSession::ExitCode(s.WaitExit()), 0);
}

}  // namespace
}  // namespace term
