// Overlay of the emulated PC's screen on the shell's screen.
#include "terminal/overlay.h"

#include <algorithm>

#include "terminal/cell_mapping.h"
#include "terminal/renderer.h"

namespace term {

namespace {

// A blank in the cell's attributes, one column wide.
void MakeBlank(Cell& cell) {
  cell.width = 1;
  std::fill(std::begin(cell.chars), std::end(cell.chars), U'\0');
  cell.chars[0] = U' ';
}

// Turns the cells a terminal cannot show as they are into what it shows: a wide character
// without its second half (at the end of the row's columns, or with something else beside
// it) or in a single column is a blank, a narrow character in two columns takes one, a
// second half without its first is a blank, and a mark with no character goes on a blank.
void MendCells(Frame& f) {
  for (int r = 0; r < f.rows; ++r) {
    const int width = RowWidth(f, r);
    for (int c = 0; c < width; ++c) {
      Cell& cell = f.At(r, c);
      if (cell.width == 0) {
        if (c == 0 || f.At(r, c - 1).width != 2) MakeBlank(cell);
        continue;
      }
      const int columns = cell.chars[0] < 0x20 ? 1 : ColumnsOf(cell.chars[0]);
      const bool has_room = c + 1 < width && f.At(r, c + 1).width == 0;
      if (cell.width == 2 && !has_room) cell.width = 1;
      if (columns == 2 && cell.width != 2) MakeBlank(cell);
      if (columns < 2 && cell.width == 2) cell.width = 1;  // and its second half a blank
      if (columns == 0) {
        std::copy_backward(std::begin(cell.chars), std::end(cell.chars) - 1, std::end(cell.chars));
        cell.chars[0] = U' ';
      }
    }
  }
}

}  // namespace

PcScreen LoadedImage(const Frame& shell, int rows, int cols, Palette palette) {
  Frame shown = shell;
  MendCells(shown);
  PcScreen pc;
  pc.rows = rows;
  pc.cols = cols;
  pc.cells.assign(static_cast<size_t>(rows) * cols, PcCell{});
  for (int r = 0; r < std::min(rows, shown.rows); ++r)
    for (int c = 0; c < std::min(cols, shown.cols); ++c)
      pc.cells[static_cast<size_t>(r) * cols + c] = PcCellOfTerminal(shown.At(r, c), palette);
  pc.cursor_row = shell.cursor_row;
  pc.cursor_col = shell.cursor_col;
  pc.cursor_visible = shell.cursor_visible;
  return pc;
}

Frame Overlay(const Frame& shell, const PcScreen& loaded, const PcScreen& now, Palette palette) {
  Frame out = shell;
  out.line_sizes.resize(static_cast<size_t>(out.rows), '5');
  bool drawn = false;
  const int rows = std::min({shell.rows, loaded.rows, now.rows});
  const int cols = std::min({shell.cols, loaded.cols, now.cols});
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (now.At(r, c) == loaded.At(r, c)) continue;
      drawn = true;
      out.At(r, c) = TerminalCellOfPc(now.At(r, c), palette);
      out.line_sizes[static_cast<size_t>(r)] = '5';  // the pop-up's cells are one column wide
    }
  }
  const bool cursor_moved = now.cursor_row != loaded.cursor_row ||
                            now.cursor_col != loaded.cursor_col ||
                            now.cursor_visible != loaded.cursor_visible;
  if (drawn || cursor_moved) {
    out.cursor_row = std::clamp(now.cursor_row, 0, std::max(shell.rows - 1, 0));
    out.cursor_visible = now.cursor_visible;
    const int width = out.rows > 0 ? RowWidth(out, out.cursor_row) : 0;
    out.cursor_col = std::clamp(now.cursor_col, 0, std::max(width - 1, 0));
  }
  // A wide character half covered by the pop-up loses its other half too.
  MendCells(out);
  return out;
}

}  // namespace term
