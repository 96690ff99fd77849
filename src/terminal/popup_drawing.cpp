#include "terminal/popup_drawing.h"

#include "terminal/renderer.h"

namespace term {

std::string PopUpDrawing::Draw(const ScreenTracker& shell, const Frame* last, const Frame& next,
                               bool closing) {
  std::string bytes = RenderDiff(last, next);
  const bool start = !active_ && !bytes.empty();
  if (start) bytes = shell.ModesForDrawing() + bytes;
  if ((active_ || start) && closing) {
    bytes += shell.ModesOfShell(next.cursor_row, next.cursor_col);
    active_ = false;
  } else {
    active_ = active_ || start;
  }
  return bytes;
}

std::string PopUpDrawing::Leave(const ScreenTracker& shell, const Frame* last, const Frame& base) {
  if (!active_) return {};
  active_ = false;
  return RenderDiff(last, base) + shell.ModesOfShell(base.cursor_row, base.cursor_col);
}

}  // namespace term
