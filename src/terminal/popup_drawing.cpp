#include "terminal/popup_drawing.h"

#include "terminal/renderer.h"

namespace term {

namespace {

// 1049 rather than 47 or 1047: with it the terminal saves and restores the cursor with its
// pen, character sets and a wrap waiting in the last column, which 47 and 1047 leave as the
// drawing left them. But xterm saves it where ESC 7 does: over a shell that saved its
// cursor there, 1047 (which clears the alternate screen on the way out) and the cursor put
// back by hand, at the cost of a wrap waiting in the last column.
constexpr const char* kEnterAlternate = "\x1b[?1049h";
constexpr const char* kLeaveAlternate = "\x1b[?1049l";
constexpr const char* kEnterAlternateOnly = "\x1b[?1047h";
constexpr const char* kLeaveAlternateOnly = "\x1b[?1047l";

// A cursor move ends a wrap waiting in the last column (tmux's alternate screen and saved
// cursor lose it too): the character there is drawn again with its own pen, which leaves
// the cursor waiting as before. The terminal must be in the modes for drawing; in origin
// mode the shell's modes put the cursor again, so the wait is not given back there.
std::string WrapAgain(const ScreenTracker& shell, const Frame& base, TextCoding coding) {
  if (!base.cursor_pending_wrap || shell.Modes().origin) return {};
  Cell cell = base.At(base.cursor_row, base.cursor_col);
  if (base.screen_reverse) cell.reverse = !cell.reverse;
  return "\x1b[" + std::to_string(base.cursor_row + 1) + ";" + std::to_string(base.cursor_col + 1) +
         "H" + SgrOf(cell) + TextOf(cell, coding);
}

}  // namespace

std::string PopUpDrawing::Draw(const ScreenTracker& shell, const Frame* last, const Frame& next,
                               bool closing) {
  if (way_ == Way::None) {
    std::string diff = RenderDiff(last, next, coding_);
    if (diff.empty()) return diff;
    if (UsesAlternateScreen(shell)) {
      const bool saved = shell.Modes().cursor_saved;
      way_ = saved ? Way::AlternateScreenOnly : Way::AlternateScreen;
      // The frame goes whole: the alternate screen holds nothing of the shell's.
      diff = std::string(saved ? kEnterAlternateOnly : kEnterAlternate) + shell.ModesForDrawing() +
             RenderDiff(nullptr, next, coding_);
    } else {
      way_ = Way::Cells;
      diff = shell.ModesForDrawing() + diff;
    }
    if (closing) diff += Close(shell, &next, next);
    return diff;
  }
  if (closing) return Close(shell, last, next);
  return RenderDiff(last, next, coding_);
}

std::string PopUpDrawing::Leave(const ScreenTracker& shell, const Frame* last, const Frame& base) {
  if (way_ == Way::None) return {};
  return Close(shell, last, base);
}

std::string PopUpDrawing::Close(const ScreenTracker& shell, const Frame* last, const Frame& base) {
  const Way way = way_;
  way_ = Way::None;
  if (way == Way::Cells)
    return RenderDiff(last, base, coding_) + WrapAgain(shell, base, coding_) +
           shell.ModesOfShell(base.cursor_row, base.cursor_col);
  const std::string visibility = base.cursor_visible ? "\x1b[?25h" : "\x1b[?25l";
  if (way == Way::AlternateScreenOnly) {
    return kLeaveAlternateOnly + visibility + "\x1b[" + std::to_string(base.cursor_row + 1) + ";" +
           std::to_string(base.cursor_col + 1) + "H" + WrapAgain(shell, base, coding_) +
           shell.ModesOfShell(base.cursor_row, base.cursor_col);
  }
  // The shell's modes that a saved cursor does not hold (insert mode, the scroll region,
  // the cursor shown or hidden) are set on the alternate screen; leaving it then restores
  // the cursor and the pen exactly.
  std::string out =
      shell.ModesOfShell(base.cursor_row, base.cursor_col) + visibility + kLeaveAlternate;
  const std::string again = WrapAgain(shell, base, coding_);
  if (!again.empty())
    out += shell.ModesForDrawing() + again + shell.ModesOfShell(base.cursor_row, base.cursor_col);
  return out;
}

}  // namespace term
