// The whole program on a pseudo-terminal: start-up, the shell, the pop-up over it, the
// screen given back, the second copy, removal and a flood during the pop-up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "frame_printer.h"
#include "pty_session.h"

namespace term {
namespace {

constexpr const char* kPrompt = "vsh$ ";

class HostTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = VeltranoPath();
    if (program_.empty()) GTEST_FAIL() << "build/veltrano is missing: build the target veltrano first";
  }

  // Starts Veltrano with words, sees the banner and waits for the shell's prompt.
  std::unique_ptr<PtySession> Start(int rows = 25, int cols = 80) {
    auto s = std::make_unique<PtySession>(
        rows, cols, std::vector<std::string>{program_, "LA39.0", "LO94.66"},
        std::vector<std::pair<std::string, std::string>>{{"SHELL", "/bin/sh"}, {"PS1", kPrompt}, {"ENV", ""}});
    EXPECT_TRUE(s->WaitForText("Press ALT-LeftShift-B to Pop-Up."));
    EXPECT_TRUE(s->WaitForText("vsh$"));
    return s;
  }

  // Runs a command in the shell and waits for its marker line.
  static void Run(PtySession& s, const std::string& command, const std::string& marker) {
    s.Type(command + "\r");
    EXPECT_TRUE(s.WaitForText(marker));
  }

  static void ExpectSameScreen(const Frame& got, const Frame& want) {
    ASSERT_EQ(got.rows, want.rows);
    ASSERT_EQ(got.cols, want.cols);
    for (int r = 0; r < want.rows; ++r)
      for (int c = 0; c < want.cols; ++c) ASSERT_EQ(got.At(r, c), want.At(r, c)) << "cell " << r << "," << c;
    EXPECT_EQ(got.cursor_row, want.cursor_row);
    EXPECT_EQ(got.cursor_col, want.cursor_col);
    EXPECT_EQ(got.cursor_visible, want.cursor_visible);
  }

  // Waits until the screen is again exactly as before.
  static void WaitForScreen(PtySession& s, const Frame& before) {
    s.WaitFor([&](const Frame& f) { return f.cells == before.cells && f.cursor_row == before.cursor_row &&
                                           f.cursor_col == before.cursor_col; },
              "the screen as before the hot key");
    ExpectSameScreen(s.Screen(), before);
  }

  std::string program_;
};

// Coloured text in every kind of colour, with UTF-8, under where the window opens.
const char* kColouredText =
    "printf '\\033[31mred \\033[1;38;5;208morange\\033[0m \\033[48;2;10;80;160mtrue colour\\033[0m "
    "\\303\\244\\342\\224\\200\\346\\227\\245 \\033[4;7munder-rev\\033[0m\\n'; "
    "i=0; while [ $i -lt 14 ]; do printf '\\033[3%dmline %d ================================================\\033[0m\\n' $((i % 8)) $i; i=$((i+1)); done; echo MARK-COLOURS";

TEST_F(HostTest, LookupOverColouredTextAndTheScreenComesBackCellForCell) {
  auto s = Start();
  Run(*s, kColouredText, "MARK-COLOURS\n" + std::string("vsh$"));
  const Frame before = s->Screen();
  s->Type("\x1b" "B");  // Alt + Shift + B as xterm sends it
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  EXPECT_TRUE(s->WaitForText("Options = #, \u25C4\u2518, Esc, F10, ?"));
  s->Type("1\r");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  s->Type("K4\r");
  ASSERT_TRUE(s->WaitForText("ALABAMA"));
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Short : 140 Deg. 702 Miles."));
  EXPECT_TRUE(s->WaitForText("Long  : 320 Deg. 24173 Miles."));
  // Cells beside the window keep their true colour while it is open.
  const Frame open = s->Screen();
  EXPECT_EQ(open.At(2, 0), before.At(2, 0));
  s->Type("x");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Enter Choice :"));
  s->Type("\x1b");
  WaitForScreen(*s, before);
  // The shell works on as before, its pen untouched by the pop-up's colours.
  Run(*s, "echo MARK-AFTER", "MARK-AFTER\n");
  EXPECT_EQ(s->Screen().At(s->Screen().cursor_row - 1, 0).fg, Color{});
}

