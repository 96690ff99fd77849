// The user's terminal: raw mode, and its settings given back on every way out, crashes too.
#pragma once

#include <termios.h>

#include <string>

namespace term {

// Puts the terminal on fd into raw mode, keeping its settings for RestoreTerminal (and
// for the shell's pseudo-terminal). Installs handlers that restore it when the process
// dies of a fatal signal.
bool EnterRawMode(int fd);
// The settings the terminal had before raw mode.
const termios& SavedSettings();
// Bytes written to the terminal when the process leaves it (at RestoreTerminal or a
// crash): the modes a program in the shell may have left set.
void SetLeavingBytes(const std::string& bytes);
// Writes the leaving bytes and restores the settings; safe to call more than once.
void RestoreTerminal();
// The terminal's size; false when it has none.
bool TerminalSize(int fd, int& rows, int& cols);

}  // namespace term
