// The terminal host's state, passed to each of its parts.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "terminal/cell_mapping.h"
#include "terminal/frame.h"
#include "terminal/host.h"
#include "terminal/key_decoder.h"
#include "terminal/output_boundary.h"
#include "terminal/overlay.h"
#include "terminal/popup_drawing.h"
#include "terminal/pty.h"
#include "terminal/resident_socket.h"
#include "terminal/tracker_thread.h"

namespace term {

inline constexpr char kResidentId[8] = {'V', 'E', 'L', 'T', 'R', 'A', 'N', 'O'};
// Reads of the shell's output stay below the line discipline's 4 KB buffer: a larger read
// goes on taking what arrives while it copies (64 KB reads ran to about 9 KB each), so the
// terminal gets a flood later and in larger pieces, a tenth slower on coloured text.
// Measured fastest at 2-3 KB; 1 KB and 8 KB were slower.
inline constexpr size_t kReadSize = 3 * 1024;

struct Host {
  int in = 0;                // the user's terminal: keys
  int out = 1;               // the user's terminal: the screen
  int rows = 25, cols = 80;  // the terminal now
  bool narrow = false;
  Palette palette = Palette::Color;
  uint16_t visible_cursor_type = 0x0607;

  Frame base;       // what lies under the PC screen: blank at start-up, then the shell's screen
  PcScreen loaded;  // video memory as it was loaded from base
  Frame last;       // what the terminal shows
  bool have_last = false;
  bool last_is_base = false;  // the last frame drawn is base itself (not copied)
  bool shell_cursor = false;  // the pop-up is over: the cursor is the shell's
  PopUpDrawing drawing;       // the terminal's modes while the pop-up draws over the shell
  bool resident = false;
  bool redraw_on_resize = false;  // a window closed over the shell's cells, at the size then      // relaying the shell
  bool unseen = false;        // the program runs without drawing or waiting (removal, too small)
  size_t tones_seen = 0;

  KeyDecoder decoder;
  bool eight_bit_meta = false;  // the terminal sends Alt as the eighth bit of a key
  std::chrono::steady_clock::time_point keys_due;  // when keys that wait are taken as typed
  std::deque<DecodedKey> keys;  // decoded and not yet given to the emulated PC
  int signal_pipe[2] = {-1, -1};

  PtyChild child;
  bool child_exited = false;
  int child_status = 0;  // its wait status, once it exited
  std::unique_ptr<TrackerThread> tracker;
  ResidentSocket socket;
  uint16_t number = 0;
  std::string to_shell;                              // typed bytes waiting for the pseudo-terminal
  bool awaiting_alternate_report = false;  // the terminal was asked about its alternate screen
  OutputBoundary boundary;                           // the shell's output not yet whole
  std::chrono::steady_clock::time_point hold_until;  // when a held tail goes out anyway
  HostOptions options;
};

}  // namespace term
