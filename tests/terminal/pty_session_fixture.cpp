/*
 * Runs a program on a pseudo-terminal and keeps what it prints both as raw bytes and as a tracked
 * screen. Pump is the one place that reads the master side; typing, waiting for a screen and
 * waiting for the exit all go through it, so the program is not left stuck on a full output
 * buffer. The child is reaped in WaitExit, which the destructor also uses.
 */
#include "pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

#include "terminal/renderer.h"

namespace term {

namespace {
// Each wait counts these 30 seconds from its own start.
constexpr int kGuardMs = 30000;
}

std::string VeltranoPath() {
  const char* dir = std::getenv("VELTRANO_BUILD_DIR");
  const std::string path = std::string(dir ? dir : "build") + "/veltrano";
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? path : "";
}

PtySession::PtySession(int rows, int cols, const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env)
    : tracker_(std::make_unique<ScreenTracker>(rows, cols)) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The size goes in with the fork, so the program finds it already set when it first asks.
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    unsetenv("VELTRANO_SOCKET");
    // The caller's variables come last and so can override the settings above.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // No PATH search takes place: args must start with the path of the program itself.
    execv(argv[0], argv.data());
    // Leaves without running the exit handlers copied from the test process; WaitExit then reports
    // 127.
    _exit(127);
  }
  // A full input buffer must make write fail rather than block, or Type could not turn to reading.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtySession::~PtySession() {
  if (!exited_ && pid_ > 0) {
    kill(pid_, SIGTERM);
    // Has to come before the close, as it still reads from the master side.
    WaitExit();
  }
  if (master_ >= 0) close(master_);
}

void PtySession::Type(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t n = write(master_, bytes.data() + at, bytes.size() - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
    } else {
      Pump(10);  // the program is busy: keep reading its output meanwhile
    }
  }
}

bool PtySession::Pump(int timeout_ms) {
  pollfd p{master_, POLLIN, 0};
  // A quiet spell is not an end, so a timeout returns true.
  if (poll(&p, 1, timeout_ms) <= 0) return true;
  char buf[65536];
  const ssize_t n = read(master_, buf, sizeof buf);
  if (n > 0) {
    tracker_->Feed(buf, static_cast<size_t>(n));
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }
  // False tells the caller that no more output will come: end of file, or an error other than
  // having nothing to read yet.
  return n < 0 && errno == EAGAIN;
}

bool PtySession::WaitFor(const std::function<bool(const Frame&)>& condition, const std::string& what) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  for (;;) {
    if (condition(tracker_->Snapshot())) return true;
    if (std::chrono::steady_clock::now() > until) break;
    if (!Pump(100)) {
      if (condition(tracker_->Snapshot())) return true;
      break;
    }
  }
  ADD_FAILURE_AT(__FILE__, __LINE__) << "never saw: " << what << "\nscreen:\n" << ScreenText();
  return false;
}

bool PtySession::WaitForText(const std::string& text) {
  return WaitFor([&](const Frame& f) { return FrameText(f).find(text) != std::string::npos; }, text);
}

int PtySession::WaitExit() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  while (!exited_) {
    // Polls rather than blocks, because a program with unread output may be unable to exit.
    const pid_t r = waitpid(pid_, &status_, WNOHANG);
    if (r == pid_) {
      exited_ = true;
      break;
    }
    if (std::chrono::steady_clock::now() > until) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
      exited_ = true;
      return -1;
    }
    Pump(20);
  }
  // A program ended by a signal has no exit code and gives -1 too.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string PtySession::ScreenText() const { return FrameText(Screen()); }

void PtySession::Resize(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  // The kernel signals the size change to the program in the foreground of the terminal.
  ioctl(master_, TIOCSWINSZ, &ws);
  tracker_->Resize(rows, cols);
}

std::string FrameText(const Frame& f) {
  std::string out;
  for (int r = 0; r < f.rows; ++r) {
    std::string line;
    for (int c = 0; c < f.cols; ++c) {
      const Cell& cell = f.At(r, c);
      // The second half of a wide character adds nothing, so the text can be shorter than the
      // column count.
      if (cell.width == 0) continue;
      AppendUtf8(line, cell.chars[0] ? cell.chars[0] : U' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

}  // namespace term
