// libvterm beside the relay, with the plain-text shortcut that keeps it up with a flood.
#include "terminal/screen_tracker.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "terminal/renderer.h"

namespace term {

namespace {

// libvterm keeps a code point per byte of a text run on its stack: feed it in slices.
constexpr size_t kSlice = 4096;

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

// The length of the UTF-8 sequence a byte starts (0: it starts none). The bytes libvterm
// alone would also take for leads (C0, C1, F5-FD) are none: VtermInputGuard shows U+FFFD
// for each at once, as a terminal does.
size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// What a terminal shows for a character cut short: U+FFFD.
constexpr char kReplacement[] = "\xEF\xBF\xBD";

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

Color ColorOf(const VTermColor& c, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return Color{};
  if (VTERM_COLOR_IS_INDEXED(&c)) return Color::Indexed(c.indexed.idx);
  return Color::Rgb(c.rgb.red, c.rgb.green, c.rgb.blue);
}

// A libvterm cell's colours and attributes, given to one of ours.
void CopyPen(const VTermScreenCell& from, Cell& to) {
  to.fg = ColorOf(from.fg, true);
  to.bg = ColorOf(from.bg, false);
  to.bold = from.attrs.bold;
  to.underline = static_cast<uint8_t>(from.attrs.underline);
  to.italic = from.attrs.italic;
  to.blink = from.attrs.blink;
  to.reverse = from.attrs.reverse;
  to.strike = from.attrs.strike;
}

// The shell's pen now, and its font (0: the primary one).
Cell PenOf(VTermState* state, int& font) {
  Cell pen;
  VTermValue v;
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &v);
  pen.bold = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &v);
  pen.underline = static_cast<uint8_t>(v.number);
  vterm_state_get_penattr(state, VTERM_ATTR_ITALIC, &v);
  pen.italic = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &v);
  pen.blink = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &v);
  pen.reverse = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_STRIKE, &v);
  pen.strike = v.boolean;
  vterm_state_get_penattr(state, VTERM_ATTR_FONT, &v);
  font = v.number;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &v);
  pen.fg = ColorOf(v.color, true);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &v);
  pen.bg = ColorOf(v.color, false);
  return pen;
}

// The SGR sequence that sets a pen from a reset one; underline styles as 4:2 (double) and
// 4:3 (curly).
std::string PenSgr(const Cell& pen, int font) {
  std::string sgr = "\x1b[0";
  if (pen.bold) sgr += ";1";
  if (pen.italic) sgr += ";3";
  if (pen.underline == 1) sgr += ";4";
  if (pen.underline > 1) sgr.append(";4:").append(std::to_string(pen.underline));
  if (pen.blink) sgr += ";5";
  if (pen.reverse) sgr += ";7";
  if (pen.strike) sgr += ";9";
  if (font > 0 && font <= 9) sgr.append(";").append(std::to_string(10 + font));
  auto color = [&sgr](const Color& c, bool fg) {
    if (c.kind == Color::Kind::Indexed) {
      sgr += fg ? ";38;5;" : ";48;5;";
      sgr += std::to_string(c.index);
    } else if (c.kind == Color::Kind::Rgb) {
      sgr.append(fg ? ";38;2;" : ";48;2;").append(std::to_string(c.r)).append(";");
      sgr.append(std::to_string(c.g)).append(";").append(std::to_string(c.b));
    }
  };
  color(pen.fg, true);
  color(pen.bg, false);
  return sgr + "m";
}

// The numbers of a CSI parameter string (missing ones are -1); libvterm, as the terminal,
// takes those after a colon as numbers of their own too.
std::vector<long> Numbers(const std::string& s, size_t from) {
  std::vector<long> out(1, -1);
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ';' || c == ':') {
      out.push_back(-1);
    } else if (c >= '0' && c <= '9') {
      long& v = out.back();
      v = std::min<long>((v < 0 ? 0 : v) * 10 + (c - '0'), 100000);
    }
  }
  return out;
}

}  // namespace

ScreenTracker::ScreenTracker(int rows, int cols)
    : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols), guard_(vt_, widths_) {
  vterm_set_utf8(vt_, 1);
  // Answers to the shell's queries come from the real terminal, not from here.
  vterm_output_set_callback(vt_, [](const char*, size_t, void*) {}, nullptr);
  screen_ = vterm_obtain_screen(vt_);
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = &ScreenTracker::Settermprop;
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

ScreenTracker::~ScreenTracker() { vterm_free(vt_); }

int ScreenTracker::Settermprop(VTermProp prop, VTermValue* value, void* user) {
  ScreenTracker* self = static_cast<ScreenTracker*>(user);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = value->boolean; break;
    case VTERM_PROP_ALTSCREEN: self->alt_screen_ = value->boolean; break;
    case VTERM_PROP_REVERSE: self->screen_reverse_ = value->boolean; break;
    case VTERM_PROP_MOUSE: self->mouse_ = value->number; break;
    default: break;
  }
  return 1;
}

