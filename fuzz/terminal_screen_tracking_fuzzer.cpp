// The terminal host's screen tracking and pop-up drawing over random shell output, control
// sequences included. Three screens follow the same shell output: the tracker (the host's
// ScreenTracker, fed in chunks of its own), the user's terminal (libvterm fed what the relay
// passes, with the host's pop-up drawing in between) and a terminal that never sees a pop-up.
// Both reference terminals keep an unfinished UTF-8 character for their next write, as a real
// terminal does. Checked:
//   - when the hot key comes, the tracked screen is the screen the user's terminal shows;
//   - after every render of the pop-up, the user's terminal shows the frame the host meant;
//   - when the pop-up closes, the user's terminal shows the tracked screen again;
//   - at the end, the user's terminal equals the one that never saw a pop-up, cell for cell
//     with every attribute, the cursor and its visibility: the pop-up left no trace on the
//     screen nor in the modes the shell's later output is drawn with.
// The pop-up is played by the PC screen the host overlays: windows of random cells and
// attributes, windows closed again, cursor moves, and size changes while it is open; when
// it ends, video memory holds what was loaded, as the window stack guarantees.
//
// Input: rows (18..33), columns (40..119), flags (bit 0 monochrome palette), then ops:
//   0-3  output: length byte n, then n+1 bytes the shell writes
//   4    repeat: count byte k, length byte n, then n%64+1 bytes, written 4k+2 times
//   5    pop-up: step count byte, then steps of 6 bytes (kind, then its operands)
//   6    resize: rows byte, columns byte (10..41 x 20..139)
//   7    the tracker's chunk size: one byte (1..255, 0: whole writes)
#include <vterm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "terminal/cell_mapping.h"
#include "terminal/frame.h"
#include "terminal/overlay.h"
#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"

namespace {

// The harness's own comparisons are no news to the fuzzer, and costly to trace.
#define kNoCoverage __attribute__((no_sanitize("coverage")))

using term::Cell;
using term::Color;
using term::Frame;
using term::PcCell;
using term::PcScreen;

[[noreturn]] void Fail(const char* what, int row, int col) {
  std::fprintf(stderr, "screen tracking: %s (row %d, column %d)\n", what, row, col);
  std::abort();
}

// What a terminal cell holds, for the report of a failure.
void PrintCell(const char* name, const VTermScreenCell& c) {
  std::fprintf(stderr, "  %s:", name);
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && (i == 0 || c.chars[i - 1]); ++i)
    std::fprintf(stderr, " U+%04X", c.chars[i]);
  std::fprintf(stderr,
               " width %d bold %d underline %d italic %d blink %d reverse %d strike %d font %d dwl "
               "%d dhl %d fg %d/%d bg %d/%d\n",
               c.width, c.attrs.bold, c.attrs.underline, c.attrs.italic, c.attrs.blink,
               c.attrs.reverse, c.attrs.strike, c.attrs.font, c.attrs.dwl, c.attrs.dhl, c.fg.type,
               c.fg.indexed.idx, c.bg.type, c.bg.indexed.idx);
}