TEST_F(HostTest, FullScreenProgramInTheAlternateScreenUnderThePopUp) {
  auto s = Start();
  Run(*s, "echo MARK-MAIN", "MARK-MAIN\n");
  // A full-screen program: alternate screen, cursor addressing, colours, hidden cursor.
  s->Type("printf '\\033[?1049h\\033[44;97m\\033[2J\\033[3;5HFULL SCREEN\\033[10;30H\\033[42mgreen\\033[0m"
          "\\033[25;1Hstatus\\033[?25l'; read x; printf '\\033[?25h\\033[?1049l'; echo MARK-BACK\r");
  // The typed command echoes the same words: wait for the program's own screen, whole.
  ASSERT_TRUE(s->WaitFor([](const Frame& f) { return FrameText(f).rfind("status") == FrameText(f).size() - 7 && !f.cursor_visible; },
                         "the full-screen program drawn, its cursor hidden"));
  const Frame before = s->Screen();
  EXPECT_NE(FrameText(before).find("    FULL SCREEN"), std::string::npos);
  s->Type("\x1b[98;4u");  // the same hot key in CSI u
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("?");
  ASSERT_TRUE(s->WaitForText("Help - Main"));
  s->Type(" ");
  ASSERT_TRUE(s->WaitFor([](const Frame& f) { return FrameText(f).find("Help - Main") == std::string::npos; },
                         "help closed"));
  s->Type("\x1b");
  WaitForScreen(*s, before);
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("MARK-BACK\n"));
  EXPECT_NE(s->ScreenText().find("MARK-MAIN"), std::string::npos);  // the main screen is back
}

// xterm sends Alt as the eighth bit by default: there the hot key's character pops up,
// elsewhere (or when told not to) it is a character for the shell.
TEST_F(HostTest, HotKeyWithTheEighthBitPopsUpWhereTheTerminalSendsAltSo) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> env;
    std::string key;
    bool pops_up;
  };
  const std::vector<Case> cases = {
      {"xterm, UTF-8", {{"XTERM_VERSION", "XTerm(379)"}, {"LC_ALL", "C.UTF-8"}}, "\xc3\x82", true},
      {"xterm, 8-bit locale", {{"XTERM_VERSION", "XTerm(379)"}, {"LC_ALL", "C"}}, "\xc2", true},
      {"another terminal", {{"LC_ALL", "C.UTF-8"}}, "\xc3\x82", false},
      {"xterm, switched off",
       {{"XTERM_VERSION", "XTerm(379)"}, {"LC_ALL", "C.UTF-8"}, {"VELTRANO_EIGHT_BIT_META", "0"}},
       "\xc3\x82",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<std::string, std::string>> env = {{"SHELL", "/bin/sh"}, {"PS1", kPrompt}, {"ENV", ""}};
    env.insert(env.end(), c.env.begin(), c.env.end());
    PtySession s(25, 80, {program_, "LA39.0", "LO94.66"}, env);
    ASSERT_TRUE(s.WaitForText("vsh$"));
    if (c.pops_up) {
      s.Type(c.key);
      EXPECT_TRUE(s.WaitForText("Search Heading by:"));
      s.Type("\x1b");
      EXPECT_TRUE(s.WaitFor([](const Frame& f) { return FrameText(f).find("Search Heading") == std::string::npos; },
                            "the pop-up closed"));
    } else {
      s.Type("echo MARK" + c.key + "\r");
      EXPECT_TRUE(s.WaitFor([&](const Frame&) { return s.Output().find("MARK" + c.key + "\r\n") != std::string::npos; },
                            "the character reached the shell"));
    }
  }
}

TEST_F(HostTest, SecondStartInsideTheShellFindsTheResidentCopy) {
  auto s = Start();
  s->Type(program_ + " LA10 LO10; echo MARK-CODE=$?\r");
  EXPECT_TRUE(s->WaitForText("VELTRANO.EXE already installed."));
  EXPECT_TRUE(s->WaitForText("MARK-CODE=1"));
  EXPECT_EQ(s->ScreenText().find("already installed"), std::string::npos);  // the box closed
}

