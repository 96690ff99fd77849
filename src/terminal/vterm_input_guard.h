// The scanner's events given to libvterm 0.1.4 in forms it takes safely: control sequences
// of no more parameters than it holds (SGR split between attributes), no repeat with
// nothing to repeat (a repeat is the character drawn again), escape sequences that it would
// read as the start of a control sequence or string left out, and strings left out whole
// (it shows the bytes of those it does not know). Where libvterm otherwise reads what
// every terminal agrees on apart from them, the form it reads so: each mode of a list in
// a sequence of its own, a scroll region whose bottom is 0, the soft reset, origin mode
// restored with the cursor, and text in another character set after UTF-8.
#pragma once

#include <cstddef>
#include <string>

#include "terminal/output_scanner.h"
#include "terminal/screen_copy.h"
#include "terminal/shell_modes.h"
#include "terminal/vterm_widths.h"

namespace term {

class VtermInputGuard {
 public:
  // The most parameters (and sub-parameters) libvterm keeps of one control sequence.
  static constexpr int kMaxArgs = 16;

  // modes: the shell's modes before each event.
  VtermInputGuard(ScreenCopy& copy, const ShellModes& modes, VtermWidths& widths)
      : copy_(copy), modes_(modes), widths_(widths) {}

  void Text(const char* bytes, size_t length);
  void Control(unsigned char c);
  void Escape(const Sequence& s, unsigned char final);
  void Csi(const Sequence& s, unsigned char final);

 private:
  void Repeat(const Sequence& s);
  void Modes(const Sequence& s, unsigned char final);
  void Sgr(const Sequence& s);
  void SoftReset();

  ScreenCopy& copy_;
  const ShellModes& modes_;
  VtermWidths& widths_;
  std::string last_;  // the last character drawn, for a repeat; empty: none yet
  std::string out_;
};

// Appends parameters from..to of a sequence as they are written.
void AppendParams(std::string& out, const Sequence& s, int from, int to);

}  // namespace term