// libvterm loses a UTF-8 character split between two writes: the bytes go in whole
// characters, an unfinished one waits for the next call.
void ScreenTracker::Write(const char* bytes, size_t length) {
  while (!carry_.empty() && length > 0) {
    const size_t need = Utf8Length(static_cast<unsigned char>(carry_[0]));
    const unsigned char b = static_cast<unsigned char>(*bytes);
    if (need == 0 || (b & 0xC0) != 0x80) {  // not continued after all: a broken character
      guard_.Write(kReplacement, 3);
      carry_.clear();
      break;
    }
    carry_ += *bytes++;
    --length;
    if (carry_.size() == need) {
      guard_.Write(carry_.data(), carry_.size());
      carry_.clear();
    }
  }
  while (length > 0) {
    size_t n = std::min(length, kSlice);
    size_t cut = n;  // back to the start of the last character when it does not end here
    for (size_t back = 1; back <= 5 && back <= n; ++back) {
      const unsigned char b = static_cast<unsigned char>(bytes[n - back]);
      if ((b & 0xC0) == 0x80) continue;
      const size_t len = Utf8Length(b);
      if (len > back) cut = n - back;
      break;
    }
    if (cut < n && n == length) {
      // A character before it that its lead cut short shows its U+FFFD now, as in the
      // terminal, which was given the same bytes.
      if (cut > 0) guard_.Write(bytes, cut);
      carry_.assign(bytes + cut, n - cut);
      return;
    }
    if (cut > 0) guard_.Write(bytes, cut);
    if (cut == 0) cut = n;  // (cannot happen with slices longer than a character)
    bytes += cut;
    length -= cut;
  }
}

void ScreenTracker::Resize(int rows, int cols) {
  const int old_rows = rows_, old_cols = cols_;
  guard_.Reset();
  if (rows < rows_ && !alt_screen_) KeepCursorOnScreen(rows);
  // libvterm gives the cells a size change adds (on both screens) its pen; a terminal
  // leaves them blank in the default colours. The pen is reset around it.
  const bool grows = rows > rows_ || cols > cols_;
  const bool narrower = cols < cols_;
  std::string pen;
  if (grows) {
    int font = 0;
    pen = PenSgr(PenOf(vterm_obtain_state(vt_), font), font);
    WriteOwn("\x1b[0m");
  }
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  if (grows) WriteOwn(pen);
  if (rows != old_rows || cols != old_cols) WholeScreenRegion();
  if (narrower) EraseHiddenHalves();
  KeepCursorInRow();
}

// A double-size row shows half the columns. libvterm erases the rest when a row turns
// double-size, as a terminal loses it, but when the screen narrows it keeps the characters
// that go past the half, hidden, and shows them again when it widens (a terminal whose
// screen the pop-up drew again has none there). Each such row is made single and
// double-size again, which erases them.
void ScreenTracker::EraseHiddenHalves() {
  VTermState* state = vterm_obtain_state(vt_);
  std::string erase;
  for (int r = 0; r < rows_; ++r) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    if (!info || !(info->doublewidth || info->doubleheight)) continue;
    const char size = info->doubleheight ? (info->doubleheight == 1 ? '3' : '4') : '6';
    erase += "\x1b[" + std::to_string(r + 1) + "H\x1b#5\x1b#" + size;
  }
  if (erase.empty()) return;
  guard_.Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  WriteAside(erase, pos);
}

// Writes bytes that address the screen's rows: origin mode off and the pen reset for them,
// then both given back and the cursor put at pos.
void ScreenTracker::WriteAside(const std::string& bytes, VTermPos pos) {
  std::string all;
  if (modes_.origin) all += "\x1b[?6l";
  all += "\x1b[0m" + bytes;
  if (modes_.origin) all += "\x1b[?6h";
  all += CursorTo(pos.row, pos.col);
  int font = 0;
  const Cell pen = PenOf(vterm_obtain_state(vt_), font);
  all += PenSgr(pen, font);
  WriteOwn(all);
}

