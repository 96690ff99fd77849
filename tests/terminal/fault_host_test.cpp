// Faults a resident program meets, on the whole program in a pseudo-terminal: the shell
// killed under the pop-up, the shell ending with output unread, resize storms, hang-up,
// SIGTERM, a terminal that reads slowly, odd output, and the resident socket. In every case
// no crash, no hang, no byte of the shell's output lost, and the terminal given back.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "fault_session.h"
#include "frame_printer.h"
#include "terminal/resident_socket.h"

namespace term {
namespace {

constexpr const char* kPrompt = "vsh$ ";
constexpr const char* kHotKey =
    "\x1b"
    "B";
constexpr const char* kMainMenu = "Search Heading by:";

// A fifo the shell waits on, so that it writes only once the test opens it.
class Gate {
 public:
  Gate() {
    char dir[] = "/tmp/veltrano-gate-XXXXXX";
    dir_ = mkdtemp(dir) ? dir : "";
    path_ = dir_ + "/gate";
    if (dir_.empty() || mkfifo(path_.c_str(), 0600) != 0) ADD_FAILURE() << "no fifo";
  }
  ~Gate() {
    unlink(path_.c_str());
    rmdir(dir_.c_str());
  }
  const std::string& Path() const { return path_; }
  void Open() { std::ofstream(path_.c_str()).flush(); }

 private:
  std::string dir_, path_;
};

class FaultHostTest : public testing::Test {
 protected:
  void SetUp() override {
    program_ = VeltranoPath();
    if (program_.empty()) GTEST_FAIL() << "build/veltrano is missing: build the target veltrano first";
  }

  // Starts Veltrano, sees the banner and waits for the shell's prompt.
  std::unique_ptr<FaultSession> Start(FaultOptions options = {},
                                      std::vector<std::pair<std::string, std::string>> env = {}) {
    env.insert(env.begin(), {{"SHELL", "/bin/sh"}, {"PS1", kPrompt}, {"ENV", ""}});
    auto s = std::make_unique<FaultSession>(std::vector<std::string>{program_, "LA39.0", "LO94.66"},
                                            env, options);
    // The renderer moves over blanks that need no drawing: the words come apart in bytes.
    EXPECT_TRUE(s->Terminal() ? s->WaitForText("Press ALT-LeftShift-B to Pop-Up.")
                              : s->WaitForOutput("ALT-LeftShift-B"));
    EXPECT_TRUE(s->WaitForOutput(kPrompt));
    return s;
  }

  // Runs a command, then echoes a marker, and waits for the marker's line (the echo of
  // what was typed shows it quoted, so only the shell's own output matches).
  static void Run(FaultSession& s, const std::string& command, const std::string& marker) {
    const size_t from = s.Output().size();
    s.Type(command + "; echo '" + marker.substr(0, 1) + "'" + marker.substr(1) + "\r");
    EXPECT_TRUE(s.WaitForOutput(marker + "\r\n", from));
  }
  // Types exit, for the shell to end.
  static void Exit(FaultSession& s) { s.Type("exit\r"); }

  // A number the shell prints as NAME=<n>.
  static long Printed(FaultSession& s, const std::string& name) {
    const size_t from = s.Output().size();
    s.Type("echo " + name + "=$$\r");
    const std::regex pattern(name + "=([0-9]+)\r\n");
    std::smatch m;
    std::string tail;
    EXPECT_TRUE(s.WaitFor(
        [&] {
          tail = s.Output().substr(from);
          return std::regex_search(tail, m, pattern);
        },
        name));
    return m.empty() ? -1 : std::stol(m[1]);
  }

  static void OpenPopUp(FaultSession& s) {
    const size_t from = s.Output().size();
    s.Type(kHotKey);
    if (s.Terminal())
      ASSERT_TRUE(s.WaitForText(kMainMenu));
    else
      ASSERT_TRUE(s.WaitForOutput("Heading", from));
  }

  // Esc closes the pop-up. The next key waits until it has (the pop-up draws, and the
  // shell's output is not read while it is open): typed at once it would make Alt + key.
  static void ClosePopUp(FaultSession& s) {
    const size_t from = s.Output().size();
    s.Type("\x1b");
    if (s.Terminal()) {
      EXPECT_TRUE(s.WaitFor([&] { return s.ScreenText().find(kMainMenu) == std::string::npos; },
                            "the pop-up closed"));
    } else {
      EXPECT_TRUE(s.WaitFor([&] { return s.Output().size() > from; }, "the pop-up closed"));
    }
  }

