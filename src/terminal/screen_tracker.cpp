// The shell's output to the tracked screen and modes, with the flood shortcuts.
#include "terminal/screen_tracker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace term {

namespace {

// Bytes that only put characters on the cursor's row or move within it and down: what a
// plain text flood is made of. ESC (start of SGR) is handled apart.
struct PlainTable {
  bool plain[256];
  PlainTable() {
    for (int i = 0; i < 256; ++i) plain[i] = (i >= 0x20 && i < 0x7F) || i >= 0x80;
    plain[0x09] = plain[0x0D] = plain[0x0A] = plain[0x08] = true;  // TAB, CR, LF, BS
  }
};
const PlainTable kPlain;

#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define SCAN_16_AT_ONCE 1
// 16 bytes compared at once: a comparison sets each lane to 0 or FF.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 Load16(const char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A comparison's lanes as two words, the first byte lowest.
struct Lanes {
  uint64_t low, high;
};

template <typename Mask>
Lanes LanesOf(const Mask& mask) {
  static_assert(sizeof(Mask) == sizeof(Lanes));
  Lanes l;
  std::memcpy(&l, &mask, sizeof l);
  return l;
}

// The first lane set; 16 when none is.
size_t FirstSet(const Lanes& l) {
  if (l.low) return static_cast<size_t>(__builtin_ctzll(l.low)) / 8;
  if (l.high) return 8 + static_cast<size_t>(__builtin_ctzll(l.high)) / 8;
  return 16;
}

// How many of the first n lanes are set.
size_t CountSetBelow(Lanes l, size_t n) {
  if (n < 8) {
    l.low &= n == 0 ? 0 : ~0ull >> (64 - 8 * n);
    l.high = 0;
  } else if (n < 16) {
    l.high &= n == 8 ? 0 : ~0ull >> (64 - 8 * (n - 8));
  }
  // A bit per lane, summed in the top byte.
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  return static_cast<size_t>((((l.low & kOnes) + (l.high & kOnes)) * kOnes) >> 56);
}
#endif

// The length of an SGR sequence (ESC [ digits ; : m) at p, or 0.
size_t SgrLength(const char* p, size_t n) {
  if (n < 3 || p[0] != 0x1B || p[1] != '[') return 0;
  constexpr size_t kLongest = 256;
  size_t i = 2;
#ifdef SCAN_16_AT_ONCE
  // 16 bytes at a time up to the first that is not a parameter.
  for (; i + 16 <= n && i < kLongest; i += 16) {
    const Bytes16 v = Load16(p + i);
    const size_t other = FirstSet(LanesOf(~(((v >= '0') & (v <= '9')) | (v == ';') | (v == ':'))));
    if (other == 16) continue;
    const size_t at = i + other;
    return at < kLongest && p[at] == 'm' ? at + 1 : 0;
  }
#endif
  for (; i < n && i < kLongest; ++i) {
    const char c = p[i];
    if (c == 'm') return i + 1;
    if (!((c >= '0' && c <= '9') || c == ';' || c == ':')) return 0;
  }
  return 0;
}

// Whether the byte at p continues plain text (a C1 control coded as UTF-8 does not).
bool PlainAt(const char* p, size_t n) {
  const unsigned char b = static_cast<unsigned char>(p[0]);
  if (!kPlain.plain[b]) return false;
  if (b == 0xC2 && n > 1) {
    const unsigned char c = static_cast<unsigned char>(p[1]);
    if (c >= 0x80 && c <= 0x9F) return false;
  }
  return true;
}

// How many of the 16 bytes at p are plain text before the first that may not be (a control
// but TAB, CR, LF and BS; DEL; C2, the lead of a C1 control coded as UTF-8), counting the
// line feeds among them. 0 where the bytes are looked at one by one.
size_t PlainPrefix16(const char* p, size_t& line_feeds) {
#ifdef SCAN_16_AT_ONCE
  const Bytes16 v = Load16(p);
  const auto control = (v < 0x20) & (v != '\t') & (v != '\n') & (v != '\r') & (v != '\b');
  const size_t n = FirstSet(LanesOf(control | (v == 0x7F) | (v == 0xC2)));
  line_feeds += CountSetBelow(LanesOf(v == '\n'), n);
  return n;
#else
  (void)p;
  (void)line_feeds;
  return 0;
#endif
}

}  // namespace

ScreenTracker::ScreenTracker(int rows, int cols) : copy_(rows, cols), modes_(rows), guard_(copy_, modes_, copy_.Widths()) {}

void ScreenTracker::Resize(int rows, int cols) {
  if (rows == copy_.Rows() && cols == copy_.Cols()) return;
  const ShellModes before = modes_;
  const bool region_reset = modes_.Resize(rows);
  copy_.Resize(rows, cols, before, modes_, region_reset);
}

