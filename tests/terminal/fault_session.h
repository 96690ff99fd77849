// A user's terminal for the fault tests: like PtySession, with what a fault needs in reach:
// the program's process (for signals), the terminal's far end kept open (its settings can
// be read after the program ends), a terminal set to non-blocking, a reader that takes at
// most a few bytes at a time, the hang-up, and a terminal of raw bytes only (for output
// that libvterm itself cannot take).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pty_session.h"
#include "terminal/screen_tracker.h"

namespace term {

struct FaultOptions {
  int rows = 25;
  int cols = 80;
  bool screen = true;        // false: bytes only, no terminal emulator
  bool nonblocking = false;  // the terminal's file description set to O_NONBLOCK
};

class FaultSession {
 public:
  static constexpr int kGuardMs = 30000;  // what counts as a hang, not a timing check

  FaultSession(const std::vector<std::string>& args,
               const std::vector<std::pair<std::string, std::string>>& env,
               FaultOptions options = {})
      : options_(options) {
    if (options.screen) tracker_ = std::make_unique<ScreenTracker>(options.rows, options.cols);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(options.rows);
    ws.ws_col = static_cast<unsigned short>(options.cols);
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    tcgetattr(slave_, &settings_before_);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave_, fd);
      if (slave_ > 2) close(slave_);
      close(master_);
      if (options.nonblocking) fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("NO_COLOR");
      unsetenv("VELTRANO_SOCKET");
      for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~FaultSession() {
    if (!exited_ && pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  FaultSession(const FaultSession&) = delete;
  FaultSession& operator=(const FaultSession&) = delete;

  pid_t Pid() const { return pid_; }
  // The most bytes one read takes (0: as many as there are): a terminal that reads slowly.
  void SetReadLimit(size_t bytes) { read_limit_ = bytes; }

  // Types bytes as the user's terminal sends them, reading output meanwhile.
  void Type(const std::string& bytes) {
    size_t at = 0;
    const auto until = Deadline();
    while (at < bytes.size() && std::chrono::steady_clock::now() < until) {
      const ssize_t n = write(master_, bytes.data() + at, bytes.size() - at);
      if (n > 0)
        at += static_cast<size_t>(n);
      else if (!Pump(10))
        break;
    }
  }

  // Reads output until the condition holds; false (with a failure) when the program ends
  // or the guard time passes first.
  bool WaitFor(const std::function<bool()>& condition, const std::string& what) {
    const auto until = Deadline();
    for (;;) {
      if (condition()) return true;
      if (std::chrono::steady_clock::now() > until) break;
      if (!Pump(50) && !condition()) break;
    }
    ADD_FAILURE() << "never saw: " << what << "\nscreen:\n" << ScreenText();
    return false;
  }
  bool WaitForText(const std::string& text) {
    return WaitFor([&] { return ScreenText().find(text) != std::string::npos; }, text);
  }
  // Waits for bytes in the output at or after an offset.
  bool WaitForOutput(const std::string& bytes, size_t from = 0) {
    return WaitFor([&] { return output_.find(bytes, from) != std::string::npos; },
                   "output " + bytes);
  }

  // Waits for the program to end, reading its output to the end; its wait status, or -1.
  int WaitExit() {
    const auto until = Deadline();
    while (!exited_) {
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        exited_ = true;
        break;
      }
      if (std::chrono::steady_clock::now() > until) {
        ADD_FAILURE() << "the program did not end\nscreen:\n" << ScreenText();
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        exited_ = true;
        return -1;
      }
      Pump(20);
    }
    Drain();
    return status_;
  }
  static int ExitCode(int status) {
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The terminal hangs up: its master side closes.
  void HangUp() {
    close(master_);
    master_ = -1;
  }

  void Resize(int rows, int cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_, TIOCSWINSZ, &ws);
    if (tracker_) tracker_->Resize(rows, cols);
  }

  // The terminal takes a new size and tells the program only later (Resize then).
  void ResizeScreenOnly(int rows, int cols) {
    if (tracker_) tracker_->Resize(rows, cols);
  }

  const std::string& Output() const { return output_; }
  Frame Screen() const { return tracker_ ? tracker_->Snapshot() : Frame(); }
  std::string ScreenText() const { return tracker_ ? FrameText(Screen()) : "(bytes only)"; }
  const ScreenTracker* Terminal() const { return tracker_.get(); }

  // The terminal's settings as they were before the program, and as they are now.
  const termios& SettingsBefore() const { return settings_before_; }
  termios SettingsNow() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }

  // Reads what the program left in the terminal after it ended.
  void Drain() {
    if (master_ < 0) return;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0 || !(p.revents & POLLIN) || !Pump(0)) return;
    }
  }

  // Reads what is there (at most the read limit); false when the terminal has nothing more
  // to give and the program's side is gone.
  bool Pump(int timeout_ms) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return true;
    char buf[65536];
    const size_t want = read_limit_ ? std::min(read_limit_, sizeof buf) : sizeof buf;
    const ssize_t n = read(master_, buf, want);
    if (n > 0) {
      if (tracker_) tracker_->Feed(buf, static_cast<size_t>(n));
      output_.append(buf, static_cast<size_t>(n));
      return true;
    }
    return n < 0 && errno == EAGAIN;
  }

 private:
  static std::chrono::steady_clock::time_point Deadline() {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(kGuardMs);
  }

  FaultOptions options_;
  int master_ = -1;
  int slave_ = -1;  // kept open: the terminal outlives the program, its settings readable
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  size_t read_limit_ = 0;
  termios settings_before_{};
  std::unique_ptr<ScreenTracker> tracker_;
  std::string output_;
};

}  // namespace term
