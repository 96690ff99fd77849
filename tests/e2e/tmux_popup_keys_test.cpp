// The pop-up's own keys in a real terminal (tmux): a whole lookup, and F10, after which
// the hot key is an ordinary key for the shell.
#include <gtest/gtest.h>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

constexpr const char* kSomeColour =
    "printf '\\033[1;33;44mMARK-%s\\033[0m \\033[38;2;200;100;0mtrue colour\\033[0m\\n' COLOUR";

TEST(TmuxPopUp, APrefixLookupThenEscGivesTheScreenBack) {
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  ASSERT_TRUE(t.Run(kSomeColour, "MARK-COLOUR true colour")) << t.Text();
  const PaneState before = t.State();
  ASSERT_TRUE(t.OpenPopUp()) << t.Text();
  t.Type("1\r");
  ASSERT_TRUE(t.WaitForText("Enter PREFIX to find :")) << t.Text();
  t.Type("K4\r");
  ASSERT_TRUE(t.WaitForText("ALABAMA")) << t.Text();
  t.Type("\r");
  ASSERT_TRUE(t.WaitForText("Short : 140 Deg. 702 Miles.")) << t.Text();
  EXPECT_TRUE(t.WaitForText("Long  : 320 Deg. 24173 Miles.")) << t.Text();
  t.Type("x");
  ASSERT_TRUE(t.WaitForText("Enter PREFIX to find :")) << t.Text();
  t.Type("\r");
  ASSERT_TRUE(t.WaitForText("Enter Choice :")) << t.Text();
  EXPECT_TRUE(t.CloseAndWaitFor(before)) << Difference(before, t.State());
  EXPECT_TRUE(t.Run("printf 'MARK-%s\\n' AFTER", "MARK-AFTER")) << t.Text();
}

TEST(TmuxPopUp, F10RemovesVeltranoAndTheHotKeyThenReachesTheShell) {
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  ASSERT_TRUE(t.Run(kSomeColour, "MARK-COLOUR true colour")) << t.Text();
  const PaneState before = t.State();
  ASSERT_TRUE(t.OpenPopUp()) << t.Text();
  t.Type("\x1b[21~");  // F10
  ASSERT_TRUE(t.WaitForText("removed from memory.")) << t.Text();
  EXPECT_TRUE(WaitUntil([&] { return t.State() == before; }, std::chrono::seconds(15)))
      << Difference(before, t.State());
  t.Command("cat -v");
  t.Type(std::string(kHotKey) + "\r");
  EXPECT_TRUE(t.WaitForText("^[B\n^[B")) << t.Text();  // the terminal's echo, then cat's
  EXPECT_EQ(t.Text().find(kMenuTitle), std::string::npos) << t.Text();
  t.Type("\x04");
  t.Command("exit");
  EXPECT_EQ(t.WaitForExitStatus(), 0);
}

}  // namespace
}  // namespace e2e
