// The shell's pseudo-terminal: start a program on one, resize it.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <utility>
#include <vector>

namespace term {

struct PtyChild {
  int master = -1;
  pid_t pid = -1;
};

// Starts argv (an argument vector, no shell command string) as the leader of a new
// session on a new pseudo-terminal with the given size and terminal settings, with extra
// environment variables. False with the reason when it cannot.
bool StartOnPty(const std::vector<std::string>& argv,
                const std::vector<std::pair<std::string, std::string>>& environment,
                int rows, int cols, const termios* settings, PtyChild& child, std::string& error);
// Tells the pseudo-terminal its new size (the kernel signals the foreground programs).
void ResizePty(int master, int rows, int cols);
// The user's shell: $SHELL when set and not empty, else /bin/sh.
std::string UserShell();

}  // namespace term
