// The pop-up's drawing over the shell's screen. Over the main screen, on a terminal with an
// alternate screen, the window is drawn on the alternate screen and the terminal gives the
// main screen back itself: its cells, scrollback, cursor and pen. Elsewhere the window is
// drawn over the shell's cells and they are drawn back from the tracked copy. Either way
// the terminal is set for drawing before the first frame, each frame goes as the cells that
// changed, and the shell's modes are given back after the last. No I/O: the bytes go to the
// caller.
#pragma once

#include <string>

#include "terminal/frame.h"
#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"

namespace term {

class PopUpDrawing {
 public:
  // Whether the terminal has an alternate screen to draw on (it starts out assumed not).
  void SetAlternateScreen(bool available) { alternate_available_ = available; }
  bool AlternateScreenAvailable() const { return alternate_available_; }
  // How characters are sent: UTF-8, or one byte each in an 8-bit locale.
  void SetTextCoding(TextCoding coding) { coding_ = coding; }
  TextCoding Coding() const { return coding_; }
  // Whether a pop-up over the shell now would draw on the alternate screen.
  bool UsesAlternateScreen(const ScreenTracker& shell) const {
    return alternate_available_ && !shell.AltScreen();
  }
  // The bytes that take the terminal from last (null: not known) to next. closing: next
  // is the last frame, the shell's screen with the shell's cursor.
  std::string Draw(const ScreenTracker& shell, const Frame* last, const Frame& next, bool closing);
  // The bytes that give back the shell's screen base and its modes when leaving while the
  // pop-up draws; empty when it does not.
  std::string Leave(const ScreenTracker& shell, const Frame* last, const Frame& base);
  // Whether the terminal is in the modes for drawing, not the shell's.
  bool Active() const { return way_ != Way::None; }

 private:
  enum class Way : unsigned char { None, AlternateScreen, AlternateScreenOnly, Cells };

  std::string Close(const ScreenTracker& shell, const Frame* last, const Frame& base);

  bool alternate_available_ = false;
  TextCoding coding_ = TextCoding::Utf8;
  Way way_ = Way::None;
};

}  // namespace term