  // Whether a process is gone (not even a zombie).
  static bool Gone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

  // The terminal as the program found it: its settings, the main screen, no mouse
  // reporting, the cursor shown.
  static void ExpectTerminalGivenBack(const FaultSession& s) {
    const termios before = s.SettingsBefore(), now = s.SettingsNow();
    EXPECT_EQ(now.c_iflag, before.c_iflag);
    EXPECT_EQ(now.c_oflag, before.c_oflag);
    EXPECT_EQ(now.c_cflag, before.c_cflag);
    EXPECT_EQ(now.c_lflag, before.c_lflag) << "the terminal is left in raw mode";
    if (const ScreenTracker* t = s.Terminal()) {
      EXPECT_FALSE(t->AltScreen()) << "left in the alternate screen";
      EXPECT_FALSE(t->MouseReporting()) << "left reporting the mouse";
      EXPECT_TRUE(t->Snapshot().cursor_visible) << "left with the cursor hidden";
    }
  }

  static std::string Seq(int from, int to) {
    std::string s;
    for (int i = from; i <= to; ++i) s += std::to_string(i) + "\r\n";
    return s;
  }

  std::string program_;
};

TEST_F(FaultHostTest, ShellKilledWhileThePopUpIsOpen) {
  auto s = Start();
  const long shell = Printed(*s, "SHELL-PID");
  Gate gate;
  // Words written while the pop-up is open stay unread until it closes; then the shell dies.
  s->Type("cat " + gate.Path() + " >/dev/null; echo LAST-WORDS; kill -9 $$\r");
  OpenPopUp(*s);
  gate.Open();
  const size_t open_at = s->Output().size();
  // No key: the shell's end closes the window.
  const int status = s->WaitExit();
  EXPECT_TRUE(Gone(shell));
  EXPECT_EQ(FaultSession::ExitCode(status), 128 + SIGKILL);
  EXPECT_NE(s->Output().find("LAST-WORDS", open_at), std::string::npos)
      << "the shell's last output was lost";
  EXPECT_EQ(s->ScreenText().find(kMainMenu), std::string::npos) << "the window was left on the screen";
  ExpectTerminalGivenBack(*s);
}

// A lone Esc is the key once the input has been quiet a moment, however often something
// else wakes the program meanwhile: here size changes, each drawing the window again.
TEST_F(FaultHostTest, EscClosesThePopUpWhileSizeChangesKeepComing) {
  auto s = Start();
  OpenPopUp(*s);
  s->Type("\x1b");
  bool closed = false;
  for (int i = 0; i < 3000 && !closed; ++i) {
    s->Resize(i % 2 ? 26 : 25, 80);
    s->Pump(1);
    closed = s->ScreenText().find(kMainMenu) == std::string::npos;
  }
  EXPECT_TRUE(closed) << "Esc was not taken while the size kept changing";
}

// The terminal shrinks while the window shows (its lines move up), and the size change
// reaches Veltrano only after Esc: the screen drawn back cell by cell at the old size
// would keep pieces of the window, so it is drawn again at the first size change.
TEST_F(FaultHostTest, SizeChangeComingAfterThePopUpClosedLeavesNoPiecesOfIt) {
  auto s = Start({}, {{"TERM", "vt100"}});  // no alternate screen: the cells are drawn back
  Run(*s, "i=0; while [ $i -lt 30 ]; do echo line $i; i=$((i+1)); done", "LINES");
  OpenPopUp(*s);
  s->ResizeScreenOnly(20, 80);
  const size_t from = s->Output().size();
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitFor([&] { return s->Output().size() > from; }, "the window closed"));
  s->Resize(20, 80);
  Run(*s, "echo after", "AFTER");
  const std::string text = s->ScreenText();
  EXPECT_EQ(text.find("Heading"), std::string::npos) << text;
  EXPECT_EQ(text.find("\xe2\x95\x90"), std::string::npos) << text;  // the window's frame
}

TEST_F(FaultHostTest, ShellExitingWithOutputStillUnreadLosesNone) {
  auto s = Start();
  Gate gate;
  s->Type("cat " + gate.Path() + " >/dev/null; seq 1 300; echo MARK-END; exit\r");
  OpenPopUp(*s);
  gate.Open();  // the shell writes and exits while the pop-up holds its output
  s->Type("\x1b");
  const int status = s->WaitExit();
  EXPECT_EQ(FaultSession::ExitCode(status), 0);
  EXPECT_NE(s->Output().find(Seq(1, 300) + "MARK-END"), std::string::npos)
      << "output lost at the shell's end";
  ExpectTerminalGivenBack(*s);
}

TEST_F(FaultHostTest, ShellExitingRightAfterAFloodToASlowTerminal) {
  FaultOptions options;
  options.nonblocking = true;
  auto s = Start(options);
  s->SetReadLimit(64);
  s->Type("printf '\\033[?1049h\\033[?1000h\\033[?25l'; seq 1 20000; exit\r");
  const int status = s->WaitExit();
  EXPECT_EQ(FaultSession::ExitCode(status), 0);
  EXPECT_NE(s->Output().find(Seq(1, 20000)), std::string::npos) << "the flood did not arrive whole";
  ExpectTerminalGivenBack(*s);
}

TEST_F(FaultHostTest, ResizeStormWithTheWindowOpen) {
  auto s = Start();
  Run(*s, "echo STORM", "MARK-STORM");
  ASSERT_TRUE(s->WaitForText("MARK-STORM\nvsh$"));
  const Frame before = s->Screen();
  OpenPopUp(*s);
  ASSERT_TRUE(s->WaitForText("Options = #"));
  // Sizes no smaller than the screen at the start: libvterm, the test's terminal, cannot
  // shrink under a screen drawn below the cursor (see fault_screen_tracking_test.cpp).
  const int sizes[][2] = {{30, 100}, {25, 81}, {40, 132}, {26, 80}, {25, 90}, {33, 120}};
  const size_t storm_from = s->Output().size();
  for (int i = 0; i < 120; ++i) s->Resize(sizes[i % 6][0], sizes[i % 6][1]);
  s->Resize(30, 100);
  // The window is drawn again whole (the screen cleared first) at the last size, over the
  // screen as it was, which the new rows and columns extend with blanks.
  auto as_before = [&] {
    const Frame f = s->Screen();
    for (int r = 0; r < f.rows; ++r)
      for (int c = 0; c < f.cols; ++c)
        if (!(f.At(r, c) == (r < before.rows && c < before.cols ? before.At(r, c) : Cell{})))
          return false;
    return f.cursor_row == before.cursor_row && f.cursor_col == before.cursor_col;
  };
  ASSERT_TRUE(s->WaitFor(
      [&] {
        return s->Output().find("\x1b[H\x1b[2J", storm_from) != std::string::npos &&
               s->ScreenText().find("Options = #") != std::string::npos;
      },
      "the window drawn again after the storm"));
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitFor(as_before, "the screen as before the hot key"));
  // The shell works on, at the last size.
  Run(*s, "stty size", "MARK-SIZE");
  EXPECT_NE(s->Output().find("30 100\r\nMARK-SIZE"), std::string::npos)
      << "the shell did not get the last size";
  s->Type("exit\r");
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
  ExpectTerminalGivenBack(*s);
}

