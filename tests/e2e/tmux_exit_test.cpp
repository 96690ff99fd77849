// Veltrano's end in a real terminal (tmux): the shell's exit status is Veltrano's, the
// cursor stays where the shell left it, and a shell killed under an open pop-up still
// gives the screen back and ends Veltrano.
#include <gtest/gtest.h>
#include <signal.h>

#include <sstream>
#include <vector>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// A few lines at the top of a cleared screen; the prompt on row 4.
constexpr const char* kSomeLines = "printf '\\033[H\\033[2J'; printf 'one\\ntwo\\nMARK-%s\\n' DONE";

enum class Leave { Typed, Term, Hup };

struct ExitCase {
  const char* name;
  Leave how;
  const char* command;  // typed for Leave::Typed
  int status;           // Veltrano's exit status; -1: not checked
  bool pop_up_first;    // the pop-up opened and closed before
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

const ExitCase kExits[] = {
    {"Exit", Leave::Typed, "exit", 0, false},
    {"ExitThree", Leave::Typed, "exit 3", 3, false},
    {"ExitAfterAFailure", Leave::Typed, "false; exit", 1, false},
    {"ExitAfterAPopUp", Leave::Typed, "exit", 0, true},
    {"Sigterm", Leave::Term, nullptr, -1, false},
    {"SigtermAfterAPopUp", Leave::Term, nullptr, -1, true},
    {"Sighup", Leave::Hup, nullptr, -1, false},
};

class Exit : public testing::TestWithParam<ExitCase> {};

// The program that started Veltrano prints "[outer]" where the cursor was left.
TEST_P(Exit, KeepsTheCursorWhereTheShellLeftItAndPassesTheStatusOn) {
  const ExitCase& c = GetParam();
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  ASSERT_TRUE(t.Run(kSomeLines, "MARK-DONE")) << t.Text();
  const PaneState at_prompt = t.State();
  ASSERT_EQ(at_prompt.cursor_y, 3);
  if (c.pop_up_first) {
    ASSERT_TRUE(t.OpenPopUp()) << t.Text();
    ASSERT_TRUE(t.CloseAndWaitFor(at_prompt)) << Difference(at_prompt, t.State());
  }
  int want_x = at_prompt.cursor_x;
  int want_y = at_prompt.cursor_y;
  if (c.how == Leave::Typed) {
    t.Command(c.command);
    want_x = 0;  // the typed line's newline
    want_y += 1;
  } else {
    kill(t.VeltranoPid(), c.how == Leave::Term ? SIGTERM : SIGHUP);
  }
  const int status = t.WaitForExitStatus();
  ASSERT_NE(status, -1) << "Veltrano did not end; the pane shows:\n" << t.Text();
  if (c.status >= 0) {
    EXPECT_EQ(status, c.status);
  }
  ASSERT_TRUE(t.WaitForText("[outer]"));
  const std::vector<std::string> lines = Lines(t.Text());
  ASSERT_GT(lines.size(), static_cast<size_t>(want_y));
  EXPECT_EQ(lines[want_y].find("[outer]"), static_cast<size_t>(want_x)) << t.Text();
  EXPECT_EQ(lines[0], "one") << t.Text();
  EXPECT_EQ(lines[2], "MARK-DONE") << t.Text();
}

INSTANTIATE_TEST_SUITE_P(Tmux, Exit, testing::ValuesIn(kExits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TmuxShellKilled, UnderAnOpenPopUpVeltranoGivesTheScreenBackAndEnds) {
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  ASSERT_TRUE(t.Run(kSomeLines, "MARK-DONE")) << t.Text();
  const pid_t shell = t.ShellPid();
  ASSERT_GT(shell, 0);
  ASSERT_TRUE(t.OpenPopUp()) << t.Text();
  kill(shell, SIGKILL);
  EXPECT_NE(t.WaitForExitStatus(), -1) << "Veltrano did not end; the pane shows:\n" << t.Text();
  ASSERT_TRUE(t.WaitForText("[outer]")) << t.Text();
  const std::string text = t.Text();
  EXPECT_EQ(text.find(kMenuTitle), std::string::npos) << text;
  EXPECT_EQ(text.rfind("one\ntwo\nMARK-DONE\n", 0), 0u) << text;
  EXPECT_FALSE(t.State().alternate);
}

}  // namespace
}  // namespace e2e
