// The host's signals: each handled one is written to a pipe that the loops poll.
#pragma once

#include <signal.h>

#include "terminal/host_state.h"

namespace term {

// Opens the host's signal pipe and installs the handlers; false when the pipe cannot be had.
bool InstallSignalHandlers(Host& h);
// Whether a handled signal came since HandleSignals last ran: one that came after poll
// returned is not in poll's result.
bool SignalCame();
// Blocks the handled signals on this thread (a thread started now inherits the mask);
// returns the mask before.
sigset_t BlockHandledSignals();
// Handles the signals that came: a size change is taken, the shell's end noted, the others
// end the program. Returns whether the screen needs drawing again whole.
bool HandleSignals(Host& h);

}  // namespace term