TEST_F(FaultHostTest, TerminalHangingUpEndsShellAndProgram) {
  for (const bool pop_up : {false, true}) {
    SCOPED_TRACE(pop_up ? "with the pop-up open" : "while relaying");
    auto s = Start();
    const long shell = Printed(*s, "SHELL-PID");
    if (pop_up) OpenPopUp(*s);
    s->HangUp();
    const int status = s->WaitExit();
    EXPECT_TRUE(WIFEXITED(status)) << "the program did not end by itself (status " << status << ")";
    EXPECT_TRUE(Gone(shell)) << "the shell outlived the hang-up";
  }
}

TEST_F(FaultHostTest, HangUpAndTerminateSignalsGiveTheTerminalBack) {
  for (const auto& [sig, pop_up] : {std::pair{SIGHUP, false}, std::pair{SIGTERM, true}}) {
    SCOPED_TRACE(std::string(strsignal(sig)) +
                 (pop_up ? " with the pop-up open" : " while relaying"));
    auto s = Start();
    const long shell = Printed(*s, "SHELL-PID");
    if (pop_up) OpenPopUp(*s);
    kill(static_cast<pid_t>(s->Pid()), sig);
    const int status = s->WaitExit();
    EXPECT_EQ(FaultSession::ExitCode(status), 128 + sig);
    EXPECT_TRUE(Gone(shell));
    ExpectTerminalGivenBack(*s);
  }
}