// A size change resets the scroll region to the whole screen, as in an xterm-class
// terminal; libvterm keeps it (its top, and its bottom cut to the screen), and a region
// left below the last row scrolls outside its screen (a memmove of negative size). The
// cursor stays where the size change left it. A region libvterm sees as the whole screen
// (the top row and a bottom at or past the last, or none) is left as it is.
void ScreenTracker::WholeScreenRegion() {
  if (modes_.full_margins) return;
  if (modes_.margin_top == 1 && (modes_.margin_bottom == 0 || modes_.margin_bottom >= rows_)) return;
  modes_.full_margins = true;
  modes_.margin_top = 1;
  modes_.margin_bottom = 0;
  guard_.Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  WriteOwn("\x1b[r" + CursorTo(pos.row, pos.col));
}

// Writes bytes of the tracker's own; inside a sequence of the shell's, libvterm leaves it
// for them (CAN) and is put back inside it after them.
void ScreenTracker::WriteOwn(std::string bytes) {
  if (state_ != ScanState::Ground) bytes = "\x18" + bytes + unfinished_;
  guard_.Write(bytes.data(), bytes.size());
}

// A terminal keeps the cursor within the columns its row shows, moving it to the row's last
// one when a row turns double-size or the screen narrows; libvterm leaves it past them (and
// the next character then starts the next row).
void ScreenTracker::KeepCursorInRow() {
  guard_.Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  const int last = ShownColumns(pos.row) - 1;
  if (pos.col <= last) return;
  WriteOwn("\x1b[" + std::to_string(pos.col - last) + "D");
}

// When rows go, libvterm keeps the last line that is not blank and moves the cursor up as
// far, above row 0 if need be (and then writes outside its screen). The lines that could
// only show with the cursor off the screen are erased first: the cursor's row stays at the
// top at worst, as a terminal keeps it. So are the rows of blanks at the bottom, below the
// cursor, that go: libvterm keeps blanks that were written as it keeps text, whatever their
// pen (the host's drawing writes them where the shell's were never written), and a terminal
// drops them first. Rows that stay are left as they are.
void ScreenTracker::KeepCursorOnScreen(int rows) {
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  std::string erase;
  const int first_cut = pos.row + rows;
  for (int r = std::min(rows_, first_cut) - 1; r > pos.row && r >= rows; --r) {
    bool written = false;
    if (!BlankRow(r, written)) break;
    if (written) erase += "\x1b[" + std::to_string(r + 1) + "H\x1b[2K";
  }
  if (first_cut < rows_) erase += "\x1b[" + std::to_string(first_cut + 1) + "H\x1b[J";
  if (erase.empty()) return;
  WriteAside(erase, pos);
}

// Whether a row holds nothing but blanks, spaces or cells never written, whatever their
// pen; and whether one of them was written.
bool ScreenTracker::BlankRow(int row, bool& written) const {
  written = false;
  for (int c = 0; c < cols_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
    if (cell.chars[0] != 0 && (cell.chars[0] != U' ' || cell.chars[1] != 0)) return false;
    written = written || cell.chars[0] != 0;
  }
  return true;
}

// The cursor addressing that puts the cursor at a 0-based screen position: in origin mode
// it counts from the scroll region's top (and left margin).
std::string ScreenTracker::CursorTo(int row, int col) const {
  int top = 1, left = 1;
  if (modes_.origin) {
    if (!modes_.full_margins) top = modes_.margin_top;
    if (modes_.left_right_margins) left = modes_.margin_left;
  }
  return "\x1b[" + std::to_string(std::max(row + 2 - top, 1)) + ";" + std::to_string(std::max(col + 2 - left, 1)) +
         "H";
}

