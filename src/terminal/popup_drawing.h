// The pop-up's drawing over the shell's screen: the terminal set for drawing before the
// first frame, each frame as the cells that changed, and the shell's modes given back
// after the last. No I/O: the bytes go to the caller.
#pragma once

#include <string>

#include "terminal/frame.h"
#include "terminal/screen_tracker.h"

namespace term {

class PopUpDrawing {
 public:
  // The bytes that take the terminal from last (null: not known) to next. closing: next
  // is the last frame, the shell's screen with the shell's cursor.
  std::string Draw(const ScreenTracker& shell, const Frame* last, const Frame& next, bool closing);
  // The bytes that give back the shell's screen base and its modes when leaving while the
  // pop-up draws; empty when it does not.
  std::string Leave(const ScreenTracker& shell, const Frame* last, const Frame& base);
  // Whether the terminal is in the modes for drawing, not the shell's.
  bool Active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace term
