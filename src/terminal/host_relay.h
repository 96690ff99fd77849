// The relay between the user's terminal and the shell's pseudo-terminal, resident.
#pragma once

#include <chrono>

#include "terminal/host_state.h"

namespace term {

// Before drawing over the shell's screen: a sequence the terminal was left inside is ended,
// for the terminal and the tracker alike, so that the drawing does not land in it.
void EndUnfinishedOutput(Host& h, const std::chrono::steady_clock::time_point* deadline = nullptr);
// A held tail of the shell's output goes out a short while from now, unless more comes.
void RestartHold(Host& h);
// Staying resident: the shell on a pseudo-terminal, the socket for other copies, the relay
// until the shell ends. Returns the exit code.
int RunResident(Host& h);

}  // namespace term