// A run of plain text and SGR sequences. When it holds more line feeds than the screen has
// rows twice over, the lines in its middle would only scroll through the full-screen
// region and away: from a line start with the cursor on the last row, up to a line start
// that still has a screenful of line feeds after it, only the SGR sequences are parsed.
// Both ends are just after CR LF, so the column, the pending wrap and the pen are the same
// as if every byte had been parsed; only the lines that scroll off are not drawn.
void ScreenTracker::FeedRun(const char* run, size_t length, size_t line_feeds) {
  const size_t screen = static_cast<size_t>(rows_);
  if (line_feeds < 2 * screen + 2 || !modes_.full_margins || modes_.left_right_margins) {
    Write(run, length);
    return;
  }
  // First cut: the first CR LF after enough line feeds to bring the cursor to the last row
  // (a screenful; one when it is there already).
  VTermPos first;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &first);
  const size_t need = first.row >= rows_ - 1 ? 1 : screen;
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
  Write(run, std::min(start, length));
  if (start >= length) return;
  guard_.Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  if (end <= start || pos.row != rows_ - 1 || pos.col != 0) {
    Write(run + start, length - start);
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
  VTermState* state = vterm_obtain_state(vt_);
  for (int r = 0; r < rows_; ++r) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    if (info && (info->doublewidth || info->doubleheight)) return Write(run, length);
  }
  // The line feeds that end the rows above the last, each after a row that cannot wrap: no
  // more printing bytes since a carriage return than columns (a line feed keeps the
  // column), and no tab.
  std::vector<size_t> feeds;
  feeds.reserve(static_cast<size_t>(rows_));
  size_t printing = 0;
  for (size_t i = 0; i < length && feeds.size() + 1 < static_cast<size_t>(rows_);) {
    const char c = run[i];
    if (c == '\n' || c == '\r') {
      if (c == '\n') feeds.push_back(i);
      else printing = 0;
      ++i;
    } else if (c == 0x1B) {
      i += std::max<size_t>(SgrLength(run + i, length - i), 1);
    } else if (c == '\t' || ++printing > static_cast<size_t>(cols_)) {
      return Write(run, length);
    } else {
      ++i;
    }
  }
  if (feeds.size() + 1 < static_cast<size_t>(rows_)) return Write(run, length);
  Write("\x1b[H\x1b[2K", 7);
  size_t from = 0;
  for (const size_t feed : feeds) {
    Write(run + from, feed + 1 - from);
    Write("\x1b[2K", 4);
    from = feed + 1;
  }
  Write(run + from, length - from);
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
    Write(esc, sgr);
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
  if (length < kWorthSkipping || cols_ < 2 || modes_.origin || modes_.insert || modes_.newline ||
      !modes_.full_margins || modes_.left_right_margins)
    return false;
  int row, col;
  if (!AddressingTarget(bytes, length, rows_, cols_, row, col)) return false;
  guard_.Flush();
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  if (pos.row == row && pos.col == col) return false;  // a pending wrap there would stay pending
  skip = skipper_.Find(bytes, length, rows_, cols_, modes_.autowrap);
  reach = std::max<size_t>(skip.scanned, 1);
  if (skip.skip_to - skip.skip_from < kWorthSkipping) return false;
  // The model knows narrow cells on single-width lines only: what it draws over must be so
  // (else a new attempt after some of the drawing is parsed).
  constexpr size_t kRetryAfter = 64 << 10;
  for (int r = 0; r < rows_; ++r) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    bool fit = !info || (!info->doublewidth && !info->doubleheight);
    for (int c = 0; fit && c < cols_; ++c) {
      if (!skipper_.Touched(r, c)) continue;
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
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
    if (state_ == ScanState::Ground && bytes[i] == 0x1B && i >= redraw_reach) {
      RedrawSkip skip;
      size_t reach = 1;
      const bool found = FindRedrawSkip(bytes + i, length - i, skip, reach);
      redraw_reach = i + reach;
      if (found) {
        FeedParsed(bytes + i, skip.skip_from);
        FeedPens(bytes + i + skip.skip_from, skip.skip_to - skip.skip_from);
        Write("\x1b[H", 3);
        elided_ += skip.skip_to - skip.skip_from;
        i += skip.skip_to;
        continue;
      }
    }
    i += FeedStep(bytes + i, length - i);
  }
}

// Parses bytes without the redraw shortcut.
void ScreenTracker::FeedParsed(const char* bytes, size_t length) {
  for (size_t i = 0; i < length;) i += FeedStep(bytes + i, length - i);
}

