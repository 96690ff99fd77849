// DOSBox in its window on a private X server, for what only a keyboard can do: the keys
// of each PRESS command are pressed in that window as X key events (xdotool), so they
// reach DOS through DOSBox's own keyboard, scan codes and shift state as a user makes them.
#pragma once

#include <string>
#include <vector>

#include "dosbox_session.h"

namespace dos_test {

// A key of the X server's keyboard: its name and its keycode in the evdev set of Xvfb's
// keymap. The keycode goes to the server as it is (given the name Shift_R, xdotool would
// press Shift_L with it); DOSBox makes the PC scan code of it, keycode - 8 for these keys.
struct XKey {
  std::string name;
  int keycode;
};
inline const XKey kAltLeft{"Alt_L", 64}, kShiftLeft{"Shift_L", 50}, kShiftRight{"Shift_R", 62},
    kLetterB{"b", 56};

// Keys pressed in this order and released in the reverse order.
using Chord = std::vector<XKey>;

// Runs the session's DOSBox in a window on its own Xvfb; presses chords[i] once the
// driver has come to the i-th PRESS command. False with a message when a program is
// missing, the window or the driver does not come, or DOSBox does not end.
bool ExecuteInWindow(DosSession& session, const std::vector<Chord>& chords, std::string* error);

}  // namespace dos_test
