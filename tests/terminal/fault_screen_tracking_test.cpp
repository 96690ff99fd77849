// The tracked screen against the user's terminal around a pop-up, on the pure pieces: the
// tracker beside the relay, the host's drawing (overlay, diff, the modes around it) and
// libvterm playing the user's terminal. The pop-up must give back what the terminal showed,
// and leave nothing behind that changes how the shell's later output is drawn. The
// cases marked as regressions are faults found by fuzzing, each named above its test.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_printer.h"
#include "user_terminal.h"
#include "terminal/key_decoder.h"
#include "terminal/output_boundary.h"
#include "terminal/overlay.h"
#include "terminal/popup_drawing.h"
#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"
#include "row_text.h"

namespace term {
namespace {


void ExpectSameScreen(const Frame& got, const Frame& want, const std::string& what) {
  ASSERT_EQ(got.rows, want.rows) << what;
  ASSERT_EQ(got.cols, want.cols) << what;
  for (int r = 0; r < want.rows; ++r)
    for (int c = 0; c < want.cols; ++c)
      ASSERT_EQ(got.At(r, c), want.At(r, c))
          << what << ": cell " << r << "," << c << "\nrow: " << RowText(got, r)
          << "\nwanted: " << RowText(want, r);
  EXPECT_EQ(got.cursor_row, want.cursor_row) << what;
  EXPECT_EQ(got.cursor_col, want.cursor_col) << what;
  EXPECT_EQ(got.cursor_visible, want.cursor_visible) << what;
}

// The host around one pop-up, as host.cpp draws it: the relay gives the shell's bytes to
// the tracker and the terminal up to the last whole character or sequence; the pop-up
// is drawn as the overlay of video memory on the tracked screen, the modes for drawing
// before its first frame and the shell's modes after its last. A terminal that never sees
// a pop-up gets the same shell bytes, to compare with.
class HostModel {
 public:
  HostModel(int rows, int cols)
      : tracker(rows, cols), terminal(rows, cols), untouched(rows, cols) {}

  void Shell(const std::string& bytes) {
    const OutputBoundary::Release r = boundary.Take(bytes.data(), bytes.size());
    const std::string relayed = std::string(r.held) + std::string(r.now);
    tracker.Feed(relayed.data(), relayed.size());
    terminal.Write(relayed);
    untouched.Write(bytes);
  }

  // A window of one character over rows top..bottom, columns left..right; then Esc, and
  // video memory holds what was loaded. Checks that the terminal shows each frame, and the
  // tracked screen once the window is gone.
  void PopUp(int top, int left, int bottom, int right, void (*while_open)(HostModel&) = nullptr) {
    base = tracker.Snapshot();
    // Video memory as the host sizes it: the terminal's rows, at least 25; 80 columns or more.
    loaded = LoadedImage(base, std::max(base.rows, 25), base.cols < 80 ? 40 : std::min(base.cols, 255),
                         Palette::Color);
    now = loaded;
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        now.cells[static_cast<size_t>(r) * now.cols + c] = PcCell{0xB1, 0x1E};
    last = base;
    have_last = true;
    Render(now, false);
    ExpectSameScreen(terminal.Screen(), last, "the window drawn");
    if (while_open) while_open(*this);
    Render(loaded, true);
    ExpectSameScreen(terminal.Screen(), tracker.Snapshot(), "after the pop-up");
  }

  // Draws the frame of video memory as it is.
  void Render(const PcScreen& video, bool shell_cursor) {
    Frame next = Overlay(base, loaded, video, Palette::Color);
    if (shell_cursor) {
      next.cursor_row = base.cursor_row;
      next.cursor_col = base.cursor_col;
      next.cursor_visible = base.cursor_visible;
    }
    const std::string bytes = drawing.Draw(tracker, have_last ? &last : nullptr, next, shell_cursor);
    if (!bytes.empty()) terminal.Write(bytes);
    last = next;
    have_last = true;
  }

  // A size change while the window is open: the host draws the screen again whole.
  void ResizeOpen(int rows, int cols) {
    tracker.Resize(rows, cols);
    terminal.Resize(rows, cols);
    untouched.Resize(rows, cols);
    base = tracker.Snapshot();
    have_last = false;
  }

