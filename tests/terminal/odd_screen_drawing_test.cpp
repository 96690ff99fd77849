// The pop-up's drawing over screens that show cells otherwise than plainly: the whole screen
// in reverse video, double-width and double-height lines, and wide characters where they
// do not fit. libvterm plays the user's terminal.
#include <gtest/gtest.h>
#include <vterm.h>

#include <string>
#include <vector>

#include "frame_printer.h"
#include "user_terminal.h"
#include "terminal/cell_mapping.h"
#include "terminal/overlay.h"
#include "terminal/renderer.h"

namespace term {
namespace {

// What a terminal shows of a row: its text, wide characters once, trailing blanks cut.
std::string RowText(const Frame& f, int row) {
  std::string out;
  for (int c = 0; c < f.cols; ++c) {
    if (f.At(row, c).width == 0) continue;
    for (int i = 0; i < kMaxCharsPerCell && f.At(row, c).chars[i]; ++i)
      AppendUtf8(out, f.At(row, c).chars[i]);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The terminal shows the frame: every cell (those out of sight on a double-width line
// too), each line's size, the cursor.
void ExpectShows(const Frame& shown, const Frame& want, const std::string& what) {
  ASSERT_EQ(shown.rows, want.rows) << what;
  ASSERT_EQ(shown.cols, want.cols) << what;
  EXPECT_EQ(shown.screen_reverse, want.screen_reverse) << what;
  for (int r = 0; r < want.rows; ++r) {
    ASSERT_EQ(LineSizeOf(shown, r), LineSizeOf(want, r)) << what << ": row " << r;
    for (int c = 0; c < want.cols; ++c)
      ASSERT_EQ(shown.At(r, c), want.At(r, c))
          << what << ": cell " << r << "," << c << "\nrow: " << RowText(shown, r)
          << "\nwanted: " << RowText(want, r);
  }
  EXPECT_EQ(shown.cursor_row, want.cursor_row) << what;
  EXPECT_EQ(shown.cursor_col, want.cursor_col) << what;
  EXPECT_EQ(shown.cursor_visible, want.cursor_visible) << what;
}

struct OddScreen {
  const char* name;
  std::string shell;  // what the shell wrote
};

// A pop-up over the shell's screen as the host draws one: a window over rows 1-10, the
// screen drawn again whole while it is open, the window gone. The terminal shows each
// frame, the lines under the window single width, and the shell's screen exactly once the
// pop-up is over.
TEST(OddScreenDrawing, PopUpShowsItsCellsAndGivesTheScreenBack) {
  const std::string wide = "\xe6\x97\xa5\xe6\x9c\xac";
  const std::vector<OddScreen> cases = {
      {"reverse screen", "\x1b[?5hvsh$ \x1b[7mreversed\x1b[0m \x1b[44mblue\x1b[0m\r\nls"},
      {"double-width line", "\x1b[3;1H\x1b#6wide line " + wide + "\r\nnarrow"},
      {"double-height pair", "\x1b[3;1H\x1b#3tall\r\n\x1b#4tall\r\nnarrow"},
      {"double-width line beside the window", "\x1b[20;1H\x1b#6untouched\x1b[H"},
      {"coloured double-width line", "\x1b[3;1H\x1b[41m\x1b[K\x1b#6red line\x1b[0m\r\nnarrow"},
      {"reverse screen and a double-width line", "\x1b[?5h\x1b[3;1H\x1b#6both"},
  };
  for (const OddScreen& c : cases) {
    SCOPED_TRACE(c.name);
    UserTerminal terminal(25, 80);
    terminal.Write(c.shell);
    const Frame base = terminal.Screen();
    const PcScreen loaded = LoadedImage(base, 25, 80, Palette::Color);
    PcScreen now = loaded;
    for (int r = 1; r <= 10; ++r)
      for (int col = 4; col <= 50; ++col)
        now.cells[static_cast<size_t>(r) * now.cols + col] = PcCell{0xB1, 0x07};
    now.cells[static_cast<size_t>(2) * now.cols + 5] = PcCell{'X', 0x1E};
    now.cursor_row = 2;
    now.cursor_col = 20;

    Frame last = base;
    Frame next = Overlay(base, loaded, now, Palette::Color);
    for (int r = 0; r < next.rows; ++r)
      EXPECT_EQ(LineSizeOf(next, r), r >= 1 && r <= 10 ? '5' : LineSizeOf(base, r)) << r;
    terminal.Write(RenderDiff(&last, next));
    ExpectShows(terminal.Screen(), next, "the window drawn");
    terminal.Write(RenderDiff(nullptr, next));
    ExpectShows(terminal.Screen(), next, "the window drawn again whole");
    last = next;
    next = Overlay(base, loaded, loaded, Palette::Color);
    terminal.Write(RenderDiff(&last, next));
    ExpectShows(terminal.Screen(), base, "after the pop-up");
  }
}

// A window's default colours (07h) show in the terminal's default colours on a screen in
// reverse video as on any other, its other colours as they are, and the shell's cells
// come back as they were.
TEST(OddScreenDrawing, ReverseScreenShowsThePopUpsOwnColours) {
  UserTerminal terminal(5, 20);
  terminal.Write("\x1b[?5hab\x1b[7mcd\x1b[0m");
  const Frame base = terminal.Screen();
  ASSERT_TRUE(base.screen_reverse);
  ASSERT_TRUE(base.At(0, 0).reverse);   // shown in reverse: the screen's
  ASSERT_FALSE(base.At(0, 2).reverse);  // reverse twice
  const PcScreen loaded = LoadedImage(base, 5, 20, Palette::Color);
  PcScreen now = loaded;
  now.cells[3] = PcCell{'x', 0x07};
  now.cells[4] = PcCell{'y', 0x70};
  now.cells[5] = PcCell{'z', 0x1F};
  const Frame next = Overlay(base, loaded, now, Palette::Color);
  terminal.Write(RenderDiff(&base, next));
  const Frame shown = terminal.Screen();
  EXPECT_EQ(shown.At(0, 3), TerminalCellOfPc(PcCell{'x', 0x07}, Palette::Color));
  EXPECT_EQ(shown.At(0, 4), TerminalCellOfPc(PcCell{'y', 0x70}, Palette::Color));
  EXPECT_EQ(shown.At(0, 5), TerminalCellOfPc(PcCell{'z', 0x1F}, Palette::Color));
  terminal.Write(RenderDiff(&next, base));
  ExpectShows(terminal.Screen(), base, "after the pop-up");
}

// The terminal's reverse video changed since the last frame: every cell shows otherwise
// now, and the next frame is drawn whole.
TEST(OddScreenDrawing, ReverseScreenTurnedSinceTheLastFrame) {
  UserTerminal terminal(4, 10);
  terminal.Write("abc");
  const Frame last = terminal.Screen();
  terminal.Write("\x1b[?5h");
  Frame next = last;
  next.screen_reverse = true;
  next.At(0, 1).chars[0] = U'X';
  terminal.Write(RenderDiff(&last, next));
  ExpectShows(terminal.Screen(), next, "drawn whole");
}

struct CutCell {
  const char* name;
  std::vector<Cell> row;  // from column 0 of a row 6 columns wide
  const char* shown;      // the row's text as the terminal shows it
};

Cell Char(char32_t ch, uint8_t width = 1) {
  Cell c;
  c.chars[0] = ch;
  c.width = width;
  return c;
}

// Cells no terminal can show as they are, drawn as what one shows in their place, each in
// its own columns: the cells after them stay where they are, nothing wraps, the cursor ends
// where the frame has it.
TEST(OddScreenDrawing, CharactersThatDoNotFitAreBlanks) {
  const Cell second_half = Char(U' ', 0);
  Cell mark = Char(U'\u0301');
  const std::vector<CutCell> cases = {
      {"wide in the last column", {Char('a'), Char('b'), Char('c'), Char('d'), Char('e'),
                                   Char(U'\u65E5', 2)}, "abcde"},
      {"wide in one column, as libvterm keeps one cut by narrowing",
       {Char('a'), Char('b'), Char('c'), Char('d'), Char('e'), Char(U'\u65E5')}, "abcde"},
      {"wide in one column amid the row", {Char(U'\u65E5'), Char('d'), Char('x')}, " dx"},
      {"narrow in two columns", {Char('d', 2), second_half, Char('x')}, "d x"},
      {"second half alone", {Char('a'), second_half, Char('x')}, "a x"},
      {"mark with no character", {Char('a'), mark, Char('x')}, "a \u0301x"},
  };
  for (const CutCell& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f(3, 6);
    for (size_t i = 0; i < c.row.size(); ++i) f.At(1, static_cast<int>(i)) = c.row[i];
    f.At(2, 0) = Char('z');
    f.cursor_row = 2;
    f.cursor_col = 3;
    for (const bool whole : {true, false}) {
      SCOPED_TRACE(whole ? "drawn whole" : "drawn as a diff");
      UserTerminal terminal(3, 6);
      const Frame blank(3, 6);
      if (!whole) terminal.Write(RenderDiff(nullptr, blank));
      terminal.Write(RenderDiff(whole ? nullptr : &blank, f));
      const Frame shown = terminal.Screen();
      EXPECT_EQ(RowText(shown, 1), c.shown);
      EXPECT_EQ(RowText(shown, 2), "z");
      EXPECT_EQ(shown.cursor_row, 2);
      EXPECT_EQ(shown.cursor_col, 3);
      // The overlay's frame is what the terminal shows.
      const PcScreen loaded = LoadedImage(f, 3, 6, Palette::Color);
      ExpectShows(shown, Overlay(f, loaded, loaded, Palette::Color), "the overlay's frame");
    }
  }
}

// Where a line is double width the pop-up's window shows at its own columns, and the
// shell's characters beside it one column each; a line it only passes by keeps its size.
TEST(OddScreenDrawing, WindowOnADoubleWidthLineMakesItSingle) {
  UserTerminal terminal(4, 20);
  terminal.Write("\x1b#6abc\r\n\x1b#6def");
  const Frame base = terminal.Screen();
  const PcScreen loaded = LoadedImage(base, 4, 20, Palette::Color);
  EXPECT_EQ(loaded.At(0, 1).ch, 'b');  // the characters as they are, one column each
  PcScreen now = loaded;
  now.cells[8] = PcCell{'W', 0x1F};
  const Frame next = Overlay(base, loaded, now, Palette::Color);
  EXPECT_EQ(LineSizeOf(next, 0), '5');
  EXPECT_EQ(LineSizeOf(next, 1), '6');
  EXPECT_EQ(RowText(next, 0), "abc     W");
  terminal.Write(RenderDiff(&base, next));
  ExpectShows(terminal.Screen(), next, "the window drawn");
}

TEST(OddScreenDrawing, ColumnsOfCharacters) {
  const struct {
    char32_t ch;
    int columns;
  } cases[] = {{U'a', 1},      {U'\u00E4', 1}, {U'\u2550', 1}, {U'\u0301', 0},
               {U'\u3099', 0}, {U'\u65E5', 2}, {U'\uFF21', 2}, {U'\uAC00', 2}};
  for (const auto& c : cases)
    EXPECT_EQ(ColumnsOf(c.ch), c.columns) << "U+" << std::hex << static_cast<uint32_t>(c.ch);
}

}  // namespace
}  // namespace term
