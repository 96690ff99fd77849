// Keys from the user's terminal: decoded as they come, and an Esc that waits to be told
// apart from a sequence taken as the key once the input has been quiet a moment, however
// often something else (the shell's output, a signal, a query) wakes the host meanwhile.
#pragma once

#include <cstddef>
#include <vector>

#include "terminal/host_state.h"

namespace term {

// Decodes bytes read from the terminal into out.
void DecodeTyped(Host& h, const char* bytes, size_t length, std::vector<DecodedKey>& out);
// Milliseconds until keys that wait are due (0: now); -1 when none wait.
int KeysDueInMs(const Host& h);
// Decodes the keys that wait, once they are due, into out.
void TakeDueKeys(Host& h, std::vector<DecodedKey>& out);
// The shorter of two timeouts for poll, -1 standing for none.
int SoonerTimeout(int a, int b);

}  // namespace term
