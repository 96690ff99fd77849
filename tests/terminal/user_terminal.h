// The user's terminal in tests: libvterm given each write whole, read back as the
// renderer's cells, with each line's size, the cursor and its visibility, and the screen's
// reverse video.
#pragma once

#include <vterm.h>

#include <string>

#include "terminal/frame.h"

namespace term {

// Bytes go in through Write, and Screen builds a fresh Frame from libvterm's cells on each call.
// Cursor visibility and reverse video arrive only through the settermprop callback, which stores
// them in members for Screen to copy.
class UserTerminal {
 public:
  UserTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    // Replies to queries are dropped, since nothing here reads them.
    vterm_output_set_callback(
        vt_, [](const char*, size_t, void*) {}, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      UserTerminal& t = *static_cast<UserTerminal*>(user);
      if (prop == VTERM_PROP_CURSORVISIBLE) t.cursor_visible_ = value->boolean;
      if (prop == VTERM_PROP_REVERSE) t.reverse_ = value->boolean;
      // Also 1 for properties not kept here: libvterm takes 0 as a refusal and would not apply the
      // change, such as a switch to the alternate screen.
      return 1;
    };
    // Set before the reset below, so that the properties the reset reports reach the members.
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~UserTerminal() { vterm_free(vt_); }
  // The callback holds this object's address and the destructor frees vt_, so a copy would lead to
  // a double free.
  UserTerminal(const UserTerminal&) = delete;
  UserTerminal& operator=(const UserTerminal&) = delete;

  void Write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  void Resize(int rows, int cols) {
    // Screen loops up to these, so they must change together with libvterm's own size.
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
  }

  // Whether a row is drawn double-width (DECDWL, DECDHL).
  bool DoubleWidth(int row) const {
    const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(vt_), row);
    return info && info->doublewidth;
  }

  // What it shows, as the renderer's cells.
  Frame Screen() const {
    Frame f(rows_, cols_);
    for (int r = 0; r < rows_; ++r) {
      const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(vt_), r);
      // The codes are the final characters of the ESC # sequences. Double height is tested first
      // because such lines are double-width as well and would otherwise come out as '6'.
      f.line_sizes.push_back(info->doubleheight == 1   ? '3'
                             : info->doubleheight == 2 ? '4'
                             : info->doublewidth       ? '6'
                                                       : '5');
      for (int c = 0; c < cols_; ++c) {
        VTermScreenCell v;
        vterm_screen_get_cell(screen_, VTermPos{r, c}, &v);
        Cell& cell = f.At(r, c);
        // libvterm marks the right half of a wide character with -1. It takes its colours and
        // attributes from the cell to its left, already filled as columns go upwards, and becomes
        // a blank of width 0.
        if (v.chars[0] == static_cast<uint32_t>(-1)) {
          cell = f.At(r, c - 1);
          cell.width = 0;
          cell.chars[0] = U' ';
          cell.chars[1] = 0;
          continue;
        }
        for (int i = 0; i < kMaxCharsPerCell && i < VTERM_MAX_CHARS_PER_CELL; ++i) {
          cell.chars[i] = v.chars[i];
          if (!v.chars[i]) break;
        }
        // A cell never written has no character in libvterm; as a space it compares equal to one
        // that was written with a space.
        if (!cell.chars[0]) cell.chars[0] = U' ';
        cell.width = v.width == 2 ? 2 : 1;
        cell.fg = ColorOf(v.fg, true);
        cell.bg = ColorOf(v.bg, false);
        cell.bold = v.attrs.bold;
        cell.underline = static_cast<uint8_t>(v.attrs.underline);
        cell.italic = v.attrs.italic;
        cell.blink = v.attrs.blink;
        cell.reverse = v.attrs.reverse;
        cell.strike = v.attrs.strike;
      }
    }
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    f.cursor_row = pos.row;
    f.cursor_col = pos.col;
    f.cursor_visible = cursor_visible_;
    f.screen_reverse = reverse_;
    return f;
  }

 private:
  static Color ColorOf(const VTermColor& c, bool fg) {
    // Tested first, as a default colour also carries an indexed or RGB value and would pass for an
    // explicit one.
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return Color{};
    if (VTERM_COLOR_IS_INDEXED(&c)) return Color::Indexed(c.indexed.idx);
    return Color::Rgb(c.rgb.red, c.rgb.green, c.rgb.blue);
  }

  VTerm* vt_;
  VTermScreen* screen_;
  // libvterm keeps a pointer to this table, so it has to live as long as the terminal.
  VTermScreenCallbacks callbacks_{};
  int rows_, cols_;
  bool cursor_visible_ = true;
  bool reverse_ = false;
};

}  // namespace term