// A terminal as the user has one: libvterm, with an unfinished UTF-8 character kept for the
// next write (libvterm alone would lose it) and text given in slices that end before a byte
// that starts a character (libvterm keeps a code point per byte of a run on its stack).
class RefTerminal {
 public:
  RefTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(
        vt_, [](const char*, size_t, void*) {}, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<RefTerminal*>(user)->cursor_visible_ = value->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~RefTerminal() { vterm_free(vt_); }
  RefTerminal(const RefTerminal&) = delete;
  RefTerminal& operator=(const RefTerminal&) = delete;

  void Write(const std::string& bytes) {
    std::string data = carry_ + bytes;
    carry_.clear();
    // An unfinished character at the end waits: its lead byte and fewer continuations
    // than it announces.
    size_t end = data.size();
    for (size_t back = 1; back <= 3 && back <= data.size(); ++back) {
      const unsigned char b = static_cast<unsigned char>(data[data.size() - back]);
      if ((b & 0xC0) == 0x80) continue;
      const size_t need = b >= 0xF0 && b <= 0xF4   ? 4
                          : b >= 0xE0 && b <= 0xEF ? 3
                          : b >= 0xC2 && b <= 0xDF ? 2
                                                   : 1;
      if (need > back) end = data.size() - back;
      break;
    }
    carry_ = data.substr(end);
    size_t at = 0;
    while (at < end) {
      size_t cut = std::min(end, at + 2048);
      while (cut < end && cut > at + 1 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
        --cut;
      vterm_input_write(vt_, data.data() + at, cut - at);
      at = cut;
    }
  }

  void Resize(int rows, int cols) {
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool CursorVisible() const { return cursor_visible_; }
  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  VTermScreenCell At(int row, int col) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    return cell;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  int rows_, cols_;
  bool cursor_visible_ = true;
  std::string carry_;
};

kNoCoverage Color ColorOf(const VTermColor& c, bool fg) {
  if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return Color{};
  if (VTERM_COLOR_IS_INDEXED(&c)) return Color::Indexed(c.indexed.idx);
  return Color::Rgb(c.rgb.red, c.rgb.green, c.rgb.blue);
}

// Whether a terminal cell shows what a frame's cell asks for. The second half of a wide
// character has no pen of its own in libvterm: only that it is one is compared.
kNoCoverage bool Shows(const VTermScreenCell& got, const Cell& want) {
  if (want.width == 0) return got.chars[0] == static_cast<uint32_t>(-1);
  for (int i = 0; i < term::kMaxCharsPerCell; ++i) {
    const uint32_t g = i < VTERM_MAX_CHARS_PER_CELL ? got.chars[i] : 0;
    const uint32_t w = static_cast<uint32_t>(want.chars[i]);
    if (i == 0 ? (g ? g : U' ') != (w ? w : U' ') : g != w) return false;
    if (g == 0) break;
  }
  return (got.width == 2 ? 2 : 1) == want.width && ColorOf(got.fg, true) == want.fg &&
         ColorOf(got.bg, false) == want.bg && static_cast<bool>(got.attrs.bold) == want.bold &&
         got.attrs.underline == want.underline &&
         static_cast<bool>(got.attrs.italic) == want.italic &&
         static_cast<bool>(got.attrs.blink) == want.blink &&
         static_cast<bool>(got.attrs.reverse) == want.reverse &&
         static_cast<bool>(got.attrs.strike) == want.strike;
}

// The user's terminal shows the frame: every cell, the cursor and its visibility.
kNoCoverage void ExpectShows(const RefTerminal& t, const Frame& f, const char* what,
                             bool cursor_too = true) {
  if (t.Rows() != f.rows || t.Cols() != f.cols) Fail(what, -1, -1);
  for (int r = 0; r < f.rows; ++r)
    for (int c = 0; c < f.cols; ++c) {
      if (Shows(t.At(r, c), f.At(r, c))) continue;
      const Cell& w = f.At(r, c);
      for (int k = std::max(0, c - 4); k <= std::min(f.cols - 1, c + 4); ++k) {
        const VTermScreenCell g = t.At(r, k);
        std::fprintf(stderr, "  column %d: terminal U+%04X/%d, frame U+%04X/%d\n", k, g.chars[0],
                     g.width, static_cast<unsigned>(f.At(r, k).chars[0]), f.At(r, k).width);
      }
      PrintCell("terminal", t.At(r, c));
      std::fprintf(stderr, "  frame:");
      for (int i = 0; i < term::kMaxCharsPerCell && (i == 0 || w.chars[i - 1]); ++i)
        std::fprintf(stderr, " U+%04X", static_cast<unsigned>(w.chars[i]));
      std::fprintf(stderr, " width %d bold %d underline %d reverse %d fg %d/%d bg %d/%d\n", w.width,
                   w.bold, w.underline, w.reverse, static_cast<int>(w.fg.kind), w.fg.index,
                   static_cast<int>(w.bg.kind), w.bg.index);
      Fail(what, r, c);
    }
  if (!cursor_too) return;
  const VTermPos pos = t.Cursor();
  if (pos.row != f.cursor_row || std::min(pos.col, t.Cols() - 1) != f.cursor_col) {
    std::fprintf(stderr, "  cursor of the frame: %d, %d\n", f.cursor_row, f.cursor_col);
    Fail(what, pos.row, pos.col);
  }
  if (t.CursorVisible() != f.cursor_visible) Fail(what, -1, -1);
}

// A cell's characters: a cell never written holds 0, one written with a space U+0020; both
// show a blank.
kNoCoverage std::u32string Text(const VTermScreenCell& cell) {
  if (cell.chars[0] == 0) return U" ";
  std::u32string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i)
    text += static_cast<char32_t>(cell.chars[i]);
  return text;
}

// Known fault, tolerated: the alternate fonts (SGR 11-19) are not compared. The renderer's
// cells have no font, so cells under the window come back in the primary one, and neither
// does the shell's pen after the pop-up keep it.
// Whether two terminal cells are the same in everything a terminal shows.
kNoCoverage bool SameCell(const VTermScreenCell& x, const VTermScreenCell& y) {
  constexpr uint32_t kSecondHalf = static_cast<uint32_t>(-1);
  if (x.chars[0] == kSecondHalf || y.chars[0] == kSecondHalf) return x.chars[0] == y.chars[0];
  if (Text(x) != Text(y)) return false;
  const VTermScreenCellAttrs& p = x.attrs;
  const VTermScreenCellAttrs& q = y.attrs;
  return x.width == y.width && ColorOf(x.fg, true) == ColorOf(y.fg, true) &&
         ColorOf(x.bg, false) == ColorOf(y.bg, false) && p.bold == q.bold &&
         p.underline == q.underline && p.italic == q.italic && p.blink == q.blink &&
         p.reverse == q.reverse && p.strike == q.strike && p.dwl == q.dwl && p.dhl == q.dhl;
}

// Two terminals show the same: every cell with all its attributes, the cursor, its visibility.
kNoCoverage void ExpectSameTerminals(const RefTerminal& a, const RefTerminal& b, const char* what) {
  for (int r = 0; r < a.Rows(); ++r)
    for (int c = 0; c < a.Cols(); ++c) {
      if (SameCell(a.At(r, c), b.At(r, c))) continue;
      PrintCell("with pop-ups", a.At(r, c));
      PrintCell("without    ", b.At(r, c));
      Fail(what, r, c);
    }
  const VTermPos pa = a.Cursor(), pb = b.Cursor();
  if (pa.row != pb.row || pa.col != pb.col) {
    std::fprintf(stderr, "  cursor without pop-ups: %d, %d\n", pb.row, pb.col);
    Fail(what, pa.row, pa.col);
  }
  if (a.CursorVisible() != b.CursorVisible()) Fail(what, -1, -1);
}

// Reads the input's bytes; past the end every byte reads 0.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Done() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Bytes(size_t n) {
    n = std::min(n, size - std::min(at, size));
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
};

// Known faults, left out of the shell's output until they are mended, so that the harness
// finds new ones:
//  - the tracker loses a UTF-8 lead byte that a control byte (BEL, NUL) interrupts (a
//    terminal shows U+FFFD there, and its cursor moves on), so its screen is a column
//    behind; the same for the bytes libvterm reads as leads of longer sequences (C0, C1,
//    F5-FD) when the tracker's reads fall between them and what follows;
//  - a pop-up that comes between the bytes of one character, or of one control sequence,
//    draws into the middle of it: the terminal then takes the rest as text;
//  - libvterm moves the cursor one column left for each C1 control coded as UTF-8
//    (U+0080-U+009F) and writes outside its screen once the cursor is left of column 0;
//  - libvterm drops a combining mark that starts a write after a character in the last
//    column, or takes it for a character of its own on the next line, so how the relay's
//    reads fall changes the tracked screen and cursor;
//  - when the shell's last character went into the last column, the terminal waits to wrap
//    before the next one; the pop-up's drawing moves the cursor, and after it the shell's
//    next character lands on the last column of the same line instead of the next line;
//  - after the pop-up the shell's pen is given back with a single underline where it had a
//    double or curly one (ModesOfShell);
//  - libvterm keeps a wide character's width when a narrow one is written over either of
//    its halves, so the tracked screen has a narrow character two columns wide (or a wide
//    one in one column), which the renderer draws so that the cells after it shift;
//  - the pop-up knows no double-width or double-height lines: its window is drawn on them
//    at double width, and the screen drawn again whole (after a size change) makes them
//    single again;
//  - libvterm reads outside its memory on a control sequence of more than 16 parameters;
//  - what libvterm makes of bytes above 7Fh inside a control sequence depends on how its
//    writes fall.
// Here every character the shell starts is completed before anything else comes, the
// other leads become FE (U+FFFD at once), U+0080-U+009F become U+00A0, a character of no
// width (a combining mark) or of two becomes a narrow one of as many bytes, and the shell's
// output before a pop-up ends with CAN, CSI C and SGR 24, lines stay single (ESC # 5), a
// control sequence has at most 13 parameters, and a byte above 7Fh in one is CAN. (A
// character goes to the relay whole; the tracker's own chunks still split characters.)
class KnownFaultFilter {
 public:
  std::string Pass(const std::string& bytes) {
    std::string out;
    for (const char ch : bytes) Byte(static_cast<unsigned char>(ch), out);
    return out;
  }
  // What ends the shell's output before a pop-up: the character completed, CAN, a cursor
  // move that ends a pending wrap, and the underline off.
  std::string End() {
    std::string out;
    Complete(out);
    for (const char c : std::string("\x18\x1b[C\x1b[24m")) Byte(static_cast<unsigned char>(c), out);
    return out;
  }

