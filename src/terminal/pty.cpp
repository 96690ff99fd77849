// Pseudo-terminals for the shell.
#include "terminal/pty.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace term {

// Forks a child onto a new pseudo-terminal and fills child only on success. True means the fork
// worked: a program that cannot be executed shows up later, as a message on the terminal and exit
// status 127.
bool StartOnPty(const std::vector<std::string>& argv,
                const std::vector<std::pair<std::string, std::string>>& environment,
                int rows, int cols, const termios* settings, PtyChild& child, std::string& error) {
  if (argv.empty()) {
    error = "no program to start";
    return false;
  }
  // The pointers borrow argv's strings, and execvp needs the closing null.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  int master = -1;
  termios copy{};
  // forkpty takes a non-const termios, hence the copy; null settings leave the system's defaults.
  if (settings) copy = *settings;
  const pid_t pid = forkpty(&master, nullptr, settings ? &copy : nullptr, &size);
  if (pid < 0) {
    error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  if (pid == 0) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // Ignored signals and the blocked mask survive exec, so without these resets the shell would
    // inherit the host's.
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGCHLD, SIGWINCH, SIGTSTP, SIGTTIN, SIGTTOU})
      signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(args[0], args.data());
    const std::string message = "veltrano: cannot start " + argv[0] + ": " + std::strerror(errno) + "\r\n";
    (void)!write(STDERR_FILENO, message.data(), message.size());
    // Unlike exit, _exit skips the atexit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  fcntl(master, F_SETFD, FD_CLOEXEC);
  // With no output waiting, a read now fails with EAGAIN instead of blocking.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  child.master = master;
  child.pid = pid;
  return true;
}

void ResizePty(int master, int rows, int cols) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ioctl(master, TIOCSWINSZ, &size);
}

std::string UserShell() {
  const char* shell = std::getenv("SHELL");
  return shell && *shell ? shell : "/bin/sh";
}

}  // namespace term