// A run of plain text and SGR sequences. When it holds more line feeds than the screen has
// rows twice over, the lines in its middle would only scroll through the full-screen
// region and away: from a line start with the cursor on the last row, up to a line start
// that still has a screenful of line feeds after it, only the SGR sequences are parsed.
// Both ends are just after CR LF, so the column, the pending wrap and the pen are the same
// as if every byte had been parsed; only the lines that scroll off are not drawn.
void ScreenTracker::FeedRun(const char* run, size_t length, size_t line_feeds) {
  const size_t screen = static_cast<size_t>(copy_.Rows());
  if (line_feeds < 2 * screen + 2 || !modes_.Modes().full_margins || modes_.Modes().left_right_margins) {
    Scan(run, length);
    return;
  }
  // First cut: the first CR LF after enough line feeds to bring the cursor to the last row
  // (a screenful; one when it is there already).
  const VTermPos first = copy_.Cursor();
  const size_t need = first.row >= copy_.Rows() - 1 ? 1 : screen;
  size_t seen = 0, start = length;
  for (size_t i = 0; i < length; ++i) {
    const char* feed = static_cast<const char*>(std::memchr(run + i, '\n', length - i));
    if (!feed) break;
    i = static_cast<size_t>(feed - run);
    if (++seen >= need && i > 0 && run[i - 1] == '\r') {
      start = i + 1;
      break;
    }
  }
  // Second cut: the last CR LF with a screenful of line feeds at or after it.
  size_t after = 0, end = 0;
  for (size_t i = length; i > 0;) {
    const char* feed = static_cast<const char*>(memrchr(run, '\n', i));
    if (!feed) break;
    i = static_cast<size_t>(feed - run);
    if (after >= screen && i > 0 && run[i - 1] == '\r') {
      end = i + 1;
      break;
    }
    ++after;
  }
  Scan(run, std::min(start, length));
  if (start >= length) return;
    const VTermPos pos = copy_.Cursor();
  if (end <= start || pos.row != copy_.Rows() - 1 || pos.col != 0) {
    Scan(run + start, length - start);
    return;
  }
  FeedPens(run + start, end - start);
  elided_ += end - start;
  FeedLastScreen(run + end, length - end);
}

// The end of a run, from a line start with the cursor on the last row, where a screenful
// of line feeds follows. Each would scroll the whole screen; instead the lines are drawn
// from the top row down, each row erased first with the pen its line feed had (as the
// scroll would have erased it), until the cursor reaches the last row again. Lines that
// may wrap, and double-size rows that a scroll would have cleared, keep the plain way.
void ScreenTracker::FeedLastScreen(const char* run, size_t length) {
  for (int r = 0; r < copy_.Rows(); ++r)
    if (copy_.DoubleSize(r)) return Scan(run, length);
  // The line feeds that end the rows above the last, each after a row that cannot wrap: no
  // more printing bytes since a carriage return than columns (a line feed keeps the
  // column), and no tab.
  std::vector<size_t> feeds;
  feeds.reserve(static_cast<size_t>(copy_.Rows()));
  size_t printing = 0;
  for (size_t i = 0; i < length && feeds.size() + 1 < static_cast<size_t>(copy_.Rows());) {
    const char c = run[i];
    if (c == '\n' || c == '\r') {
      if (c == '\n') feeds.push_back(i);
      else printing = 0;
      ++i;
    } else if (c == 0x1B) {
      i += std::max<size_t>(SgrLength(run + i, length - i), 1);
    } else if (c == '\t' || ++printing > static_cast<size_t>(copy_.Cols())) {
      return Scan(run, length);
    } else {
      ++i;
    }
  }
  if (feeds.size() + 1 < static_cast<size_t>(copy_.Rows())) return Scan(run, length);
  Scan("\x1b[H\x1b[2K", 7);
  size_t from = 0;
  for (const size_t feed : feeds) {
    Scan(run + from, feed + 1 - from);
    Scan("\x1b[2K", 4);
    from = feed + 1;
  }
  Scan(run + from, length - from);
}

// Parses only the SGR sequences of bytes that are left out, from the last one that resets
// the pen on: the pen after them is the same as after all of them.
void ScreenTracker::FeedPens(const char* bytes, size_t length) {
  // The last reset, looked for from the end (an ESC is never inside an SGR sequence).
  size_t from = 0;
  for (size_t i = length; i > 0;) {
    const char* esc = static_cast<const char*>(memrchr(bytes, 0x1B, i));
    if (!esc) break;
    i = static_cast<size_t>(esc - bytes);
    if (SgrLength(esc, length - i) == 0) continue;
    // ESC[m, ESC[0m, ESC[;...m and ESC[0;...m start from a reset pen.
    const char* p = esc + 2;
    size_t zeros = 0;
    while (p[zeros] == '0') ++zeros;
    if (p[zeros] == 'm' || p[zeros] == ';') {
      from = i;
      break;
    }
  }
  for (size_t i = from; i < length;) {
    const char* esc = static_cast<const char*>(std::memchr(bytes + i, 0x1B, length - i));
    if (!esc) break;
    const size_t at = static_cast<size_t>(esc - bytes);
    const size_t sgr = SgrLength(esc, length - at);
    Scan(esc, sgr);
    i = at + std::max<size_t>(sgr, 1);
  }
}