// Parses one plain-text run or one stretch of control sequences; returns the bytes taken.
size_t ScreenTracker::FeedStep(const char* bytes, size_t length) {
  size_t i = 0;
  if (state_ == ScanState::Ground) {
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
  // Control sequences up to the next plain text; a cursor addressing in ground state ends
  // the stretch, where a redraw shortcut may start.
  // A row made double-size ends it too: the cursor is kept on the row's shown half first.
  do {
    Scan(static_cast<unsigned char>(bytes[i++]));
  } while (i < length && !line_doubled_ &&
           (state_ != ScanState::Ground || (!PlainAt(bytes + i, length - i) && bytes[i] != 0x1B)));
  Write(bytes, i);
  if (line_doubled_) {
    line_doubled_ = false;
    KeepCursorInRow();
  }
  return i;
}

// One byte of the mode scanner, with the unfinished sequence kept as written.
void ScreenTracker::Scan(unsigned char b) {
  const ScanState before = state_;
  ScanByte(b);
  if (state_ == ScanState::Ground) {
    unfinished_.clear();
  } else if (b == 0x1B && state_ == ScanState::Esc) {
    unfinished_.assign(1, '\x1b');
  } else if (state_ == ScanState::StringEsc) {
    if (before == ScanState::String) unfinished_ += '\x1b';  // an ST or a new sequence to come
  } else if (before == ScanState::StringEsc) {
    unfinished_.assign(1, '\x1b');  // the ESC after a string starts a sequence
    if (b >= 0x20 && b != 0x7F) unfinished_.push_back(static_cast<char>(b));
  } else if (before != ScanState::String && before != ScanState::StringEsc && b >= 0x20 && b != 0x7F &&
             unfinished_.size() < 4096) {
    unfinished_ += static_cast<char>(b);  // (a string's text is not kept: it draws nothing)
  }
}

// Follows escape sequences to see the modes that matter.
void ScreenTracker::ScanByte(unsigned char b) {
  if (b >= 0x80 && state_ != ScanState::String && state_ != ScanState::StringEsc) {
    state_ = ScanState::Ground;  // a byte past ASCII ends a sequence (VtermInputGuard)
    return;
  }
  // SO and SI act inside a sequence too, and inside a string libvterm is given (the input
  // guard leaves out APC, PM and SOS strings whole).
  if ((b == 0x0E || b == 0x0F) && state_ != ScanState::StringEsc &&
      (state_ != ScanState::String || !string_left_out_)) {
    modes_.shifted_out = b == 0x0E;
    return;
  }
  switch (state_) {
    case ScanState::Ground:
      if (b == 0x1B) {
        state_ = ScanState::Esc;
        sequence_.clear();
      }
      return;
    case ScanState::Esc:
      if (b == '[') {
        state_ = ScanState::Csi;
      } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
        state_ = ScanState::String;
        string_left_out_ = b != ']' && b != 'P';
        bel_ends_ = b == ']';
      } else if (b >= 0x20 && b <= 0x2F) {
        sequence_ += static_cast<char>(b);
        state_ = ScanState::EscIntermediate;
      } else if (b == 0x1B) {
        sequence_.clear();
      } else if (b >= 0x30 && b <= 0x7E) {
        ApplyEsc(b);
        state_ = ScanState::Ground;
      } else if (b >= 0x20 || b == 0x18 || b == 0x1A) {  // CAN and SUB cancel the sequence
        state_ = ScanState::Ground;
      }
      return;
    case ScanState::EscIntermediate:
      if (b >= 0x20 && b <= 0x2F) {
        if (sequence_.size() < 8) sequence_ += static_cast<char>(b);
      } else if (b >= 0x30 && b <= 0x7E) {
        ApplyEsc(b);
        state_ = ScanState::Ground;
      } else if (b == 0x1B) {
        state_ = ScanState::Esc;
        sequence_.clear();
      } else if (b == 0x18 || b == 0x1A) {
        state_ = ScanState::Ground;
      }
      return;
    case ScanState::Csi:
      if (b >= 0x40 && b <= 0x7E) {
        sequence_ += static_cast<char>(b);
        ApplyCsi();
        state_ = ScanState::Ground;
      } else if (b >= 0x20 && b <= 0x3F) {
        if (sequence_.size() < 64) sequence_ += static_cast<char>(b);
      } else if (b == 0x1B) {
        state_ = ScanState::Esc;
        sequence_.clear();
      } else if (b == 0x18 || b == 0x1A) {
        state_ = ScanState::Ground;
      }
      return;
    case ScanState::String:
      if ((b == 0x07 && bel_ends_) || b == 0x18 || b == 0x1A) state_ = ScanState::Ground;  // (BEL: OSC only)
      else if (b == 0x1B) state_ = ScanState::StringEsc;  // (ESC is not kept after a string)
      return;
    case ScanState::StringEsc:
      if (b == '\\') {
        state_ = ScanState::Ground;
      } else {  // the string is over: the ESC starts a sequence
        state_ = ScanState::Esc;
        sequence_.clear();
        ScanByte(b);
      }
      return;
  }
}

void ScreenTracker::ApplyEsc(unsigned char final) {
  if (sequence_.empty()) {
    if (final == 'c') {  // RIS
      modes_ = TrackedModes{};
      ++resets_;
    }
    // A save of the cursor keeps origin mode, and a restore gives it back (the input guard
    // has libvterm do the same).
    if (final == '7') modes_.saved_origin = modes_.origin;
    if (final == '8') modes_.origin = modes_.saved_origin;
    return;
  }
  if (std::strchr("[]PX^_", final)) return;  // (VtermInputGuard cancels these)
  // libvterm, as the terminal, knows the line-drawing set, the UK one and ASCII, and leaves
  // the set designated as it was for another.
  const bool known = final == '0' || final == 'A' || final == 'B';
  if (sequence_ == "(" && known) modes_.g0 = static_cast<char>(final);
  if (sequence_ == ")" && known) modes_.g1 = static_cast<char>(final);
  if (sequence_ == "#" && (final == '3' || final == '4' || final == '6')) line_doubled_ = true;
}

