// build/veltrano on a pseudo-terminal: the reason after a failure box, the line that
// confirms the settings, the configuration file, and --status and --remove against a copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_run.h"
#include "pty_session.h"

namespace station {
namespace {

namespace fs = std::filesystem;
using term::PtySession;

constexpr const char* kPrompt = "vsh$ ";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/veltrano-terminal-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(name));
    dir_ = name;
    fs::create_directories(dir_ / "config/veltrano");
    fs::create_directories(dir_ / "run");
    chmod((dir_ / "run").c_str(), 0700);
    program_ = BuildDir() + "/veltrano";
    ASSERT_TRUE(fs::exists(program_)) << program_;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::vector<std::pair<std::string, std::string>> Env() const {
    return {{"SHELL", "/bin/sh"},
            {"PS1", kPrompt},
            {"ENV", ""},
            {"XDG_CONFIG_HOME", (dir_ / "config").string()},
            {"XDG_RUNTIME_DIR", (dir_ / "run").string()},
            {"VELTRANO", program_}};
  }

  void WriteConfig(const std::string& text) const { std::ofstream(dir_ / "config/veltrano/config") << text; }

  // Veltrano with the words, its stderr into a file.
  std::unique_ptr<PtySession> Start(const std::vector<std::string>& words, int rows = 25) const {
    std::vector<std::string> args = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$ERRFILE\"", program_};
    args.insert(args.end(), words.begin(), words.end());
    auto env = Env();
    env.emplace_back("ERRFILE", Stderr().string());
    return std::make_unique<PtySession>(rows, 80, args, env);
  }
  fs::path Stderr() const { return dir_ / "stderr"; }

  // build/veltrano run outside the terminal, as another program of the user would.
  ProgramRun Outside(const std::string& option) const {
    auto env = Env();
    env.emplace_back("VELTRANO_SOCKET", "");
    return RunVeltrano({option}, env);
  }

  fs::path dir_;
  std::string program_;
};

TEST_F(ProgramTerminalTest, AfterTheFailureBoxOneLineNamesTheWordAndTheReason) {
  const struct {
    std::vector<std::string> words;
    const char* line;
  } cases[] = {
      {{"LO13.4E"}, "veltrano: LO13.4E: not a number (longitude, West positive: LO-13.4 for 13.4 E)\n"},
      {{"LA51.48", "LO0"}, "veltrano: LO0: 0 cannot be used; for the equator or Greenwich give 0.01\n"},
      {{"LE!"}, "veltrano: LE!: the pop-up key must be a letter A-Z or a digit 0-9\n"},
      {{"lsx"}, "veltrano: lsx: the Shift of the pop-up key must be L (left), R (right) or N (none)\n"},
  };
  for (const auto& c : cases) {
    auto s = Start(c.words);
    EXPECT_TRUE(s->WaitForText("Strange error...Unable to install."));
    EXPECT_TRUE(s->WaitForText("Check Manual for possible cause."));
    EXPECT_EQ(s->WaitExit(), 1);
    EXPECT_EQ(ReadFile(Stderr()), c.line);
  }
}

TEST_F(ProgramTerminalTest, DecliningTheWarningSaysHowToGiveAHome) {
  auto s = Start({});
  ASSERT_TRUE(s->WaitForText("Continue to install? <Y/N>"));
  s->Type("n");
  EXPECT_EQ(s->WaitExit(), 1);
  EXPECT_NE(ReadFile(Stderr()).find("veltrano: not installed; give your home with the LA and LO words or in the "
                                    "configuration file"),
            std::string::npos);
}