  ScreenTracker tracker;
  OutputBoundary boundary;
  UserTerminal terminal;
  UserTerminal untouched;
  Frame base, last;
  bool have_last = false;
  PopUpDrawing drawing;
  PcScreen loaded, now;  // video memory as loaded, and with the window
};

struct Odd {
  const char* name;
  std::string before;  // the shell's output before the hot key
  std::string after;   // and after the pop-up
};

// Regression, once a fault (screen_tracker.cpp, ApplyEsc): a character set libvterm does not know, as the
// terminal, leaves the set designated as it was; the tracked modes took it, and after the
// pop-up the terminal was given that set again, and with it ASCII.
TEST(FaultScreenTracking, PopUpOverOddOutputLeavesNoTrace) {
  const std::vector<Odd> cases = {
      {"invalid UTF-8", "a\xff\xfe\x80\xbf b \xe2\x82 c \xed\xa0\x80 d \xf4\x90\x80\x80 e\r\n",
       "after \xff\r\n"},
      {"unknown sequences",
       "\x1b[99;99~\x1b[?9999h\x1b]777;x\x07\x1bP+q544e\x1b\\\x1b[>c\x1b#9\x1b%G\x1b[1 q|",
       "\x1b[=5u\x1b[;;;m|tail"},
      {"colours and pen", "\x1b[1;3;4;7;38;5;208;48;2;1;2;3mpen", " goes on\x1b[0m plain"},
      {"wide characters", "\xe6\x97\xa5\xe6\x9c\xac  \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e",
       "\xe8\xaa\x9e"},
      {"alternate screen", "main\x1b[?1049h\x1b[2J\x1b[5;5Hfull screen\x1b[?25l",
       "\x1b[?25h\x1b[?1049l back"},
      {"origin mode in a region", "\x1b[5;20r\x1b[?6h\x1b[1;1Htop of region",
       " more\r\n\x1b[?6l\x1b[r"},
      {"insert mode", "abcdef\x1b[4h\x1b[1;3H", "XY\x1b[4l"},
      {"line drawing set", "\x1b(0lqqk\x1b(B \x1b)0\x0exqx", "qq\x0f ascii"},
      {"a set libvterm does not know", "\x1b(0\x1b(5q\x1b)5\x0eq", "q\x0fq"},
      {"scroll region and reverse index", "\x1b[3;10r\x1b[3;1H\x1bM\x1bMline", "\x1b[r\r\nend"},
  };
  for (const Odd& c : cases) {
    SCOPED_TRACE(c.name);
    HostModel h(25, 80);
    h.Shell("vsh$ ");
    h.Shell(c.before);
    h.PopUp(2, 10, 18, 60);
    h.Shell(c.after);
    ExpectSameScreen(h.terminal.Screen(), h.untouched.Screen(), "the shell's later output");
  }
}

TEST(FaultScreenTracking, ResizeWhileOpenDrawsTheScreenAgain) {
  HostModel h(25, 80);
  h.Shell("vsh$ \x1b[31mred\x1b[0m \xe6\x97\xa5 text\r\nvsh$ ");
  h.PopUp(2, 10, 18, 60, [](HostModel& m) {
    m.ResizeOpen(30, 100);
    m.Render(m.now, false);
    ExpectSameScreen(m.terminal.Screen(), m.last, "the screen drawn again at the new size");
  });
  h.Shell("after\r\n");
  ExpectSameScreen(h.terminal.Screen(), h.untouched.Screen(), "the shell's later output");
}

// Regression, once a fault (host.cpp, Relay and PopUp): the relay passes the shell's bytes as they are read,
// so a read can end inside a character; a pop-up then draws into the middle of it, and
// the terminal takes the rest, after the pop-up, as broken text. (The tracker keeps the
// unfinished character and shows it whole.)
TEST(FaultScreenTracking, PopUpBetweenTheBytesOfACharacter) {
  HostModel h(25, 80);
  h.Shell("caf\xc3");
  h.PopUp(2, 10, 18, 60);
  h.Shell("\xa9!");
  EXPECT_EQ(RowText(h.terminal.Screen(), 0), "caf\xc3\xa9!");
}

// Regression, once a fault (output_boundary.cpp, Follow): the relay passed leads whose end it held (here the
// next lead): the terminal waited inside the last one passed, and the pop-up's drawing
// ended it with a U+FFFD where the cursor was.
TEST(FaultScreenTracking, PopUpAfterLeadsWhoseEndIsHeld) {
  HostModel h(25, 80);
  h.Shell("vsh$ \xe7\xe7\xe7");
  h.PopUp(0, 0, 18, 60);
  h.Shell("x");
  ExpectSameScreen(h.terminal.Screen(), h.untouched.Screen(), "after the pop-up");
}

// Regression, once a fault (host.cpp, Relay and PopUp): the same inside a control sequence: the pop-up's
// drawing ends the shell's unfinished sequence, and its rest shows as text ("1mred").
TEST(FaultScreenTracking, PopUpInsideAControlSequence) {
  HostModel h(25, 80);
  h.Shell("vsh$ \x1b[3");
  h.PopUp(2, 10, 18, 60);
  h.Shell("1mred\x1b[0m");
  EXPECT_EQ(RowText(h.terminal.Screen(), 0), "vsh$ red");
  EXPECT_EQ(h.terminal.Screen().At(0, 5).fg, Color::Indexed(1));
}

// Regression, once a fault (host.cpp, Render): the shell's modes are given back after every frame while the
// pop-up is open; with the shell in origin mode in a scroll region, placing the cursor
// again from there keeps it inside the region, so the pop-up's cursor (an entry field
// below the region) shows at the region's last row.
TEST(FaultScreenTracking, PopUpCursorOutsideTheShellsScrollRegion) {
  HostModel h(30, 100);
  h.Shell("\x1b[5;20r\x1b[?6h\x1b[1;1Htop of region");
  h.PopUp(2, 10, 28, 60, [](HostModel& m) {
    m.now.cursor_row = 27;
    m.now.cursor_col = 20;
    m.Render(m.now, false);
    const Frame shown = m.terminal.Screen();
    EXPECT_EQ(shown.cursor_row, 27);
    EXPECT_EQ(shown.cursor_col, 20);
  });
}

// Regression, once a fault (screen_tracker.cpp, ApplyCsi): a scroll region that libvterm, as the terminal,
// takes for the whole screen (its top past the bottom, or past the screen) was tracked as a
// region from that top; in origin mode the cursor was placed again after the pop-up from a
// top the terminal does not have, rows above where the shell had it. Regions kept within
// the screen are tracked as the terminal keeps them.
// Regression, once a fault (screen_tracker.cpp, Numbers): libvterm takes "5:20" for a top and a bottom; the
// tracker read the top 520. (A bottom of 0, which libvterm ignores and a terminal reads as
// the last row, is ScrollRegionWithBottomZeroRunsToTheLastRow.)
TEST(FaultScreenTracking, ScrollRegionAsTheTerminalTakesIt) {
  for (const std::string region : {"\x1b[520;r", "\x1b[20;10r", "\x1b[5;100r", "\x1b[25;r", "\x1b[5:20r"}) {
    SCOPED_TRACE(testing::PrintToString(region));
    HostModel h(25, 80);
    h.Shell(region + "\x1b[?6h\x1b[1;3Hab\r\ncd");
    h.PopUp(2, 10, 18, 60);
    h.Shell("e\x1b[1;1Hf");
    ExpectSameScreen(h.terminal.Screen(), h.untouched.Screen(), "the shell's later output");
  }
}

// Regression, once a fault (screen_tracker.cpp, ModesOfShell): the shell's pen is given back after the pop-up
// with a single underline where it had a double or a curly one.
TEST(FaultScreenTracking, UnderlineStyleOfThePenSurvivesThePopUp) {
  for (const std::string style : {"\x1b[21m", "\x1b[4:2m", "\x1b[4:3m"}) {
    SCOPED_TRACE(testing::PrintToString(style));
    HostModel h(25, 80);
    h.Shell("vsh$ " + style + "underlined");
    h.PopUp(2, 10, 18, 60);
    h.Shell(" goes on\x1b[0m");
    ExpectSameScreen(h.terminal.Screen(), h.untouched.Screen(), "the shell's later output");
  }
}

// Regression, once a fault (screen_tracker.cpp, Snapshot): libvterm keeps a wide character's width when a
// narrow one is written over either half: the tracked screen then holds "d" two columns
// wide, or the wide character in one column beside the "d". A terminal blanks the other
// half; the renderer draws the cells as tracked, and the pop-up gives back a shifted line.
TEST(FaultScreenTracking, NarrowCharacterOverHalfAWideOne) {
  for (const std::string over : {"\x1b[1;1Hd", "\x1b[1;2Hd"}) {
    SCOPED_TRACE(testing::PrintToString(over));
    HostModel h(25, 80);
    h.Shell("\xe6\x97\xa5\xe6\x9c\xac" + over);
    const Frame tracked = h.tracker.Snapshot();
    for (int c = 0; c < 4; ++c) {
      const Cell& cell = tracked.At(0, c);
      const bool wide = cell.chars[0] == U'\u65E5' || cell.chars[0] == U'\u672C';
      if (cell.width != 0) {
        EXPECT_EQ(cell.width, wide ? 2 : 1) << "column " << c;
      }
    }
    h.PopUp(0, 0, 18, 60);
  }
}

// Regression, once a fault (overlay.cpp / renderer.cpp): the pop-up knows no double-width lines (ESC # 6,
// ESC # 3/4): its window is drawn on them at double width, and when the screen is drawn
// again whole (a size change while it is open) they come back single-width.
TEST(FaultScreenTracking, DoubleWidthLineSurvivesThePopUp) {
  HostModel h(25, 80);
  h.Shell("\x1b#6wide line\r\nnarrow");
  h.PopUp(0, 10, 18, 60, [](HostModel& m) {
    m.ResizeOpen(25, 80);
    m.Render(m.now, false);
  });
  EXPECT_TRUE(h.terminal.DoubleWidth(0));
}

// Regression, once a fault (screen_tracker.cpp, Write): a UTF-8 lead byte that a control byte interrupts
// ("caf\xe9" in Latin-1, then BEL) is given to libvterm in a write of its own, where libvterm
// drops it; a terminal shows U+FFFD there. The tracked screen is then a column behind the
// terminal's for the rest of the line.
TEST(FaultScreenTracking, InterruptedLeadByteIsTrackedAsTheTerminalShowsIt) {
  for (const std::string& bytes : std::vector<std::string>{
           "caf\xe9\a!", "caf\xc3\a!", "caf\xe2\x94\a!", std::string("caf\xe9\0!", 6)}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    HostModel h(25, 80);
    h.Shell(bytes);
    ExpectSameScreen(h.tracker.Snapshot(), h.terminal.Screen(), "the tracked screen");
  }
}

// Regression, once a fault (screen_tracker.cpp Snapshot / renderer.cpp RenderDiff): narrowing the terminal
// cuts a wide character at the new right edge; libvterm keeps its first half, which the
// renderer draws as a wide character in the last column, and the terminal wraps it to the
// next line.
TEST(FaultScreenTracking, WideCharacterCutByNarrowingIsNotDrawnInTheLastColumn) {
  HostModel h(25, 80);
  h.Shell(std::string(78, '-') + "\xe6\x97\xa5");
  h.PopUp(2, 10, 18, 60, [](HostModel& m) {
    m.ResizeOpen(25, 79);
    m.Render(m.now, false);
    ExpectSameScreen(m.terminal.Screen(), m.last, "the screen drawn again at the new size");
  });
}

// Shell output that libvterm 0.1.4 (Debian's) cannot take, which the tracker must keep from
// it. Each runs in a child process, so that a crash or a hang fails only its own case.
class FaultTrackerInput : public testing::Test {
 protected:
  // The tracker takes the bytes, then more text, and still shows the text at its cursor.
  static void ExpectTracked(const std::string& bytes, int rows = 25, int cols = 80,
                            int shrink_to = 0) {
    EXPECT_EXIT(
        {
          alarm(10);  // a hang ends the child: SIGALRM, not a pass
          ScreenTracker t(rows, cols);
          t.Feed(bytes.data(), bytes.size());
          if (shrink_to) t.Resize(shrink_to, cols);
          const std::string more = "\r\nafter\x1b[K text\r\nand more\r\n";
          for (int i = 0; i < 3; ++i) t.Feed(more.data(), more.size());
          const Frame f = t.Snapshot();
          const bool ok = RowText(f, f.cursor_row - 1) == "and more";
          std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
};

// Regression, once a fault (screen_tracker.cpp, Feed): libvterm reads outside its argument array on a control
// sequence of 17 parameters or more (SIGSEGV).
TEST_F(FaultTrackerInput, SeventeenParameters) {
  ExpectTracked("\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17mpen");
  ExpectTracked("\x1b[" + std::string(40, ';') + "H");
}

// Regression, once a fault (screen_tracker.cpp, Feed): libvterm moves the cursor one column left for each C1
// control coded as UTF-8 (U+0080-U+009F), then writes left of column 0. They act as their
// 7-bit forms (here ones that move nothing).
TEST_F(FaultTrackerInput, C1ControlsCodedAsUtf8) {
  EXPECT_EXIT(
      {
        alarm(10);
        ScreenTracker t(25, 80);
        std::string bytes = "\r\n";
        for (int i = 0; i < 60; ++i) bytes += i % 2 ? "\xc2\x9c" : "\xc2\x80";
        bytes += "XYZ";
        t.Feed(bytes.data(), bytes.size());
        const Frame f = t.Snapshot();
        std::exit(RowText(f, 1) == "XYZ" && f.cursor_col == 3 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// Regression, once a fault (screen_tracker.cpp, constructor): libvterm loops for ever on CSI b (repeat the
// last character) when no character was drawn since it started.
TEST_F(FaultTrackerInput, RepeatBeforeAnyCharacter) { ExpectTracked("\x1b[b"); }

// Regression, once a fault (vterm_input_guard.cpp, EndCsi): a repeat with no character to repeat, after an
// ESC that another ESC cancelled, was left out but for that first ESC: libvterm took what
// followed for an escape sequence (here a DCS string) where the guard read text, and a
// later repeat, of a character libvterm never drew, looped for ever.
TEST_F(FaultTrackerInput, RepeatAfterACancelledEscape) {
  ExpectTracked("\x1b[5\x1b\x1b[5bPmp\x1b\x1b[5b");
  ExpectTracked("\x1b\x1b_hidden\x1b\\Pmp\x1b\x1b[5b");
}

// Regression, once a fault (vterm_input_guard.cpp, Write): libvterm starts a control sequence at the '[' of
// ESC ( [ (for a terminal the end of a sequence that does nothing), and then overruns its
// arguments with enough of them (heap corruption).
TEST_F(FaultTrackerInput, ControlSequenceAfterAnIntermediate) {
  ExpectTracked("\x1b-[" + std::string(40, ';'));
  ExpectTracked("\x1b([1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18m");
}

// Regression, once a fault (screen_tracker.cpp, Resize): when rows go while lines below the cursor are not
// blank, libvterm scrolls them away and moves the cursor up as far, above row 0, and then
// writes outside its screen.
TEST_F(FaultTrackerInput, ShrinkingUnderTextBelowTheCursor) {
  ExpectTracked("\x1b[20;1Hstatus line\x1b[H", 25, 80, 10);
}

// Regression, once a fault (screen_tracker.cpp, Resize): libvterm keeps a scroll region's top when rows go
// and cuts only its bottom: a region left below the last row scrolled outside its screen (a
// memmove of negative size).
TEST_F(FaultTrackerInput, ScrollRegionLeftBelowTheScreen) {
  ExpectTracked("\x1b[16r\x1b[25;1H", 25, 80, 10);
  ExpectTracked("\x1b[16;20r\x1b[?6h\x1b[5;1Hin the region", 25, 80, 10);
}

}  // namespace
}  // namespace term
