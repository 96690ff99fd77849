// The shell's modes, as a terminal takes them from its sequences.
#include "terminal/shell_modes.h"

#include <algorithm>

namespace term {

void ShellModes::Control(unsigned char c) {
  if (c == 0x0E || c == 0x0F) modes_.shifted_out = c == 0x0E;
}

void ShellModes::Escape(const Sequence& s, unsigned char final) {
  if (s.intermediate_count == 0) {
    if (final == 'c') {  // RIS
      modes_ = TrackedModes{};
      ++resets_;
    }
    // A save of the cursor keeps origin mode, and a restore gives it back.
    if (final == '7') {
      modes_.saved_origin = modes_.origin;
      modes_.cursor_saved = true;
    }
    if (final == '8') modes_.origin = modes_.saved_origin;
    return;
  }
  if (s.overflow || s.intermediate_count != 1) return;
  // The line-drawing set, the UK one and ASCII are known; for another the set designated
  // stays as it was.
  const bool known = final == '0' || final == 'A' || final == 'B';
  if (s.intermediates[0] == '(' && known) modes_.g0 = static_cast<char>(final);
  if (s.intermediates[0] == ')' && known) modes_.g1 = static_cast<char>(final);
}

void ShellModes::Csi(const Sequence& s, unsigned char final) {
  if (final == 'p' && s.LastIntermediate() == '!' && !s.leader) {  // DECSTR: LNM and DECLRMM stay
    TrackedModes reset;
    reset.newline = modes_.newline;
    reset.left_right_margins = modes_.left_right_margins;
    reset.margin_left = modes_.margin_left;
    modes_ = reset;
    return;
  }
  if (s.intermediate_count > 0) return;
  if (final == 'r' && !s.leader) {
    // The top row kept within the screen, the bottom cut to it, a bottom of 0 the last row;
    // a region that ends above its top sets the whole screen.
    const int top = std::clamp(s.Param(0, 1), 1, rows_ + 1);
    const int bottom = std::min(s.Param(1, 0) > 0 ? s.Param(1, 0) : rows_, rows_);
    const bool whole = bottom < top || (top == 1 && bottom == rows_);
    modes_.full_margins = whole;
    modes_.margin_top = whole ? 1 : top;
    modes_.margin_bottom = whole || s.Param(1, 0) <= 0 ? 0 : bottom;
    return;
  }
  if (final == 's' && !s.leader && modes_.left_right_margins) {  // DECSLRM
    modes_.margin_left = std::max(s.Param(0, 1), 1);
    return;
  }
  if (final == 's' && !s.leader) modes_.cursor_saved = true;  // SCOSC
  if (final != 'h' && final != 'l') return;
  if (s.leader && s.leader != '?') return;
  const bool set = final == 'h';
  const bool dec = s.leader == '?';
  for (int k = 0; k < s.count; ++k) {
    const int mode = s.params[k];
    if (dec && mode == 6) modes_.origin = set;
    if (dec && (mode == 1048 || mode == 1049)) {  // the cursor saved or restored
      if (set) modes_.saved_origin = modes_.origin;
      else modes_.origin = modes_.saved_origin;
    }
    if (dec && mode == 7) modes_.autowrap = set;
    if (dec && mode == 69) {
      modes_.left_right_margins = set;
      modes_.margin_left = 1;
    }
    if (!dec && mode == 4) modes_.insert = set;
    if (!dec && mode == 20) modes_.newline = set;
  }
}

bool ShellModes::Resize(int rows) {
  const bool whole = modes_.full_margins ||
                     (modes_.margin_top == 1 && (modes_.margin_bottom == 0 || modes_.margin_bottom >= rows));
  rows_ = rows;
  if (whole) return false;
  modes_.full_margins = true;
  modes_.margin_top = 1;
  modes_.margin_bottom = 0;
  return true;
}

std::string ShellModes::CursorTo(int row, int col) const {
  int top = 1, left = 1;
  if (modes_.origin) {
    if (!modes_.full_margins) top = modes_.margin_top;
    if (modes_.left_right_margins) left = modes_.margin_left;
  }
  return "\x1b[" + std::to_string(std::max(row + 2 - top, 1)) + ";" + std::to_string(std::max(col + 2 - left, 1)) +
         "H";
}

std::string ShellModes::ForDrawing() const {
  std::string out;
  if (modes_.origin) out += "\x1b[?6l";
  if (modes_.insert) out += "\x1b[4l";
  if (modes_.shifted_out) out += "\x0f";
  if (modes_.g0 != 'B') out += "\x1b(B";
  return out;
}

std::string ShellModes::OfShell(int cursor_row, int cursor_col) const {
  std::string out;
  // Origin mode homes the cursor and addresses from the region's top.
  if (modes_.origin) out += "\x1b[?6h" + CursorTo(cursor_row, cursor_col);
  if (modes_.g0 != 'B') out += std::string("\x1b(") + modes_.g0;
  if (modes_.shifted_out) out += "\x0e";
  if (modes_.insert) out += "\x1b[4h";
  return out;
}

std::string ShellModes::ForExit(bool mouse, bool alt_screen, int cursor_row, int cursor_col) const {
  std::string out = "\x1b[0m\x0f\x1b(B\x1b[4l";
  // Origin mode and the scroll region are reset only when set: either homes the cursor.
  if (modes_.origin || !modes_.full_margins) {
    out += "\x1b[?6l\x1b[r";
    if (!alt_screen) out += "\x1b[" + std::to_string(cursor_row + 1) + ";" + std::to_string(cursor_col + 1) + "H";
  }
  if (mouse) out += "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l";
  if (alt_screen) out += "\x1b[?1049l";
  out += "\x1b[?2004l\x1b[?1l\x1b>\x1b[?25h";
  return out;
}

}  // namespace term
