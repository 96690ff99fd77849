/*
 * Checks that a PC text screen laid over the shell's frame shows only where its cells differ from
 * the image first loaded from that frame. The tests take one small shell screen through
 * LoadedImage, alter a cell with WithCell and hand both images to Overlay. A cell equal in both
 * comes out as the shell's own, so the loaded image has to stay unchanged as the baseline.
 */
#include "terminal/overlay.h"

#include <gtest/gtest.h>

#include "frame_printer.h"

namespace term {
namespace {

Frame ShellScreen() {
  Frame f(4, 10);
  for (int c = 0; c < 10; ++c) {
    f.At(1, c).chars[0] = U'a' + c;
    f.At(1, c).fg = Color::Rgb(10, 200, 30);
  }
  f.At(2, 3).chars[0] = U'\u65E5';  // a wide character in columns 3 and 4
  f.At(2, 3).width = 2;
  f.At(2, 4).width = 0;
  f.cursor_row = 3;
  f.cursor_col = 2;
  return f;
}

PcScreen WithCell(PcScreen s, int row, int col, PcCell cell) {
  // Cells lie row after row: in the 2 by 5 screen further down, row 1, column 4 is index 1 * 5 + 4
  // = 9, the last one.
  s.cells[static_cast<size_t>(row) * s.cols + col] = cell;
  return s;
}

TEST(Overlay, UntouchedScreenIsTheShellsOwn) {
  const Frame shell = ShellScreen();
  const PcScreen loaded = LoadedImage(shell, 4, 10, Palette::Color);
  const Frame out = Overlay(shell, loaded, loaded, Palette::Color);
  EXPECT_EQ(out.cells, shell.cells);
  EXPECT_EQ(out.cursor_row, 3);
  EXPECT_EQ(out.cursor_col, 2);
}

TEST(Overlay, PopUpCellsShowWhereVideoMemoryChanged) {
  const Frame shell = ShellScreen();
  const PcScreen loaded = LoadedImage(shell, 4, 10, Palette::Color);
  // The true colour 10, 200, 30 becomes plain attribute 2 here, so a PC cell alone could not give
  // it back.
  EXPECT_EQ(loaded.At(1, 0), (PcCell{'a', 0x02}));
  PcScreen now = WithCell(loaded, 1, 5, PcCell{0xCD, 0x1F});
  now.cursor_row = 0;
  now.cursor_col = 7;
  now.cursor_visible = false;
  const Frame out = Overlay(shell, loaded, now, Palette::Color);
  EXPECT_EQ(out.At(1, 5).chars[0], U'\u2550');
  // The high digit of 0x1F is the background: blue is 1 on a PC but index 4 in a terminal.
  EXPECT_EQ(out.At(1, 5).bg, Color::Indexed(4));
  EXPECT_EQ(out.At(1, 4), shell.At(1, 4));  // true colour kept beside the pop-up
  EXPECT_EQ(out.cursor_row, 0);
  EXPECT_EQ(out.cursor_col, 7);
  EXPECT_FALSE(out.cursor_visible);
  // Put back as loaded: the shell's screen in full fidelity again.
  EXPECT_EQ(Overlay(shell, loaded, loaded, Palette::Color).cells, shell.cells);
}

TEST(Overlay, HalfCoveredWideCharacterLosesBothHalves) {
  const Frame shell = ShellScreen();
  const PcScreen loaded = LoadedImage(shell, 4, 10, Palette::Color);
  for (int covered : {3, 4}) {
    const Frame out = Overlay(shell, loaded, WithCell(loaded, 2, covered, PcCell{'X', 0x1F}), Palette::Color);
    const int other = covered == 3 ? 4 : 3;
    EXPECT_EQ(out.At(2, covered).chars[0], U'X');
    // Half a wide character cannot be shown, so the column left over turns into an ordinary blank.
    EXPECT_EQ(out.At(2, other).chars[0], U' ') << covered;
    EXPECT_EQ(out.At(2, other).width, 1);
  }
}

TEST(Overlay, PcScreenLargerOrSmallerThanTheTerminal) {
  const Frame shell = ShellScreen();
  const PcScreen big = LoadedImage(shell, 25, 80, Palette::Color);
  EXPECT_EQ(big.At(24, 79), PcCell{});
  const Frame out = Overlay(shell, big, WithCell(big, 20, 70, PcCell{'Q', 0x4E}), Palette::Color);
  EXPECT_EQ(out.rows, 4);
  EXPECT_EQ(out.cells, shell.cells);  // drawn outside the terminal: nothing to show
  const PcScreen small = LoadedImage(shell, 2, 5, Palette::Color);
  const Frame cut = Overlay(shell, small, WithCell(small, 1, 4, PcCell{'Q', 0x4E}), Palette::Color);
  EXPECT_EQ(cut.At(1, 4).chars[0], U'Q');
}

}  // namespace
}  // namespace term