void ScreenTracker::ApplyCsi() {
  const char final = sequence_.back();
  const bool is_private = !sequence_.empty() && sequence_[0] == '?';
  const bool has_intermediate = sequence_.size() >= 2 &&
      static_cast<unsigned char>(sequence_[sequence_.size() - 2]) <= 0x2F;
  // A private marker after a parameter, or a parameter after an intermediate: the sequence
  // is ignored (VtermInputGuard has libvterm ignore it too).
  bool args = false, intermediate = false;
  for (size_t k = 0; k + 1 < sequence_.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(sequence_[k]);
    if (c <= 0x2F) intermediate = true;
    else if (intermediate || (c >= 0x3C && args)) return;
    else if (c <= 0x3B) args = true;
  }
  // DECSTR, parameters or not (VtermInputGuard has libvterm do it): LNM and DECLRMM stay.
  const bool leader = static_cast<unsigned char>(sequence_[0]) >= 0x3C && static_cast<unsigned char>(sequence_[0]) <= 0x3F;
  if (final == 'p' && has_intermediate && sequence_[sequence_.size() - 2] == '!' && !leader) {
    TrackedModes reset;
    reset.newline = modes_.newline;
    reset.left_right_margins = modes_.left_right_margins;
    reset.margin_left = modes_.margin_left;
    modes_ = reset;
    return;
  }
  if (has_intermediate) return;
  // libvterm (as a terminal) takes no mode or margins from a sequence of more leaders than
  // one, or of a leader other than '?'.
  size_t leaders = 0;
  while (leaders < sequence_.size() && sequence_[leaders] >= 0x3C && sequence_[leaders] <= 0x3F) ++leaders;
  if (leaders > (is_private ? 1u : 0u)) return;
  if (final == 'r' && !is_private) {
    // As libvterm takes it: the top row kept within the screen, the bottom cut to it, and a
    // region that ends above its top sets the whole screen. A bottom of 0 is the last row
    // (the input guard gives libvterm the region so).
    const std::vector<long> n = Numbers(sequence_, 0);
    const long top = std::clamp<long>(n.size() > 0 && n[0] > 1 ? n[0] : 1, 1, rows_ + 1);
    const long bottom = n.size() > 1 && n[1] > 0 ? std::min<long>(n[1], rows_) : rows_;
    const bool whole = bottom < top || (top == 1 && bottom == rows_);
    modes_.full_margins = whole;
    modes_.margin_top = whole ? 1 : static_cast<int>(top);
    modes_.margin_bottom = whole || n.size() < 2 || n[1] <= 0 ? 0 : static_cast<int>(bottom);
    return;
  }
  if (final == 's' && !is_private && modes_.left_right_margins) {  // DECSLRM
    const std::vector<long> n = Numbers(sequence_, 0);
    modes_.margin_left = n[0] < 1 ? 1 : static_cast<int>(n[0]);
    return;
  }
  if (final != 'h' && final != 'l') return;
  const bool set = final == 'h';
  for (long mode : Numbers(sequence_, is_private ? 1 : 0)) {
    if (is_private && mode == 6) modes_.origin = set;
    if (is_private && (mode == 1048 || mode == 1049)) {  // the cursor saved or restored
      if (set) modes_.saved_origin = modes_.origin;
      else modes_.origin = modes_.saved_origin;
    }
    if (is_private && mode == 7) modes_.autowrap = set;
    if (is_private && mode == 69) {
      modes_.left_right_margins = set;
      modes_.margin_left = 1;
    }
    if (!is_private && mode == 4) modes_.insert = set;
    if (!is_private && mode == 20) modes_.newline = set;
  }
}

