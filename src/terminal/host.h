// The terminal host: Veltrano's start-up on the user's terminal, then resident over the
// user's shell, relaying its pseudo-terminal and popping up on the hot key.
#pragma once

namespace term {

// Runs the whole program with the command-line words; returns the exit code.
int RunHost(int argc, char** argv);

}  // namespace term
