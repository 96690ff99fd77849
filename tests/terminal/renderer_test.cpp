#include "terminal/renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "terminal/cell_mapping.h"
#include "terminal/screen_tracker.h"
#include "frame_printer.h"

namespace term {
namespace {

// What a terminal shows after the bytes: a libvterm screen fed with them.
Frame Shown(const std::string& bytes, int rows, int cols, const std::string& before = "") {
  ScreenTracker t(rows, cols);
  // The diff is only valid on a screen that already shows the old frame, so these bytes go first.
  t.Feed(before.data(), before.size());
  t.Feed(bytes.data(), bytes.size());
  return t.Snapshot();
}

void ExpectSameScreen(const Frame& got, const Frame& want) {
  // The sizes are settled first because the loops index both frames by the wanted one's rows and
  // columns. A failed ASSERT leaves only this helper; the calling test goes on with its next
  // round.
  ASSERT_EQ(got.rows, want.rows);
  ASSERT_EQ(got.cols, want.cols);
  for (int r = 0; r < want.rows; ++r)
    for (int c = 0; c < want.cols; ++c)
      ASSERT_EQ(got.At(r, c), want.At(r, c)) << "cell " << r << "," << c;
  EXPECT_EQ(got.cursor_row, want.cursor_row);
  EXPECT_EQ(got.cursor_col, want.cursor_col);
  EXPECT_EQ(got.cursor_visible, want.cursor_visible);
}

// A frame of random cells: text, wide characters, combining marks, colours of every kind.
Frame RandomFrame(std::mt19937& rng, int rows, int cols) {
  static const char32_t kChars[] = {U'a', U'Z', U'0', U' ', U'\u00E4', U'\u2554', U'\u2550',
                                    U'\u25C4', U'\u2518', U'~', U'#'};
  Frame f(rows, cols);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      Cell& cell = f.At(r, c);
      // This is the second half of a wide character placed one step earlier; overwriting it would
      // split the pair.
      if (cell.width == 0) continue;
      const unsigned pick = rng() % 20;
      // One cell in twenty is wide, except in the last column, where there is no room for the
      // second half and a narrow character is taken.
      if (pick == 0 && c + 1 < cols) {
        cell.chars[0] = U'\u65E5';
        cell.width = 2;
        f.At(r, c + 1).width = 0;
      } else {
        cell.chars[0] = kChars[rng() % std::size(kChars)];
        if (pick == 1) cell.chars[1] = U'\u0301';
      }
      switch (rng() % 4) {
        case 0: break;
        case 1: cell.fg = Color::Indexed(static_cast<uint8_t>(rng() % 256)); break;
        case 2: cell.fg = Color::Rgb(static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())); break;
        case 3: cell.bg = Color::Indexed(static_cast<uint8_t>(rng() % 16)); break;
      }
      // May replace the indexed background just chosen.
      if (rng() % 5 == 0) cell.bg = Color::Rgb(static_cast<uint8_t>(rng()), 3, 200);
      cell.bold = rng() % 6 == 0;
      cell.underline = rng() % 7 == 0 ? 1 : 0;
      cell.italic = rng() % 8 == 0;
      cell.reverse = rng() % 9 == 0;
      cell.strike = rng() % 10 == 0;
      if (f.At(r, c).width == 2) f.At(r, c + 1).fg = cell.fg, f.At(r, c + 1).bg = cell.bg;
    }
  }
  f.cursor_row = static_cast<int>(rng() % rows);
  f.cursor_col = static_cast<int>(rng() % cols);
  f.cursor_visible = rng() % 2;
  return f;
}

// The second half of a wide character reads back with the first half's attributes.
void CopyWideAttributes(Frame& f) {
  for (int r = 0; r < f.rows; ++r)
    for (int c = 1; c < f.cols; ++c)
      if (f.At(r, c).width == 0) {
        // Starts from a copy of the first half, then restores what marks a second half: width 0, a
        // blank and no combining marks.
        Cell second = f.At(r, c - 1);
        second.width = 0;
        second.chars[0] = U' ';
        for (int i = 1; i < kMaxCharsPerCell; ++i) second.chars[i] = 0;
        f.At(r, c) = second;
      }
}

TEST(Renderer, FullDrawShowsTheFrame) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    Frame next = RandomFrame(rng, 6, 13);
    CopyWideAttributes(next);
    ExpectSameScreen(Shown(RenderDiff(nullptr, next), 6, 13), next);
  }
}

