// The modes of the shell's terminal that the pop-up's own drawing depends on, followed
// from the scanner's events: the host turns them off to draw and gives them back after.
#pragma once

#include <string>

#include "terminal/output_scanner.h"

namespace term {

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
  bool cursor_saved = false;   // the shell saved its cursor (ESC 7, CSI s): its restore may come
};

class ShellModes {
 public:
  explicit ShellModes(int rows) : rows_(rows) {}

  // Scanner events.
  void Control(unsigned char c);
  void Escape(const Sequence& s, unsigned char final);
  void Csi(const Sequence& s, unsigned char final);
  // A size change resets the scroll region to the whole screen, as in an xterm-class
  // terminal; whether it was set.
  bool Resize(int rows);

  const TrackedModes& Modes() const { return modes_; }
  // Whether a set other than ASCII is in use: ASCII bytes may draw other characters.
  bool OtherSetInUse() const { return (modes_.shifted_out ? modes_.g1 : modes_.g0) != 'B'; }
  // Full resets (RIS) seen.
  uint64_t FullResets() const { return resets_; }

  // Cursor addressing to a 0-based screen position: in origin mode it counts from the
  // scroll region's top (and left margin).
  std::string CursorTo(int row, int col) const;
  // Bytes that make the terminal fit for absolute drawing in UTF-8: origin mode and insert
  // mode off, the ASCII set in G0 and shifted in.
  std::string ForDrawing() const;
  // Bytes that give those modes back, the cursor (0-based, already placed there) placed
  // again when origin mode moves it.
  std::string OfShell(int cursor_row, int cursor_col) const;
  // Bytes that undo what a program in the shell left set, for leaving the terminal.
  // The cursor (0-based) is put back where it is after resets that home it, on the main
  // screen.
  std::string ForExit(bool mouse, bool alt_screen, int cursor_row, int cursor_col) const;

 private:
  int rows_;
  TrackedModes modes_;
  uint64_t resets_ = 0;
};

}  // namespace term
