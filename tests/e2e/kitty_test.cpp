// Veltrano in a second X terminal, kitty (OpenGL, here Mesa's software renderer on
// Xvfb): the hot key as real key events, the window's pixels compared exactly.
#include <gtest/gtest.h>

#include "e2e/x_scenarios.h"

namespace e2e {
namespace {

TEST(KittyScreens, ColouredAndWideTextComeBackPixelForPixel) {
  XTerminal x(XTerminalOptions::Kitty());
  ASSERT_EQ(x.Error(), "");
  x.RunScript(kColoursAndWideText);
  ASSERT_TRUE(x.WaitForOutput("MARK-DONE\n" + std::string(kPromptText))) << x.Sent();
  PopUpAndBack(x, x.Settled());
  x.RunScript("printf 'MARK-%s\\n' AFTER\n");
  EXPECT_TRUE(x.WaitForOutput("MARK-AFTER\n" + std::string(kPromptText))) << x.Sent();
}

TEST(KittyScreens, LessUnderThePopUp) {
  XTerminal x(XTerminalOptions::Kitty());
  ASSERT_EQ(x.Error(), "");
  LessUnderThePopUp(x);
}

}  // namespace
}  // namespace e2e
