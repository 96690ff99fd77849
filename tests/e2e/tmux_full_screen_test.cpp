// Full-screen programs of the alternate screen under the pop-up in a real terminal
// (tmux): their screen comes back cell for cell, and leaving them still brings back the
// main screen as it was.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>
#include <vector>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

struct ProgramCase {
  const char* name;
  const char* start;  // started with the text file as $F
  const char* shown;  // text on the program's screen once it is drawn
  const char* quit;
  bool alternate;  // whether it draws on the alternate screen
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }

const ProgramCase kPrograms[] = {
    {"Less", "less -R \"$F\"", "(END)", "q", true},
    {"Vim", "vim.tiny -u NONE -i NONE -N -n \"$F\"", "20L, ", ":q\r", true},
    {"Top", "top -d 600", "PID USER", "q", false},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Lines of the scrollback above the screen in a captured state.
int HistoryLines(const PaneState& s) { return static_cast<int>(Lines(s.cells).size()) - 25; }

class FullScreen : public testing::TestWithParam<ProgramCase> {};

TEST_P(FullScreen, ComesBackCellForCellAndLeavesTheMainScreenAsItWas) {
  const ProgramCase& c = GetParam();
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  const std::string file = t.Dir().File("text");
  std::string text;
  for (int i = 1; i <= 20; ++i)
    text += "\x1b[3" + std::to_string(i % 8) + "mline " + std::to_string(i) + "\x1b[0m \xe6\x97\xa5\xe6\x9c\xac " +
            std::string(static_cast<size_t>(i * 3), '=') + "\n";
  WriteFile(file, text);
  ASSERT_TRUE(t.Run("F=" + file + "; printf 'MARK-%s\\n' MAIN", "MARK-MAIN")) << t.Text();
  const PaneState main_screen = t.State();
  t.Command(c.start);
  ASSERT_TRUE(t.WaitForText(c.shown)) << t.Text();
  ASSERT_TRUE(WaitUntil([&] { return t.State().alternate == c.alternate; })) << t.Text();
  // Settled: two readings a little apart agree.
  PaneState before;
  ASSERT_TRUE(WaitUntil([&] {
    before = t.State();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return t.State() == before;
  }));
  ASSERT_TRUE(t.OpenPopUp()) << t.Text();
  EXPECT_TRUE(t.CloseAndWaitFor(before)) << Difference(before, t.State());
  if (!c.alternate) return;
  // Leaving the program, the terminal brings back its main screen: the lines up to the
  // command that started it.
  std::vector<std::string> want = Lines(main_screen.cells);
  want.resize(static_cast<size_t>(main_screen.cursor_y + 1 + HistoryLines(main_screen)));
  want.back() = std::string(kPrompt) + c.start;
  t.Type(c.quit);
  ASSERT_TRUE(WaitUntil([&] { return !t.State().alternate; })) << t.Text();
  std::vector<std::string> got;
  EXPECT_TRUE(WaitUntil([&] {
    got = Lines(t.State().cells);
    got.resize(want.size());
    return got == want;
  })) << testing::PrintToString(got);
}

INSTANTIATE_TEST_SUITE_P(Tmux, FullScreen, testing::ValuesIn(kPrograms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