Frame ScreenTracker::Snapshot() const {
  guard_.Flush();
  Frame f(rows_, cols_);
  for (int r = 0; r < rows_; ++r) {
    const int shown = ShownColumns(r);
    for (int c = 0; c < cols_; ++c) {
      VTermScreenCell vc;
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &vc);
      Cell& cell = f.At(r, c);
      // libvterm reads a cell as wide when the next one is marked as a second half, and
      // leaves the mark when a narrow character goes over the first half, or the first half
      // when one goes over the second: a terminal blanks the other half.
      const bool second_half = vc.chars[0] == static_cast<uint32_t>(-1);
      bool blank = second_half && (c == 0 || f.At(r, c - 1).width != 2);
      if (!second_half && (vc.width == 2 || vc.chars[0] >= 0x1100)) {
        const bool wide = vc.chars[0] >= 0x1100 && widths_.Of(vc.chars[0]) == 2;
        if (!wide) vc.width = 1;
        blank = wide && vc.width != 2;
      }
      // A wide character in the last column a row shows (left there by a size change) has
      // no room for its second half: a terminal shows a blank, as the renderer draws it.
      if (!second_half && vc.width == 2 && c + 1 >= shown) blank = true;
      if (blank) {
        cell.width = 1;
        cell.chars[0] = U' ';
      } else if (second_half) {
        cell.width = 0;
        cell.chars[0] = U' ';
      } else {
        cell.width = vc.width == 2 ? 2 : 1;
        if (vc.chars[0] == 0) {
          cell.chars[0] = U' ';
        } else {
          for (int i = 0; i < kMaxCharsPerCell; ++i) {
            cell.chars[i] = vc.chars[i];
            if (!vc.chars[i]) break;
          }
        }
      }
      CopyPen(vc, cell);
      if (cell.width == 0 && c > 0) {  // the second half reads as the first half's pen
        const Cell& first = f.At(r, c - 1);
        cell.fg = first.fg;
        cell.bg = first.bg;
        cell.bold = first.bold;
        cell.underline = first.underline;
        cell.italic = first.italic;
        cell.blink = first.blink;
        cell.reverse = first.reverse;
        cell.strike = first.strike;
      }
    }
  }
  VTermState* state = vterm_obtain_state(vt_);
  f.line_sizes.assign(static_cast<size_t>(rows_), '5');
  for (int r = 0; r < rows_; ++r) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    if (info && info->doubleheight) f.line_sizes[static_cast<size_t>(r)] = info->doubleheight == 1 ? '3' : '4';
    else if (info && info->doublewidth) f.line_sizes[static_cast<size_t>(r)] = '6';
  }
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  f.cursor_row = std::clamp(pos.row, 0, rows_ - 1);
  f.cursor_col = std::clamp(pos.col, 0, cols_ - 1);
  f.cursor_visible = cursor_visible_;
  f.screen_reverse = screen_reverse_;
  return f;
}

std::string ScreenTracker::ModesForDrawing() const {
  std::string out;
  if (modes_.origin) out += "\x1b[?6l";
  if (modes_.insert) out += "\x1b[4l";
  if (modes_.shifted_out) out += "\x0f";
  if (modes_.g0 != 'B') out += "\x1b(B";
  return out;
}

// After the host's drawing, a cell that holds the shell's last character drawn again, with
// its own pen, and the cursor put back: a repeat (CSI b) then repeats the shell's character,
// not the drawing's. Nothing when no cell holds it.
std::string ScreenTracker::LastCharacterAgain(int cursor_row, int cursor_col) const {
  const VtermInputGuard::LastGlyph& g = guard_.Last();
  if (g.width < 1 || g.base == 0) return "";
  // Once another set was designated an ASCII byte may have drawn another character, but
  // for those no set of libvterm's changes (the line-drawing set maps 0x5F-0x7E, the
  // British one '#').
  if (g.base < 0x80 && guard_.OtherSets() && (g.base == '#' || g.base >= 0x5F)) return "";
  if (widths_.Of(g.base) != g.width) return "";
  // Marks went with it (or alone after it): only the cell just before the cursor may hold
  // what was drawn last.
  const bool alone = guard_.HasGlyph() && !g.marks;
  VTermState* state = vterm_obtain_state(vt_);
  // Whether the cell holds the character (alone, or with marks), on a row of normal size.
  auto holds = [&](int r, int c, VTermScreenCell& cell, bool marks) {
    if (r < 0 || r >= rows_ || c < 0 || c + g.width > cols_) return false;
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    if (info && (info->doublewidth || info->doubleheight)) return false;
    vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
    if (cell.chars[0] != g.base || (!marks && cell.chars[1] != 0) || cell.width != g.width) return false;
    if (g.width == 1) return true;
    VTermScreenCell next;
    vterm_screen_get_cell(screen_, VTermPos{r, c + 1}, &next);
    return next.chars[0] == static_cast<uint32_t>(-1);
  };
  // The cell just before the cursor first, with its marks: marks that come next join what
  // is drawn last.
  VTermScreenCell cell;
  int row = cursor_row, col = cursor_col - g.width;
  if (!holds(row, col, cell, true)) {
    if (!alone) return "";
    row = -1;
    for (int r = 0; r < rows_ && row < 0; ++r)
      for (int c = 0; c < cols_ && row < 0; ++c)
        if (holds(r, c, cell, false)) row = r, col = c;
    if (row < 0) return "";
  }
  Cell pen;
  CopyPen(cell, pen);
  pen.reverse = pen.reverse != screen_reverse_;  // libvterm reads cells as the screen shows them
  std::string out = "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H" +
                    PenSgr(pen, cell.attrs.font);
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) AppendUtf8(out, cell.chars[i]);
  return out + "\x1b[" + std::to_string(cursor_row + 1) + ";" + std::to_string(cursor_col + 1) + "H";
}