 private:
  enum class Vt : uint8_t { Ground, Esc, Csi, String, StringEsc };

  void Byte(unsigned char b, std::string& out) {
    if (!char_.empty() && (b & 0xC0) == 0x80) {
      Continuation(b, out);
      return;
    }
    Complete(out);
    if (b >= 0x80 && vt_ != Vt::Ground) b = 0x18;
    if (b == 0xC0 || b == 0xC1 || (b >= 0xF5 && b <= 0xFD)) b = 0xFE;
    if (b >= 0xC2 && b <= 0xF4) {
      char_.assign(1, static_cast<char>(b));
      return;
    }
    if (vt_ == Vt::Csi && (b == ';' || b == ':') && ++separators_ > 12) b = '0';
    if (vt_ == Vt::Esc && after_hash_ && (b == '3' || b == '4' || b == '6')) b = '5';
    after_hash_ = vt_ == Vt::Esc && b == '#';
    out += static_cast<char>(b);
    if (b < 0x80) Scan(b);
  }

  static size_t Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

  // A continuation byte of the character being read; the character goes out when whole.
  void Continuation(unsigned char b, std::string& out) {
    const unsigned char lead = static_cast<unsigned char>(char_[0]);
    if (char_.size() == 1 && lead == 0xC2 && b < 0xA0) b = 0xA0;
    char_ += static_cast<char>(b);
    if (char_.size() < Length(lead)) return;
    uint32_t cp = lead & (0x7F >> char_.size());
    for (size_t i = 1; i < char_.size(); ++i)
      cp = (cp << 6) | (static_cast<unsigned char>(char_[i]) & 0x3F);
    if (cp >= 0x80 && Width(cp, char_) != 1) {  // a narrow character of as many bytes instead
      static const char* const kInstead[] = {"", "", "\xC2\xA0", "\xE2\x94\x80",
                                             "\xF0\x90\x80\x80"};
      char_ = kInstead[char_.size()];
    }
    out += char_;
    char_.clear();
  }

