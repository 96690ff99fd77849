// The program entry: library start-up, then the start-up sequence with the command tail.
#pragma once

#include "base/text.h"

// Returns the exit code (0 when the program stays resident, or after a failed install).
int VeltranoMain(TextSpan commandTail);

// Puts back the initialised data as it is in a freshly loaded program image.
void ResetProgramData();
