// Leaving: the shell ended and the user's terminal given back as it was found.
#pragma once

#include "terminal/host_state.h"

namespace term {

// On the way out by a signal or a hang-up: the pop-up's drawing undone, what the shell wrote
// and is still unread relayed (what is there, within a bound: a shell that keeps writing
// or a terminal that is gone holds nothing up), and the leaving bytes set to undo what a
// program in the shell left set.
void LeaveRelay(Host& h);
// The program's exit code for the shell's end: its exit status, or 128 and the signal that
// killed it, as a shell gives a command's.
int ShellExitCode(const Host& h);
// The shell ended while a start-up box or the pop-up shows: the screen and the terminal
// given back, and the program ends with the shell's exit code.
[[noreturn]] void EndWithShell(Host& h);
// Ends the shell (hang-up, then kill after a grace time) and leaves the terminal as found.
[[noreturn]] void Terminate(Host& h, int code);

}  // namespace term
