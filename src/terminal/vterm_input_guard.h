// The shell's output on its way into libvterm 0.1.4, with the forms it cannot take safely
// rewritten: control sequences of more parameters than it holds, C1 controls coded as
// UTF-8, a repeat with no character to repeat or of a wide one up to the end of the row, a
// character cut short (libvterm shows its U+FFFD only where the next text goes), a list of
// modes to set or reset (libvterm takes only the first), a restore of the cursor (libvterm
// restores no origin mode), an ASCII character with marks once ASCII was designated
// (libvterm loses them in the last column), a character with a mark whose width libvterm
// adds to its own. The last character of each write is held back, so that combining marks
// in the next write join it as they would in one write.
#pragma once

#include <vterm.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "terminal/vterm_widths.h"

namespace term {

class VtermInputGuard {
 public:
  // The most parameters (and sub-parameters) libvterm keeps of one control sequence.
  static constexpr int kMaxArgs = 16;

  VtermInputGuard(VTerm* vt, VtermWidths& widths) : vt_(vt), widths_(widths) {}

  // Gives libvterm the bytes; a UTF-8 character does not straddle two calls: one that the
  // bytes end inside is cut short and shows U+FFFD.
  void Write(const char* bytes, size_t length);
  // Writes the held-back character, before libvterm's screen or cursor is read.
  void Flush();
  // After a full reset of the terminal by the tracker itself.
  void Reset();

  // The last character written, and whether nothing moved the cursor since; measured
  // when it was written apart, with the cursor seen before and after.
  struct LastGlyph {
    char32_t base = 0;    // the character (its marks aside)
    int width = 0;        // its columns
    bool still = false;   // nothing but pens, strings and modes came after it
    bool measured = false;
    bool stayed = false;  // measured: the cursor did not move past it
    bool marks = false;   // combining marks followed it in the same write
  };
  const LastGlyph& Last() const { return last_; }
  // Whether libvterm has a character of some width that a repeat (CSI b) would draw.
  bool HasGlyph() const { return have_glyph_; }
  // Whether a set other than ASCII was ever designated as G0 or G1: an ASCII byte may
  // have drawn another character.
  bool OtherSets() const { return other_sets_; }

 private:
  enum class State : uint8_t { Ground, Esc, EscIntermediate, Csi, CsiIgnore, String };

  void Emit(const char* bytes, size_t length);
  void Text(const char* bytes, size_t length, size_t& i, size_t& span);
  void EndCsi(const char* bytes, size_t& i, size_t& span);
  void CsiSeparator(const char* bytes, size_t& i, size_t& span);
  void IgnoreCsi(const char* bytes, size_t i, size_t& span);
  void EmitKeptControls();
  bool ErasesInPlace(char final) const;
  void EndWait(const char* bytes, size_t i, size_t& span);
  bool CsiKeepsGlyph(char final) const;
  void Repeat(const char* bytes, size_t& i, size_t& span);
  bool KeepsLineSize(char size) const;
  int ShownColumns(VTermPos& pos) const;
  size_t MarksEnd(const char* bytes, size_t length, size_t from);
  std::string OriginForMode(const std::string& number, bool set);
  bool AsciiSetInUse() const;
  void WriteHeld();
  void EndWaitToWrap();
  bool TabStays(const char* bytes, size_t i, size_t& span);
  size_t WidenedAt(const char* bytes, size_t length, size_t from);
  bool WriteGlyph(const char* bytes, size_t length, int width, bool utf8_set);
  void WriteRewritten();
  void Moved() { last_.still = false; }

  VTerm* vt_;
  VtermWidths& widths_;
  State state_ = State::Ground;
  // The control sequence being read: its separators so far, its leader and intermediate,
  // and where it started when that was in this write (csi_here_).
  int separators_ = 0;
  char leader_ = 0;
  char intermediate_ = 0;
  bool args_started_ = false;  // a digit or separator came: a private marker now is invalid
  std::string params_;      // the first parameter bytes, for the modes that keep the glyph
  bool buffering_ = false;  // the whole sequence is kept in csi_ to be rewritten
  bool dropping_ = false;   // parameters past what libvterm holds are left out
  std::string csi_;
  size_t acted_ = 0;  // of csi_, the bytes libvterm was given already (their controls acted)
  size_t csi_start_ = 0;
  bool csi_here_ = false;
  // The sequence so far when it began in an earlier write (libvterm has it), as far as
  // kMaxKept bytes; and its length.
  std::string begun_;
  size_t begun_length_ = 0;
  bool have_glyph_ = false;  // libvterm has a character of some width to repeat
  bool other_sets_ = false;  // a set other than ASCII was designated as G0 or G1
  bool unknown_string_ = false;  // inside an APC, PM or SOS string, which is left out
  bool bel_ends_ = false;        // the string is an OSC one, which BEL ends
  bool run_has_base_ = false;
  bool origin_ = false;        // origin mode (DECOM)
  bool saved_origin_ = false;  // origin mode as a save of the cursor (ESC 7) kept it
  char sets_[2] = {'B', 'B'};  // the sets designated as G0 and G1
  int gl_ = 0;                 // the set in use: G0 (SI), G1 (SO), G2 or G3 (ESC n, ESC o)
  bool g2_designated_ = false;
  std::string held_;  // the last character of the last write, not yet given on
  int held_width_ = 0;
  LastGlyph last_;
};

}  // namespace term
