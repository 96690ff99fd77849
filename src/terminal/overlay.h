// The pop-up laid over the shell's screen: video memory loaded from the shell's cells, and
// the terminal frame made from both while the pop-up runs.
#pragma once

#include <vector>

#include "terminal/cell_mapping.h"
#include "terminal/frame.h"

namespace term {

// The emulated PC's text screen: cells and cursor (0-based).
struct PcScreen {
  int rows = 0;
  int cols = 0;
  std::vector<PcCell> cells;
  int cursor_row = 0;
  int cursor_col = 0;
  bool cursor_visible = true;
  bool operator==(const PcScreen&) const = default;
  const PcCell& At(int row, int col) const { return cells[static_cast<size_t>(row) * cols + col]; }
};

// The PC screen closest to the shell's screen, rows x cols: cells outside the shell's
// screen are blanks in 07h. A double-width line gives its characters one column each.
PcScreen LoadedImage(const Frame& shell, int rows, int cols, Palette palette);
// The terminal frame while the pop-up runs: each cell of the shell's screen, except where
// video memory no longer holds what was loaded there, which shows the pop-up's cell. A line
// the pop-up draws on is single width while it does. When nothing differs the result is the
// shell's frame itself, cursor included. Either way cells that a terminal cannot show as
// they are (halves of wide characters among them) hold what it shows instead.
Frame Overlay(const Frame& shell, const PcScreen& loaded, const PcScreen& now, Palette palette);

}  // namespace term
