// The tracker on the forms the screen-tracking fuzzer found it reading apart from a
// terminal: characters cut short, bytes past ASCII in a sequence, the soft reset, a size
// change inside a sequence or over written blanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"
#include "row_text.h"

namespace term {
namespace {

struct Shown {
  const char* name;
  std::vector<std::string> reads;  // the shell's output, read by read
  std::string row0;                // what the first row then shows
  int cursor_col;
};

// The tracked screen of a 5x20 tracker given the shell's output, read by read.
Frame ScreenAfter(const std::vector<std::string>& reads) {
  ScreenTracker t(5, 20);
  for (const std::string& read : reads) t.Feed(read.data(), read.size());
  return t.Snapshot();
}

// Feeds each case's reads to a 5x20 tracker and checks its first row and cursor column.
void ExpectShown(const std::vector<Shown>& cases) {
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.name);
    const Frame f = ScreenAfter(c.reads);
    EXPECT_EQ(RowText(f, 0), c.row0);
    EXPECT_EQ(f.cursor_col, c.cursor_col);
  }
}

// Regression, once a fault (screen_tracker.cpp, Write): the tracker is given what the terminal is given, so
// of leads at the end of a read only the last waits; it held back the U+FFFD of the one
// before as well, a character short of the terminal (leads before a sequence the relay
// holds, then a size change).
TEST(ScreenTrackerFindings, BrokenCharactersShowWhereATerminalShowsThem) {
  const std::vector<Shown> cases = {
      {"a lead cut short by the next lead", {"a\xf2\xf2("}, "a\xef\xbf\xbd\xef\xbf\xbd(", 4},
      {"leads cut short at the end of a read", {"x\a\xcb", std::string("\xcd\xff\0..", 5)},
       "x\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd..", 6},
      {"a lead cut short by a carriage return", {"caf\xe9\r!"}, "!af\xef\xbf\xbd", 1},
      {"the same over two reads", {"caf\xe9", "\r!"}, "!af\xef\xbf\xbd", 1},
      {"of two leads at the end of a read the last waits", {"ab\xee\xee"}, "ab\xef\xbf\xbd", 3},
      {"and show when more comes", {"ab\xee\xee", "x"}, "ab\xef\xbf\xbd\xef\xbf\xbdx", 5},
      {"a byte past ASCII ends a control sequence", {"\x1b[3\xc3\xa9x"}, "\xc3\xa9x", 2},
      {"the same over two reads", {"\x1b[3", "\xc3\xa9x"}, "\xc3\xa9x", 2},
  };
  ExpectShown(cases);
}

// Regression, once a fault (vterm_input_guard.cpp, EndCsi): libvterm sets or resets only the first mode of a
// list (CSI 1;4 h), a terminal each of them; the tracked modes had insert mode on and the
// tracked screen did not, and after the pop-up the terminal was given insert mode.
TEST(ScreenTrackerFindings, EveryModeOfAList) {
  const std::string line(22, 'x');
  const std::vector<Shown> cases = {
      {"insert mode after another", {"ab\r\x1b[1;3;4;9hX"}, "Xab", 1},
      {"reset after another", {"\x1b[4hab\r\x1b[3;4lX"}, "Xb", 1},
      {"autowrap off after a private mode", {"\x1b[?25;7l" + line}, std::string(20, 'x'), 19},
      {"a colon between them", {"\x1b[?25:7l" + line}, std::string(20, 'x'), 19},
      {"the list over two reads", {"ab\r\x1b[1;3", ";4hX"}, "Xab", 1},
      {"more modes than libvterm holds parameters", {"ab\r\x1b[" + std::string(40, ';') + "4hX"}, "Xab", 1},
  };
  ExpectShown(cases);
}