// Cursor-addressed drawing at bytes: where a later part of it draws again every cell that an
// earlier part drew, the earlier part is left out but for its pens, and the cursor is homed
// so that the addressing it skips to leaves the same cursor as in the whole stream. Finds
// such a part; false when there is none. reach tells how far on a new attempt would be of
// no use.
bool ScreenTracker::FindRedrawSkip(const char* bytes, size_t length, RedrawSkip& skip, size_t& reach) {
  reach = 1;
  constexpr size_t kWorthSkipping = 2048;
  if (length < kWorthSkipping || copy_.Cols() < 2 || modes_.Modes().origin || modes_.Modes().insert || modes_.Modes().newline ||
      !modes_.Modes().full_margins || modes_.Modes().left_right_margins)
    return false;
  int row, col;
  if (!AddressingTarget(bytes, length, copy_.Rows(), copy_.Cols(), row, col)) return false;
    const VTermPos pos = copy_.Cursor();
  if (pos.row == row && pos.col == col) return false;  // a pending wrap there would stay pending
  skip = skipper_.Find(bytes, length, copy_.Rows(), copy_.Cols(), modes_.Modes().autowrap);
  reach = std::max<size_t>(skip.scanned, 1);
  if (skip.skip_to - skip.skip_from < kWorthSkipping) return false;
  // The model knows narrow cells on single-width lines only: what it draws over must be so
  // (else a new attempt after some of the drawing is parsed).
  constexpr size_t kRetryAfter = 64 << 10;
  for (int r = 0; r < copy_.Rows(); ++r) {
    bool fit = !copy_.DoubleSize(r);
    for (int c = 0; fit && c < copy_.Cols(); ++c) {
      if (!skipper_.Touched(r, c)) continue;
      const VTermScreenCell cell = copy_.CellAt(r, c);
      fit = cell.width == 1 && cell.chars[0] != static_cast<uint32_t>(-1);
    }
    if (!fit) {
      reach = std::min(reach, kRetryAfter);
      return false;
    }
  }
  return true;
}

void ScreenTracker::Feed(const char* bytes, size_t length) {
  size_t i = 0;
  size_t redraw_reach = 0;  // no redraw shortcut before this offset
  while (i < length) {
    if (scanner_.InGround() && bytes[i] == 0x1B && i >= redraw_reach) {
      RedrawSkip skip;
      size_t reach = 1;
      const bool found = FindRedrawSkip(bytes + i, length - i, skip, reach);
      redraw_reach = i + reach;
      if (found) {
        FeedParsed(bytes + i, skip.skip_from);
        FeedPens(bytes + i + skip.skip_from, skip.skip_to - skip.skip_from);
        Scan("\x1b[H", 3);
        elided_ += skip.skip_to - skip.skip_from;
        i += skip.skip_to;
        continue;
      }
    }
    i += FeedStep(bytes + i, length - i);
  }
  copy_.Flush();
}

// Parses bytes without the redraw shortcut.
void ScreenTracker::FeedParsed(const char* bytes, size_t length) {
  for (size_t i = 0; i < length;) i += FeedStep(bytes + i, length - i);
}

// Parses one plain-text run, or what the scanner reads up to its next ground state;
// returns the bytes taken.
size_t ScreenTracker::FeedStep(const char* bytes, size_t length) {
  if (scanner_.InGround()) {
    size_t j = 0, line_feeds = 0;
    while (j < length) {
      if (length - j >= 16) {
        const size_t plain = PlainPrefix16(bytes + j, line_feeds);
        j += plain;
        if (plain == 16) continue;
      }
      if (PlainAt(bytes + j, length - j)) {
        if (bytes[j] == '\n') ++line_feeds;
        ++j;
      } else if (const size_t sgr = SgrLength(bytes + j, length - j)) {
        j += sgr;
      } else {
        break;
      }
    }
    if (j > 0) {
      FeedRun(bytes, j, line_feeds);
      return j;
    }
  }
  Events events{*this};
  return scanner_.ScanOne(bytes, length, events);
}

void ScreenTracker::Scan(const char* bytes, size_t length) {
  Events events{*this};
  scanner_.Scan(bytes, length, events);
}

}  // namespace term
