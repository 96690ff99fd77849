// The shell's screen as a terminal shows it, kept by libvterm 0.1.4: the copy the pop-up is
// drawn over and, where the terminal cannot restore its own screen, drawn back from. It is
// given only what libvterm takes safely (VtermInputGuard), in whole characters and whole
// sequences, and repaired where a size change leaves libvterm otherwise than a terminal.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <string>

#include "terminal/frame.h"
#include "terminal/shell_modes.h"
#include "terminal/vterm_widths.h"

namespace term {

class ScreenCopy {
 public:
  ScreenCopy(int rows, int cols);
  ~ScreenCopy();
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;

  // Bytes for libvterm; they are given to it in slices (it keeps a code point per byte
  // of a text run on its stack), before anything of it is read.
  void Write(const char* bytes, size_t length) {
    if (pending_.size() + length < kSlice) {
      pending_.append(bytes, length);
      return;
    }
    Flush();
    WriteSlices(bytes, length);
  }
  void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
  void Flush() const;

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  VTermPos Cursor() const;
  bool AltScreen() const { return alt_screen_; }
  bool MouseReporting() const { return mouse_ != 0; }
  // The columns a row shows: half of them on a double-width or double-height row.
  int ShownColumns(int row) const;
  // Whether a row is double width or double height.
  bool DoubleSize(int row) const;
  // The cell as libvterm holds it.
  VTermScreenCell CellAt(int row, int col) const;
  // libvterm's widths of characters.
  VtermWidths& Widths() const { return widths_; }
  // The SGR sequence that sets the shell's pen now.
  std::string PenSgr() const;

  // The screen now: every cell, the cursor and its visibility.
  Frame Snapshot() const;

  // A size change, with the repairs that leave libvterm as a terminal is left: the shell's
  // modes before and after it, region_reset whether it reset the shell's scroll region.
  void Resize(int rows, int cols, const ShellModes& before, const ShellModes& after, bool region_reset);
  // A terminal keeps the cursor within the columns its row shows.
  void KeepCursorInRow();

  static constexpr size_t kSlice = 4096;

 private:
  static int Settermprop(VTermProp prop, VTermValue* value, void* user);
  static int Damage(VTermRect rect, void* user);
  static int Movecursor(VTermPos pos, VTermPos oldpos, int visible, void* user);
  void WriteSlices(const char* bytes, size_t length) const;
  void WriteAside(const std::string& bytes, VTermPos pos, const ShellModes& modes);
  void KeepCursorOnScreen(int rows, const ShellModes& modes);
  void EraseHiddenHalves(const ShellModes& modes);
  bool BlankRow(int row, bool& written) const;

  mutable VtermWidths widths_;  // asked while the screen is read
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_, cols_;
  bool cursor_visible_ = true;
  bool screen_reverse_ = false;
  bool alt_screen_ = false;
  int mouse_ = 0;
  // A character drawn into the last column a row shows, at wrap_at_; libvterm's wrap waits
  // there until the cursor moves.
  bool last_column_drawn_ = false;
  VTermPos wrap_at_{0, 0};
  mutable std::string pending_;  // for libvterm, not yet given
};

}  // namespace term