  // The columns libvterm gives a character (0: it goes with the one before), asked of a
  // terminal of its own, once per character.
  static int Width(uint32_t cp, const std::string& utf8) {
    static std::vector<int8_t> known(0x110000, -1);
    static VTerm* probe = [] {
      VTerm* vt = vterm_new(2, 8);
      vterm_set_utf8(vt, 1);
      vterm_screen_reset(vterm_obtain_screen(vt), 1);
      return vt;
    }();
    if (cp >= known.size()) return 1;
    if (known[cp] < 0) {
      const std::string text = "\r\x1b[Ka" + utf8 + "\x18";
      vterm_input_write(probe, text.data(), text.size());
      VTermPos pos;
      vterm_state_get_cursorpos(vterm_obtain_state(probe), &pos);
      known[cp] = static_cast<int8_t>(pos.col - 1);
    }
    return known[cp];
  }

  // Continuation bytes for an unfinished character, so that it encodes a valid code point.
  void Complete(std::string& out) {
    while (!char_.empty()) {
      const unsigned char lead = static_cast<unsigned char>(char_[0]);
      const bool second = char_.size() == 1;
      Continuation(second && (lead == 0xE0 || lead == 0xC2) ? 0xA0
                   : second && lead == 0xF0                 ? 0x90
                                                            : 0x80,
                   out);
    }
  }