// Leaving from the main screen puts nothing in the outer shell's way: the cursor stays where
// the shell left it, with or without a scroll region the shell set (whose reset homes it).
TEST_F(FaultHostTest, EveryExitFromTheMainScreenLeavesTheCursorWhereItWas) {
  for (const char* setup : {"", "printf '\\033[3;20r\\033[10;1H'"}) {
    for (const int sig : {0, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(sig ? strsignal(sig) : "exit") + (*setup ? ", scroll region set" : ""));
      auto s = Start();
      if (*setup) Run(*s, setup, "REGION");
      Run(*s, "echo one; echo two", "LINES");
      ASSERT_TRUE(s->WaitFor([&] { return s->Screen().cursor_col == 5; }, "the prompt"));
      int row = s->Screen().cursor_row, col = 5;
      if (sig) {
        kill(static_cast<pid_t>(s->Pid()), sig);
      } else {
        Exit(*s);  // echoed with its line end
        ++row;
        col = 0;
      }
      s->WaitExit();
      EXPECT_EQ(s->Screen().cursor_row, row);
      EXPECT_EQ(s->Screen().cursor_col, col);
    }
  }
}

// Regression, once a fault (host.cpp, Terminate): a signal that ends Veltrano restores only the modes the
// start-up set; what a program in the shell left set (the alternate screen, mouse
// reporting, a hidden cursor) stays, because the bytes that undo it (ModesForExit) are
// only set when the shell ends by itself.
TEST_F(FaultHostTest, TerminateSignalUndoesWhatTheShellsProgramSet) {
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    auto s = Start();
    Run(*s, "printf '\\033[?1049h\\033[?1000h\\033[?25l'", "FULL-SCREEN");
    ASSERT_TRUE(s->WaitFor([&] { return s->Terminal()->AltScreen(); }, "the alternate screen"));
    kill(static_cast<pid_t>(s->Pid()), sig);
    EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 128 + sig);
    ExpectTerminalGivenBack(*s);
  }
}

// Regression, once a fault (host.cpp, Terminate): output the shell wrote while the pop-up was open is still
// unread when SIGTERM comes, and is dropped with the pseudo-terminal instead of relayed.
TEST_F(FaultHostTest, TerminateSignalRelaysWhatTheShellWrote) {
  auto s = Start();
  Gate gate;
  const std::string written = gate.Path() + "-written";
  s->Type("cat " + gate.Path() + " >/dev/null; echo WRITTEN-UNDER-THE-POP-UP; : >" + written +
          "\r");
  OpenPopUp(*s);
  gate.Open();
  struct stat st;
  ASSERT_TRUE(s->WaitFor([&] { return stat(written.c_str(), &st) == 0; }, "the shell wrote"));
  unlink(written.c_str());
  kill(static_cast<pid_t>(s->Pid()), SIGTERM);
  s->WaitExit();
  EXPECT_NE(s->Output().find("WRITTEN-UNDER-THE-POP-UP"), std::string::npos);
}

TEST_F(FaultHostTest, SlowNonBlockingTerminalGetsEveryByte) {
  FaultOptions options;
  options.nonblocking = true;  // writes to it fail with EAGAIN instead of waiting
  auto s = Start(options);
  s->SetReadLimit(64);
  Run(*s, "seq 1 30000", "MARK-FLOOD");
  EXPECT_NE(s->Output().find(Seq(1, 30000) + "MARK-FLOOD"), std::string::npos);
  // The pop-up's own drawing to a terminal that takes it slowly, a flood held meanwhile.
  Gate gate;
  s->Type("cat " + gate.Path() + " >/dev/null; seq 1 30000; echo 'M'ARK-HELD\r");
  OpenPopUp(*s);
  gate.Open();
  s->Type("?");
  ASSERT_TRUE(s->WaitForText("Help - Main"));
  s->Type(" ");
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitForOutput("MARK-HELD\r\n"));
  EXPECT_NE(s->Output().find(Seq(1, 30000) + "MARK-HELD"), std::string::npos);
  s->Type("exit\r");
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
  ExpectTerminalGivenBack(*s);
}

