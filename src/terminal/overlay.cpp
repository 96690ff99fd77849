// Overlay of the emulated PC's screen on the shell's screen.
#include "terminal/overlay.h"

#include <algorithm>

namespace term {

PcScreen LoadedImage(const Frame& shell, int rows, int cols, Palette palette) {
  PcScreen pc;
  pc.rows = rows;
  pc.cols = cols;
  pc.cells.assign(static_cast<size_t>(rows) * cols, PcCell{});
  for (int r = 0; r < std::min(rows, shell.rows); ++r)
    for (int c = 0; c < std::min(cols, shell.cols); ++c)
      pc.cells[static_cast<size_t>(r) * cols + c] = PcCellOfTerminal(shell.At(r, c), palette);
  pc.cursor_row = shell.cursor_row;
  pc.cursor_col = shell.cursor_col;
  pc.cursor_visible = shell.cursor_visible;
  return pc;
}

Frame Overlay(const Frame& shell, const PcScreen& loaded, const PcScreen& now, Palette palette) {
  Frame out = shell;
  bool drawn = false;
  const int rows = std::min({shell.rows, loaded.rows, now.rows});
  const int cols = std::min({shell.cols, loaded.cols, now.cols});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (now.At(r, c) == loaded.At(r, c)) continue;
      drawn = true;
      out.At(r, c) = TerminalCellOfPc(now.At(r, c), palette);
      // A wide character half covered by the pop-up loses its other half too.
      const Cell& under = shell.At(r, c);
      if (under.width == 2 && c + 1 < shell.cols && out.At(r, c + 1).width == 0) {
        Cell blank = shell.At(r, c + 1);
        blank.width = 1;
        blank.chars[0] = U' ';
        blank.chars[1] = 0;
        out.At(r, c + 1) = blank;
      }
      if (under.width == 0 && c > 0 && out.At(r, c - 1).width == 2) {
        Cell blank = shell.At(r, c - 1);
        blank.width = 1;
        blank.chars[0] = U' ';
        blank.chars[1] = 0;
        out.At(r, c - 1) = blank;
      }
    }
  }
  const bool cursor_moved = now.cursor_row != loaded.cursor_row ||
                            now.cursor_col != loaded.cursor_col ||
                            now.cursor_visible != loaded.cursor_visible;
  if (drawn || cursor_moved) {
    out.cursor_row = std::min(now.cursor_row, std::max(shell.rows - 1, 0));
    out.cursor_col = std::min(now.cursor_col, std::max(shell.cols - 1, 0));
    out.cursor_visible = now.cursor_visible;
  }
  return out;
}

}  // namespace term
