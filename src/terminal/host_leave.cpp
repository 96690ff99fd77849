#include "terminal/host_leave.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/host_output.h"
#include "terminal/host_popup.h"
#include "terminal/host_relay.h"
#include "terminal/tty.h"

namespace term {

namespace {

// On the way out: the most of the shell's unread output relayed, and how long the
// terminal may take to take it.
constexpr size_t kLastOutputBound = 1 << 20;
constexpr int kLastOutputMs = 1000;

}  // namespace

void LeaveRelay(Host& h) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLastOutputMs);
  bool writable = true;
  if (h.drawing.Active()) {
    std::string bytes;
    h.tracker->WithTracker(
        [&](ScreenTracker& t) { bytes = h.drawing.Leave(t, LastFrame(h), h.base); });
    writable = WriteAll(h.out, bytes.data(), bytes.size(), &deadline);
  }
  std::vector<char> buf(kReadSize);
  for (size_t relayed = 0; writable && h.child.master >= 0 && relayed < kLastOutputBound;) {
    const ssize_t got =
        read(h.child.master, buf.data(), std::min(buf.size(), kLastOutputBound - relayed));
    if (got <= 0) break;
    relayed += static_cast<size_t>(got);
    const OutputBoundary::Release r = h.boundary.Take(buf.data(), static_cast<size_t>(got));
    h.tracker->Push(r.held.data(), r.held.size());
    h.tracker->Push(r.now.data(), r.now.size());
    writable = WriteAll(h.out, r.held, r.now, &deadline);
  }
  const std::string_view tail = h.boundary.Flush();
  h.tracker->Push(tail.data(), tail.size());
  if (writable && WriteAll(h.out, tail.data(), tail.size(), &deadline))
    EndUnfinishedOutput(h, &deadline);
  std::string leaving;
  h.tracker->WithTracker([&](ScreenTracker& t) { leaving = t.ModesForExit(); });
  SetLeavingBytes(leaving);
}

int ShellExitCode(const Host& h) {
  if (WIFEXITED(h.child_status)) return WEXITSTATUS(h.child_status);
  if (WIFSIGNALED(h.child_status)) return 128 + WTERMSIG(h.child_status);
  return 1;
}

void EndWithShell(Host& h) { Terminate(h, ShellExitCode(h)); }

void Terminate(Host& h, int code) {
  if (h.resident && h.tracker) LeaveRelay(h);
  if (h.child.pid > 0 && !h.child_exited) {
    if (h.child.master >= 0) close(h.child.master);
    kill(h.child.pid, SIGHUP);
    kill(h.child.pid, SIGCONT);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(h.child.pid, nullptr, WNOHANG) == h.child.pid) break;
      if (i == 99) {
        kill(h.child.pid, SIGKILL);
        waitpid(h.child.pid, nullptr, 0);
      }
      usleep(20000);
    }
  }
  h.socket.Close();
  RestoreTerminal();
  _exit(code);
}

}  // namespace term
