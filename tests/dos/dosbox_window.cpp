#include "dosbox_window.h"

#include <chrono>
#include <memory>

#include "e2e/process.h"
#include "e2e/x_server.h"

namespace dos_test {
namespace {

using namespace std::chrono_literals;

// PRESS commands the driver has come to: the bytes of its READY.TXT.
size_t ReadyPresses(const std::string& dir) { return e2e::ReadFile(dir + "/c/READY.TXT").size(); }

}  // namespace

bool ExecuteInWindow(DosSession& session, const std::vector<Chord>& chords, std::string* error) {
  *error = e2e::MissingPrograms({{"dosbox", "dosbox"}, {"xdotool", "xdotool"}});
  if (!error->empty()) return false;
  const e2e::XServer server;
  *error = server.Error();
  if (!error->empty()) return false;

  session.Prepare();
  const std::string dir = session.Dir();
  const std::vector<std::string> env =
      e2e::TestEnvironment(dir, {{"DISPLAY", server.Display()}, {"SDL_AUDIODRIVER", "dummy"}});
  auto xdotool = [&env](std::vector<std::string> args) {
    args.insert(args.begin(), e2e::FindProgram("xdotool"));
    return e2e::Run(args, env).output;
  };
  e2e::Child dosbox({e2e::FindProgram("dosbox"), "-conf", dir + "/dosbox.conf", "-exit"}, env,
                    dir + "/dosbox.out");
  auto failed = [&](const std::string& what) {
    *error = what + "; DOSBox said:\n" + e2e::ReadFile(dir + "/dosbox.out") +
             "the driver's log (written out when DOSBox ends):\n" + session.LogSoFar();
    return false;
  };

  std::string window;
  e2e::WaitUntil(
      [&] {
        window = xdotool({"search", "--onlyvisible", "--name", "DOSBox"});
        return !window.empty() || !dosbox.Running();
      },
      30s);
  if (window.empty()) return failed("DOSBox did not open its window");
  window = window.substr(0, window.find('\n'));
  // Without a window manager the window under the pointer gets the keys.
  xdotool({"mousemove", "100", "100"});
  xdotool({"windowfocus", window});

  for (size_t i = 0; i < chords.size(); ++i) {
    e2e::WaitUntil([&] { return ReadyPresses(dir) > i || !dosbox.Running(); });
    if (ReadyPresses(dir) <= i)
      return failed("the driver did not come to PRESS #" + std::to_string(i + 1));
    // One xdotool run presses and releases, far within the server's repeat delay.
    std::vector<std::string> keys = {"keydown"};
    for (const XKey& key : chords[i]) keys.push_back(std::to_string(key.keycode));
    keys.push_back("keyup");
    for (auto key = chords[i].rbegin(); key != chords[i].rend(); ++key)
      keys.push_back(std::to_string(key->keycode));
    xdotool(keys);
  }
  if (!e2e::WaitUntil([&] { return !dosbox.Running(); }, 60s)) return failed("DOSBox did not end");
  return session.Collect(error);
}

}  // namespace dos_test
