// The shell's screen as a real terminal shows it, kept by libvterm, plus the few terminal
// modes that matter when the host draws over that screen itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <vterm.h>

#include "terminal/frame.h"
#include "terminal/redraw_skip.h"
#include "terminal/vterm_input_guard.h"

namespace term {

// Modes of the terminal that the host's own drawing depends on, read from the byte stream.
struct TrackedModes {
  bool origin = false;         // DECOM: cursor addressing relative to the scroll region
  bool saved_origin = false;   // origin mode as a save of the cursor kept it (ESC 8 restores it)
  bool insert = false;         // IRM
  bool full_margins = true;    // no top/bottom scroll region set
  int margin_top = 1;          // first row of the scroll region, 1-based
  int margin_bottom = 0;       // its last row as set, 1-based (0: the screen's last)
  bool left_right_margins = false;  // DECLRMM
  int margin_left = 1;         // first column of the left/right margins, 1-based
  bool autowrap = true;        // DECAWM
  bool newline = false;        // LNM: line feed also returns the carriage
  char g0 = 'B', g1 = 'B';     // designated character sets
  bool shifted_out = false;    // SO: G1 in use
};

class ScreenTracker {
 public:
  ScreenTracker(int rows, int cols);
  ~ScreenTracker();
  ScreenTracker(const ScreenTracker&) = delete;
  ScreenTracker& operator=(const ScreenTracker&) = delete;

  // Takes bytes the shell wrote, exactly as the terminal gets them.
  void Feed(const char* bytes, size_t length);
  void Resize(int rows, int cols);
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

  // The screen now: every cell, the cursor and its visibility.
  Frame Snapshot() const;
  const TrackedModes& Modes() const { return modes_; }
  bool AltScreen() const { return alt_screen_; }
  bool MouseReporting() const { return mouse_ != 0; }
  // Bytes that make the terminal fit for absolute drawing in UTF-8: origin mode and insert
  // mode off, the ASCII set in G0 and shifted in.
  std::string ModesForDrawing() const;
  // Bytes that give the shell its terminal back after drawing: its character sets, modes
  // and current pen; the cursor (0-based, already placed there) is placed again when
  // origin mode moves it.
  std::string ModesOfShell(int cursor_row, int cursor_col) const;
  // Bytes that undo what a program in the shell left set, for leaving the terminal.
  std::string ModesForExit() const;
  // Bytes that were not parsed because what they drew was scrolled away or drawn over
  // again within the same bytes (their SGR sequences are parsed).
  uint64_t ElidedBytes() const { return elided_; }
  // Full resets (RIS) seen: after one, the screen no longer depends on what came before.
  uint64_t FullResets() const { return resets_; }

 private:
  enum class ScanState : uint8_t { Ground, Esc, EscIntermediate, Csi, String, StringEsc };

  void Write(const char* bytes, size_t length);
  void FeedRun(const char* run, size_t length, size_t line_feeds);
  void FeedLastScreen(const char* run, size_t length);
  void FeedPens(const char* bytes, size_t length);
  bool FindRedrawSkip(const char* bytes, size_t length, RedrawSkip& skip, size_t& reach);
  void FeedParsed(const char* bytes, size_t length);
  size_t FeedStep(const char* bytes, size_t length);
  void Scan(unsigned char byte);
  void ScanByte(unsigned char byte);
  void ApplyCsi();
  void ApplyEsc(unsigned char final);
  static int Settermprop(VTermProp prop, VTermValue* value, void* user);
  bool WrapPending() const;
  int ShownColumns(int row) const;
  void WriteOwn(std::string bytes);
  void WriteAside(const std::string& bytes, VTermPos pos);
  void KeepCursorOnScreen(int rows);
  void KeepCursorInRow();
  void WholeScreenRegion();
  void EraseHiddenHalves();
  bool BlankRow(int row, bool& written) const;
  std::string CursorTo(int row, int col) const;
  std::string LastCharacterAgain(int cursor_row, int cursor_col) const;

  mutable VtermWidths widths_;  // asked while the screen is read
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_, cols_;
  bool cursor_visible_ = true;
  bool screen_reverse_ = false;
  bool alt_screen_ = false;
  bool line_doubled_ = false;  // the scan just passed ESC # 3, 4 or 6
  bool string_left_out_ = false;  // the string scanned is one the input guard leaves out
  bool bel_ends_ = false;         // ... an OSC one, which BEL ends
  int mouse_ = 0;
  TrackedModes modes_;
  ScanState state_ = ScanState::Ground;
  std::string carry_;     // the start of a UTF-8 character whose other bytes are still to come
  std::string sequence_;  // parameters and intermediates of the sequence being scanned
  std::string unfinished_;  // the sequence being scanned as written, C0 controls left out
  uint64_t elided_ = 0;
  uint64_t resets_ = 0;
  RedrawSkipper skipper_;
  // Reading the screen first writes what the guard holds back: const readers may do so.
  mutable VtermInputGuard guard_;
};

}  // namespace term
