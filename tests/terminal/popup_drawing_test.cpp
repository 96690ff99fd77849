// The pop-up's drawing over the shell's screen, on a terminal: on its alternate screen over
// the main screen, over the shell's cells otherwise, and the screen, cursor and pen back.
#include "terminal/popup_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame_printer.h"
#include "row_text.h"
#include "terminal/screen_tracker.h"
#include "user_terminal.h"

namespace term {
namespace {

constexpr int kRows = 25, kCols = 80;

// The shell's screen under a window of '#' over rows 2..10, columns 10..50.
Frame WithWindow(const Frame& base) {
  Frame f = base;
  for (int r = 2; r <= 10; ++r)
    for (int c = 10; c <= 50; ++c) {
      f.At(r, c) = Cell{};
      f.At(r, c).chars[0] = U'#';
    }
  f.cursor_row = 5;
  f.cursor_col = 12;
  return f;
}

bool Contains(const std::string& bytes, const char* what) { return bytes.find(what) != std::string::npos; }

TEST(PopUpDrawing, GivesTheScreenCursorAndPenBack) {
  struct Case {
    const char* name;
    std::string shell;  // the shell's output before the hot key
    bool alternate_available;
    bool on_alternate;  // the window is drawn on the terminal's alternate screen
    std::string after = "after";  // what the shell writes once the window is gone
  };
  const std::vector<Case> cases = {
      {"main screen", "vsh$ \x1b[31mred\x1b[0m\r\nvsh$ \x1b[1;32m", true, true},
      {"shell on the alternate screen", "main\x1b[?1049h\x1b[2J\x1b[5;5Hfull screen\x1b[7m", true, false},
      {"terminal without an alternate screen", "vsh$ \x1b[31mred\x1b[0m\r\nvsh$ \x1b[4m", false, false},
      // The alternate screen with the cursor saved would take the shell's saved cursor.
      {"main screen, the shell's cursor saved", "\x1b[3;7H\x1b" "7\x1b[1;32m\x1b[10;1Hvsh$ ", true, true,
       "\x1b" "8after"},
      // A line filled to the last column leaves the cursor waiting to wrap: the next
      // character goes to the next line, on every way of drawing.
      {"main screen, a wrap waiting", "vsh$ \x1b[32m" + std::string(75, 'x') + "\x1b[1m", true, true, "W"},
      {"main screen, the cursor saved and a wrap waiting",
       "\x1b" "7vsh$ " + std::string(73, 'x') + "\xe6\xbc\xa2", true, true, "W"},
      {"alternate screen, a wrap waiting on the last row",
       "\x1b[?1049h\x1b[25;1H" + std::string(80, 'y'), true, false, "W"},
      {"no alternate screen, a wrap waiting", std::string(80, 'z'), false, false, "W"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenTracker tracker(kRows, kCols);
    UserTerminal terminal(kRows, kCols), untouched(kRows, kCols);
    tracker.Feed(c.shell.data(), c.shell.size());
    terminal.Write(c.shell);
    untouched.Write(c.shell);
    PopUpDrawing drawing;
    drawing.SetAlternateScreen(c.alternate_available);
    const Frame base = tracker.Snapshot();
    const std::string open = drawing.Draw(tracker, &base, WithWindow(base), false);
    EXPECT_TRUE(drawing.Active());
    EXPECT_EQ(Contains(open, "\x1b[?1049h") || Contains(open, "\x1b[?1047h"), c.on_alternate);
    terminal.Write(open);
    EXPECT_EQ(RowText(terminal.Screen(), 3), RowText(WithWindow(base), 3));
    const Frame window = WithWindow(base);
    const std::string close = drawing.Draw(tracker, &window, base, true);
    EXPECT_FALSE(drawing.Active());
    EXPECT_EQ(Contains(close, "\x1b[?1049l") || Contains(close, "\x1b[?1047l"), c.on_alternate);
    terminal.Write(close);
    // The shell writes on: it lands where it would have, in the shell's pen.
    terminal.Write(c.after);
    untouched.Write(c.after);
    const Frame got = terminal.Screen(), want = untouched.Screen();
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kCols; ++col) ASSERT_EQ(got.At(r, col), want.At(r, col)) << r << "," << col;
    EXPECT_EQ(got.cursor_row, want.cursor_row);
    EXPECT_EQ(got.cursor_col, want.cursor_col);
  }
}

// Over the main screen the terminal's own cells come back, also those the tracked copy
// does not hold.
TEST(PopUpDrawing, OnTheAlternateScreenTheMainScreenIsNotDrawnOver) {
  ScreenTracker tracker(kRows, kCols);
  UserTerminal terminal(kRows, kCols);
  terminal.Write("\x1b[20;1Honly the terminal saw this\x1b[1;1H");
  PopUpDrawing drawing;
  drawing.SetAlternateScreen(true);
  const Frame base = tracker.Snapshot();
  const Frame window = WithWindow(base);
  terminal.Write(drawing.Draw(tracker, &base, window, false));
  terminal.Write(drawing.Leave(tracker, &window, base));
  EXPECT_FALSE(drawing.Active());
  EXPECT_EQ(RowText(terminal.Screen(), 19), "only the terminal saw this");
  EXPECT_EQ(RowText(terminal.Screen(), 3), "");
}

TEST(PopUpDrawing, NothingDrawnNothingToGiveBack) {
  ScreenTracker tracker(kRows, kCols);
  PopUpDrawing drawing;
  drawing.SetAlternateScreen(true);
  const Frame base = tracker.Snapshot();
  EXPECT_EQ(drawing.Draw(tracker, &base, base, false), "");
  EXPECT_FALSE(drawing.Active());
  EXPECT_EQ(drawing.Leave(tracker, &base, base), "");
}

}  // namespace
}  // namespace term
