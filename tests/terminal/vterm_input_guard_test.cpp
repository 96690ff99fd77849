// The tracker on shell output that libvterm 0.1.4 cannot take as it is: the siblings of the
// forms that crashed or hung it, and what the rewritten forms must still show.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vterm.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"
#include "row_text.h"

namespace term {
namespace {

std::string Params(int n, const char* separator = ";") {
  std::string out;
  for (int i = 1; i <= n; ++i) out += (i > 1 ? separator : "") + std::to_string(i % 10);
  return out;
}

// The bytes read by read, n at a time.
std::vector<std::string> Chunks(const std::string& bytes, size_t n) {
  std::vector<std::string> out;
  for (size_t i = 0; i < bytes.size(); i += n) out.push_back(bytes.substr(i, n));
  return out;
}

// A wide character, and where libvterm's repeat of it would put a copy in the last column.
const std::string kWide = "\xe6\x97\xa5";
const std::string kWideToLastColumn = "a" + kWide + "\x1b[77b";

struct Hazard {
  const char* name;
  std::vector<std::string> reads;  // the shell's output, read by read
  int rows = 25, cols = 80;
  int shrink_rows = 0, shrink_cols = 0;  // a size change after it
};

// Each runs in a child: a fault crashes or hangs it. After the output the tracker still
// follows the shell's text.
TEST(VtermInputGuard, SiblingsOfTheCrashingFormsAreTakenSafely) {
  const std::vector<Hazard> cases = {
      {"many private modes", {"\x1b[?" + Params(20) + "h"}},
      {"many sub-parameters", {"\x1b[4:" + Params(20, ":") + "m"}},
      {"parameters over two reads", {"\x1b[" + Params(9), ";" + Params(12) + "m"}},
      {"separators over two reads", {"\x1b[" + std::string(10, ';'), std::string(30, ';') + "H"}},
      {"many parameters of a device control string", {"\x1bP" + Params(30) + "$qm\x1b\\"}},
      {"a sequence ending a string", {"\x1b]0;title\x1b[" + Params(20) + "m"}},
      {"repeat after a lone mark", {"ab\x1b[2;5H\xcc\x81\x1b[b"}},
      {"repeat after a zero-width space", {"\xe2\x80\x8b\x1b[3b"}},
      {"repeat over two reads", {"\x1b[", "5b"}},
      {"repeat of a wide character to the last column", {kWideToLastColumn}},
      {"the same in reads of 3", Chunks(kWideToLastColumn, 3)},
      {"the same a byte at a time", Chunks(kWideToLastColumn, 1)},
      {"the same after broken characters, in reads of 3",
       Chunks("\x1b[72G\xc3\xe4" + kWide + "\x1b[5b", 3)},
      {"repeat of a wide character on a row of odd width", {kWide + "\x1b[99b"}, 25, 81},
      {"repeat of a wide character from the last column", {kWide + "\x1b[80G\x1b[b"}},
      {"a control inside the repeat moves the cursor", {kWide + "\x1b[9\b9b"}},
      {"repeat of a wide character with many parameters", {"a" + kWide + "\x1b[77;" + Params(20) + "b"}},
      {"C1 controls as UTF-8 among text", {"\r\n" + std::string(40, 'a') + [] {
                                              std::string s;
                                              for (int c = 0x80; c < 0xA0; ++c)
                                                s += std::string("\xc2") + static_cast<char>(c);
                                              return s;
                                            }() + "\x1b[K"}},
      {"rows and columns go at once", {"\x1b[20;1Hstatus line\x1b[H"}, 25, 80, 10, 40},
      {"rows go to two", {"\x1b[25;1Hbottom\x1b[H"}, 25, 80, 2, 80},
      {"rows go in origin mode", {"\x1b[5;20r\x1b[24;1Hbelow\x1b[?6h\x1b[1;1H"}, 25, 80, 8, 80},
  };
  for (const Hazard& h : cases) {
    SCOPED_TRACE(h.name);
    EXPECT_EXIT(
        {
          alarm(10);
          ScreenTracker t(h.rows, h.cols);
          for (const std::string& read : h.reads) t.Feed(read.data(), read.size());
          if (h.shrink_rows) t.Resize(h.shrink_rows, h.shrink_cols);
          const std::string more = "\x1b[?6l\x1b[r\r\nafter\x1b[K\r\nand more\x1b[K\r\n";
          for (int i = 0; i < 2; ++i) t.Feed(more.data(), more.size());
          const Frame f = t.Snapshot();
          std::exit(f.cursor_row > 0 && RowText(f, f.cursor_row - 1) == "and more" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(VtermInputGuard, LongSgrIsSplitBetweenAttributes) {
  // 19 parameters: the colours' components stay with their attribute.
  const std::string sgr = "\x1b[1;3;4;5;7;9;22;23;24;25;1;38;2;10;20;30;48;5;208mX";
  ScreenTracker t(5, 20);
  t.Feed(sgr.data(), sgr.size());
  const Frame f = t.Snapshot();
  const Cell& x = f.At(0, 0);
  EXPECT_EQ(x.chars[0], U'X');
  EXPECT_TRUE(x.bold);
  EXPECT_FALSE(x.italic);
  EXPECT_EQ(x.underline, 0);
  EXPECT_TRUE(x.reverse);
  EXPECT_TRUE(x.strike);
  EXPECT_EQ(x.fg, Color::Rgb(10, 20, 30));
  EXPECT_EQ(x.bg, Color::Indexed(208));
}

struct Shown {
  const char* name;
  std::string bytes;
  std::string row0;
};

TEST(VtermInputGuard, RewrittenFormsShowWhatATerminalShows) {
  const std::vector<Shown> cases = {
      {"repeat after a character", "x\x1b[3b", "xxxx"},
      {"repeat cancelled over two reads before any character", "\x1b[5b|", "|"},
      {"C1 control coded as UTF-8 as its 7-bit form", "abc\xc2\x9b" "2Dxy", "axy"},
      // F8 starts no character: it and the continuation after it show U+FFFD each.
      {"over-long form cut short", "ab\xf8\x88\a!", "ab\xef\xbf\xbd\xef\xbf\xbd!"},
      {"mode settings past 16 all applied", "\x1b[?" + Params(16) + ";25l" + "v", "v"},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker t(5, 20);
    // Read by read, a byte at a time: every split of the forms is met.
    for (const char ch : c.bytes) t.Feed(&ch, 1);
    EXPECT_EQ(RowText(t.Snapshot(), 0), c.row0);
  }
  ScreenTracker t(5, 20);
  const std::string hide = "\x1b[?" + Params(16) + ";25l";
  t.Feed(hide.data(), hide.size());
  EXPECT_FALSE(t.Snapshot().cursor_visible) << "the 17th mode was left out";
}

struct InReads {
  const char* name;
  std::string bytes;
  std::string row0;
  int cursor_row, cursor_col;
};

// Regression, once a fault (vterm_input_guard.cpp, CsiSeparator): a control sequence of more parameters
// than libvterm holds was rewritten when it came whole, but begun in an earlier read it only
// lost the parameters past the 16th; and the rewrite of one that came whole kept from
// libvterm the ESC that ended an unfinished sequence before it, so that libvterm took the
// text after it into that one. The same bytes in any reads must show the same.
TEST(VtermInputGuard, LongSequenceInReadsIsTakenAsIfWhole) {
  std::string unfinished;
  for (int i = 0; i < 2; ++i) unfinished += "\x1b[0;;;;;;;;;:";
  const std::vector<InReads> cases = {
      {"a long sequence after unfinished ones, ended by a byte past ASCII",
       unfinished + std::string(1022, ';') + "\xff", "\xef\xbf\xbd", 0, 1},
      // The 17th parameter on is a background colour.
      {"attributes past the 16th", "\x1b[1;3;4;5;7;9;22;23;24;25;1;38;2;10;20;30;48;5;208mX", "X", 0, 1},
      {"a control inside acts once", "ab\x1b[1;2\n;" + Params(18) + "mX", "ab", 1, 3},
      {"modes past the 16th", "\x1b[?" + Params(16) + ";25lv", "v", 0, 1},
  };
  for (const InReads& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker whole(5, 40);
    whole.Feed(c.bytes.data(), c.bytes.size());
    const Frame want = whole.Snapshot();
    EXPECT_EQ(RowText(want, 0), c.row0);
    EXPECT_EQ(want.cursor_row, c.cursor_row);
    EXPECT_EQ(want.cursor_col, c.cursor_col);
    for (const size_t read : {1, 15, 1000}) {
      SCOPED_TRACE("reads of " + std::to_string(read));
      ScreenTracker t(5, 40);
      for (const std::string& part : Chunks(c.bytes, read)) t.Feed(part.data(), part.size());
      const Frame got = t.Snapshot();
      std::string differs;
      for (int r = 0; r < want.rows && differs.empty(); ++r)
        for (int col = 0; col < want.cols && differs.empty(); ++col)
          if (!(got.At(r, col) == want.At(r, col))) differs = std::to_string(r) + "," + std::to_string(col);
      EXPECT_EQ(differs, "") << "the first cell that differs";
      EXPECT_EQ(got.cursor_row, want.cursor_row);
      EXPECT_EQ(got.cursor_col, want.cursor_col);
      EXPECT_EQ(got.cursor_visible, want.cursor_visible);
    }
  }
  ScreenTracker t(5, 40);
  const std::string sgr = "\x1b[1;3;4;5;7;9;22;23;24;25;1;38;2;10;20;30;48;5;208mX";
  for (const char ch : sgr) t.Feed(&ch, 1);
  EXPECT_EQ(t.Snapshot().At(0, 0).bg, Color::Indexed(208)) << "the colour after the 16th parameter";
}

struct Repeat {
  const char* name;
  std::string bytes;
  size_t read;  // bytes a read
  std::string row0;
};

// In a child, as libvterm's own repeat of a wide character crashes: the copies go on the
// row, and the next, as the character drawn again would.
TEST(VtermInputGuard, RepeatOfAWideCharacterWrapsAsItsCopies) {
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += kWide;
  const std::vector<Repeat> cases = {
      {"past the end of the row", "a" + kWide + "\x1b[12b", 64, "a" + nine},
      {"past the end of the row, a byte at a time", "a" + kWide + "\x1b[12b", 1, "a" + nine},
      {"once, where it fits", "ab" + kWide + "\x1b[b", 64, "ab" + kWide + kWide},
  };
  for (const Repeat& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          alarm(10);
          ScreenTracker t(5, 20);
          for (const std::string& read : Chunks(c.bytes, c.read)) t.Feed(read.data(), read.size());
          const Frame f = t.Snapshot();
          std::exit(RowText(f, 0) == c.row0 && f.At(0, 19).chars[0] == U' ' ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(VtermInputGuard, SnapshotCarriesScreenWideModes) {
  ScreenTracker t(5, 20);
  const std::string bytes = "\x1b#6wide\r\n\x1b#3top\r\n\x1b#4bottom\r\n\x1b[?5h";
  t.Feed(bytes.data(), bytes.size());
  Frame f = t.Snapshot();
  ASSERT_EQ(f.line_sizes.size(), 5u);
  EXPECT_EQ(std::string(f.line_sizes.begin(), f.line_sizes.end()), "6345" "5");
  EXPECT_TRUE(f.screen_reverse);
  t.Feed("\x1b[?5l", 5);
  EXPECT_FALSE(t.Snapshot().screen_reverse);
}

}  // namespace
}  // namespace term
