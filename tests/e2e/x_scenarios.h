// What the X terminal tests do alike: screens to draw, and the pop-up opened with the
// real key events and closed with Esc, the window's pixels compared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/tmux_server.h"
#include "e2e/x_terminal.h"

namespace e2e {

inline constexpr const char* kColoursAndWideText =
    "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
    "\\033[4;7munder-rev\\033[0m e\\314\\201 \\033(0lqqk\\033(B\\n'\n"
    "i=0; while [ $i -lt 3 ]; do\n"
    "  printf '\\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
    "  printf '\\n \\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
    "  printf '\\n'; i=$((i+1))\n"
    "done\n"
    "i=0; while [ $i -lt 8 ]; do printf '\\033[38;5;%dm%02d ####################################\\033[0m\\n' "
    "$((i*20+16)) $i; i=$((i+1)); done\n"
    "printf '%079d\\346\\227\\245\\n' 0\n"
    "printf 'MARK-%s\\n' DONE\n";

inline constexpr const char* kColoursAndLineDrawing =
    "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
    "\\033[4;7munder-rev\\033[0m\\n'\n"
    "i=0; while [ $i -lt 12 ]; do printf '\\033[38;5;%dm%02d \\033(0lqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"
    "\\033(B x\\033[0m\\n' $((i*20+16)) $i; i=$((i+1)); done\n"
    "printf 'MARK-%s\\n' DONE\n";

inline std::string TestName() {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/') c = '-';
  return name;
}

// Opens the pop-up with Alt+Shift+B, checks it shows, and closes it with Esc: the
// window's picture must come back exactly.
inline void PopUpAndBack(XTerminal& x, const Screenshot& before) {
  x.Mark();
  x.Key("alt+shift+b");
  ASSERT_TRUE(x.WaitForOutput("Heading")) << "the hot key did not open the pop-up";
  EXPECT_FALSE(x.Settled() == before) << "the pop-up is not on the screen";
  x.Key("Escape");
  if (!x.WaitForPicture(before)) {
    const Screenshot after = x.Shoot();
    ADD_FAILURE() << "the window after Esc is not as before the hot key: " << after.DifferenceFrom(before)
                  << "; pictures: " << x.Save(TestName() + "-before", before) << " "
                  << x.Save(TestName() + "-after", after);
  }
}

// Less with coloured and wide text under the pop-up; q then leaves it.
inline void LessUnderThePopUp(XTerminal& x) {
  std::string text;
  for (int i = 1; i <= 30; ++i)
    text += "\x1b[3" + std::to_string(i % 8) + "mline " + std::to_string(i) + "\x1b[0m \xe6\x97\xa5\xe6\x9c\xac " +
            std::string(static_cast<size_t>(i * 2), '=') + "\n";
  WriteFile(x.Dir().File("text"), text);
  x.Mark();
  x.RunScript("less -R " + x.Dir().File("text") + "\n");
  ASSERT_TRUE(x.WaitForOutput("line 20")) << x.Sent();
  PopUpAndBack(x, x.Settled());
  x.Mark();
  x.TypeText("q");
  EXPECT_TRUE(x.WaitForOutput(kPrompt)) << x.Sent();
}

}  // namespace e2e