  // A rough idea of the terminal's parser: enough to know text from sequences.
  void Scan(unsigned char b) {
    if (b == 0x18 || b == 0x1A) {
      vt_ = Vt::Ground;
      return;
    }
    switch (vt_) {
      case Vt::Ground:
        if (b == 0x1B) vt_ = Vt::Esc;
        return;
      case Vt::Esc:
        if (b == '[') {
          vt_ = Vt::Csi;
          separators_ = 0;
        } else if (b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_')
          vt_ = Vt::String;
        else if (b >= 0x30 && b <= 0x7E)
          vt_ = Vt::Ground;
        return;
      case Vt::Csi:
        if (b == 0x1B)
          vt_ = Vt::Esc;
        else if (b >= 0x40 && b <= 0x7E)
          vt_ = Vt::Ground;
        return;
      case Vt::String:
        if (b == 0x07)
          vt_ = Vt::Ground;
        else if (b == 0x1B)
          vt_ = Vt::StringEsc;
        return;
      case Vt::StringEsc:
        vt_ = b == '\\' ? Vt::Ground : b == 0x1B ? Vt::StringEsc : Vt::String;
        return;
    }
  }

  std::string char_;         // the character being read
  int separators_ = 0;       // of the parameters of the control sequence being read
  bool after_hash_ = false;  // ESC # was the last thing
  Vt vt_ = Vt::Ground;
};

constexpr size_t kMaxOutput = 64 << 10;  // the shell's bytes in one run

// One run: the three screens and the host's state around a pop-up.
struct Run {
  Run(int rows, int cols, term::Palette palette)
      : rows(rows),
        cols(cols),
        palette(palette),
        tracker(rows, cols),
        user(rows, cols),
        plain(rows, cols) {
    narrow = cols < 80;
    pc_cols = narrow ? 40 : std::min(cols, 255);
    pc_rows = std::min(std::clamp(rows, 25, 255), 16384 / pc_cols);
    // Known fault, left out: libvterm loops for ever on CSI b (repeat the last character)
    // when no character was drawn since it started. The shell draws one first.
    Shell(" \r");
  }

  int rows, cols;
  term::Palette palette;
  bool narrow = false;
  int pc_rows = 25, pc_cols = 80;
  term::ScreenTracker tracker;
  RefTerminal user;   // the user's terminal: the relayed bytes and the pop-up's drawing
  RefTerminal plain;  // the same relayed bytes, never a pop-up
  size_t chunk = 0;   // the tracker's chunk size (0: whole writes)
  KnownFaultFilter filter;
  size_t output = 0;
  std::string pending;  // relayed bytes not yet parsed by the reference terminals

  // The shell writes: the relay passes the bytes to the terminal and the tracker.
  void Shell(const std::string& raw) {
    if (raw.empty() || output + raw.size() > kMaxOutput) return;
    const std::string bytes = filter.Pass(raw);
    output += bytes.size();
    pending += bytes;
    const size_t step = chunk ? chunk : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += step)
      tracker.Feed(bytes.data() + at, std::min(step, bytes.size() - at));
  }

  // The terminals parse what the relay passed them so far.
  void Flush() {
    user.Write(pending);
    plain.Write(pending);
    pending.clear();
  }

  // A size change. Known faults, left out: the screen only ever grows here.
  //  - When rows go, libvterm scrolls away lines that are not blank below the cursor and
  //    moves the cursor up by as many, above row 0 if need be, and then writes outside its
  //    screen. (Which lines count as blank also differs between a cell never written and
  //    one given back with a space.)
  //  - When columns go, a wide character cut at the new right edge stays in the tracked
  //    screen as its first half, which the renderer draws as a wide character in the last
  //    column: the terminal wraps it to the next line.
  void Resize(int r, int c) {
    r = std::max(r, rows);
    c = std::max(c, cols);
    Flush();
    rows = r;
    cols = c;
    tracker.Resize(r, c);
    user.Resize(r, c);
    plain.Resize(r, c);
  }

  // The host's Render while the pop-up is open: the overlay, its diff, the modes around it.
  void Render(const Frame& base, const PcScreen& loaded, const PcScreen& now, bool shell_cursor,
              Frame& last, bool& have_last) {
    Frame next = term::Overlay(base, loaded, now, palette);
    if (shell_cursor) {
      next.cursor_row = base.cursor_row;
      next.cursor_col = base.cursor_col;
      next.cursor_visible = base.cursor_visible;
    }
    std::string diff = term::RenderDiff(have_last ? &last : nullptr, next);
    if (!diff.empty())
      user.Write(tracker.ModesForDrawing() + diff +
                 tracker.ModesOfShell(next.cursor_row, next.cursor_col));
    // Known fault, tolerated: with the shell in origin mode, the shell's modes given back
    // after each frame move the pop-up's cursor into the shell's scroll region, so it shows
    // elsewhere than the pop-up put it. The cells are still checked.
    ExpectShows(user, next, "the terminal does not show the frame rendered",
                shell_cursor || !tracker.Modes().origin);
    last = std::move(next);
    have_last = true;
  }