// Bytes no terminal knows and broken UTF-8, in printf's octal escapes, with what a terminal
// shows of them left alone by the pop-up. (Left out: the sequences that are known faults,
// in fault_screen_tracking_test.cpp.)
const char* kOddOutput =
    "\\377\\376\\200\\277 \\342\\202 \\355\\240\\200 \\364\\220\\200\\200 \\340\\200\\200 "
    "\\033[99;99~\\033[?9999h\\033]777;notify;x\\007\\033P+q544e\\033\\\\\\033[>c\\033#9\\033%%"
    "G\\033[1 q"
    "\\033[=5u\\033[38:2::10:20:30m\\033[58;5;3m\\033[4:3mcurly\\033[0m\\033_apc\\033\\\\\\033^"
    "pm\\033\\\\"
    "\\033[?1;2;3$p\\033[<7;1;1M\\033[%%d\\033(%%5\\033)\"\\033[;;;m odd-end";

TEST_F(FaultHostTest, InvalidUtf8AndUnknownSequencesPassUnchanged) {
  auto s = Start();
  const size_t from = s->Output().size();
  Run(*s, std::string("printf '") + kOddOutput + "'; echo", "MARK-ODD");
  // What printf wrote, byte for byte, as the terminal got it.
  std::string expected;
  for (const char* p = kOddOutput; *p;) {
    if (p[0] == '\\' && p[1] >= '0' && p[1] <= '7') {
      expected += static_cast<char>((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0'));
      p += 4;
    } else if (p[0] == '\\') {
      expected += p[1];
      p += 2;
    } else if (p[0] == '%' && p[1] == '%') {
      expected += '%';
      p += 2;
    } else {
      expected += *p++;
    }
  }
  EXPECT_NE(s->Output().find(expected, from), std::string::npos)
      << "the shell's bytes were changed";
  ASSERT_TRUE(s->WaitForText("MARK-ODD\nvsh$"));
  const Frame before = s->Screen();
  OpenPopUp(*s);
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitFor([&] { return s->Screen().cells == before.cells; },
                         "the screen as before the hot key"));
  s->Type("exit\r");
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
  ExpectTerminalGivenBack(*s);
}

// The resident copy's socket, as the shell's environment names it.
std::string SocketOf(FaultSession& s) {
  const size_t from = s.Output().size();
  s.Type("echo SOCKET=$VELTRANO_SOCKET=\r");
  EXPECT_TRUE(s.WaitForOutput(".sock=\r\n", from));
  const size_t at = s.Output().find("SOCKET=/", from);
  if (at == std::string::npos) return "";
  const size_t start = at + 7;
  return s.Output().substr(start, s.Output().find("=\r\n", start) - start);
}

TEST_F(FaultHostTest, GarbageOnTheSocketDoesNotDisturbTheResidentCopy) {
  auto s = Start();
  const std::string path = SocketOf(*s);
  ASSERT_FALSE(path.empty());
  for (const std::string& garbage : {std::string(), std::string("VLT1"), std::string(9000, 'x'),
                                     std::string("VLT1\x07zzzzzzzz", 13)}) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    (void)!send(fd, garbage.data(), garbage.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    char buf[16];
    pollfd p{fd, POLLIN, 0};
    ASSERT_EQ(poll(&p, 1, FaultSession::kGuardMs), 1) << "the copy neither answered nor closed";
    EXPECT_LE(read(fd, buf, sizeof buf), 0) << "garbage got an answer";
    close(fd);
  }
  // The copy relays, answers a second start, and pops up as before.
  s->Type(program_ + " LA10 LO10; echo MARK-CODE=$?\r");
  EXPECT_TRUE(s->WaitForOutput("MARK-CODE=1"));
  OpenPopUp(*s);
  ClosePopUp(*s);
  Exit(*s);
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
}

TEST_F(FaultHostTest, StaleSocketOfAKilledCopyBlocksNoNewStart) {
  std::string stale;
  {
    auto killed = Start();
    stale = SocketOf(*killed);
    ASSERT_FALSE(stale.empty());
    kill(static_cast<pid_t>(killed->Pid()), SIGKILL);
    killed->WaitExit();
  }
  struct stat st;
  ASSERT_EQ(stat(stale.c_str(), &st), 0) << "the killed copy left no socket";
  // A shell of the killed copy that lived on would still name it: a start there installs.
  auto s = Start({}, {{"VELTRANO_SOCKET", stale}});
  EXPECT_EQ(s->Output().find("already installed"), std::string::npos);
  OpenPopUp(*s);
  ClosePopUp(*s);
  Exit(*s);
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
  unlink(stale.c_str());
}

// Shell output that kills or hangs the tracker: libvterm 0.1.4 (Debian's) reads and
// writes outside its memory or loops for ever on it, and the tracker passes it on. The
// terminal here keeps bytes only: libvterm playing the user's terminal would fail alike.
class FaultTrackerInputTest : public FaultHostTest {
 protected:
  // After the output, the copy must still relay, pop up and end normally.
  void ExpectSurvives(const std::string& printf_format) {
    FaultOptions options;
    options.screen = false;
    auto s = Start(options);
    Run(*s, "printf '" + printf_format + "'; echo", "MARK-AFTER");
    Run(*s, "echo alive", "MARK-ALIVE");
    OpenPopUp(*s);
    ClosePopUp(*s);
    Exit(*s);
    EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0) << "the copy crashed";
  }
};

