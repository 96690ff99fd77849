// libvterm 0.1.4 given only what it takes safely.
#include "terminal/vterm_input_guard.h"

#include <algorithm>
#include <cstring>

namespace term {

namespace {

constexpr size_t kNone = static_cast<size_t>(-1);
// A sequence kept for rewriting grows no further than this.
constexpr size_t kMaxKept = 4096;
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

bool Printable(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// The length of the UTF-8 sequence a byte starts (1: it starts none).
size_t LeadLength(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 1;
}

// Whether a byte past ASCII can be in no UTF-8 character: C0, C1, F5-FF (libvterm reads
// most of them as leads of long forms and waits for what follows).
bool NeverUtf8(unsigned char b) { return b == 0xC0 || b == 0xC1 || b >= 0xF5; }

// The UTF-8 character at p: its length and code point; false when it is no well-formed
// character (libvterm shows U+FFFD for it).
bool Decode(const char* p, size_t n, size_t& length, char32_t& cp) {
  const unsigned char lead = static_cast<unsigned char>(p[0]);
  length = 1;
  size_t need;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 4;
    cp = lead & 0x07;
  } else {
    return false;
  }
  if (n < need) return false;
  for (size_t k = 1; k < need; ++k) {
    const unsigned char c = static_cast<unsigned char>(p[k]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  length = need;
  const char32_t least = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
  return cp >= least && !(cp >= 0xD800 && cp <= 0xDFFF);
}

// Whether a C0 control moves the cursor (and so ends a wait to wrap): BS, HT, LF, VT, FF
// and CR. The others (BEL, SO, SI, CAN, SUB, the ones a terminal ignores) move nothing.
bool MovesCursor(unsigned char c) { return c >= 0x08 && c <= 0x0D; }

// Private modes whose setting moves no cursor: cursor keys, blink, visibility, mouse
// reporting, bracketed paste.
bool StillMode(long mode) {
  return mode == 1 || mode == 12 || mode == 25 || (mode >= 1000 && mode <= 1006) ||
         mode == 1015 || mode == 2004;
}

}  // namespace

// Where, among the combining marks from b[from] on, the first that libvterm widens the
// character by is (kNone: none).
size_t VtermInputGuard::WidenedAt(const char* b, size_t n, size_t from) {
  for (size_t end = MarksEnd(b, n, from); from < end;) {
    size_t len;
    char32_t cp;
    Decode(b + from, n - from, len, cp);
    if (widths_.Widened(cp)) return from;
    from += len;
  }
  return kNone;
}

// Where the combining marks from b[from] on end.
size_t VtermInputGuard::MarksEnd(const char* b, size_t n, size_t from) {
  while (from < n) {
    size_t len;
    char32_t cp;
    if (!Decode(b + from, n - from, len, cp) || cp < 0xA0 || widths_.Of(cp) != 0) break;
    from += len;
  }
  return from;
}

void VtermInputGuard::Emit(const char* bytes, size_t length) {
  if (length > 0) vterm_input_write(vt_, bytes, length);
}

void VtermInputGuard::Write(const char* b, size_t n) {
  size_t i = 0, span = 0;  // b[span, i) goes on unchanged
  if (!held_.empty()) {
    // Marks at the start go with the held-back character, in one write.
    i = MarksEnd(b, n, 0);
    held_.append(b, i);
    // A write of marks only: the character is held on, for marks in the next write (libvterm
    // joins none written apart to a character in the last column).
    if (i == n) return;
    WriteHeld();
    span = i;
  }
  csi_here_ = false;  // a sequence going on from an earlier write has its start given on
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    // SO and SI act wherever libvterm is given them (the strings left out aside).
    if ((c == 0x0E || c == 0x0F) && !(state_ == State::String && unknown_string_)) gl_ = c == 0x0E ? 1 : 0;
    if (c >= 0x80 && state_ != State::Ground && state_ != State::String) {
      // A byte past ASCII ends an escape or control sequence and starts text, as in a
      // terminal's parser; libvterm takes it into the sequence or not as its writes fall.
      // What libvterm was given of the sequence is cancelled.
      if (buffering_) {
        EmitKeptControls();
      } else {
        Emit(b + span, i - span);
        Emit("\x18", 1);
      }
      span = i;
      buffering_ = dropping_ = false;
      state_ = State::Ground;
      continue;
    }
    switch (state_) {
      case State::Ground:
        if (c >= 0x20 && c != 0x7F) {
          Text(b, n, i, span);
          continue;
        }
        if (c == 0x1B) {
          state_ = State::Esc;
          csi_start_ = i;
          csi_here_ = true;
        } else if (MovesCursor(c)) {
          if (c >= 0x0A && c <= 0x0C && last_.still) {
            Emit(b + span, i + 1 - span);
            span = i + 1;
            EndWaitToWrap();
          }
          // A tab that finds no stop before the last column leaves the cursor there, and a
          // wait to wrap goes on (in libvterm as in a terminal).
          if (c == 0x09 && last_.still && TabStays(b, i, span)) break;
          Moved();
        }
        break;
      case State::Esc:
        if (c == '[') {
          state_ = State::Csi;
          separators_ = 0;
          leader_ = intermediate_ = 0;
          args_started_ = false;
          params_.clear();
          buffering_ = dropping_ = false;
        } else if (c == ']' || c == 'P') {
          state_ = State::String;
          bel_ends_ = c == ']';
        } else if (c == '_' || c == '^' || c == 'X') {
          // An APC, PM or SOS string, which libvterm does not know: it would show the
          // string's bytes as text. The ESC is cancelled and the string left out. What the
          // ESC ended (an ESC or sequence before it, unfinished) is cancelled too.
          if (csi_here_) {
            Emit(b + span, csi_start_ - span);
            Emit("\x18", 1);
            for (size_t k = csi_start_ + 1; k < i; ++k) Emit(b + k, 1);  // controls act at once
          } else {
            Emit(b + span, i - span);
            Emit("\x18", 1);
          }
          span = i + 1;
          state_ = State::String;
          bel_ends_ = false;
          unknown_string_ = true;
        } else if (c >= 0x20 && c <= 0x2F) {
          intermediate_ = static_cast<char>(c);
          state_ = State::EscIntermediate;
        } else if (c == 0x1B) {
          csi_start_ = i;
          csi_here_ = true;
        } else if (c == 0x18 || c == 0x1A) {
          state_ = State::Ground;
        } else if (c >= 0x30) {
          // Of the escape sequences only a restore of the cursor, an index, a next line, a
          // reverse index and a full reset move it; libvterm ignores those it does not know.
          if (std::strchr("DEM", c) && last_.still) {
            // An index, next line or reverse index keeps a wait to wrap in libvterm where it
            // scrolls, as a line feed does.
            Emit(b + span, i + 1 - span);
            span = i + 1;
            EndWaitToWrap();
          }
          if (std::strchr("8DEMc", c)) Moved();
          if (c == '7') saved_origin_ = origin_;
          if (c == 'c') {
            origin_ = saved_origin_ = false;
            sets_[0] = sets_[1] = 'B';
            gl_ = 0;
            g2_designated_ = false;
          }
          if (c == 'n' || c == 'o') gl_ = c == 'n' ? 2 : 3;
          if (c == '8' && origin_ != saved_origin_) {
            // libvterm restores no origin mode, a terminal the one saved with the cursor:
            // it is given that mode first (what it has of the ESC is cancelled).
            Emit(b + span, i - span);
            const char* out = saved_origin_ ? "\x18\x1b[?6h\x1b" : "\x18\x1b[?6l\x1b";
            Emit(out, std::strlen(out));
            span = i;
            origin_ = saved_origin_;
          }
          state_ = State::Ground;
        } else if (MovesCursor(c)) {
          Moved();  // a C0 control inside the sequence acts at once
        }
        break;
      case State::EscIntermediate:
        if (c == '[' || c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_') {
          // A final byte, for a terminal, of a sequence that does nothing; libvterm starts
          // a control sequence or string there (and overruns its arguments with enough of
          // them): it gets CAN instead.
          Emit(b + span, i - span);
          Emit("\x18", 1);
          span = i + 1;
          state_ = State::Ground;
        } else if (c >= 0x30 && c <= 0x7E) {
          // None of these moves the cursor or ends a wait to wrap, in libvterm as in a
          // terminal (designations of character sets, announcers, unknown ones), but a line
          // size that shows other columns than the cursor's row shows already.
          if (intermediate_ == '#' && std::strchr("3456", c)) {
            // (libvterm keeps a wait to wrap there too, which is ended: the row's last column
            // is another.)
            Emit(b + span, i - span);
            span = i;
            if (!KeepsLineSize(static_cast<char>(c))) {
              if (last_.still) EndWait(b, i, span);
              Moved();
            }
          } else if (intermediate_ == '#' && c == '8') {
            // The screen filled with E (DECALN): after a wide character see ErasesInPlace.
            if (last_.still && last_.width > 1) EndWait(b, i, span);
          }
          if ((intermediate_ == '(' || intermediate_ == ')') && c != 'B') other_sets_ = true;
          // (libvterm knows the line-drawing, UK and ASCII sets, and keeps the set for others)
          if ((intermediate_ == '(' || intermediate_ == ')') && std::strchr("0AB", c))
            sets_[intermediate_ == ')'] = static_cast<char>(c);
          if (intermediate_ == '*') g2_designated_ = true;
          state_ = State::Ground;
        } else if (c == 0x1B) {
          state_ = State::Esc;
          csi_start_ = i;
          csi_here_ = true;
        } else if (c == 0x18 || c == 0x1A) {
          state_ = State::Ground;
        } else if (MovesCursor(c)) {
          Moved();  // a C0 control inside the sequence acts at once
        }
        break;
      case State::Csi:
        if ((c >= 0x30 && c <= 0x3F && intermediate_) || (c >= 0x3C && c <= 0x3F && args_started_)) {
          IgnoreCsi(b, i, span);
        } else if (c >= 0x40 && c <= 0x7E) {
          EndCsi(b, i, span);
        } else if (c == ';' || c == ':') {
          args_started_ = true;
          CsiSeparator(b, i, span);
        } else if (c >= 0x30 && c <= 0x3F) {
          args_started_ = args_started_ || c <= '9';
          if (c >= 0x3C && params_.empty() && separators_ == 0 && !leader_) {
            leader_ = static_cast<char>(c);
          } else if (params_.size() < 32) {
            params_ += static_cast<char>(c);
          }
          if (dropping_) {
            Emit(b + span, i - span);
            span = i + 1;
          } else if (buffering_ && csi_.size() < kMaxKept) {
            csi_ += static_cast<char>(c);
          }
        } else if (c >= 0x20 && c <= 0x2F) {
          intermediate_ = static_cast<char>(c);
          if (buffering_) csi_ += static_cast<char>(c);
        } else if (c == 0x1B || c == 0x18 || c == 0x1A) {
          // The sequence ends unfinished and does nothing: of what was kept (more
          // parameters than libvterm holds), only the controls in it, which act.
          if (buffering_) {
            EmitKeptControls();
            span = i;
          }
          buffering_ = dropping_ = false;
          state_ = c == 0x1B ? State::Esc : State::Ground;
          csi_start_ = i;
          csi_here_ = c == 0x1B;
        } else if (c < 0x20) {
          if (buffering_) csi_ += static_cast<char>(c);
          if (MovesCursor(c)) Moved();
        } else if (buffering_ && csi_.size() < kMaxKept) {
          csi_ += static_cast<char>(c);
        }
        break;
      case State::CsiIgnore:
        if (c == 0x1B) {
          state_ = State::Esc;
          csi_start_ = i;
          csi_here_ = true;
        } else if (c < 0x20) {
          if (c == 0x18 || c == 0x1A) state_ = State::Ground;
          if (MovesCursor(c)) Moved();  // a control acts at once
        } else {
          if (c >= 0x40 && c <= 0x7E) state_ = State::Ground;
          Emit(b + span, i - span);
          span = i + 1;
        }
        break;
      case State::String:
        // Every way libvterm may end a string ends it here too, so that no control
        // sequence after it goes unguarded. BEL ends only an OSC string in a terminal;
        // libvterm ends a DCS string with it too, and does not get it there. A byte 0x9C
        // (ST in 8 bits) ends none in UTF-8, in libvterm as in a terminal.
        if (c == 0x1B) {
          state_ = State::Esc;
          csi_start_ = i;
          csi_here_ = true;
        } else if ((c == 0x07 && bel_ends_) || c == 0x18 || c == 0x1A) {
          state_ = State::Ground;
        } else if (c == 0x07 && !unknown_string_) {
          Emit(b + span, i - span);
          span = i + 1;
        }
        if (unknown_string_) {  // left out, its end with it but an ESC, which starts a sequence
          span = c == 0x1B ? i : i + 1;
          unknown_string_ = state_ == State::String;
        }
        break;
    }
    ++i;
  }
  if (buffering_) {
    span = n;  // kept for the rest of the sequence
  } else if (state_ == State::Esc || state_ == State::Csi) {
    // A sequence that goes on in the next write, kept from its start.
    if (csi_here_) {
      begun_.clear();
      begun_length_ = 0;
    }
    const size_t from = csi_here_ ? csi_start_ : 0;
    begun_length_ += n - from;
    if (!dropping_) begun_.append(b + from, std::min(n - from, kMaxKept - std::min(kMaxKept, begun_.size())));
  }
  Emit(b + span, n - span);
}

// A run of text from b[i]: C1 controls coded as UTF-8 are left out (libvterm moves the
// cursor left for each); the last character is held back when the write ends with it.
void VtermInputGuard::Text(const char* b, size_t n, size_t& i, size_t& span) {
  size_t base_at = kNone;
  int base_width = 0;
  char32_t base = 0;
  bool text = false;
  bool measured_last = false;    // the last character was written apart (U+FFFD in place of one
                                 // cut short, or one with a mark libvterm widens it by)
  bool measured_stayed = false;  // and the cursor stayed on it
  bool marks = false;            // marks came after the last character
  run_has_base_ = false;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (Printable(c)) {
      // libvterm reads a run of text in the set of its first byte: ASCII bytes after
      // UTF-8 in the same write skip the set in use (the line-drawing set, say).
      if (other_sets_ && text && i > span && static_cast<unsigned char>(b[i - 1]) >= 0x80) {
        Emit(b + span, i - span);
        span = i;
      }
      size_t j = i + 1;
      while (j < n && Printable(static_cast<unsigned char>(b[j]))) ++j;
      base_at = j - 1;
      base = static_cast<unsigned char>(b[j - 1]);
      base_width = 1;
      measured_last = marks = false;
      run_has_base_ = text = true;
      i = j;
      continue;
    }
    if (c < 0x80) break;
    // A character cut short, by what follows or by the end of the write, goes as U+FFFD:
    // libvterm keeps its lead for the next text, past controls and cursor moves, and
    // shows U+FFFD only there, or not at all after some bytes.
    const size_t need = NeverUtf8(c) ? 2 : LeadLength(c);  // (such a byte is cut short at once)
    size_t got = 1;
    while (got < need && !NeverUtf8(c) && i + got < n && (static_cast<unsigned char>(b[i + got]) & 0xC0) == 0x80)
      ++got;
    // A continuation byte with no lead shows U+FFFD too; written apart, so that whether it
    // stayed in the last column is known (a U+FFFD before it would leave that unclear).
    // The marks that follow go with it, as with any character: in the same write (libvterm
    // joins no mark written apart to a character in the last column), or, at the end of
    // the write, held back with it for those of the next.
    if (got < need || c <= 0xBF) {
      const size_t end = MarksEnd(b, n, i + got);
      Emit(b + span, i - span);
      const std::string glyph = std::string(kReplacement) + std::string(b + i + got, end - i - got);
      measured_last = end < n;
      if (measured_last) {
        measured_stayed = WriteGlyph(glyph.data(), glyph.size(), 1, false);
      } else {
        held_ = glyph;
        held_width_ = 1;
      }
      marks = end > i + got;
      i = end;
      span = i;
      text = run_has_base_ = true;
      base_at = kNone;
      base = U'\uFFFD';
      base_width = 1;
      continue;
    }
    size_t len;
    char32_t cp;
    const bool valid = Decode(b + i, n - i, len, cp);
    if (valid && cp < 0xA0) {  // a C1 control
      Emit(b + span, i - span);
      i += len;
      span = i;
      continue;
    }
    text = true;
    const int w = valid ? widths_.Of(cp) : 1;
    if (w > 0) {
      // Only a well-formed character is held back: libvterm reads the bytes of a broken
      // one differently when they come apart.
      base_at = valid ? i : kNone;
      base = valid ? cp : U'\uFFFD';
      base_width = w;
      measured_last = marks = false;
      run_has_base_ = true;
    } else {
      marks = run_has_base_;
      // Marks after an ASCII character that the run goes on past: written with it in the
      // UTF-8 set (the one that is held or written apart goes so in WriteHeld).
      if (valid && i > span && base_at == i - 1 && AsciiSetInUse()) {
        const size_t end = MarksEnd(b, n, i + len);
        const unsigned char next = end < n ? static_cast<unsigned char>(b[end]) : 0x1B;
        if (next >= 0x20 || (next != 0x1B && MovesCursor(next))) {
          Emit(b + span, i - 1 - span);
          WriteGlyph(b + i - 1, end - (i - 1), 1, true);
          span = i = end;
          continue;
        }
      }
      // A mark libvterm would widen the character by: the character goes apart with its
      // marks (one that ends the write is held back, and goes so too), or the marks go apart
      // from a character given on already.
      if (valid && widths_.Widened(cp)) {
        const size_t end = MarksEnd(b, n, i);
        const bool pending = base_at != kNone && base_at >= span;  // not given on yet
        if (pending && end < n) {
          Emit(b + span, base_at - span);
          const bool utf8_set =
              Printable(static_cast<unsigned char>(b[base_at])) && AsciiSetInUse();
          measured_stayed = WriteGlyph(b + base_at, end - base_at, base_width, utf8_set);
          measured_last = true;
          base_at = kNone;
          span = i = end;
          continue;
        }
        if (!pending) {
          Emit(b + span, i - span);
          span = i;
        }
      }
    }
    i += len;
  }
  if (!text) return;
  have_glyph_ = run_has_base_;
  if (!run_has_base_) {
    Moved();  // marks alone: joined to the last character, or one of their own
    return;
  }
  last_.base = base;
  last_.width = base_width;
  last_.still = true;
  last_.measured = measured_last;
  last_.stayed = measured_stayed;
  last_.marks = marks;
  if (base_at == kNone || base_at < span) return;
  if (i == n) {
    Emit(b + span, base_at - span);
    held_.assign(b + base_at, n - base_at);
    held_width_ = base_width;
    span = n;
  } else if (b[i] == 0x1B || b[i] == '\t' || !MovesCursor(static_cast<unsigned char>(b[i]))) {
    // What follows may leave the cursor where this character put it (a tab with no stop
    // before the last column among them): the character is written apart, to see whether
    // it stayed in the last column.
    Emit(b + span, base_at - span);
    held_.assign(b + base_at, i - base_at);
    held_width_ = base_width;
    WriteHeld();
    span = i;
  }
}

void VtermInputGuard::CsiSeparator(const char* b, size_t& i, size_t& span) {
  const char c = b[i];
  ++separators_;
  if (params_.size() < 32) params_ += c;
  if (separators_ >= kMaxArgs && !buffering_ && !dropping_) {
    // A sequence begun in an earlier write is taken as if it came whole: libvterm leaves
    // what it has of it (CAN), its controls having acted.
    const size_t length = csi_here_ ? i - csi_start_ : begun_length_ + i;
    if (length <= kMaxKept && csi_here_) {
      // Kept, and rewritten at its end; libvterm gets CAN for a sequence before it that its
      // ESC ended.
      Emit(b + span, csi_start_ - span);
      Emit("\x18", 1);
      csi_.assign(b + csi_start_, i - csi_start_);
      acted_ = 0;
      buffering_ = true;
    } else if (length <= kMaxKept) {
      Emit(b, span);
      Emit("\x18", 1);
      csi_ = begun_;
      csi_.append(b, i);
      acted_ = begun_.size() + span;
      buffering_ = true;
    } else {
      // Too long to keep: the parameters past the last libvterm holds are left out.
      Emit(b + span, i - span);
      span = i;
      dropping_ = true;
    }
  }
  if (buffering_) {
    if (csi_.size() < kMaxKept) csi_ += c;
    span = i + 1;
  } else if (dropping_) {
    Emit(b + span, i - span);
    span = i + 1;
  }
}

// Gives libvterm the controls inside a sequence kept whole that it was not given yet: they
// act, whatever becomes of the sequence.
void VtermInputGuard::EmitKeptControls() {
  for (size_t k = std::max<size_t>(acted_, 1); k < csi_.size(); ++k)
    if (static_cast<unsigned char>(csi_[k]) < 0x20) Emit(&csi_[k], 1);
}

// A control sequence made invalid by a private marker after its parameters, or a parameter
// after an intermediate: libvterm ends it there and shows the rest as text, a terminal
// ignores it up to its final byte. libvterm gets CAN, and the rest is left out.
void VtermInputGuard::IgnoreCsi(const char* b, size_t i, size_t& span) {
  if (buffering_) {
    EmitKeptControls();
  } else {
    Emit(b + span, i - span);
  }
  Emit("\x18", 1);  // (kept whole: for an ESC before it that its ESC ended)
  span = i + 1;
  buffering_ = dropping_ = false;
  state_ = State::CsiIgnore;
}

// What setting or resetting a DEC mode (its number as written) does to origin mode and to
// the one a save of the cursor keeps; for a restore of the cursor, the bytes that give
// libvterm the saved origin mode first, where it differs.
std::string VtermInputGuard::OriginForMode(const std::string& number, bool set) {
  long mode = 0;
  for (const char ch : number) {
    if (ch < '0' || ch > '9') return "";
    mode = std::min(mode * 10 + (ch - '0'), 100000L);
  }
  if (mode == 6) origin_ = set;
  if (mode != 1048 && mode != 1049) return "";
  if (set) {
    saved_origin_ = origin_;
    return "";
  }
  if (origin_ == saved_origin_) return "";
  origin_ = saved_origin_;
  return origin_ ? "\x1b[?6h" : "\x1b[?6l";
}

// Whether a control sequence erases, inserts or deletes characters: ED, EL and their
// selective forms, ICH, DCH, ECH. They leave the cursor, and a wait to wrap (in libvterm as
// in tmux), where they were.
bool VtermInputGuard::ErasesInPlace(char final) const {
  if (intermediate_) return false;
  if (final == 'J' || final == 'K') return !leader_ || leader_ == '?';
  return (final == '@' || final == 'P' || final == 'X') && !leader_;
}

// Whether a control sequence leaves the cursor where the last character put it.
bool VtermInputGuard::CsiKeepsGlyph(char final) const {
  // With an intermediate: the cursor's shape, a mode query, unknown ones; but for a soft
  // reset, which the guard gives libvterm with the cursor put back (see EndCsi).
  if (intermediate_) return !(intermediate_ == '!' && final == 'p');
  if (ErasesInPlace(final)) return last_.width < 2;  // (see EndCsi)
  if (final != 'h' && final != 'l') {
    // Cursor moves and addressings, tabs, the scroll region and a save of the cursor move
    // it or end a wait to wrap; the others leave both, in libvterm as in a terminal (which
    // ignores those it does not know, with a private leader too).
    return leader_ || !std::strchr("ABCDEFGHIZ`adefjkrs", final);
  }
  long mode = -1;
  for (const char ch : params_ + ";") {
    if (ch >= '0' && ch <= '9') {
      mode = (mode < 0 ? 0 : mode * 10) + (ch - '0');
      if (mode > 100000) return false;
    } else if (ch == ';') {
      const bool still = leader_ == '?' ? StillMode(mode) : (!leader_ && (mode == 4 || mode == 20));
      if (!still) return false;
      mode = -1;
    } else {
      return false;
    }
  }
  return params_.size() < 32;
}

void VtermInputGuard::EndCsi(const char* b, size_t& i, size_t& span) {
  const char final = b[i];
  state_ = State::Ground;
  const bool repeat = final == 'b' && !leader_ && !intermediate_;
  if (repeat && !have_glyph_) {
    // libvterm loops for ever repeating a character of no width; a terminal repeats
    // nothing when no character came.
    // It is left out; libvterm gets CAN for what it has of it, or for an ESC before it that
    // its ESC ended (libvterm would take what follows into that one).
    if (buffering_) EmitKeptControls();
    if (!buffering_ && csi_here_) Emit(b + span, csi_start_ - span);
    if (!buffering_ && !csi_here_) Emit(b + span, i - span);
    Emit("\x18", 1);
    span = i + 1;
    buffering_ = dropping_ = false;
    return;
  }
  // After a wide character that waits to wrap libvterm keeps its cursor on the character's
  // first half, which these may erase or move: that wait is ended, as one a terminal may
  // not keep.
  const bool end_wide_wait = last_.still && last_.width > 1 && ErasesInPlace(final);
  if (repeat) {
    Repeat(b, i, span);
    return;
  }
  if (!CsiKeepsGlyph(final)) Moved();
  const bool modes = (final == 'h' || final == 'l') && !intermediate_ && (!leader_ || leader_ == '?');
  if (modes && !buffering_ && !dropping_ && separators_ > 0 && params_.size() < 32) {
    // libvterm sets or resets only the first mode of a list, a terminal each of them: what
    // libvterm has of the sequence is cancelled (its controls acted), and each mode goes in
    // a sequence of its own.
    Emit(b + span, i - span);
    Emit("\x18", 1);
    std::string out, mode;
    for (const char ch : params_ + ";") {
      if (ch != ';' && ch != ':') {
        mode += ch;
        continue;
      }
      if (!mode.empty()) {
        if (leader_ == '?') out += OriginForMode(mode, final == 'h');
        out += "\x1b[" + std::string(leader_ ? 1 : 0, leader_) + mode + final;
      }
      mode.clear();
    }
    Emit(out.data(), out.size());
    span = i + 1;
  }
  if (buffering_) {
    csi_ += final;
    WriteRewritten();
    span = i + 1;
  } else if (final == 'r' && !intermediate_ && !leader_ && !dropping_ && params_.size() < 32 &&
             params_.find(';') != std::string::npos &&
             params_.find_first_not_of('0', params_.find(';') + 1) == std::string::npos &&
             params_.size() > params_.find(';') + 1) {
    // A scroll region whose bottom is 0, which a terminal reads as the last row (libvterm
    // ignores the whole sequence): what it has of it is cancelled, and it gets the region
    // with the bottom left out.
    Emit(b + span, i - span);
    const std::string out = "\x18\x1b[" + params_.substr(0, params_.find(';')) + "r";
    Emit(out.data(), out.size());
    span = i + 1;
  }
  if (modes && leader_ == '?' && !buffering_ && !dropping_ && separators_ == 0 && params_.size() < 32) {
    // A mode that saves or restores the cursor: before a restore, libvterm is given origin
    // mode as saved (what libvterm has of the sequence is cancelled and it goes again).
    const std::string origin = OriginForMode(params_, final == 'h');
    if (!origin.empty()) {
      Emit(b + span, i - span);
      const std::string out = "\x18" + origin + "\x1b[?" + params_ + final;
      Emit(out.data(), out.size());
      span = i + 1;
    }
  }
  buffering_ = dropping_ = false;
  if (final == 'p' && intermediate_ == '!' && !leader_) {
    origin_ = saved_origin_ = false;
    sets_[0] = sets_[1] = 'B';
    gl_ = 0;
    // A soft reset (DECSTR), which libvterm ignores: the modes, margins, character sets and
    // pen it resets, and the cursor left where it was.
    Emit(b + span, i + 1 - span);
    span = i + 1;
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    const std::string reset = "\x1b[?25h\x1b[4l\x1b[?6l\x1b[r\x1b[?7h\x1b(B\x1b)B\x0f\x1b[0m\x1b[" +
                              std::to_string(pos.row + 1) + ";" + std::to_string(pos.col + 1) + "H";
    Emit(reset.data(), reset.size());
  }
  if (end_wide_wait) EndWait(b, i, span);
}

// Gives libvterm the bytes up to b[i], then ends its wait to wrap (the cursor goes back and
// forth), which counts as a move.
void VtermInputGuard::EndWait(const char* b, size_t i, size_t& span) {
  Emit(b + span, i + 1 - span);
  span = i + 1;
  VTermPos pos;
  ShownColumns(pos);
  if (pos.col > 0) Emit("\x1b[D\x1b[C", 6);
  Moved();
}

// A repeat of the last character. libvterm puts copies a width apart up to the column the
// count reaches (at most the end of the row), and a wide one that starts in the last column
// writes past its screen: the count is cut so that every copy fits whole in the row. A copy
// in the row's last columns leaves a wait to wrap, as the character would, and only that.
void VtermInputGuard::Repeat(const char* b, size_t& i, size_t& span) {
  long count = 0;
  for (const char ch : params_) {
    if (ch < '0' || ch > '9') break;
    count = std::min(count * 10 + (ch - '0'), 1L << 20);
  }
  if (count == 0) count = 1;
  // What comes before the final byte acts first: the controls in it move the cursor.
  if (buffering_) {
    EmitKeptControls();
  } else {
    Emit(b + span, i - span);
  }
  VTermPos pos;
  const long room = std::max(0, ShownColumns(pos) - pos.col);
  const long reach = std::min(count, room);
  const long fits = std::min(reach, room / last_.width * last_.width);
  if (!buffering_ && fits == reach) {
    Emit(b + i, 1);  // given on as it is
    span = i + 1;
  } else {
    Emit("\x18", 1);  // cancels what libvterm has of it (kept whole: an ESC before it)
    const std::string out = "\x1b[" + std::to_string(fits) + "b";
    if (fits > 0) Emit(out.data(), out.size());
    span = i + 1;
  }
  buffering_ = dropping_ = false;
  last_.still = last_.measured = true;
  last_.stayed = fits > 0 && fits >= room;
  // libvterm waits to wrap wherever a repeat leaves its cursor within a character's width of
  // the row's end, its last columns drawn or not: where they were not, that wait is ended.
  VTermPos after;
  const int shown = ShownColumns(after);
  if (!last_.stayed && after.col > 0 && after.col + last_.width >= shown) Emit("\x1b[D\x1b[C", 6);
}

// A control sequence of more parameters than libvterm holds, as several that each hold
// few enough: SGR split between attributes (a colour with its components stays whole),
// mode settings one mode a sequence, anything else cut after the last parameter libvterm
// keeps.
void VtermInputGuard::WriteRewritten() {
  std::string controls, leader, params, intermediates;
  size_t k = 1;  // after ESC (the [ is none of the bytes below)
  for (; k + 1 < csi_.size(); ++k) {
    const char c = csi_[k];
    if (static_cast<unsigned char>(c) < 0x20) {
      if (k >= acted_) controls += c;
    } else if (c >= 0x3C && c <= 0x3F && params.empty() && leader.empty()) {
      leader += c;
    } else if (c >= 0x30 && c <= 0x3F) {
      params += c;
    } else if (c >= 0x20 && c <= 0x2F) {
      intermediates += c;
    }
  }
  const char final = csi_.back();
  Emit(controls.data(), controls.size());
  std::vector<std::string> tokens(1);
  for (const char c : params) {
    if (c == ';') tokens.emplace_back();
    else tokens.back() += c;
  }
  auto args = [](const std::string& t) {
    int n = 1;
    for (const char c : t) n += c == ':';
    return n;
  };
  std::string out;
  const bool sgr = final == 'm' && leader.empty() && intermediates.empty();
  const bool modes = (final == 'h' || final == 'l') && intermediates.empty();
  if (modes) {
    // One mode a sequence: libvterm sets only the first of a list.
    for (const std::string& tok : tokens) {
      size_t from = 0;
      for (size_t colon = tok.find(':'); from <= tok.size(); colon = tok.find(':', from)) {
        const size_t to = colon == std::string::npos ? tok.size() : colon;
        out += "\x1b[" + leader + tok.substr(from, to - from) + final;
        from = to + 1;
      }
    }
  } else if (sgr) {
    std::vector<std::string> group;
    int in_sequence = 0;
    std::string sequence;
    auto flush = [&] {
      if (in_sequence == 0) return;
      out += "\x1b[" + leader + sequence + final;
      sequence.clear();
      in_sequence = 0;
    };
    for (size_t t = 0; t < tokens.size();) {
      size_t take = 1;
      const std::string& tok = tokens[t];
      if (sgr && (tok == "38" || tok == "48" || tok == "58") && t + 1 < tokens.size()) {
        if (tokens[t + 1] == "5") take = 3;
        if (tokens[t + 1] == "2") take = 5;
      }
      take = std::min(take, tokens.size() - t);
      int n = 0;
      std::string part;
      for (size_t u = t; u < t + take; ++u) {
        n += args(tokens[u]);
        part += (u > t ? ";" : "") + tokens[u];
      }
      t += take;
      if (n > kMaxArgs) continue;  // one attribute of too many parts: left out
      if (in_sequence + n > kMaxArgs || (modes && in_sequence > 0)) flush();  // (one mode each)
      sequence += (in_sequence > 0 ? ";" : "") + part;
      in_sequence += n;
    }
    flush();
  } else {
    std::string kept;
    int seen = 1;
    for (const char c : params) {
      if ((c == ';' || c == ':') && ++seen > kMaxArgs) break;
      kept += c;
    }
    out = "\x1b[" + leader + kept + intermediates + final;
  }
  Emit(out.data(), out.size());
}

// Gives libvterm the bytes up to the tab at b[i] and the tab; whether the cursor stayed.
bool VtermInputGuard::TabStays(const char* b, size_t i, size_t& span) {
  Emit(b + span, i - span);
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos before, after;
  vterm_state_get_cursorpos(state, &before);
  Emit(b + i, 1);
  span = i + 1;
  vterm_state_get_cursorpos(state, &after);
  return after.row == before.row && after.col == before.col;
}

// Whether the cursor's row already shows the columns ESC # `size` gives it: '3'/'4' the top
// or bottom half of double height and '6' double width show half of them, '5' single all
// (libvterm keeps a wait to wrap from one double size to another, as from a size to itself).
bool VtermInputGuard::KeepsLineSize(char size) const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  const VTermLineInfo* info = vterm_state_get_lineinfo(state, pos.row);
  const char now = info && info->doubleheight ? (info->doubleheight == 1 ? '3' : '4')
                   : info && info->doublewidth ? '6'
                                               : '5';
  return (now == '5') == (size == '5');
}

