// Output that floods in while the pop-up is open, in a real terminal (tmux): Esc is
// taken, all of it then arrives, and keys typed later go to the shell.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "e2e/tmux_server.h"

namespace e2e {
namespace {

enum class EscAt { FloodStarting, FloodHeld };

struct FloodCase {
  const char* name;
  EscAt esc;
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

const FloodCase kFloods[] = {{"EscAsTheFloodStarts", EscAt::FloodStarting}, {"EscWhileTheFloodIsHeld", EscAt::FloodHeld}};

// Whether the shell's `seq` has written output and now sleeps: blocked, as its output
// waits while the window is open.
bool SeqBlocked(TmuxServer& t) {
  for (const pid_t child : ChildrenOf(t.ShellPid())) {
    const std::string proc = "/proc/" + std::to_string(child);
    if (ReadFile(proc + "/comm") != "seq\n") continue;
    const std::string stat = ReadFile(proc + "/stat");
    const size_t state = stat.rfind(") ");
    const std::string io = ReadFile(proc + "/io");
    const size_t written = io.find("wchar: ");
    return state != std::string::npos && stat[state + 2] == 'S' && written != std::string::npos &&
           std::atol(io.c_str() + written + 7) > 0;
  }
  return false;
}

class Flood : public testing::TestWithParam<FloodCase> {};

// A command that starts a second later, the hot key at once, Esc during or after its
// output; several rounds, as a user would.
TEST_P(Flood, WhileThePopUpIsOpenEscIsTakenAndTheOutputComes) {
  TmuxServer t;
  ASSERT_EQ(t.Error(), "");
  const std::string started = t.Dir().File("started");
  const std::string written = t.Dir().File("written");
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::remove(started.c_str());
    std::remove(written.c_str());
    t.Command("printf '\\033[H\\033[2J'; sleep 1; : >" + started + "; seq 1 30000; : >" + written +
              "; printf 'MARK-%s\\n' FLOOD");
    ASSERT_TRUE(t.OpenPopUp()) << t.Text();
    ASSERT_TRUE(WaitUntil([&] { return Exists(started); })) << t.Text();
    if (GetParam().esc == EscAt::FloodHeld) {
      // All of it written, or as much as is taken while the window is open.
      ASSERT_TRUE(WaitUntil([&] { return Exists(written) || SeqBlocked(t); })) << t.Text();
      EXPECT_NE(t.Text().find(kMenuTitle), std::string::npos) << t.Text();
    }
    t.Type("\x1b");
    ASSERT_TRUE(t.WaitForText("29999\n30000\nMARK-FLOOD\n" + std::string(kPromptText))) << t.Text();
    EXPECT_EQ(t.Text().find(kMenuTitle), std::string::npos) << t.Text();
    ASSERT_TRUE(t.Run("printf 'MARK-%s\\n' TYPED", "MARK-TYPED")) << t.Text();
  }
}

INSTANTIATE_TEST_SUITE_P(Tmux, Flood, testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
