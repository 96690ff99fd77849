// The pop-up over a shell on the main screen of a real terminal (tmux): whatever was on
// the screen, in every colour and width, comes back exactly, the cursor and its waiting
// to wrap included.
#include <gtest/gtest.h>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

struct ScreenCase {
  const char* name;
  const char* locale;
  const char* command;  // prints the screen, then MARK-DONE
};

// Rows of wide characters at both alignments lie under the window's side edges.
constexpr const char* kWideRows =
    "i=0; while [ $i -lt 3 ]; do printf '\\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13; "
    "printf '\\n \\346\\227\\245\\346\\234\\254\\350\\252\\236%.0s' 1 2 3 4 5 6 7 8 9 10 11 12 13; printf '\\n'; i=$((i+1)); done; ";

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase kScreens[] = {
    {"ColoursAndWideTextUtf8", "C.UTF-8", nullptr},
    {"ColoursAndLineDrawingInTheCLocale", "C",
     "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
     "\\033[4;7munder-rev\\033[0m \\033(0lqqqk x x mqqqj\\033(B\\n'; "
     "i=0; while [ $i -lt 16 ]; do printf '\\033[38;5;%dm\\033[48;2;%d;40;90m%02d #####################"
     "#######################################\\033[0m\\n' $((i*15+16)) $((i*15)) $i; i=$((i+1)); done; "
     "printf 'MARK-%s\\n' DONE"},
};

std::string ColoursAndWideText() {
  return std::string(
             "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
             "\\033[4;7munder-rev\\033[0m e\\314\\201 \\033(0lqqk\\033(B\\n'; ") +
         kWideRows +
         "i=0; while [ $i -lt 8 ]; do printf '\\033[38;5;%dm%02d #########################################"
         "##################\\033[0m\\n' $((i*20+16)) $i; i=$((i+1)); done; "
         "printf '%079d\\346\\227\\245\\n' 0; printf 'MARK-%s\\n' DONE";
}

class MainScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(MainScreen, ComesBackCellForCellAfterEsc) {
  TmuxServer t(TmuxOptions::Locale(GetParam().locale));
  ASSERT_EQ(t.Error(), "");
  const std::string command = GetParam().command ? GetParam().command : ColoursAndWideText();
  ASSERT_TRUE(t.Run(command, "MARK-DONE")) << t.Text();
  const PaneState before = t.State();
  ASSERT_TRUE(t.OpenPopUp()) << t.Text();
  EXPECT_NE(t.State(), before);
  EXPECT_TRUE(t.CloseAndWaitFor(before)) << Difference(before, t.State());
  // The shell's pen and line are its own again.
  ASSERT_TRUE(t.Run("printf 'MARK-%s\\n' AFTER", "MARK-AFTER"));
  EXPECT_NE(t.State().cells.find("\nMARK-AFTER\n"), std::string::npos) << t.State().cells;
}

INSTANTIATE_TEST_SUITE_P(Tmux, MainScreen, testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// A line filled to the last column leaves the cursor waiting to wrap: the next character
// goes to the next line. The same session without the pop-up is the reference.
TEST(TmuxMainScreen, APendingWrapInTheLastColumnStaysPending) {
  TmuxServer with_popup;
  TmuxServer reference;
  ASSERT_EQ(with_popup.Error(), "");
  ASSERT_EQ(reference.Error(), "");
  const std::string fill = "clear; printf 'MARK-%s\\n' FILL; printf '%080d' 0; read x; printf 'W\\n'";
  for (TmuxServer* t : {&with_popup, &reference}) {
    t->Command(fill);
    ASSERT_TRUE(t->WaitForText("MARK-FILL\n" + std::string(80, '0'))) << t->Text();
  }
  const PaneState before = with_popup.State();
  EXPECT_EQ(before, reference.State()) << Difference(reference.State(), before);
  ASSERT_TRUE(with_popup.OpenPopUp()) << with_popup.Text();
  EXPECT_TRUE(with_popup.CloseAndWaitFor(before)) << Difference(before, with_popup.State());
  for (TmuxServer* t : {&with_popup, &reference}) {
    t->Type("q\r");
    ASSERT_TRUE(t->WaitForText("W\n" + std::string(kPromptText))) << t->Text();
  }
  EXPECT_EQ(with_popup.State(), reference.State()) << Difference(reference.State(), with_popup.State());
}

}  // namespace
}  // namespace e2e
