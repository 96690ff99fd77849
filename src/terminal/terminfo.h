// The user's terminal as its terminfo entry describes it. (Its own namespace: the terminfo
// header declares a type named like the host's.)
#pragma once

namespace terminfo {

// Whether $TERM's entry has an alternate screen (smcup); false without an entry.
bool HasAlternateScreen();

}  // namespace terminfo
