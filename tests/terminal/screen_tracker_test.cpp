#include "terminal/screen_tracker.h"

#include <gtest/gtest.h>

#include "frame_printer.h"

#include <random>
#include <string>

namespace term {
namespace {

// Takes only the first code point of a cell and turns anything past ASCII into '*', so combining
// marks are lost. Trailing blanks are cut: a row of spaces gives an empty string.
std::string RowText(const Frame& f, int row) {
  std::string out;
  for (int c = 0; c < f.cols; ++c) {
    const char32_t ch = f.At(row, c).chars[0];
    out += ch < 0x80 ? static_cast<char>(ch) : '*';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(ScreenTracker, CellsColoursAndCursor) {
  ScreenTracker t(5, 20);
  // Row 1 holds "rgb" in columns 0 to 2, "rev" in 4 to 6, the two-byte letter in 8, the wide
  // character in 9 and 10, and '!' in 11. The second line feed leaves the cursor at row 2, column
  // 0.
  const std::string bytes =
      "\x1b[31mred\x1b[0m \x1b[1;38;5;200mpink\x1b[0m\r\n"
      "\x1b[48;2;1;2;3mrgb\x1b[0m \x1b[7mrev\x1b[0m \xC3\xA4\xE6\x97\xA5!\r\n\x1b[?25l";
  t.Feed(bytes.data(), bytes.size());
  const Frame f = t.Snapshot();
  EXPECT_EQ(RowText(f, 0), "red pink");
  EXPECT_EQ(f.At(0, 0).fg, Color::Indexed(1));
  // The space comes after the SGR reset, so its cell must not keep the red of the word before it.
  EXPECT_EQ(f.At(0, 3).fg, Color{});
  EXPECT_EQ(f.At(0, 4).fg, Color::Indexed(200));
  EXPECT_TRUE(f.At(0, 4).bold);
  EXPECT_EQ(f.At(1, 0).bg, Color::Rgb(1, 2, 3));
  EXPECT_TRUE(f.At(1, 4).reverse);
  EXPECT_EQ(f.At(1, 8).chars[0], U'\u00E4');
  EXPECT_EQ(f.At(1, 9).chars[0], U'\u65E5');
  EXPECT_EQ(f.At(1, 9).width, 2);
  EXPECT_EQ(f.At(1, 10).width, 0);
  EXPECT_EQ(f.At(1, 11).chars[0], U'!');
  EXPECT_EQ(f.cursor_row, 2);
  EXPECT_EQ(f.cursor_col, 0);
  EXPECT_FALSE(f.cursor_visible);
}

TEST(ScreenTracker, AlternateScreenAndModes) {
  ScreenTracker t(4, 10);
  auto feed = [&t](const std::string& s) { t.Feed(s.data(), s.size()); };
  feed("main");
  // "full" is written before the line drawing set is chosen, as its letters would otherwise turn
  // into line glyphs.
  feed("\x1b[?1049h\x1b[Hfull\x1b(0\x1b[?6h\x1b[4h\x1b[2;3r\x1b[?1000h");
  EXPECT_TRUE(t.AltScreen());
  EXPECT_EQ(RowText(t.Snapshot(), 0), "full");
  EXPECT_TRUE(t.Modes().origin);
  EXPECT_TRUE(t.Modes().insert);
  EXPECT_EQ(t.Modes().g0, '0');
  EXPECT_FALSE(t.Modes().full_margins);
  EXPECT_TRUE(t.MouseReporting());
  // Each mode that would displace or change an overlay's text must be switched off here: origin,
  // insert and the line drawing set.
  const std::string drawing = t.ModesForDrawing();
  EXPECT_NE(drawing.find("\x1b[?6l"), std::string::npos);
  EXPECT_NE(drawing.find("\x1b[4l"), std::string::npos);
  EXPECT_NE(drawing.find("\x1b(B"), std::string::npos);
  // The arguments count from zero, so (2, 4) is screen row 3, column 5. The region starts at row
  // 2, which makes the address 2;5. It must follow the origin mode setting, since that setting
  // homes the cursor and changes what an address means.
  const std::string shell = t.ModesOfShell(2, 4);
  EXPECT_NE(shell.find("\x1b(0"), std::string::npos);
  EXPECT_NE(shell.find("\x1b[?6h\x1b[2;5H"), std::string::npos);  // row 3 is row 2 of the region
  const std::string exit = t.ModesForExit();
  EXPECT_NE(exit.find("\x1b[?1049l"), std::string::npos);
  EXPECT_NE(exit.find("\x1b[?1000l"), std::string::npos);
  // The literal is split before the "c" because a hex escape would otherwise take it as another
  // digit. ESC c is the full reset, which brings back the character set and the margins checked
  // below.
  feed("\x1b[?1049l\x1b" "c");
  EXPECT_FALSE(t.AltScreen());
  EXPECT_EQ(t.Modes().g0, 'B');
  EXPECT_TRUE(t.Modes().full_margins);
  // The exit sequence undoes only what is still on: once the shell has left the alternate screen,
  // leaving it again must not be sent.
  EXPECT_EQ(t.ModesForExit().find("\x1b[?1049l"), std::string::npos);
}

// A character drawn into the last column leaves the cursor on it, waiting to wrap, until
// the cursor moves.
TEST(ScreenTracker, AWrapWaitingInTheLastColumn) {
  const std::string full(80, 'x');
  const struct {
    const char* name;
    std::string bytes;
    bool waiting;
  } cases[] = {
      {"line filled", full, true},
      {"then a pen", full + "\x1b[1;31m", true},
      {"then a combining mark", full + "\xcc\x81", true},
      {"a wide character last", std::string(78, 'x') + "\xe6\xbc\xa2", true},
      {"on the last row", "\x1b[25;1H" + full, true},
      {"then carriage return", full + "\r", false},
      {"then one more", full + "y", false},
      {"one short", std::string(79, 'x'), false},
      {"placed in the last column", "\x1b[1;80H", false},
      {"placed there after drawing it", full + "\x1b[5;5H\x1b[1;80H", false},
      {"autowrap off", "\x1b[?7l" + full, false},
      {"then an erase to the line's end", full + "\x1b[m\x1b[K", true},
      {"the last column cleared", std::string(79, 'x') + "\x1b[1;80H\x1b[K", false},
      {"then a size change", full + "\x1b[8;25;100t", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(25, 80);
    t.Feed(c.bytes.data(), c.bytes.size());
    if (c.bytes.find("\x1b[8;") != std::string::npos) t.Resize(25, 100);
    EXPECT_EQ(t.Snapshot().cursor_pending_wrap, c.waiting);
  }
}

TEST(ScreenTracker, PenOfTheShellIsGivenBack) {
  ScreenTracker t(3, 10);
  const std::string s = "\x1b[1;4;38;2;9;8;7;48;5;33mx";
  t.Feed(s.data(), s.size());
  // The sequence starts with 0, so the result doesn't depend on the pen that was in use before it.
  EXPECT_NE(t.ModesOfShell(0, 1).find("\x1b[0;1;4;38;2;9;8;7;48;5;33m"), std::string::npos);
}

TEST(ScreenTracker, SequencesSplitAcrossFeeds) {
  ScreenTracker whole(3, 12), split(3, 12);
  const std::string s = "\x1b[32mgr\x1b(0qq\x1b(B\x1b]0;title\x07\xE2\x94\x80x\x1b[?6h";
  whole.Feed(s.data(), s.size());
  // One byte a call puts a boundary inside every form in the string: the CSI, the character set
  // choices, the title string and the three-byte character. Each must be carried over to the next
  // call.
  for (char c : s) split.Feed(&c, 1);
  EXPECT_EQ(split.Snapshot().cells, whole.Snapshot().cells);
  EXPECT_EQ(split.Modes().origin, whole.Modes().origin);
  EXPECT_EQ(split.Modes().g0, 'B');
  EXPECT_TRUE(split.Modes().origin);
}

// A flood parsed whole (with the plain-text shortcut) leaves the same screen, cursor and
// pen as the same bytes parsed in small slices (where the shortcut never applies).
struct Flood {
  const char* name;
  std::string bytes;
  // Whether the bytes, fed whole, must give a nonzero ElidedBytes. False cases check that the
  // shortcut stays off, not just that the screens agree.
  bool shortcut_expected;
};

// The fixed seed gives the same bytes on each run. Colours are not reset at line ends, so a
// background lasts until a later line sets another, and the pen at the end depends on earlier
// lines.
std::string Lines(int count, bool colours, bool long_lines, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (colours) out += "\x1b[38;5;" + std::to_string(rng() % 256) + "m";
    out += "line " + std::to_string(i) + " \xC3\xA4\xE6\x97\xA5";
    if (colours && rng() % 3 == 0) out += "\x1b[48;2;" + std::to_string(rng() % 256) + ";4;5m";
    // Adds 130 to 179 characters, more than an 80-column row, so the line wraps at least once.
    if (long_lines && rng() % 4 == 0) out += std::string(130 + rng() % 50, 'w');
    if (rng() % 5 == 0) out += "\tx\by";
    out += "\r\n";
  }
  return out;
}

TEST(ScreenTracker, PlainTextShortcutMatchesFullParsing) {
  const Flood floods[] = {
      {"plain lines", Lines(500, false, false, 1), true},
      {"coloured lines", Lines(500, true, false, 2), true},
      {"wrapping lines", Lines(400, true, true, 3), true},
      {"prompt first", "\x1b[H\x1b[2J$ cat file\r\n" + Lines(300, false, false, 4) + "$ ", true},
      {"ends mid-line with pen set", Lines(300, true, false, 5) + "\x1b[1;31mpartial", true},
      {"line feeds without carriage returns", std::string(600, 'a') + std::string(200, '\n') + "z", false},
      {"scroll region set", "\x1b[3;10r" + Lines(300, false, false, 6), false},
      {"region set back to full", "\x1b[3;10r\x1b[r" + Lines(300, false, false, 7), true},
      {"last screen of lines fed without carriage returns, wrapping",
       Lines(300, true, false, 10) + [] {
         // Without carriage returns each run starts 30 columns further on: the first fills columns
         // 0 to 29, the second 30 to 59, and the third fills 60 to 79 and wraps 10 characters onto
         // the next row.
         std::string s;
         for (int i = 0; i < 30; ++i) s += "\x1b[4" + std::to_string(i % 8) + "m" + std::string(30, 'b') + "\n";
         return s;
       }() + "z", true},
      {"double-width row on the screen the last lines draw over",
       "\x1b[24;1H\x1b#6wide\r\n" + Lines(300, true, false, 11), true},
      {"cursor kept at the top by a redraw", "\x1b[H" + Lines(60, false, false, 8) + "\x1b[H" + Lines(60, false, false, 9), true},
      {"degree signs, C1 controls coded as UTF-8, long and overlong SGR sequences",
       [] {
         std::string s = "x\xC2\x85y 20\xC2\xB0" "C\r\n";
         for (int i = 0; i < 300; ++i) {
           s += "\x1b[38;2;255;" + std::to_string(i % 256) + ";255;48;2;10;20;30m" + std::to_string(i) + "\xC2\xB0 ";
           if (i % 50 == 7) s += "\x1b[" + std::string(300, '1') + "m\x07\x0e\x0f";
           if (i == 150) s += "\xC2\x9B" "3;20r";  // a scroll region, set by a C1 CSI
           s += "\r\n";
         }
         return s;
       }(), true},
  };
  for (const Flood& f : floods) {
    SCOPED_TRACE(f.name);
    ScreenTracker bulk(24, 80), slices(24, 80);
    bulk.Feed(f.bytes.data(), f.bytes.size());
    for (size_t i = 0; i < f.bytes.size(); i += 7) slices.Feed(f.bytes.data() + i, std::min<size_t>(7, f.bytes.size() - i));
    // Shows that the reference was parsed in full. Were it to use the shortcut too, both trackers
    // could share one mistake and still agree.
    EXPECT_EQ(slices.ElidedBytes(), 0u);
    EXPECT_EQ(bulk.ElidedBytes() > 0, f.shortcut_expected);
    const Frame a = bulk.Snapshot(), b = slices.Snapshot();
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 80; ++c) ASSERT_EQ(a.At(r, c), b.At(r, c)) << r << "," << c;
    EXPECT_EQ(a.cursor_row, b.cursor_row);
    EXPECT_EQ(a.cursor_col, b.cursor_col);
    // Both calls pass the same position, so a difference in the strings comes from the modes or
    // the pen.
    EXPECT_EQ(bulk.ModesOfShell(0, 0), slices.ModesOfShell(0, 0));
    // The text takes on the current pen and lands at the cursor, and the erase acts on the rest of
    // that row.
    const std::string more = "after\x1b[K";
    bulk.Feed(more.data(), more.size());
    slices.Feed(more.data(), more.size());
    EXPECT_EQ(bulk.Snapshot().cells, slices.Snapshot().cells);
  }
}

// Full-screen repaints: each frame addresses its rows and draws them whole (the last row
// stays as it was), in changing colours, with some erasing; tail ends each frame. Narrow
// frames leave the last column alone.
std::string Frames(int count, const std::string& text = "", const std::string& tail = "", bool narrow = false) {
  std::string out;
  for (int f = 0; f < count; ++f) {
    for (int r = 1; r < 24; ++r) {
      // Colours shift by one with each frame: row 1 is 31 in frame 0 and 32 in frame 1, so a row
      // left over from an earlier frame shows.
      out += "\x1b[" + std::to_string(r) + ";1H\x1b[3" + std::to_string((r + f) % 8) + "m";
      std::string line = "f";
      line.append(std::to_string(f)).append(" r").append(std::to_string(r)).append(" ").append(text);
      while (line.size() < 80) line += static_cast<char>('a' + (line.size() + f) % 26);
      // Lengths are in bytes. With a text of 9 bytes that takes 4 columns, an 80-byte row covers
      // only 75 columns and leaves the last 5 as they were.
      out += line.substr(0, narrow ? 79 : r % 3 == 0 ? 75 : 80);
      if (r % 3 == 0 && !narrow) out += "\x1b[1;44m\x1b[K";  // the rest of the row erased in blue
      // Bold and the blue background set on every third row run on until a row divisible by 4
      // ends. Those set on row 21 outlast the frame, so the next one starts with them unless tail
      // changes the pen.
      if (r % 4 == 0) out += "\x1b[0m";
    }
    out += tail;
  }
  return out;
}

TEST(ScreenTracker, RedrawShortcutMatchesFullParsing) {
  const std::string box = "\xE2\x94\x80\xE2\x94\x82 \xC3\xA4";  // ─│ ä: narrow, not ASCII
  // Row 23 is the last one the frames draw. A character that wraps from it lands on row 24, which
  // no later frame repaints, so a wrongly kept or lost wrap stays visible.
  const std::string wrap = "\x1b[23;80H#";                           // a pending wrap after it
  // The wrap cases differ in what comes between the '#' in the last column and the next character.
  // Addressing the same cell again leaves the coordinates alone but ends the pending wrap, so "w"
  // must replace '#'. The narrow frames never touch column 80, which keeps that "w" on screen to
  // the end. The cases expecting no shortcut set a mode, region or line size that changes where
  // text lands.
  const Flood floods[] = {
      {"repaints", Frames(40), true},
      {"repaints with narrow UTF-8", Frames(40, box), true},
      {"after a wide character under the frames", "\x1b[5;5H\xE6\x97\xA5" + Frames(40), true},
      {"a status line drawn once", "\x1b[24;1H\x1b[7mstatus\x1b[0m" + Frames(40), true},
      {"a cell drawn in the first frame only", Frames(1) + "\x1b[24;70Honce" + Frames(40), true},
      {"autowrap off", "\x1b[?7l" + Frames(40, "", wrap + "xy"), true},
      {"line drawing set", "\x1b(0" + Frames(40) + "\x1b(B", true},
      {"wrap, then carriage return", Frames(40, "", wrap + "\rw"), true},
      {"wrap, then line feed", Frames(40, "", "\x1b[22;80H#\nw"), true},
      {"wrap, then backspace", Frames(40, "", wrap + "\bw"), true},
      {"wrap, then a pen and the next character", Frames(40, "", wrap + "\x1b[32mw"), true},
      {"wrap, then the same cell addressed", Frames(20, "", wrap + "\x1b[23;80Hw") + Frames(20), true},
      {"wrap, then the same cell addressed and never drawn again", "\x1b[11;80H#\x1b[11;80Hw" + Frames(40, "", "", true), true},
      {"wrap, then a forward move", Frames(20, "", wrap + "\x1b[Cw") + Frames(20), true},
      {"wrap, then the line erased", Frames(20, "", wrap + "\x1b[Kw") + Frames(20), true},
      {"wrap at the bottom, then a character", Frames(20) + "\x1b[24;80H#w" + Frames(20), true},
      {"origin mode on", "\x1b[?6h" + Frames(40), false},
      {"insert mode on", "\x1b[4h" + Frames(40), false},
      {"scroll region set", "\x1b[2;20r" + Frames(40), false},
      {"double-width line", "\x1b[3;1H\x1b#6" + Frames(40), false},
  };
  for (const Flood& f : floods) {
    SCOPED_TRACE(f.name);
    // The size must fit Frames, which pads its rows to 80 and leaves row 24 alone.
    ScreenTracker bulk(24, 80), slices(24, 80);
    bulk.Feed(f.bytes.data(), f.bytes.size());
    for (size_t i = 0; i < f.bytes.size(); i += 7) slices.Feed(f.bytes.data() + i, std::min<size_t>(7, f.bytes.size() - i));
    EXPECT_EQ(slices.ElidedBytes(), 0u);
    EXPECT_EQ(bulk.ElidedBytes() > 0, f.shortcut_expected);
    const Frame a = bulk.Snapshot(), b = slices.Snapshot();
    for (int r = 0; r < 24; ++r)
      for (int c = 0; c < 80; ++c) ASSERT_EQ(a.At(r, c), b.At(r, c)) << r << "," << c;
    EXPECT_EQ(a.cursor_row, b.cursor_row);
    EXPECT_EQ(a.cursor_col, b.cursor_col);
    EXPECT_EQ(bulk.ModesOfShell(0, 0), slices.ModesOfShell(0, 0));
    // Whatever comes next lands alike: cursor, pending wrap and pen are the same.
    const std::string more = "after\x1b[K\r\nnext";
    bulk.Feed(more.data(), more.size());
    slices.Feed(more.data(), more.size());
    EXPECT_EQ(bulk.Snapshot().cells, slices.Snapshot().cells);
  }
}

TEST(ScreenTracker, ResizeKeepsTracking) {
  ScreenTracker t(5, 20);
  t.Resize(10, 40);
  EXPECT_EQ(t.Snapshot().rows, 10);
  // Row 10, column 35 lies outside the old 5 by 20 screen, where the address would be clamped.
  // Finding 'e' at (9, 34) shows that the new size is in force.
  const std::string s = "\x1b[10;35Hend";
  t.Feed(s.data(), s.size());
  EXPECT_EQ(t.Snapshot().At(9, 34).chars[0], U'e');
}

}  // namespace
}  // namespace term
