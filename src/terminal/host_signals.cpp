#include "terminal/host_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/host_leave.h"
#include "terminal/tty.h"

namespace term {

namespace {

int signal_pipe_in = -1;
// Set by the handler before it writes the pipe.
volatile sig_atomic_t signal_came = 0;
constexpr int kHandledSignals[] = {SIGWINCH, SIGCHLD, SIGTERM, SIGHUP, SIGINT};

void OnSignal(int sig) {
  const unsigned char b = static_cast<unsigned char>(sig);
  const int saved = errno;
  signal_came = 1;
  if (signal_pipe_in >= 0) (void)!write(signal_pipe_in, &b, 1);
  errno = saved;
}

void OnResize(Host& h) {
  int rows, cols;
  if (!TerminalSize(h.in, rows, cols)) return;
  h.rows = rows;
  h.cols = cols;
  if (h.resident) {
    ResizePty(h.child.master, rows, cols);
    h.tracker->PushResize(rows, cols);
  }
}

}  // namespace

bool InstallSignalHandlers(Host& h) {
  if (pipe2(h.signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  signal_pipe_in = h.signal_pipe[1];
  signal(SIGPIPE, SIG_IGN);
  for (int sig : kHandledSignals) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }
  return true;
}

bool SignalCame() { return signal_came != 0; }

sigset_t BlockHandledSignals() {
  sigset_t handled, before;
  sigemptyset(&handled);
  for (int sig : kHandledSignals) sigaddset(&handled, sig);
  pthread_sigmask(SIG_BLOCK, &handled, &before);
  return before;
}

bool HandleSignals(Host& h) {
  signal_came = 0;
  unsigned char sigs[64];
  const ssize_t n = read(h.signal_pipe[0], sigs, sizeof sigs);
  bool resized = false;
  for (ssize_t i = 0; i < n; ++i) {
    switch (sigs[i]) {
      case SIGWINCH:
        OnResize(h);
        resized = true;
        break;
      case SIGCHLD:
        if (h.child.pid > 0 && waitpid(h.child.pid, &h.child_status, WNOHANG) == h.child.pid)
          h.child_exited = true;
        break;
      default:
        Terminate(h, 128 + sigs[i]);  // SIGTERM, SIGHUP, SIGINT
    }
  }
  return resized;
}

}  // namespace term