std::string ScreenTracker::ModesOfShell(int cursor_row, int cursor_col) const {
  guard_.Flush();
  std::string out;
  VTermState* state = vterm_obtain_state(vt_);
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  const bool wrap_pending = cursor_row == pos.row && cursor_col == pos.col && WrapPending();
  // (A wait to wrap is made by drawing the shell's last character again below.)
  if (!wrap_pending) out += LastCharacterAgain(cursor_row, cursor_col);
  if (modes_.origin) {  // origin mode homes the cursor and addresses from the region's top
    out += "\x1b[?6h" + CursorTo(cursor_row, cursor_col);
  }
  // A wrap pending after the last column: the character there drawn again, with its pen,
  // while the drawing's character set is in use, leaves the terminal waiting to wrap too.
  // The cursor is put on it first: a terminal the drawing left waiting (it drew nothing)
  // would wrap.
  if (wrap_pending) {
    int col = pos.col;
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{pos.row, col}, &cell);
    if (cell.chars[0] == static_cast<uint32_t>(-1) && col > 0) vterm_screen_get_cell(screen_, VTermPos{pos.row, --col}, &cell);
    out += CursorTo(pos.row, col);
    Cell pen;
    CopyPen(cell, pen);
    pen.reverse = pen.reverse != screen_reverse_;  // libvterm reads cells as the screen shows them
    out += PenSgr(pen, cell.attrs.font);
    if (cell.chars[0] == 0) {
      out += ' ';
    } else {
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) AppendUtf8(out, cell.chars[i]);
    }
  }
  if (modes_.g0 != 'B') out += std::string("\x1b(") + modes_.g0;
  if (modes_.shifted_out) out += "\x0e";
  if (modes_.insert) out += "\x1b[4h";
  // The pen: what the shell's next text is drawn with.
  int font = 0;
  const Cell pen = PenOf(state, font);
  out += PenSgr(pen, font);
  return out;
}

// The columns a row shows: half of them on a double-width or double-height row.
int ScreenTracker::ShownColumns(int row) const {
  const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(vt_), row);
  return info && (info->doublewidth || info->doubleheight) ? cols_ / 2 : cols_;
}

// Whether the terminal waits to wrap: the last character went into the last column and
// nothing moved the cursor since.
bool ScreenTracker::WrapPending() const {
  const VtermInputGuard::LastGlyph& g = guard_.Last();
  if (!g.still || !modes_.autowrap || modes_.left_right_margins || g.width < 1) return false;
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  // Measured: it stayed where it went, and that is the row's last columns (a character
  // that draws nothing leaves the cursor where it was too).
  // (libvterm's cursor after a repeat of a wide character up to the end: on its second half)
  if (g.measured) return g.stayed && pos.col >= ShownColumns(pos.row) - g.width;
  // Drawn within a write: where the character is tells. It stayed in the last columns
  // (libvterm's cursor on it), or it went just before them and the cursor moved on.
  auto holds = [&](int col) {
    if (col < 0) return false;
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{pos.row, col}, &cell);
    return cell.chars[0] == g.base;
  };
  const int at = ShownColumns(pos.row) - g.width;
  return pos.col == at && holds(at) && !holds(at - g.width);
}

std::string ScreenTracker::ModesForExit() const {
  std::string out = "\x1b[0m\x0f\x1b(B\x1b[4l\x1b[?6l\x1b[r";
  if (mouse_) out += "\x1b[?1000l\x1b[?1002l\x1b[?1003l\x1b[?1006l\x1b[?1015l";
  if (alt_screen_) out += "\x1b[?1049l";
  out += "\x1b[?2004l\x1b[?1l\x1b>\x1b[?25h";
  return out;
}

}  // namespace term
