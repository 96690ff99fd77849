// The emulated PC's keyboard, clock and multiplex call, served from the user's terminal
// while a start-up box or the pop-up shows.
#pragma once

#include "terminal/host_state.h"

namespace term {

// Sets the emulated PC's hooks to serve it from h.
void InstallPcHooks(Host& h);

}  // namespace term