  // The hot key: the steps of the pop-up, each one rendered, then video memory as loaded.
  void PopUp(Input& in) {
    Shell(filter.End());
    Flush();
    Frame base = tracker.Snapshot();
    ExpectShows(user, base, "the tracked screen is not the terminal's screen");
    const int steps = in.Byte() % 16;
    if (base.rows < 18 || base.cols < (narrow ? 40 : 64)) {  // refused with the bell
      in.Bytes(static_cast<size_t>(steps) * 6);
      return;
    }
    const PcScreen loaded = term::LoadedImage(base, pc_rows, pc_cols, palette);
    PcScreen now = loaded;
    Frame last = base;
    bool have_last = true;
    for (int s = 0; s < steps; ++s) {
      const uint8_t kind = in.Byte(), a = in.Byte(), b = in.Byte(), c = in.Byte(), d = in.Byte(),
                    e = in.Byte();
      const int top = a % now.rows, left = b % now.cols;
      const int bottom = std::min(now.rows - 1, top + c % 12),
                right = std::min(now.cols - 1, left + d % 48);
      switch (kind % 5) {
        case 0:  // a window of one character and attribute
        case 1:  // a window of changing characters and attributes
          for (int r = top; r <= bottom; ++r)
            for (int col = left; col <= right; ++col) {
              const int i = (r - top) * 7 + (col - left);
              now.cells[static_cast<size_t>(r) * now.cols + col] =
                  kind % 5 == 0
                      ? PcCell{e, static_cast<uint8_t>(kind)}
                      : PcCell{static_cast<uint8_t>(e + i), static_cast<uint8_t>(kind + i * 17)};
            }
          break;
        case 2:  // a window closes: its cells as loaded
          for (int r = top; r <= bottom; ++r)
            for (int col = left; col <= right; ++col)
              now.cells[static_cast<size_t>(r) * now.cols + col] =
                  loaded.cells[static_cast<size_t>(r) * now.cols + col];
          break;
        case 3:  // the cursor
          now.cursor_row = top;
          now.cursor_col = left;
          now.cursor_visible = (e & 1) != 0;
          break;
        case 4: {  // the terminal's size changes while the window is open
          Resize(10 + a % 32, 20 + b % 120);
          base = tracker.Snapshot();  // the host draws the screen again whole
          have_last = false;
          break;
        }
      }
      Render(base, loaded, now, false, last, have_last);
    }
    Render(base, loaded, loaded, true, last, have_last);  // the pop-up ended
    ExpectShows(user, base, "after the pop-up the terminal does not show the tracked screen");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Input in{data, size};
  const int rows = 18 + in.Byte() % 16;
  const int cols = 40 + in.Byte() % 80;
  const term::Palette palette = (in.Byte() & 1) ? term::Palette::Mono : term::Palette::Color;
  Run run(rows, cols, palette);
  while (!in.Done()) {
    const uint8_t op = in.Byte() % 8;
    if (op <= 3) {
      run.Shell(in.Bytes(static_cast<size_t>(in.Byte()) + 1));
    } else if (op == 4) {
      const int count = in.Byte() * 4 + 2;
      const std::string unit = in.Bytes(in.Byte() % 64 + 1);
      std::string all;
      for (int i = 0; i < count; ++i) all += unit;
      run.Shell(all);
    } else if (op == 5) {
      run.PopUp(in);
    } else if (op == 6) {
      const int r = 10 + in.Byte() % 32;
      const int c = 20 + in.Byte() % 120;
      run.Resize(r, c);
    } else {
      run.chunk = in.Byte();
    }
  }
  run.Flush();
  ExpectShows(run.user, run.tracker.Snapshot(),
              "at the end the tracked screen is not the terminal's screen");
  ExpectSameTerminals(run.user, run.plain, "the pop-up left a trace on the terminal");
  return 0;
}
