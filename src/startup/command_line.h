// The command-line words: LA<latitude>, LO<longitude>, LE<letter>, LS<L, R or N>.
#pragma once

#include "base/text.h"

// True when the command tail holds at least one word.
bool HasCommandWords(TextSpan commandTail);
// Examines each word of the tail in turn, setting HomeLocation and HotKey.
void ReadCommandWords(TextSpan commandTail);
