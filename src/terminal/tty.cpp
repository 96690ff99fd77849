// Terminal settings, raw mode and the crash path.
#include "terminal/tty.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace term {

namespace {

termios saved{};
int tty_fd = -1;
bool raw = false;
// Fixed storage, so that the crash handler touches no allocator.
char leaving[512];
size_t leaving_length = 0;

// Writes the leaving bytes; a terminal that cannot take them now (a non-blocking descriptor
// that is full) is waited for, up to a second in all: a terminal that is gone holds no one up.
void WriteLeaving() {
  size_t at = 0;
  int waits = 0;
  while (at < leaving_length) {
    const ssize_t n = write(tty_fd, leaving + at, leaving_length - at);
    if (n > 0) {
      at += static_cast<size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR) && waits < 20) {
      ++waits;
      pollfd p{tty_fd, POLLOUT, 0};
      poll(&p, 1, 50);
    } else {
      break;
    }
  }
}

// Fatal signals: put the terminal back, then die of the same signal.
void OnFatalSignal(int sig) {
  if (raw) {
    WriteLeaving();
    tcsetattr(tty_fd, TCSADRAIN, &saved);
  }
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

bool EnterRawMode(int fd) {
  if (tcgetattr(fd, &saved) != 0) return false;
  tty_fd = fd;
  termios t = saved;
  cfmakeraw(&t);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  if (tcsetattr(fd, TCSADRAIN, &t) != 0) return false;
  raw = true;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT, SIGTRAP, SIGSYS}) {
    struct sigaction sa{};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND;
    sigaction(sig, &sa, nullptr);
  }
  return true;
}

const termios& SavedSettings() { return saved; }

void SetLeavingBytes(const std::string& bytes) {
  leaving_length = bytes.size() < sizeof leaving ? bytes.size() : sizeof leaving;
  std::memcpy(leaving, bytes.data(), leaving_length);
}

void RestoreTerminal() {
  if (!raw) return;
  WriteLeaving();
  tcsetattr(tty_fd, TCSADRAIN, &saved);
  raw = false;
}

bool TerminalSize(int fd, int& rows, int& cols) {
  winsize ws{};
  if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

}  // namespace term