TEST_F(HostTest, F10RemovesTheCopyAndTheHotKeyThenReachesTheShell) {
  auto s = Start();
  Run(*s, "echo MARK-F10", "MARK-F10\n" + std::string("vsh$"));
  const Frame before = s->Screen();
  s->Type("\x1b[27;4;98~");  // the hot key as modifyOtherKeys sends it
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("\x1b[21~");  // F10
  ASSERT_TRUE(s->WaitForText("removed from memory."));
  WaitForScreen(*s, before);
  // The socket no longer answers, and the hot key is an ordinary key for the shell.
  s->Type("test -e \"$VELTRANO_SOCKET\" || echo MARK-NO-SOCKET\r");
  EXPECT_TRUE(s->WaitForText("MARK-NO-SOCKET"));
  s->Type("\x1b" "B");
  EXPECT_TRUE(s->WaitForText("^[B"));  // echoed by the shell's terminal
  EXPECT_EQ(s->ScreenText().find("Search Heading by:"), std::string::npos);
  s->Type("\r");
  s->Type("exit 0\r");  // "^[B" was not found: a plain exit gives its status
  EXPECT_EQ(s->WaitExit(), 0);
}

TEST_F(HostTest, OutputDuringAnOpenPopUpArrivesWholeAfterwards) {
  auto s = Start();
  char fifo[] = "/tmp/veltrano-flood-XXXXXX";
  ASSERT_NE(mkdtemp(fifo), nullptr);
  const std::string gate = std::string(fifo) + "/gate";
  ASSERT_EQ(mkfifo(gate.c_str(), 0600), 0);
  s->Type("cat " + gate + " >/dev/null; seq 1 30000; echo MARK-FLOOD-END\r");
  s->Type("\x1b" "B");
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  const size_t before = s->Output().size();
  {
    std::ofstream open_gate(gate);  // the shell starts writing while the pop-up is open
  }
  s->Type("1\r");
  ASSERT_TRUE(s->WaitForText("Enter PREFIX to find :"));
  EXPECT_EQ(s->Output().find("29999", before), std::string::npos) << "the shell ran on during the pop-up";
  s->Type("\r");
  ASSERT_TRUE(s->WaitForText("Enter Choice :"));
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitForText("MARK-FLOOD-END\n"));
  std::string expected;
  for (int i = 1; i <= 30000; ++i) expected += std::to_string(i) + "\r\n";
  EXPECT_NE(s->Output().find(expected), std::string::npos) << "the flood did not arrive whole";
  unlink(gate.c_str());
  rmdir(fifo);
}

TEST_F(HostTest, TheShellsEndEndsVeltranoWithItsExitStatus) {
  const std::vector<std::pair<const char*, int>> cases = {{"exit", 0}, {"exit 3", 3}, {"kill -9 $$", 128 + 9}};
  for (const auto& [command, code] : cases) {
    SCOPED_TRACE(command);
    auto s = Start();
    s->Type(std::string(command) + "\r");
    EXPECT_EQ(s->WaitExit(), code);
    EXPECT_NE(s->Output().find("\x1b[?1049l"), std::string::npos);
  }
}

TEST_F(HostTest, InvalidWordShowsTheFailureBoxAndExitsOne) {
  PtySession s(25, 80, {program_, "LA0"}, {{"SHELL", "/bin/sh"}});
  EXPECT_TRUE(s.WaitForText("Strange error...Unable to install."));
  EXPECT_EQ(s.WaitExit(), 1);
}

TEST_F(HostTest, TerminalTooSmallRefusesThePopUpWithTheBell) {
  auto s = Start(25, 80);
  Run(*s, "echo MARK-SMALL", "MARK-SMALL\n" + std::string("vsh$"));
  s->Resize(12, 80);
  Run(*s, "echo MARK-RESIZED", "MARK-RESIZED\n" + std::string("vsh$"));
  const Frame before = s->Screen();
  const size_t at = s->Output().size();
  s->Type("\x1b" "B");
  ASSERT_TRUE(s->WaitFor([&](const Frame&) { return s->Output().find('\a', at) != std::string::npos; }, "the bell"));
  ExpectSameScreen(s->Screen(), before);
}

}  // namespace
}  // namespace term