// Regression, once a fault (vterm_input_guard.cpp, Write): libvterm does not know APC, PM and SOS strings
// and showed their bytes as text, which a terminal does not show: the pop-up painted them
// back onto the screen.
// Regression, once a fault (vterm_input_guard.cpp, Write / screen_tracker.cpp, ScanByte): BEL ends only an
// OSC string in a terminal (and for the relay's boundary); libvterm ended a DCS string with
// it and showed the rest of the string as text, which the terminal does not show.
// Regression, once a fault (vterm_input_guard.cpp, Write): with the string's ESC left out, libvterm stayed
// inside an escape that ESC ended, and took the text after the string into it.
TEST(ScreenTrackerFindings, ApplicationStringsShowNothing) {
  const std::vector<Shown> cases = {
      {"an APC string ended by ST", {"a\x1b_1;1Hhidden\x1b\\b"}, "ab", 2},
      {"a PM string ended by CAN", {"a\x1b^hidden\x18" "b"}, "ab", 2},
      {"a SOS string BEL does not end", {"a\x1bXhid\aden\x1b\\b"}, "ab", 2},
      {"a DCS string BEL does not end", {"a\x1bP1$r\ahidden\x1b\\b"}, "ab", 2},
      {"an OSC string BEL ends", {"a\x1b]0;title\ab"}, "ab", 2},
      {"a string over three reads", {"a\x1b", "_hid", "den\x1b\\b"}, "ab", 2},
      {"bytes past ASCII and line feeds in it", {"a\x1b_\xbf\xbf\r\n-\xc3\xa9\x1b\\b"}, "ab", 2},
      {"a control sequence ends it", {"a\x1b_hidden\x1b[3Gb"}, "a b", 3},
      {"a control between ESC and _ acts", {"ab\x1b\b_hidden\x1b\\c"}, "ac", 2},
      {"an escape it ends, left unfinished", {"a\x1b[\x1b\x1b^hidden\x18" "b"}, "ab", 2},
      {"the same over two reads", {"a\x1b[\x1b", "\x1b^hidden\x18" "b"}, "ab", 2},
  };
  ExpectShown(cases);
}

// Regression, once a fault (vterm_input_guard.cpp, Write / screen_tracker.cpp, ApplyCsi): a control sequence
// with a private marker after its parameters, or a parameter after an intermediate, is
// ignored by a terminal up to its final byte; libvterm ended it there and showed the rest
// as text, and the tracker took the scroll region or mode from it.
TEST(ScreenTrackerFindings, InvalidControlSequencesAreIgnoredWhole) {
  const std::vector<Shown> cases = {
      {"a marker after a parameter", {"a\x1b[5;=0rb"}, "ab", 2},
      {"a parameter after an intermediate", {"a\x1b[1$2pb"}, "ab", 2},
      {"the same over three reads", {"a\x1b[5;", "=0", "rb"}, "ab", 2},
      {"a control in it acts", {"ab\x1b[4;?\b2hc"}, "ac", 2},
      {"an ESC in it starts a sequence", {"a\x1b[4;?\x1b[3Gb"}, "a b", 3},
  };
  ExpectShown(cases);
  ScreenTracker t(25, 80);
  const std::string modes = "\x1b[5;=20r\x1b[4;?h\x1b[?6$1h";
  t.Feed(modes.data(), modes.size());
  EXPECT_TRUE(t.Modes().full_margins);
  EXPECT_FALSE(t.Modes().insert);
  EXPECT_FALSE(t.Modes().origin);
}