// A home in the file: no warning, the settings confirmed, kilometres on the result screen,
// the copy's status from inside and outside its shell, and its removal from outside.
TEST_F(ProgramTerminalTest, ConfiguredCopyStatusAndRemoval) {
  WriteConfig("# home\nlatitude = 52.5N\nlongitude = 13.4E\nkey = q\nunits = km\n");
  EXPECT_EQ(Outside("--status").code, 1) << "nothing resident yet";
  auto s = Start({});
  ASSERT_TRUE(s->WaitForText("Press ALT-LeftShift-Q to Pop-Up."));
  EXPECT_EQ(s->ScreenText().find("WARNING"), std::string::npos);
  ASSERT_TRUE(s->WaitForText("Veltrano: home 52.50 N 13.40 E, pop-up Alt+Shift+Q (veltrano --help)\nvsh$"));

  const ProgramRun status = Outside("--status");
  EXPECT_EQ(status.code, 0) << status.err;
  EXPECT_NE(status.out.find("): home 52.50 N 13.40 E, pop-up Alt+Shift+Q\n"), std::string::npos) << status.out;

  s->Type("\x1bQ");  // Alt + Shift + Q as xterm sends it
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("1\rK4\r");
  ASSERT_TRUE(s->WaitForText("ALABAMA"));
  s->Type("\r");
  EXPECT_TRUE(s->WaitForText("Short : 297 Deg. 7970 Km."));
  s->Type(" \r");  // leave the result, and the dialog with an empty prefix
  ASSERT_TRUE(s->WaitForText("Search Heading by:"));
  s->Type("\x1b");
  ASSERT_TRUE(s->WaitFor([](const term::Frame& f) { return term::FrameText(f).find("Search Heading") == std::string::npos; },
                         "the pop-up closed"));

  s->Type("\"$VELTRANO\" --status; echo rc=$?\r");
  EXPECT_TRUE(s->WaitForText("pop-up Alt+Shift+Q\nrc=0"));

  const ProgramRun removed = Outside("--remove");
  EXPECT_EQ(removed.code, 0) << removed.err;
  EXPECT_NE(removed.out.find("Veltrano removed (process"), std::string::npos);
  EXPECT_TRUE(s->WaitForText("removed from memory."));
  s->WaitFor([](const term::Frame& f) { return term::FrameText(f).find("removed from memory") == std::string::npos; },
             "the notice closed");
  const ProgramRun after = Outside("--status");
  EXPECT_EQ(after.code, 1);
  EXPECT_EQ(after.out, "Veltrano is not resident\n");
  EXPECT_EQ(Outside("--remove").code, 1);
  s->Type("exit\r");
  EXPECT_EQ(s->WaitExit(), 0);
}

// Words over the file, a warning for a value taken as given, and a second copy refused
// with its reason.
TEST_F(ProgramTerminalTest, WordsOverrideTheFileAndASecondCopyIsRefused) {
  WriteConfig("locator = JO62QM\nshift = N\n");
  auto s = Start({"LA100"});
  ASSERT_TRUE(s->WaitForText("Press ALT-B to Pop-Up."));
  ASSERT_TRUE(s->WaitForText("Veltrano: home 100.00 N 13.38 E, pop-up Alt+B (veltrano --help)\n"
                             "veltrano: LA100: latitude 100 is beyond 90 degrees; used as given\nvsh$"));
  s->Type("\"$VELTRANO\" LA10 LO10 2>\"$ERRFILE.2\"; echo rc=$?\r");
  EXPECT_TRUE(s->WaitForText("VELTRANO.EXE already installed."));
  EXPECT_TRUE(s->WaitForText("rc=1"));
  EXPECT_NE(ReadFile(Stderr().string() + ".2").find("veltrano: a copy is already resident in this terminal"),
            std::string::npos);
  s->Type("exit\r");
  EXPECT_EQ(s->WaitExit(), 0);
}

// Too small a terminal for the notice: the copy is removed all the same, and says so.
TEST_F(ProgramTerminalTest, RemovedWhereTheNoticeCannotShow) {
  auto s = Start({"LA52.5", "LO-13.4"}, 17);
  ASSERT_TRUE(s->WaitForText("Veltrano: home 52.50 N 13.40 E"));
  EXPECT_EQ(Outside("--remove").code, 0);
  const ProgramRun after = Outside("--status");
  EXPECT_EQ(after.code, 1) << after.out;
  s->Type("echo still-$((6*7))\r");
  EXPECT_TRUE(s->WaitForText("still-42")) << "the shell goes on";
  s->Type("exit\r");
  EXPECT_EQ(s->WaitExit(), 0);
}

}  // namespace
}  // namespace station