// Regression, once a fault (screen_tracker.cpp, Feed/Write): libvterm reads outside its argument array on a
// control sequence of 17 parameters or more; the program dies of SIGSEGV with the shell.
TEST_F(FaultTrackerInputTest, SeventeenParametersDoNotCrash) {
  ExpectSurvives("\\033[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17mpen");
}

// Regression, once a fault (screen_tracker.cpp, Feed/Write): libvterm moves the cursor one column left for
// each C1 control coded as UTF-8 (U+0080-U+009F) and then writes left of column 0.
TEST_F(FaultTrackerInputTest, C1ControlsCodedAsUtf8DoNotCrash) {
  std::string many;
  for (int i = 0; i < 60; ++i) many += "\\302\\205";
  ExpectSurvives(many + "XYZ\\033[K\\033[1P\\033[2@text");
}

// Regression, once a fault (screen_tracker.cpp, constructor or Feed): libvterm loops for ever on CSI b (repeat
// the last character) when nothing was drawn since it started; the tracker's thread never
// finishes, and the pop-up and the program's end wait for it for ever.
TEST_F(FaultHostTest, RepeatBeforeAnyCharacterDoesNotHang) {
  char name[] = "/tmp/veltrano-env-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  const std::string rc = "printf '\\033[b'\n";  // the shell's start-up file, before any prompt
  ASSERT_EQ(write(fd, rc.data(), rc.size()), static_cast<ssize_t>(rc.size()));
  close(fd);
  FaultOptions options;
  options.screen = false;
  auto s = Start(options, {{"ENV", name}});
  OpenPopUp(*s);
  ClosePopUp(*s);
  Exit(*s);
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
  unlink(name);
}

// Regression, once a fault (screen_tracker.cpp, Resize): when rows go while lines below the
// cursor are not blank, libvterm scrolls them away and moves the cursor up as far, above
// row 0, and the next output is written outside its screen. (Its intermittent failures
// after the mend were the hot key handled before the size change signalled with it.)
TEST_F(FaultHostTest, ShrinkingUnderTextBelowTheCursorDoesNotCrash) {
  FaultOptions options;
  options.screen = false;
  auto s = Start(options);
  Run(*s, "printf '\\033[20;1Hstatus line\\033[H'", "MARK-DRAWN");
  s->Resize(10, 80);
  Run(*s, "stty size; echo more; echo more", "MARK-AFTER");
  EXPECT_NE(s->Output().find("10 80\r\n"), std::string::npos) << "the shell did not get the size";
  s->Resize(25, 80);
  OpenPopUp(*s);
  ClosePopUp(*s);
  Exit(*s);
  EXPECT_EQ(FaultSession::ExitCode(s->WaitExit()), 0);
}

}  // namespace
}  // namespace term