TEST(Renderer, DiffTurnsLastIntoNext) {
  std::mt19937 rng(11);
  for (int round = 0; round < 40; ++round) {
    Frame last = RandomFrame(rng, 5, 17);
    CopyWideAttributes(last);
    Frame next = last;
    // Change a few cells, sometimes a whole row, sometimes only the cursor.
    const Frame other = RandomFrame(rng, 5, 17);
    // The limit is drawn afresh on each pass: the loop stops at k = 0 in 1 case of 12, at k = 3 in
    // 4 of 12, and after 11 changes at the latest.
    for (int k = 0; k < static_cast<int>(rng() % 12); ++k) {
      const int r = static_cast<int>(rng() % 5), c = static_cast<int>(rng() % 17);
      // Copies single cells, so it can bring in or overwrite just one half of a wide character.
      next.At(r, c) = other.At(r, c);
    }
    // Repair wide characters cut by the changes.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 17; ++c) {
        Cell& cell = next.At(r, c);
        // For example, a wide cell copied to column 5 while column 6 keeps a letter becomes a
        // narrow w.
        if (cell.width == 2 && (c + 1 >= 17 || next.At(r, c + 1).width != 0)) cell.width = 1, cell.chars[0] = U'w';
        if (cell.width == 0 && (c == 0 || next.At(r, c - 1).width != 2)) cell.width = 1, cell.chars[0] = U'n';
      }
    // Needed again after the repair: a pair may now join a first half from one frame with a second
    // half from the other, with differing attributes.
    CopyWideAttributes(next);
    next.cursor_row = other.cursor_row;
    next.cursor_col = other.cursor_col;
    next.cursor_visible = other.cursor_visible;
    const std::string setup = RenderDiff(nullptr, last);
    ExpectSameScreen(Shown(RenderDiff(&last, next), 5, 17, setup), next);
  }
}

// In an 8-bit locale the terminal takes bytes 80h-9Fh as C1 controls: characters go as
// ASCII, line drawing through the special graphics set, '?' for the rest.
TEST(Renderer, EightBitCodingSendsNoByteAbove7F) {
  const struct {
    const char* name;
    std::u32string text;
    std::string shown;  // the row as a terminal in that coding shows it, in UTF-8
  } cases[] = {
      {"ASCII", U"abc", "abc"},
      {"single and double lines", U"\u250C\u2500\u2557 \u2551x", "\u250C\u2500\u2510 \u2502x"},
      {"letters after line drawing", U"\u2502qa", "\u2502qa"},
      {"shade and degree", U"\u2592\u00B0", "\u2592\u00B0"},
      {"other characters", U"\u00E9\u4E2D", "??"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Frame f(2, 10);
    int col = 0;
    for (char32_t ch : c.text) {
      f.At(0, col).chars[0] = ch;
      if (ch == U'\u4E2D') {
        f.At(0, col).width = 2;
        f.At(0, ++col).width = 0;
      }
      ++col;
    }
    const std::string bytes = RenderDiff(nullptr, f, TextCoding::EightBit);
    for (unsigned char b : bytes) ASSERT_LT(b, 0x80) << bytes;
    std::string row;
    const Frame shown = Shown(bytes, 2, 10);
    for (int i = 0; i < 10; ++i) AppendUtf8(row, shown.At(0, i).chars[0]);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    EXPECT_EQ(row, c.shown);
    // G0 is ASCII again at the end.
    const Frame after = Shown("q", 2, 10, bytes);
    EXPECT_EQ(after.At(f.cursor_row, f.cursor_col).chars[0], U'q');
  }
}

TEST(Renderer, SameFrameGivesNoBytes) {
  std::mt19937 rng(3);
  const Frame f = RandomFrame(rng, 4, 9);
  // Nothing at all may be written, not even hiding and showing the cursor.
  EXPECT_EQ(RenderDiff(&f, f), "");
}

TEST(Renderer, OneChangedCellIsOneShortWrite) {
  Frame last(25, 80);
  last.cursor_row = 3;
  last.cursor_col = 0;
  Frame next = last;
  next.At(9, 20) = TerminalCellOfPc(PcCell{0x11, 0x1F}, Palette::Color);
  next.At(9, 21) = TerminalCellOfPc(PcCell{0xD9, 0x1F}, Palette::Color);
  // Row 9, column 20 is addressed as 10;21, since terminals count from 1. Attribute 0x1F becomes
  // 97 (bright white) on 44 (blue), and the two neighbours share one move and one pen. The cursor
  // is hidden while drawing, then put back at 4;1 and shown.
  EXPECT_EQ(RenderDiff(&last, next),
            "\x1b[?25l\x1b[10;21H\x1b[0;97;44m\u25C4\u2518\x1b[0m\x1b[4;1H\x1b[?25h");
}

TEST(Renderer, SgrCoversEveryAttribute) {
  Cell c;
  c.bold = c.italic = c.blink = c.reverse = c.strike = true;
  c.underline = 1;
  c.fg = Color::Indexed(200);
  c.bg = Color::Rgb(1, 2, 3);
  // The leading 0 clears the previous pen, so the result does not depend on what was drawn before.
  // Index 200 takes the 38;5 form and the true colour the 48;2 form.
  EXPECT_EQ(SgrOf(c), "\x1b[0;1;3;4;5;7;9;38;5;200;48;2;1;2;3m");
  EXPECT_EQ(SgrOf(Cell{}), "\x1b[0m");
}

}  // namespace
}  // namespace term
