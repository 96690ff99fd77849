// Ending by a signal while the shell keeps writing to a terminal that takes its output
// slowly: what is unread is relayed only within a bound, and the program ends and gives the
// terminal back.
#include <gtest/gtest.h>
#include <signal.h>

#include <memory>
#include <string>

#include "fault_session.h"

namespace term {
namespace {

TEST(HostSignal, TerminateWhileTheShellKeepsWritingEndsAndGivesTheTerminalBack) {
  const std::string program = VeltranoPath();
  if (program.empty()) GTEST_FAIL() << "build/veltrano is missing: build the target veltrano first";
  for (const bool nonblocking : {false, true}) {
    SCOPED_TRACE(nonblocking ? "non-blocking terminal" : "blocking terminal");
    FaultOptions options;
    options.nonblocking = nonblocking;
    FaultSession s({program, "LA39.0", "LO94.66"}, {{"SHELL", "/bin/sh"}, {"PS1", "vsh$ "}, {"ENV", ""}},
                   options);
    ASSERT_TRUE(s.WaitForOutput("vsh$ "));
    s.SetReadLimit(64);
    s.Type("printf '\\033[?1049h\\033[?25l'; while :; do seq 1 1000; done\r");
    ASSERT_TRUE(s.WaitFor([&] { return s.Terminal()->AltScreen(); }, "the alternate screen"));
    ASSERT_TRUE(s.WaitForOutput("1000\r\n1\r\n"));
    kill(s.Pid(), SIGTERM);
    EXPECT_EQ(FaultSession::ExitCode(s.WaitExit()), 128 + SIGTERM);
    EXPECT_FALSE(s.Terminal()->AltScreen()) << "left in the alternate screen";
    EXPECT_TRUE(s.Screen().cursor_visible) << "left with the cursor hidden";
    EXPECT_EQ(s.SettingsNow().c_lflag, s.SettingsBefore().c_lflag) << "left in raw mode";
  }
}

}  // namespace
}  // namespace term