void VtermInputGuard::WriteHeld() {
  const bool utf8_set =
      held_.size() > 1 && Printable(static_cast<unsigned char>(held_[0])) && AsciiSetInUse();
  last_.stayed = WriteGlyph(held_.data(), held_.size(), held_width_, utf8_set);
  last_.measured = true;
  held_.clear();
}

// Whether the set in use is ASCII and G2 was never designated, so that an ASCII character
// may go in G2 instead. Once ASCII is designated (ESC ( B, as a soft reset does) libvterm
// reads ASCII apart from UTF-8 and joins no mark in a later read to a character in the last
// column (it loses the mark and wraps); G2 keeps the UTF-8 set of a reset, which reads both.
bool VtermInputGuard::AsciiSetInUse() const {
  return gl_ <= 1 && sets_[gl_] == 'B' && !g2_designated_;
}

// Writes one character of the given columns and its marks (with G2 in use for an ASCII
// one: see AsciiSetInUse); whether the cursor stayed on it, stuck in the last column
// (libvterm puts the cursor back on a wide character there). A character that wrapped onto
// the bottom row as it scrolled did not stay: the cursor is left of where it was.
// A mark that libvterm would widen the character by goes apart with the marks after it,
// which joins them without width; where the cursor stayed, libvterm joins nothing written
// apart (it would draw them on the next row), and they are left out.
bool VtermInputGuard::WriteGlyph(const char* bytes, size_t length, int width, bool utf8_set) {
  size_t base_length;
  char32_t cp;
  Decode(bytes, length, base_length, cp);
  const size_t widened = WidenedAt(bytes, length, base_length);
  if (utf8_set) Emit("\x1bn", 2);
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos before, after;
  vterm_state_get_cursorpos(state, &before);
  Emit(bytes, std::min(widened, length));
  vterm_state_get_cursorpos(state, &after);
  const bool stayed =
      after.row == before.row && after.col >= before.col && after.col < before.col + width;
  if (widened < length && !stayed) Emit(bytes + widened, length - widened);
  if (utf8_set) Emit(gl_ == 1 ? "\x0e" : "\x0f", 1);
  return stayed;
}

// libvterm keeps a wait to wrap across a line feed that scrolls (without the scroll it ends
// it, as a terminal does): after a line feed that may have come during one, the cursor is
// moved off the row's last columns and back, which ends it.
void VtermInputGuard::EndWaitToWrap() {
  VTermPos pos;
  const int shown = ShownColumns(pos);
  if (pos.col + std::max(last_.width, 1) >= shown && pos.col > 0) Emit("\x1b[D\x1b[C", 6);
}

// The cursor, and the columns its row shows (half of them in a double-size row: libvterm
// makes every double-height row double-width too).
int VtermInputGuard::ShownColumns(VTermPos& pos) const {
  VTermState* state = vterm_obtain_state(vt_);
  vterm_state_get_cursorpos(state, &pos);
  int rows = 0, cols = 0;
  vterm_get_size(vt_, &rows, &cols);
  const VTermLineInfo* info = vterm_state_get_lineinfo(state, pos.row);
  return info && info->doublewidth ? cols / 2 : cols;
}

void VtermInputGuard::Flush() {
  if (!held_.empty()) WriteHeld();
}

void VtermInputGuard::Reset() {
  Flush();
  Moved();
}

}  // namespace term
