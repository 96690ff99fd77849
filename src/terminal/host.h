// The terminal host: Veltrano's start-up on the user's terminal, then resident over the
// user's shell, relaying its pseudo-terminal and popping up on the hot key.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace term {

struct HostOptions {
  // The command-line words after the program's name, joined by spaces.
  std::string command_tail;
  // Text shown on the fresh screen the shell starts on, before the shell starts (a line
  // that says the program stays resident, say; end it with "\r\n"). Empty: none.
  std::string shell_screen_text;
  // Called when the start-up ends without staying resident, once its boxes are closed and
  // the terminal is given back (stderr is usable); takes the start-up's exit code and
  // returns the one the program exits with. Unset: the start-up's code.
  std::function<int(int code)> after_startup;
  // Resolves a callsign to a prefix result row through the user's country file, or gives
  // nothing for a call the file does not list. Unset: there is no country file.
  std::function<std::optional<std::string>(const std::string& call)> country_file;
  // Starts turning the user's rotator to an azimuth in whole degrees; false when it
  // cannot. Unset: there is no rotator.
  std::function<bool(uint16_t azimuth)> rotator;
};

// Runs the whole program; returns the exit code.
int RunHost(const HostOptions& options);

}  // namespace term
