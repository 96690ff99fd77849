// The tracker: the shell's output, read once by the scanner, kept as the screen a terminal
// shows (ScreenCopy) and the modes the pop-up's drawing depends on (ShellModes). Floods are
// followed cheaply: text that scrolls away and redraws that are drawn over again within
// the same bytes are not given to libvterm, but for their pens.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/frame.h"
#include "terminal/output_scanner.h"
#include "terminal/redraw_skip.h"
#include "terminal/screen_copy.h"
#include "terminal/shell_modes.h"
#include "terminal/vterm_input_guard.h"

namespace term {

class ScreenTracker {
 public:
  ScreenTracker(int rows, int cols);
  ScreenTracker(const ScreenTracker&) = delete;
  ScreenTracker& operator=(const ScreenTracker&) = delete;

  // Takes bytes the shell wrote, exactly as the terminal gets them.
  void Feed(const char* bytes, size_t length);
  void Resize(int rows, int cols);
  int Rows() const { return copy_.Rows(); }
  int Cols() const { return copy_.Cols(); }

  // The screen now: every cell, the cursor and its visibility.
  Frame Snapshot() const {
    Frame f = copy_.Snapshot();
    f.cursor_pending_wrap = f.cursor_pending_wrap && modes_.Modes().autowrap;
    return f;
  }
  const TrackedModes& Modes() const { return modes_.Modes(); }
  bool AltScreen() const { return copy_.AltScreen(); }
  bool MouseReporting() const { return copy_.MouseReporting(); }
  // Bytes that make the terminal fit for absolute drawing in UTF-8: origin mode and insert
  // mode off, the ASCII set in G0 and shifted in.
  std::string ModesForDrawing() const { return modes_.ForDrawing(); }
  // Bytes that give the shell its terminal back after drawing: its character sets, modes
  // and current pen; the cursor (0-based, already placed there) is placed again when
  // origin mode moves it.
  std::string ModesOfShell(int cursor_row, int cursor_col) const {
    return modes_.OfShell(cursor_row, cursor_col) + copy_.PenSgr();
  }
  // Bytes that undo what a program in the shell left set, for leaving the terminal.
  std::string ModesForExit() const {
    const VTermPos cursor = copy_.Cursor();
    return modes_.ForExit(copy_.MouseReporting(), copy_.AltScreen(), cursor.row, cursor.col);
  }
  // Bytes that were not parsed because what they drew was scrolled away or drawn over
  // again within the same bytes (their SGR sequences are parsed).
  uint64_t ElidedBytes() const { return elided_; }
  // Full resets (RIS) seen: after one, the screen no longer depends on what came before.
  uint64_t FullResets() const { return modes_.FullResets(); }

 private:
  // The scanner's events, to the copy (through the guard) and the modes.
  struct Events {
    ScreenTracker& t;
    void Text(const char* bytes, size_t length) { t.guard_.Text(bytes, length); }
    void Control(unsigned char c) {
      t.guard_.Control(c);
      t.modes_.Control(c);
    }
    void Escape(const Sequence& s, unsigned char final) {
      t.guard_.Escape(s, final);
      t.modes_.Escape(s, final);
    }
    void Csi(const Sequence& s, unsigned char final) {
      t.guard_.Csi(s, final);
      t.modes_.Csi(s, final);
    }
  };

  void Scan(const char* bytes, size_t length);
  void FeedParsed(const char* bytes, size_t length);
  size_t FeedStep(const char* bytes, size_t length);
  void FeedRun(const char* run, size_t length, size_t line_feeds);
  void FeedLastScreen(const char* run, size_t length);
  void FeedPens(const char* bytes, size_t length);
  bool FindRedrawSkip(const char* bytes, size_t length, RedrawSkip& skip, size_t& reach);

  ScreenCopy copy_;
  ShellModes modes_;
  VtermInputGuard guard_;
  OutputScanner scanner_;
  RedrawSkipper skipper_;
  uint64_t elided_ = 0;
};

}  // namespace term
