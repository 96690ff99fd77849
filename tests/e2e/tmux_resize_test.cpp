// Size changes around the pop-up in a real terminal (tmux). The same session resized
// without a pop-up is the reference: after Esc the screen must be what the terminal
// itself made of the resize, with no pieces of the window left.
#include <gtest/gtest.h>

#include <thread>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

constexpr const char* kLines =
    "i=0; while [ $i -lt 14 ]; do printf '\\033[3%dmline %02d ----------------------------------------------"
    "---------------\\033[0m\\n' $((i % 8)) $i; i=$((i+1)); done; printf 'MARK-%s\\n' LINES";

struct SizeCase {
  const char* name;
  int cols;
  int rows;
  bool esc_at_once;  // else once Veltrano has passed the size on to the shell
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

const SizeCase kSizes[] = {
    {"LargerEscAtOnce", 100, 32, true},
    {"LargerEscLater", 100, 32, false},
    {"SmallerEscAtOnce", 70, 20, true},
    {"SmallerEscLater", 70, 20, false},
};

class ResizeWhileOpen : public testing::TestWithParam<SizeCase> {};

TEST_P(ResizeWhileOpen, EscGivesTheScreenTheTerminalMadeOfIt) {
  TmuxServer with_popup;
  TmuxServer reference;
  ASSERT_EQ(with_popup.Error(), "");
  ASSERT_EQ(reference.Error(), "");
  for (TmuxServer* t : {&with_popup, &reference}) ASSERT_TRUE(t->Run(kLines, "MARK-LINES")) << t->Text();
  ASSERT_TRUE(with_popup.OpenPopUp()) << with_popup.Text();
  with_popup.Resize(GetParam().cols, GetParam().rows);
  reference.Resize(GetParam().cols, GetParam().rows);
  const std::string size = std::to_string(GetParam().cols) + "x" + std::to_string(GetParam().rows);
  ASSERT_TRUE(WaitUntil([&] {
    return with_popup.Tmux({"display", "-p", "#{pane_width}x#{pane_height}"}) == size + "\n";
  }));
  if (!GetParam().esc_at_once) {
    ASSERT_TRUE(WaitUntil([&] { return with_popup.ShellTerminalSize() == size; }))
        << with_popup.ShellTerminalSize();
  }
  EXPECT_NE(with_popup.Text().find(kMenuTitle), std::string::npos) << with_popup.Text();
  const PaneState want = reference.State();
  EXPECT_TRUE(with_popup.CloseAndWaitFor(want)) << Difference(want, with_popup.State());
  EXPECT_EQ(with_popup.Text().find(kMenuTitle), std::string::npos) << with_popup.Text();
  EXPECT_TRUE(with_popup.Run("printf 'MARK-%s\\n' AFTER", "MARK-AFTER")) << with_popup.Text();
}

INSTANTIATE_TEST_SUITE_P(Tmux, ResizeWhileOpen, testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

struct LateCase {
  const char* name;
  int delay_ms;  // from the screen being back to the size change
};

void PrintTo(const LateCase& c, std::ostream* os) { *os << c.name; }

const LateCase kLate[] = {{"AtOnce", 0}, {"AQuarterSecondLater", 250}};

class ResizeAfterClose : public testing::TestWithParam<LateCase> {};

// A terminal multiplexer may pass a size change on a little after the window closed at
// the old size; the delay is the scenario, not a wait for a state.
TEST_P(ResizeAfterClose, LeavesNoPiecesOfTheWindow) {
  TmuxServer with_popup;
  TmuxServer reference;
  ASSERT_EQ(with_popup.Error(), "");
  ASSERT_EQ(reference.Error(), "");
  for (TmuxServer* t : {&with_popup, &reference}) ASSERT_TRUE(t->Run(kLines, "MARK-LINES")) << t->Text();
  const PaneState before = with_popup.State();
  ASSERT_TRUE(with_popup.OpenPopUp()) << with_popup.Text();
  ASSERT_TRUE(with_popup.CloseAndWaitFor(before)) << Difference(before, with_popup.State());
  std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delay_ms));
  with_popup.Resize(100, 32);
  reference.Resize(100, 32);
  const PaneState want = reference.State();
  EXPECT_TRUE(WaitUntil([&] { return with_popup.State() == want; }, std::chrono::seconds(15)))
      << Difference(want, with_popup.State());
  EXPECT_EQ(with_popup.Text().find(kMenuTitle), std::string::npos) << with_popup.Text();
}

INSTANTIATE_TEST_SUITE_P(Tmux, ResizeAfterClose, testing::ValuesIn(kLate),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