// Regression, once a fault (screen_tracker.cpp, Snapshot): a size change leaves a wide character in the
// last column a row shows, its second half past it; the tracked screen held it wide, the
// renderer drew a blank, and the terminal after the pop-up did not show the tracked screen.
TEST(ScreenTrackerFindings, WideCharacterWithNoRoomLeftByASizeChangeIsABlank) {
  struct Case {
    const char* name;
    std::string bytes;
    int cols_after, col;
  };
  const std::vector<Case> cases = {
      {"a double-width row", "\x1b#6" + std::string(19, 'x') + "\xe6\x97\xa5\r\n", 40, 19},
      {"a double-height row", "\x1b#3" + std::string(19, 'x') + "\xe6\x97\xa5\r\n", 40, 19},
      {"a row of normal size", std::string(38, 'x') + "\xe6\x97\xa5\r\n", 39, 38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(5, 80);
    t.Feed(c.bytes.data(), c.bytes.size());
    ASSERT_EQ(t.Snapshot().At(0, c.col).width, 2);
    t.Resize(5, c.cols_after);
    const Cell cell = t.Snapshot().At(0, c.col);
    EXPECT_EQ(cell.chars[0], U' ');
    EXPECT_EQ(cell.width, 1);
  }
}

// Regression, once a fault (vterm_input_guard.cpp, EndCsi and IgnoreCsi): a control sequence left out
// whole (a repeat with nothing to repeat, an invalid one of many parameters) after an ESC
// that its own ESC ended left libvterm inside that ESC, which took the next letter.
TEST(ScreenTrackerFindings, SequenceLeftOutAfterAnEscape) {
  const std::vector<Shown> cases = {
      {"a repeat with nothing to repeat", {"\x1b\x1b[bxy"}, "xy", 2},
      {"the same with controls in it", {std::string("\x1b\x1b[\x01\0bxy", 8)}, "xy", 2},
      {"an invalid sequence of many parameters", {"\x1b\x1b[" + std::string(17, ';') + "=0mxy"}, "xy", 2},
  };
  ExpectShown(cases);
}

// Regression, once a fault (vterm_input_guard.cpp, EndCsi): libvterm sets or resets only the first mode
// of a sequence of several; a terminal each of them (here insert mode and autowrap).
TEST(ScreenTrackerFindings, EveryModeOfASequenceIsSet) {
  const std::vector<Shown> cases = {
      {"insert mode after a missing one", {"abc\x1b[1;1H\x1b[;4hx"}, "xabc", 1},
      {"the same over two reads", {"abc\x1b[1;1H\x1b[;", "4hx"}, "xabc", 1},
      {"autowrap after another private mode", {"\x1b[?25;7l" + std::string(19, 'a') + "bcd"},
       std::string(19, 'a') + "d", 19},
      {"of more modes than libvterm holds parameters",
       {"abc\x1b[1;1H\x1b[" + std::string(20, ';') + "4hx"}, "xabc", 1},
  };
  ExpectShown(cases);
}

// CAN and SUB end an escape sequence: what follows is text, and the character set stays.
TEST(ScreenTrackerFindings, CancelledEscapeDesignatesNoCharacterSet) {
  for (const std::string& bytes : {std::string("\x1b\x18(0q"), std::string("\x1b\x1a(0q")}) {
    ScreenTracker t(5, 20);
    t.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(t.Modes().g0, 'B');
    EXPECT_EQ(RowText(t.Snapshot(), 0), "(0q");
    EXPECT_EQ(t.ModesOfShell(0, 3).find("\x1b(0"), std::string::npos);
  }
}

// Regression, once a fault (vterm_input_guard.cpp, Text): libvterm reads a run of text in the set of its
// first byte, so ASCII after a UTF-8 character in the same read skipped the line-drawing
// set that a terminal draws it in.
TEST(ScreenTrackerFindings, LineDrawingSetAfterUtf8InTheSameRead) {
  ScreenTracker t(5, 20);
  const std::string bytes = "\x1b(0\xc3\xa9qx\x1b(Bq";
  t.Feed(bytes.data(), bytes.size());
  EXPECT_EQ(RowText(t.Snapshot(), 0), "\xc3\xa9\xe2\x94\x80\xe2\x94\x82q");
}

// Regression, once a fault (screen_tracker.cpp, ApplyCsi): a mode set with two leaders ("CSI ? ? 6 h") or
// another leader ("CSI > 4 h") sets nothing in libvterm nor in a terminal; the tracked
// modes took it as set, and the bytes written around a size change then set it for real.
TEST(ScreenTrackerFindings, ModesNeedTheirOneLeader) {
  for (const std::string& bytes : {std::string("\x1b[??6h"), std::string("\x1b[>4h"), std::string("\x1b[=6h")}) {
    SCOPED_TRACE(bytes);
    ScreenTracker t(25, 80);
    t.Feed(bytes.data(), bytes.size());
    EXPECT_FALSE(t.Modes().origin);
    EXPECT_FALSE(t.Modes().insert);
  }
}

// A soft reset (CSI ! p) resets origin mode, the scroll region, insert mode, the character
// sets and the pen, in the tracked modes and on the tracked screen alike; the cursor stays.
// Regression, once a fault (vterm_input_guard.cpp, EndCsi): a scroll region whose bottom is 0 ("CSI 5 ;
// 0 r") runs to the last row in a terminal (and for the tracked modes); libvterm ignored it,
// and in origin mode the cursor went to other rows than the terminal's.
TEST(ScreenTrackerFindings, ScrollRegionWithBottomZeroRunsToTheLastRow) {
  for (const std::string region : {"\x1b[2;0r", "\x1b[2;00r"}) {
    SCOPED_TRACE(testing::PrintToString(region));
    ScreenTracker t(5, 20);
    const std::string bytes = region + "\x1b[?6h\x1b[1;1Hx\x1b[9;1Hy";
    t.Feed(bytes.data(), bytes.size());
    const Frame f = t.Snapshot();
    EXPECT_EQ(RowText(f, 1), "x");
    EXPECT_EQ(RowText(f, 4), "y");
    EXPECT_FALSE(t.Modes().full_margins);
  }
}

// Regression, once a fault (screen_tracker.cpp, ApplyCsi): a soft reset with a parameter ("CSI 5 ; ! p")
// reset libvterm's modes, not the tracker's: after the pop-up origin mode was set again.
TEST(ScreenTrackerFindings, SoftResetWithParametersResetsTheModes) {
  for (const std::string reset : {"\x1b[5;!p", "\x1b[0!p", "\x1b[$!p"}) {
    SCOPED_TRACE(testing::PrintToString(reset));
    ScreenTracker t(25, 80);
    const std::string bytes = "\x1b[5;20r\x1b[?6h\x1b[4h" + reset;
    t.Feed(bytes.data(), bytes.size());
    EXPECT_FALSE(t.Modes().origin);
    EXPECT_FALSE(t.Modes().insert);
    EXPECT_TRUE(t.Modes().full_margins);
  }
}

TEST(ScreenTrackerFindings, SoftResetResetsModesAndScreen) {
  ScreenTracker t(25, 80);
  const std::string bytes = "\x1b[5;20r\x1b[?6h\x1b[4h\x1b(0\x1b[1mq\x1b[!pB";
  t.Feed(bytes.data(), bytes.size());
  const TrackedModes& m = t.Modes();
  EXPECT_FALSE(m.origin);
  EXPECT_TRUE(m.full_margins);
  EXPECT_FALSE(m.insert);
  EXPECT_EQ(m.g0, 'B');
  Frame f = t.Snapshot();
  EXPECT_EQ(RowText(f, 4), "\xe2\x94\x80" "B");  // "q" in the line-drawing set, then "B"
  EXPECT_FALSE(f.At(4, 1).bold);
  const std::string home = "\x1b[1;1HC";  // addressed from the screen's top again
  t.Feed(home.data(), home.size());
  f = t.Snapshot();
  EXPECT_EQ(RowText(f, 0), "C");
}

// Regression, once a fault (screen_tracker.cpp, ApplyCsi): a soft reset with parameters (CSI 10 ! p) reset
// the terminal (the input guard has libvterm do it) but not the tracked modes, and the
// pop-up gave back an origin mode the terminal no longer had.
TEST(ScreenTrackerFindings, SoftResetWhateverItsParameters) {
  struct Case {
    const char* name;
    std::string reset;
    bool resets;
  };
  const std::vector<Case> cases = {
      {"none", "\x1b[!p", true},
      {"one", "\x1b[10!p", true},
      {"two", "\x1b[1;2!p", true},
      {"a parameter after the intermediate: ignored", "\x1b[!1p", false},
      {"a leader: no soft reset", "\x1b[?!p", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(25, 80);
    const std::string bytes = "\x1b[5;20r\x1b[?6h\x1b[4h" + c.reset;
    t.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(t.Modes().origin, !c.resets);
    EXPECT_EQ(t.Modes().insert, !c.resets);
    EXPECT_EQ(t.Modes().full_margins, c.resets);
  }
}

// Regression, once a fault (screen_tracker.cpp, ScanByte): SO and SI inside a control sequence or an escape
// sequence act as on their own; the tracked modes missed them, and the pop-up drew in the
// line-drawing set of G1.
TEST(ScreenTrackerFindings, ShiftInsideASequence) {
  struct Case {
    const char* name;
    std::string bytes;
    bool shifted_out;
  };
  const std::vector<Case> cases = {
      {"in a control sequence", "\x1b[1\x0em", true},
      {"in an escape sequence", "\x1b(\x0e" "B", true},
      {"in a string, whose controls do nothing", "\x1b]0;\x0etitle\a", false},
      {"shifted in again in a control sequence", "\x0e\x1b[\x0f" "1m", false},
      {"in an application string, which is left out", "\x1b_\x0e\x1b\\", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(5, 20);
    const std::string bytes = "\x1b)0" + c.bytes + "q";
    t.Feed(bytes.data(), bytes.size());
    EXPECT_EQ(t.Modes().shifted_out, c.shifted_out);
    EXPECT_EQ(RowText(t.Snapshot(), 0), c.shifted_out ? "\xe2\x94\x80" : "q");
  }
}

// A size change that erases lines while the shell is inside a sequence leaves it inside:
// the rest of the sequence still takes effect.
TEST(ScreenTrackerFindings, ResizeInsideASequenceKeepsIt) {
  ScreenTracker t(25, 80);
  const std::string before = "\x1b[20;1Hstatus\x1b[1;1Htop\x1b[3";
  t.Feed(before.data(), before.size());
  t.Resize(10, 80);
  const std::string after = "1mred";
  t.Feed(after.data(), after.size());
  const Frame f = t.Snapshot();
  EXPECT_EQ(RowText(f, 0), "topred");
  EXPECT_EQ(f.At(0, 3).fg, Color::Indexed(1));
}

// Regression, once a fault (screen_tracker.cpp, Scan): a size change just after the ESC that ends a string
// put libvterm back inside the string without it: the backslash after it (ST) was taken as
// the string's text, and the text after that went into the string too.
TEST(ScreenTrackerFindings, ResizeBetweenAStringAndItsTerminator) {
  struct Case {
    const char* name;
    int rows, cols;  // after the size change
  };
  const std::vector<Case> cases = {
      {"more columns", 25, 100},
      {"fewer rows", 10, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(25, 80);
    const std::string before = "\x1b[20;1Hstatus\x1b[Ha\x1bPq#0\x1b";
    t.Feed(before.data(), before.size());
    t.Resize(c.rows, c.cols);
    const std::string after = "\\b";
    t.Feed(after.data(), after.size());
    EXPECT_EQ(RowText(t.Snapshot(), 0), "ab");
  }
}

// Rows that show nothing below the cursor go first when rows go, written blanks or not:
// the cursor's line stays where it was.
TEST(ScreenTrackerFindings, WrittenBlanksBelowTheCursorGoFirst) {
  ScreenTracker t(25, 80);
  const std::string bytes = "\x1b[23;1H          \x1b[11;1Htext";
  t.Feed(bytes.data(), bytes.size());
  t.Resize(20, 80);
  const Frame f = t.Snapshot();
  EXPECT_EQ(RowText(f, 10), "text");
  EXPECT_EQ(f.cursor_row, 10);
}

// Regression, once a fault (screen_tracker.cpp, KeepCursorOnScreen): rows of blanks below the
// cursor go first when rows go whatever their pen; blanks in a colour were kept as text. The
// pop-up draws as spaces the cells a wider screen gave the shell's background, which the
// tracker holds as never written: after a size change the terminal lost its top row and the
// tracker did not. Blank rows that stay on the screen keep their pen.
TEST(ScreenTrackerFindings, BlankRowsBelowTheCursorGoFirstWhateverTheirPen) {
  struct Case {
    const char* name;
    std::string bytes;
    int text_row;     // where the line with "text" is after rows 25 go down to 20
    int colour_row;   // a row of blanks in magenta then (-1: none)
  };
  const std::vector<Case> cases = {
      {"blanks in a colour", "\x1b[45m\x1b[23;1H     \x1b[12;1H     \x1b[11;1Htext", 10, 11},
      {"reverse and underlined blanks", "\x1b[7;4m\x1b[21;1H     \x1b[25;1H   \x1b[11;1Htext", 10, -1},
      {"a row of blanks above one of text scrolls into view",
       "\x1b[45m\x1b[22;1H   \x1b[0m\x1b[24;1Hlow\x1b[11;1Htext", 6, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(25, 80);
    t.Feed(c.bytes.data(), c.bytes.size());
    t.Resize(20, 80);
    const Frame f = t.Snapshot();
    EXPECT_EQ(RowText(f, c.text_row), "text");
    EXPECT_EQ(f.cursor_row, c.text_row);
    if (c.colour_row >= 0) {
      EXPECT_EQ(f.At(c.colour_row, 0).bg, Color::Indexed(5));
    }
  }
}

// A scroll region that fewer rows leave below the last one becomes the whole screen, as a
// terminal has it; the cursor stays where it was.
TEST(ScreenTrackerFindings, ScrollRegionBelowTheScreenBecomesTheWholeScreen) {
  ScreenTracker t(25, 80);
  const std::string before = "\x1b[16;20r\x1b[2;3H";
  t.Feed(before.data(), before.size());
  t.Resize(10, 80);
  EXPECT_TRUE(t.Modes().full_margins);
  Frame f = t.Snapshot();
  EXPECT_EQ(f.cursor_row, 1);
  EXPECT_EQ(f.cursor_col, 2);
  const std::string after = "\x1b[?6h\x1b[3;1Hx";  // addressed from the screen's top
  t.Feed(after.data(), after.size());
  f = t.Snapshot();
  EXPECT_EQ(RowText(f, 2), "x");
}

// Regression, once a fault (screen_tracker.cpp, Resize): libvterm keeps a scroll region over a size change,
// where an xterm-class terminal resets it to the whole screen. In origin mode the tracker
// then addressed the cursor after a pop-up from a region's top the terminal no longer had,
// and rows above that top were out of reach.
TEST(ScreenTrackerFindings, SizeChangeResetsTheScrollRegion) {
  struct Case {
    const char* name;
    std::string region;
    int rows, cols;
    int rows_then;  // a second size change (0: none)
    int cursor_row;
  };
  const std::vector<Case> cases = {
      {"fewer rows", "\x1b[5;20r", 15, 80, 0, 6},
      {"more rows", "\x1b[5;20r", 30, 80, 0, 6},
      {"columns only", "\x1b[5;20r", 25, 100, 0, 6},
      {"a top only", "\x1b[5r", 20, 80, 0, 6},
      // The whole screen for libvterm at 10 rows, a region again at 20.
      {"a region fewer rows made the whole screen", "\x1b[1;10r", 10, 80, 20, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(25, 80);
    const std::string before = c.region + "\x1b[?6h\x1b[3;4H";
    t.Feed(before.data(), before.size());
    t.Resize(c.rows, c.cols);
    if (c.rows_then) t.Resize(c.rows_then, c.cols);
    EXPECT_TRUE(t.Modes().full_margins);
    Frame f = t.Snapshot();
    EXPECT_EQ(f.cursor_row, c.cursor_row);
    EXPECT_EQ(f.cursor_col, 3);
    const std::string cursor = "\x1b[?6h\x1b[" + std::to_string(c.cursor_row + 1) + ";4H";
    EXPECT_NE(t.ModesOfShell(f.cursor_row, f.cursor_col).find(cursor), std::string::npos);
    const std::string after = "\x1b[1;1Hx";  // origin mode addresses from the screen's top
    t.Feed(after.data(), after.size());
    f = t.Snapshot();
    EXPECT_EQ(RowText(f, 0), "x");
  }
}

// Regression, once a fault (screen_tracker.cpp, Resize): libvterm keeps the characters that a narrower screen
// leaves past a double-size row's half, hidden, and shows them again when the screen
// widens; a terminal that the pop-up drew again whole has none there, and one that made the
// row double-size lost them. The row keeps what it shows, the shell its cursor and pen.
TEST(ScreenTrackerFindings, NarrowerScreenLosesWhatADoubleSizeRowHides) {
  for (const std::string size : {"\x1b#6", "\x1b#3", "\x1b#4"}) {
    SCOPED_TRACE(testing::PrintToString(size));
    ScreenTracker t(5, 80);
    const std::string bytes = size + std::string(30, 'a') + std::string(10, 'b') + "\r\n\x1b[1;31mred";
    t.Feed(bytes.data(), bytes.size());
    t.Resize(5, 60);
    t.Resize(5, 120);
    const std::string more = "der";
    t.Feed(more.data(), more.size());
    const Frame f = t.Snapshot();
    EXPECT_EQ(RowText(f, 0), std::string(30, 'a'));
    EXPECT_EQ(RowText(f, 1), "redder");
    EXPECT_EQ(f.At(1, 5).fg, Color::Indexed(1));
    EXPECT_TRUE(f.At(1, 5).bold);
  }
}

// Regression, once a fault (screen_tracker.cpp, Resize): libvterm gives the cells a size change adds its
// pen, on the screen shown and the one behind it; a terminal leaves them blank in the
// default colours. Behind the alternate screen the host cannot draw them again: after
// leaving it the shell's screen showed the pen's colour where the terminal's was blank.
TEST(ScreenTrackerFindings, CellsASizeChangeAddsAreBlankInTheDefaultColours) {
  struct Case {
    const char* name;
    std::string before, after;  // around the size change
  };
  const std::vector<Case> cases = {
      {"the screen shown", "\x1b[42m", ""},
      {"the main screen, behind the alternate one", "\x1b[42m\x1b[?1049h", "\x1b[?1049l"},
      {"inside a sequence", "\x1b[42m\x1b[3", "1m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(5, 20);
    t.Feed(c.before.data(), c.before.size());
    t.Resize(7, 30);
    t.Feed(c.after.data(), c.after.size());
    const std::string text = "\x1b[1;1Hx";
    t.Feed(text.data(), text.size());
    const Frame f = t.Snapshot();
    EXPECT_EQ(f.At(0, 25).bg, Color{});
    EXPECT_EQ(f.At(6, 0).bg, Color{});
    EXPECT_EQ(f.At(0, 0).bg, Color::Indexed(2)) << "the shell's pen";
  }
}

// Regression, once a fault (screen_tracker.cpp, FeedStep and Resize): a row made double-size, or the screen
// narrowed under one, left the cursor past the columns the row shows, where a terminal
// puts it on the last of them; the next character started the next row, and the pop-up's
// frame had a cursor no terminal could show.
TEST(ScreenTrackerFindings, CursorStaysOnTheShownHalfOfADoubleSizeRow) {
  struct Case {
    const char* name;
    std::string before;
    int narrow_to;    // columns after a size change (0: none)
    std::string after;
    int row, col;     // where the character after lands
  };
  const std::vector<Case> cases = {
      {"double width", "\x1b[1;31H\x1b#6", 0, "X", 0, 19},
      {"double height, top half", "\x1b[2;31H\x1b#3", 0, "X", 1, 19},
      {"double height, bottom half", "\x1b[5;40H\x1b#4", 0, "X", 4, 19},
      {"then more in the same read", "\x1b[1;31H\x1b#6\x1b(BX", 0, "", 0, 19},
      {"narrowed", "\x1b[5;19H\x1b#6", 20, "X", 4, 9},
      {"narrowed inside a string", "\x1b[5;19H\x1b#6\x1b]0;title", 20, "\aX", 4, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(5, 40);
    t.Feed(c.before.data(), c.before.size());
    if (c.narrow_to) t.Resize(5, c.narrow_to);
    t.Feed(c.after.data(), c.after.size());
    const Frame f = t.Snapshot();
    EXPECT_EQ(f.At(c.row, c.col).chars[0], U'X');
    EXPECT_EQ(f.cursor_row, c.row);
    EXPECT_EQ(f.cursor_col, c.col);
  }
}

// Regression, once a fault (vterm_input_guard.cpp, Write): a byte 0x9C inside a string ends none in
// UTF-8 (libvterm and a terminal go on in the string, as the tracker's own scan did); the
// input guard ended it there and let libvterm draw the rest of an APC, PM or SOS string as
// text, and a size change then put libvterm back inside it.
TEST(ScreenTrackerFindings, ByteOfEightBitStEndsNoString) {
  for (const char* start : {"\x1b^", "\x1b_", "\x1bX", "\x1b]0;", "\x1bP"}) {
    for (const bool resize : {false, true}) {
      SCOPED_TRACE(testing::PrintToString(std::string(start)) + (resize ? " with a size change" : ""));
      ScreenTracker t(5, 20);
      const std::string before = std::string("a") + start + "b\x9c" "c";
      t.Feed(before.data(), before.size());
      if (resize) t.Resize(6, 30);
      t.Feed("\x1b\\d", 3);
      EXPECT_EQ(RowText(t.Snapshot(), 0), "ad");
    }
  }
}

// Regression, once a fault (vterm_input_guard.cpp, Write and EndCsi; screen_tracker.cpp, ApplyEsc): a
// restore of the cursor (ESC 8, CSI ? 1048 l) gives back origin mode as the save kept it (off
// with no save), as a terminal does; libvterm and the tracked modes kept the mode of the
// moment, and after the pop-up the host set origin mode where the terminal had it off (the
// cursor above the scroll region could not be placed again).
TEST(ScreenTrackerFindings, RestoreOfTheCursorGivesBackOriginMode) {
  struct Case {
    const char* name;
    std::vector<std::string> reads;  // after a scroll region of rows 3 to 5
    bool origin;
  };
  const std::vector<Case> cases = {
      {"no save", {"\x1b[?6h\x1b" "8"}, false},
      {"saved on, restored after a reset", {"\x1b[?6h\x1b" "7\x1b[?6l\x1b" "8"}, true},
      {"saved off, restored after a set", {"\x1b" "7\x1b[?6h\x1b" "8"}, false},
      {"restored in a read of its own", {"\x1b[?6h\x1b" "7\x1b[?6l\x1b", "8"}, true},
      {"after a sequence its ESC cut", {"\x1b[?6h\x1b[\x1b" "8"}, false},
      {"saved and restored by a mode", {"\x1b[?6h\x1b[?1048h\x1b[?6l\x1b[?1048l"}, true},
      {"in lists of modes", {"\x1b[?6;1048h\x1b[?6l\x1b[?7;1048l"}, true},
      {"a soft reset forgets the save", {"\x1b[?6h\x1b" "7\x1b[!p\x1b[3;5r\x1b[?6h\x1b" "8"}, false},
      {"a full reset forgets the save", {"\x1b[?6h\x1b" "7\x1b" "c\x1b[3;5r\x1b[?6h\x1b" "8"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(6, 20);
    t.Feed("\x1b[3;5r", 6);
    for (const std::string& read : c.reads) t.Feed(read.data(), read.size());
    t.Feed("\x1b[1;1Hx", 7);  // row 3 in origin mode, else row 1
    EXPECT_EQ(t.Modes().origin, c.origin);
    const Frame f = t.Snapshot();
    EXPECT_EQ(RowText(f, c.origin ? 2 : 0), "x");
    EXPECT_EQ(t.ModesOfShell(f.cursor_row, f.cursor_col).find("\x1b[?6h") != std::string::npos, c.origin);
  }
}

}  // namespace
}  // namespace term
