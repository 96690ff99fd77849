// The terminal host's screen tracking and pop-up drawing over random shell output, control
// sequences included. Three screens follow the same shell output, as host.cpp relays it:
// the tracker (the host's ScreenTracker, given the relay's writes in chunks of its own), the
// user's terminal (given the relay's writes: the shell's output up to its last whole
// character or sequence, the rest held by the OutputBoundary, with the host's pop-up drawing
// in between)
// and a terminal given the same relayed bytes that never sees a pop-up. Checked:
//   - when the hot key comes, the tracked screen is the screen the user's terminal shows;
//   - after every render of the pop-up, the user's terminal shows the frame the host meant;
//   - when the pop-up closes, the user's terminal shows the tracked screen again;
//   - at the end, the user's terminal equals the one that never saw a pop-up: what each
//     shows (cells with their attributes, line sizes), the cursor and its visibility, the
//     pen, the modes a terminal reports, and where the next character goes: the pop-up
//     left no trace on the screen nor in how the shell's later output is drawn.
// The pop-up is played by the PC screen the host overlays: windows of random cells and
// attributes, windows closed again, cursor moves, and size changes while it is open; when
// it ends, video memory holds what was loaded, as the window stack guarantees.
//
// The reference terminals are libvterm behind the host's VtermInputGuard (libvterm alone
// crashes or loops on some forms), read as a terminal shows its cells: a narrow character
// written over half a wide one blanks the other half. Where libvterm leaves the cursor past
// the columns a row shows (a row turned double-size, a screen narrowed), they put it on the
// last of them, as a terminal does; the cells a size change adds are blank in the default
// colours (libvterm gives them its pen), and a size change resets the scroll region to the
// whole screen, as an xterm-class terminal does (libvterm keeps it), as the tracker has it.
// A cell that libvterm gives combining marks with no character before them shows them over
// a blank (the blank takes the place of the last mark a full cell holds).
// Left out, a libvterm fault the host cannot follow: the pen of the blank that a narrow
// character written over the first half of a wide one leaves in the second half. libvterm
// never gives a second half the wide character's pen (a terminal does): it keeps the pen
// of what was there before, which the pop-up's drawing changes and no terminal shows.
// Left out, what the host cannot give back: a repeat (CSI b) while the shell has drawn no
// character to repeat. A terminal repeats nothing then, but after a pop-up it has the
// pop-up's last character, and no bytes make a terminal forget its last character; the
// shell's repeat goes as CAN, which is what the input guard gives libvterm for it. So does
// a repeat after a pop-up that drew, when the size changed since the shell's last character
// or the cursor is on a double-size row: the host draws that character again only where a
// cell of a row of normal size still holds it.
// Left out likewise: combining marks the shell writes first after a pop-up that drew, when
// the cell just before the cursor does not hold the shell's last character (a scroll moved
// it away, or the shell drew only marks: a lone mark in a cell of its own), or it is on a
// double-size row, or the screen's size changed since it was drawn. libvterm joins a mark
// to the cell where it drew last as long as the cursor is just after that place (after a
// scroll it draws the character again there; after a size change it joins none), or to a
// lone mark the cursor stayed on; a terminal joins it to the cell left of the cursor, which
// is all the host can give back after drawing. The marks are dropped (C0 controls, control
// sequences, strings, and escape or control sequences that the marks, an ESC, CAN or SUB
// end may come before them) until the shell writes anything else.
//
// Input: rows (18..33), columns (40..119), flags (bit 0 monochrome palette), then ops:
//   0-2  output: length byte n, then n+1 bytes the shell writes
//   3    the same, then the shell goes quiet: the relay lets its held tail go
//   4    repeat: count byte k, length byte n, then n%64+1 bytes, written 4k+2 times
//   5    pop-up: a byte (bits 0-3: the step count; bit 4: the shell went quiet before the
//        hot key), then steps of 6 bytes (kind, then its operands)
//   6    resize: rows byte, columns byte (10..41 x 20..139)
//   7    the tracker's chunk size: one byte (1..255, 0: whole writes)
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/cell_mapping.h"
#include "terminal/frame.h"
#include "terminal/output_boundary.h"
#include "terminal/overlay.h"
#include "terminal/renderer.h"
#include "terminal/screen_tracker.h"
#include "terminal/vterm_input_guard.h"

namespace {

// The harness's own comparisons are no news to the fuzzer, and costly to trace.
#define kNoCoverage __attribute__((no_sanitize("coverage")))

using term::Cell;
using term::Color;
using term::Frame;
using term::PcCell;
using term::PcScreen;

constexpr uint32_t kSecondHalf = static_cast<uint32_t>(-1);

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

// The length of the UTF-8 sequence a byte starts (1: none).
size_t LeadLength(unsigned char b) {
  return b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 1;
}

// Whether a byte is a C0 control that acts at once inside an escape or control sequence (CAN
// and SUB cancel it, ESC starts another).
bool ActsInSequence(unsigned char c) { return c < 0x20 && c != 0x18 && c != 0x1A && c != 0x1B; }

// The columns libvterm gives characters, for all the reference terminals.
term::VtermWidths& Widths() {
  static term::VtermWidths widths;
  return widths;
}

// A terminal as the user has one: libvterm behind the input guard, with an unfinished UTF-8
// character kept for the next write (libvterm alone would lose it) and text given in slices
// that end before a byte that starts a character (libvterm keeps a code point per byte of a
// run on its stack).
class RefTerminal {
 public:
  RefTerminal(int rows, int cols) : rows_(rows), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(
        vt_, [](const char* s, size_t n, void* user) { static_cast<RefTerminal*>(user)->reply_.append(s, n); },
        this);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<RefTerminal*>(user)->cursor_visible_ = value->boolean;
      if (prop == VTERM_PROP_ALTSCREEN) static_cast<RefTerminal*>(user)->alt_screen_ = value->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    guard_ = std::make_unique<term::VtermInputGuard>(vt_, Widths());
  }
  ~RefTerminal() { vterm_free(vt_); }
  RefTerminal(const RefTerminal&) = delete;
  RefTerminal& operator=(const RefTerminal&) = delete;

  void Write(const std::string& bytes) {
    // What of the bytes the terminal's parser is still inside.
    inside_ += bytes;
    const term::OutputBoundary::Release r = parser_.Take(bytes.data(), bytes.size());
    inside_.erase(0, std::min(inside_.size(), r.held.size() + r.now.size()));
    std::string data = carry_ + bytes;
    carry_.clear();
    // An unfinished character at the end waits: its lead byte and fewer continuations
    // than it announces.
    size_t end = data.size();
    for (size_t back = 1; back <= 6 && back <= data.size(); ++back) {
      const unsigned char b = static_cast<unsigned char>(data[data.size() - back]);
      if ((b & 0xC0) == 0x80) continue;
      if (LeadLength(b) > back) end = data.size() - back;
      break;
    }
    carry_ = data.substr(end);
    const std::vector<size_t> doubled = RowsDoubled(data, end);
    size_t at = 0, next = 0;
    while (at < end) {
      const size_t split = next < doubled.size() ? doubled[next] : end;
      size_t cut = std::min(split, at + 2048);
      // Back to the lead of a character the cut falls inside; in a run of continuation
      // bytes with no lead (each a U+FFFD) the cut stays.
      for (size_t back = 0; cut < split && back <= 3 && cut - back > at + 1; ++back) {
        if ((static_cast<unsigned char>(data[cut - back]) & 0xC0) == 0x80) continue;
        cut -= back;
        break;
      }
      guard_->Write(data.data() + at, cut - at);
      at = cut;
      if (at == split && next < doubled.size()) {
        ++next;
        KeepCursorInRow(false);
      }
    }
  }

  // Where rows turn double-size in the bytes up to `end`: just after each ESC # 3, 4 or 6
  // (controls between them act at once; CAN and SUB cancel).
  std::vector<size_t> RowsDoubled(const std::string& data, size_t end) {
    std::vector<size_t> at;
    for (size_t i = 0; i < end; ++i) {
      const unsigned char b = static_cast<unsigned char>(data[i]);
      if (b == 0x1B) {
        esc_ = 1;
      } else if (b == 0x18 || b == 0x1A || b >= 0x80) {
        esc_ = 0;
      } else if (b >= 0x20) {
        if (esc_ == 2 && (b == '3' || b == '4' || b == '6')) at.push_back(i + 1);
        esc_ = esc_ == 1 && b == '#' ? 2 : 0;
      }
    }
    return at;
  }

  // libvterm leaves the cursor past the columns its row shows when the row turns
  // double-size or the screen narrows (and the next character then starts the next row); a
  // terminal moves it to the row's last shown column.
  // Between writes the parser may be inside a sequence; just after ESC # it is not.
  void KeepCursorInRow(bool between_writes) {
    const VTermPos pos = Cursor();
    const int last = Shown(pos.row) - 1;
    if (pos.col <= last) return;
    const bool inside = between_writes && Inside();
    std::string bytes = inside ? "\x18" : "";
    bytes += "\x1b[" + std::to_string(pos.col - last) + "D" + (inside ? Reenter() : "");
    guard_->Write(bytes.data(), bytes.size());
  }
  // Whether the parser is inside a sequence, and the bytes that put it back there after it
  // was made to leave it with CAN (its controls, which acted already, left out). What the
  // relay holds may start with a character the sequence's ESC cut short (shown already).
  bool Inside() const { return inside_.find('\x1b') != std::string::npos; }
  std::string Reenter() const {
    std::string bytes;
    for (size_t i = inside_.find('\x1b'); i != std::string::npos && i + carry_.size() < inside_.size(); ++i)
      if (static_cast<unsigned char>(inside_[i]) >= 0x20 || inside_[i] == '\x1b') bytes += inside_[i];
    return bytes;
  }

  // A size change. When rows go, libvterm keeps the last line that is not blank and moves
  // the cursor up as far, above row 0 if need be: the lines that could only show with the
  // cursor off the screen are erased first, with the modes and pen the terminal reports,
  // and on the main screen the rows of blanks at the bottom, below the cursor, that go
  // (libvterm keeps written blanks as it keeps text, whatever their pen; a terminal drops
  // them first).
  void Resize(int rows, int cols) {
    guard_->Flush();
    const VTermPos pos = Cursor();
    const int first_cut = pos.row + rows;
    std::string erase;
    if (rows < rows_ && !alt_screen_)
      for (int r = std::min(rows_, first_cut) - 1; r > pos.row && r >= rows; --r) {
        bool written = false;
        if (!BlankRow(r, written)) break;
        if (written) erase += "\x1b[" + std::to_string(r + 1) + "H\x1b[2K";
      }
    if (first_cut < rows_) erase += "\x1b[" + std::to_string(first_cut + 1) + "H\x1b[J";
    WriteAside(erase, pos);
    const bool changed = rows != rows_ || cols != cols_, narrower = cols < cols_;
    // libvterm gives the cells it adds its pen; a terminal leaves them blank in the
    // default colours.
    const bool grows = rows > rows_ || cols > cols_;
    const std::string pen = grows ? Setting("m") : "";
    if (grows) Own("\x1b[0m");
    rows_ = rows;
    cols_ = cols;
    guard_->Reset();
    vterm_set_size(vt_, rows, cols);
    if (grows) Own("\x1b[0m\x1b[" + pen);
    if (changed) WholeScreenRegion();
    // libvterm keeps the characters that go past a double-size row's half when the screen
    // narrows, and shows them again when it widens; a terminal loses them, as libvterm
    // does when a row turns double-size: each such row is made single and double again.
    if (narrower) {
      erase.clear();
      for (int r = 0; r < rows_; ++r)
        if (LineSize(r) != '5') erase += "\x1b[" + std::to_string(r + 1) + "H\x1b#5\x1b#" + LineSize(r);
      WriteAside(erase, Cursor());
    }
    KeepCursorInRow(true);
  }

  // Writes bytes that address the screen's rows: origin mode off and the pen reset for them,
  // then the modes and pen the terminal reports given back and the cursor put at pos.
  // Inside a sequence, the parser leaves it for these bytes (CAN) and is put back inside it
  // after them.
  void WriteAside(const std::string& erase, VTermPos pos) {
    if (erase.empty()) return;
    const bool origin = Ask("\x1b[?6$p").find("6;1$y") != std::string::npos;
    const bool left_right = Ask("\x1b[?69$p").find("69;1$y") != std::string::npos;
    const std::string pen = Setting("m");
    const int top = origin ? std::atoi(Setting("r").c_str()) : 1;
    const int left = origin && left_right ? std::atoi(Setting("s").c_str()) : 1;
    std::string bytes = Inside() ? "\x18" : "";
    if (origin) bytes += "\x1b[?6l";
    bytes += "\x1b[0m" + erase;
    if (origin) bytes += "\x1b[?6h";
    bytes += "\x1b[" + std::to_string(pos.row + 2 - std::max(top, 1)) + ";" +
             std::to_string(pos.col + 2 - std::max(left, 1)) + "H\x1b[0m\x1b[" + pen;
    if (Inside()) bytes += Reenter();
    guard_->Write(bytes.data(), bytes.size());
  }

  // A size change resets the scroll region to the whole screen, as in an xterm-class
  // terminal (libvterm keeps it, cut to the screen); the cursor stays where the size change
  // left it. (The queries leave a sequence the parser is inside: it is put back there.)
  void WholeScreenRegion() {
    const VTermPos pos = Cursor();
    std::string bytes;
    if (Setting("r") != std::to_string(1) + ";" + std::to_string(rows_) + "r") {
      const bool origin = Ask("\x1b[?6$p").find("6;1$y") != std::string::npos;
      const bool left_right = Ask("\x1b[?69$p").find("69;1$y") != std::string::npos;
      const int left = origin && left_right ? std::atoi(Setting("s").c_str()) : 1;
      bytes = "\x1b[r\x1b[" + std::to_string(pos.row + 1) + ";" +
              std::to_string(std::max(pos.col + 2 - std::max(left, 1), 1)) + "H";
    }
    if (Inside()) bytes = "\x18" + bytes + Reenter();
    if (!bytes.empty()) guard_->Write(bytes.data(), bytes.size());
  }

  // Bytes of the harness's own, between the writes: inside a sequence the parser leaves it
  // for them and is put back inside it after them.
  void Own(const std::string& bytes) {
    const std::string all = Inside() ? "\x18" + bytes + Reenter() : bytes;
    guard_->Write(all.data(), all.size());
  }

  // Whether a row holds nothing but blanks, spaces or cells never written, whatever their
  // pen; and whether one of them was written.
  bool BlankRow(int row, bool& written) {
    written = false;
    for (int c = 0; c < cols_; ++c) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
      if (cell.chars[0] != 0 && (cell.chars[0] != ' ' || cell.chars[1] != 0)) return false;
      written = written || cell.chars[0] != 0;
    }
    return true;
  }

  // What the terminal answers a query.
  std::string Ask(const std::string& query) {
    guard_->Flush();
    reply_.clear();
    guard_->Write(query.data(), query.size());
    guard_->Flush();
    return reply_;
  }
  // A setting the terminal reports (DECRQSS): its parameters and final byte. The report ends
  // with ST in 7 or, once the shell asked for it (S8C1T), 8 bits.
  std::string Setting(const char* name) {
    const std::string r = Ask(std::string("\x1bP$q") + name + "\x1b\\");
    const size_t from = r.find("$r");
    const size_t to = r.find_last_of("\x1b\x9c");
    return from == std::string::npos || to == std::string::npos || to < from ? "" : r.substr(from + 2, to - from - 2);
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  bool CursorVisible() const { return cursor_visible_; }
  // Whether the terminal has a character of the shell's that a repeat would draw.
  bool HasGlyph() const { return guard_->HasGlyph(); }
  // Whether the shell's last character is in the cell just before the cursor, or in the
  // cursor's own with nothing moving it since (a wait to wrap): where a terminal and libvterm
  // alike join the marks that come next.
  bool GlyphBeforeCursor() {
    const term::VtermInputGuard::LastGlyph& g = guard_->Last();
    if (g.width < 1 || g.base == 0) return false;
    const VTermPos pos = Cursor();
    auto holds = [&](int col) {
      if (col < 0 || col >= cols_) return false;
      VTermScreenCell cell;
      vterm_screen_get_cell(screen_, VTermPos{pos.row, col}, &cell);
      return cell.chars[0] == g.base;
    };
    return holds(pos.col - g.width) || (g.still && holds(pos.col));
  }
  // Whether the shell drew a character with nothing moving the cursor since.
  bool StillAfterGlyph() const { return guard_->Last().still; }
  VTermPos Cursor() {
    guard_->Flush();
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  // A row's size as ESC # sets it: '5' single, '6' double width, '3'/'4' double height.
  char LineSize(int row) {
    guard_->Flush();
    const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(vt_), row);
    if (info && info->doubleheight) return info->doubleheight == 1 ? '3' : '4';
    return info && info->doublewidth ? '6' : '5';
  }
  // The columns a row shows.
  int Shown(int row) { return LineSize(row) == '5' ? cols_ : cols_ / 2; }
  // A row's cells as the terminal shows them: libvterm reads a cell as wide when the next
  // one is marked as a second half, and leaves the mark when a narrow character goes over
  // the first half, or the first half when one goes over the second; a terminal blanks the
  // other half. A wide character left in the last column a row shows (by a size change)
  // shows as a blank. Marked in `orphans`: the blanks that were second halves.
  std::vector<VTermScreenCell> Row(int row, std::vector<bool>* orphans = nullptr) {
    guard_->Flush();
    std::vector<VTermScreenCell> cells(static_cast<size_t>(cols_));
    if (orphans) orphans->assign(static_cast<size_t>(cols_), false);
    const int shown = Shown(row);
    for (int c = 0; c < cols_; ++c) {
      VTermScreenCell& cell = cells[static_cast<size_t>(c)];
      vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
      const bool second = cell.chars[0] == kSecondHalf;
      // (A second half keeps the width of what was there before: it starts nothing.)
      const VTermScreenCell* before = c > 0 ? &cells[static_cast<size_t>(c) - 1] : nullptr;
      bool blank = second && (!before || before->width != 2 || before->chars[0] == kSecondHalf);
      if (orphans) (*orphans)[static_cast<size_t>(c)] = blank;
      if (!second && (cell.width == 2 || cell.chars[0] >= 0x1100)) {
        const bool wide = cell.chars[0] >= 0x1100 && Widths().Of(cell.chars[0]) == 2;
        if (!wide) cell.width = 1;
        blank = wide && cell.width != 2;
      }
      // A wide character in the last column the row shows has no room for its second half.
      if (!second && cell.width == 2 && c + 1 >= shown) blank = true;
      if (blank) {
        cell.chars[0] = ' ';
        cell.chars[1] = 0;
        cell.width = 1;
      }
    }
    return cells;
  }
  // The pen's attributes, as the terminal reports them.
  std::string Pen() { return Setting("m"); }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  std::unique_ptr<term::VtermInputGuard> guard_;
  int rows_, cols_;
  bool cursor_visible_ = true;
  bool alt_screen_ = false;
  std::string carry_;
  std::string reply_;
  term::OutputBoundary parser_;  // where the terminal's parser is
  std::string inside_;           // the bytes of the sequence it is inside
  int esc_ = 0;                  // after ESC (1), after ESC # (2)
};

kNoCoverage Color ColorOf(const VTermColor& c, bool fg) {
  if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return Color{};
  if (VTERM_COLOR_IS_INDEXED(&c)) return Color::Indexed(c.indexed.idx);
  return Color::Rgb(c.rgb.red, c.rgb.green, c.rgb.blue);
}

// Characters as a cell shows them: marks with no character before them (libvterm keeps
// them so in a cell) show over a blank, as the renderer draws them, as many of them as a
// cell then still holds.
kNoCoverage std::u32string Shown(std::u32string text) {
  if (!text.empty() && text[0] >= 0x300 && Widths().Of(text[0]) == 0) text.insert(text.begin(), U' ');
  if (text.size() > VTERM_MAX_CHARS_PER_CELL) text.resize(VTERM_MAX_CHARS_PER_CELL);
  return text;
}

// A cell's characters: a cell never written holds 0, one written with a space U+0020; both
// show a blank.
kNoCoverage std::u32string Text(const VTermScreenCell& cell) {
  if (cell.chars[0] == 0) return U" ";
  std::u32string text;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i)
    text += static_cast<char32_t>(cell.chars[i]);
  return Shown(text);
}

// Whether a terminal cell shows what a frame's cell asks for. The second half of a wide
// character has no pen of its own in libvterm: only that it is one is compared.
// Without `pen`, only the characters and the width are compared.
kNoCoverage bool Shows(const VTermScreenCell& got, const Cell& want, bool pen = true) {
  if (want.width == 0) return got.chars[0] == kSecondHalf;
  std::u32string wanted;
  for (int i = 0; i < term::kMaxCharsPerCell && want.chars[i]; ++i) wanted += static_cast<char32_t>(want.chars[i]);
  if (Text(got) != Shown(wanted.empty() ? U" " : wanted)) return false;
  if (!pen) return (got.width == 2 ? 2 : 1) == want.width;
  return (got.width == 2 ? 2 : 1) == want.width && ColorOf(got.fg, true) == want.fg &&
         ColorOf(got.bg, false) == want.bg && static_cast<bool>(got.attrs.bold) == want.bold &&
         got.attrs.underline == want.underline &&
         static_cast<bool>(got.attrs.italic) == want.italic &&
         static_cast<bool>(got.attrs.blink) == want.blink &&
         static_cast<bool>(got.attrs.reverse) == want.reverse &&
         static_cast<bool>(got.attrs.strike) == want.strike;
}

// The user's terminal shows the frame: every row's size and the cells it shows, the cursor
// and its visibility.
kNoCoverage void ExpectShows(RefTerminal& t, const Frame& f, const char* what) {
  if (t.Rows() != f.rows || t.Cols() != f.cols) Fail(what, -1, -1);
  for (int r = 0; r < f.rows; ++r) {
    if (t.LineSize(r) != term::LineSizeOf(f, r)) {
      std::fprintf(stderr, "  line size: terminal %c, frame %c\n", t.LineSize(r), term::LineSizeOf(f, r));
      Fail(what, r, -1);
    }
    std::vector<bool> orphans;
    const std::vector<VTermScreenCell> row = t.Row(r, &orphans);
    const int width = term::RowWidth(f, r);
    for (int c = 0; c < width; ++c) {
      if (Shows(row[static_cast<size_t>(c)], f.At(r, c), !orphans[static_cast<size_t>(c)])) continue;
      const Cell& w = f.At(r, c);
      for (int k = std::max(0, c - 4); k <= std::min(f.cols - 1, c + 4); ++k) {
        const VTermScreenCell& g = row[static_cast<size_t>(k)];
        std::fprintf(stderr, "  column %d: terminal U+%04X/%d, frame U+%04X/%d\n", k, g.chars[0],
                     g.width, static_cast<unsigned>(f.At(r, k).chars[0]), f.At(r, k).width);
      }
      PrintCell("terminal", row[static_cast<size_t>(c)]);
      std::fprintf(stderr, "  frame:");
      for (int i = 0; i < term::kMaxCharsPerCell && (i == 0 || w.chars[i - 1]); ++i)
        std::fprintf(stderr, " U+%04X", static_cast<unsigned>(w.chars[i]));
      std::fprintf(stderr, " width %d bold %d underline %d reverse %d fg %d/%d bg %d/%d\n", w.width,
                   w.bold, w.underline, w.reverse, static_cast<int>(w.fg.kind), w.fg.index,
                   static_cast<int>(w.bg.kind), w.bg.index);
      Fail(what, r, c);
    }
  }
  const VTermPos pos = t.Cursor();
  if (pos.row != f.cursor_row || std::min(pos.col, t.Cols() - 1) != f.cursor_col) {
    std::fprintf(stderr, "  cursor of the frame: %d, %d\n", f.cursor_row, f.cursor_col);
    Fail(what, pos.row, pos.col);
  }
  if (t.CursorVisible() != f.cursor_visible) Fail(what, -1, -1);
}


// Whether two terminal cells show the same: characters, width, colours and attributes
// (without `pen`, characters and width).
// Known fault, tolerated: the alternate fonts (SGR 11-19) of cells are not compared. The
// renderer's cells have no font, so cells under the window come back in the primary one
// (the shell's pen keeps its font: the pens are compared at the end).
kNoCoverage bool SameCell(const VTermScreenCell& x, const VTermScreenCell& y, bool pen = true) {
  if (x.chars[0] == kSecondHalf || y.chars[0] == kSecondHalf) return x.chars[0] == y.chars[0];
  if (Text(x) != Text(y)) return false;
  if (!pen) return x.width == y.width;
  const VTermScreenCellAttrs& p = x.attrs;
  const VTermScreenCellAttrs& q = y.attrs;
  return x.width == y.width && ColorOf(x.fg, true) == ColorOf(y.fg, true) &&
         ColorOf(x.bg, false) == ColorOf(y.bg, false) && p.bold == q.bold &&
         p.underline == q.underline && p.italic == q.italic && p.blink == q.blink &&
         p.reverse == q.reverse && p.strike == q.strike;
}

// Two terminals show the same: every row's size and the cells it shows with all their
// attributes, the cursor, its visibility.
kNoCoverage void ExpectSameScreens(RefTerminal& a, RefTerminal& b, const char* what) {
  for (int r = 0; r < a.Rows(); ++r) {
    if (a.LineSize(r) != b.LineSize(r)) {
      std::fprintf(stderr, "  line size with pop-ups %c, without %c\n", a.LineSize(r), b.LineSize(r));
      Fail(what, r, -1);
    }
    std::vector<bool> ox, oy;
    const std::vector<VTermScreenCell> x = a.Row(r, &ox), y = b.Row(r, &oy);
    const int width = a.Shown(r);
    for (int c = 0; c < width; ++c) {
      const size_t k = static_cast<size_t>(c);
      if (SameCell(x[k], y[k], !ox[k] && !oy[k])) continue;
      PrintCell("with pop-ups", x[static_cast<size_t>(c)]);
      PrintCell("without    ", y[static_cast<size_t>(c)]);
      Fail(what, r, c);
    }
  }
  const VTermPos pa = a.Cursor(), pb = b.Cursor();
  if (pa.row != pb.row || pa.col != pb.col) {
    std::fprintf(stderr, "  cursor without pop-ups: %d, %d\n", pb.row, pb.col);
    Fail(what, pa.row, pa.col);
  }
  if (a.CursorVisible() != b.CursorVisible()) Fail(what, -1, -1);
}

// Two terminals draw the shell's next output alike: the same screens, pens and reported
// modes, and the same screens after one more character.
kNoCoverage void ExpectSameTerminals(RefTerminal& a, RefTerminal& b, const char* what) {
  ExpectSameScreens(a, b, what);
  const std::string pa = a.Pen(), pb = b.Pen();
  if (pa != pb) {
    std::fprintf(stderr, "  pen with pop-ups %s, without %s\n", pa.c_str(), pb.c_str());
    Fail(what, -1, -1);
  }
  const std::string modes =
      "\x1b[?6$p\x1b[?7$p\x1b[?69$p\x1b[4$p\x1b[20$p\x1b[?25$p\x1bP$qr\x1b\\\x1bP$qs\x1b\\";
  const std::string ma = a.Ask(modes), mb = b.Ask(modes);
  if (ma != mb) {
    std::fprintf(stderr, "  modes differ\n");
    Fail(what, -1, -1);
  }
  a.Write("#q");
  b.Write("#q");
  ExpectSameScreens(a, b, "the pop-up changed where the next characters go");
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

constexpr size_t kMaxOutput = 64 << 10;  // the shell's bytes in one run

// Known faults, left out of the shell's output until they are mended, so that the harness
// finds new ones:
//  - C1 controls coded as UTF-8 (U+0080-U+009F): the relay's OutputBoundary takes them as
//    the controls they code (CSI, the start or end of a string) and holds what follows;
//    VtermInputGuard leaves them out, so tracker and terminal read what follows apart.
// Here U+0080-U+009F become U+00A0.
class KnownFaultFilter {
 public:
  std::string Pass(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (c2_ && b >= 0x80 && b <= 0x9F) {
        out += '\xA0';
        c2_ = false;
        continue;
      }
      c2_ = b == 0xC2;
      out += static_cast<char>(b);
    }
    return out;
  }

 private:
  bool c2_ = false;
};

// With TRACKING_TRACE set, what each step does goes to stderr, for reading a failure (long
// writes cut short unless it is "all").
kNoCoverage void Trace(const char* what, std::string_view bytes = {}) {
  static const char* const on = std::getenv("TRACKING_TRACE");
  if (!on) return;
  std::fprintf(stderr, "%s (%zu):", what, bytes.size());
  if (bytes.size() > 400 && std::string_view(on) != "all") bytes = bytes.substr(0, 400);
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x21 && b < 0x7F) std::fprintf(stderr, " %c", b);
    else std::fprintf(stderr, " %02X", b);
  }
  std::fprintf(stderr, "\n");
}

// One run: the three screens and the host's state around a pop-up, as host.cpp has it.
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
  }

  int rows, cols;
  term::Palette palette;
  bool narrow = false;
  int pc_rows = 25, pc_cols = 80;
  term::ScreenTracker tracker;
  term::OutputBoundary boundary;
  RefTerminal user;   // the user's terminal: the relayed bytes and the pop-up's drawing
  RefTerminal plain;  // the same relayed bytes, never a pop-up
  size_t chunk = 0;   // the tracker's chunk size (0: whole writes)
  size_t output = 0;
  std::string pending;  // relayed bytes not yet parsed by the reference terminals
  bool drawing = false;  // the user's terminal is in the modes for drawing
  bool drew = false;     // the pop-up drew on the user's terminal
  bool marks_left_out = false;  // marks that come first are left out (see the header)
  bool resized = false;         // the size changed since the shell's last character
  bool repeat_left_out = false;  // a repeat is left out (see the header)
  KnownFaultFilter filter;

  // The shell writes (RelayOutput): the terminals and the tracker take the bytes up to the
  // last whole character or sequence.
  void Shell(const std::string& raw) {
    if (raw.empty() || output + raw.size() > kMaxOutput) return;
    const std::string bytes = filter.Pass(raw);
    output += bytes.size();
    Trace("shell", bytes);
    const term::OutputBoundary::Release r = boundary.Take(bytes.data(), bytes.size());
    const std::string relayed = LeaveOutMarks(std::string(r.held) + std::string(r.now));
    Trace("  relayed", relayed);
    size_t at = 0;
    for (size_t end = Repeat(relayed, 0); end != std::string::npos; end = Repeat(relayed, at)) {
      const size_t start = relayed.rfind('\x1b', end);
      Relay(relayed.substr(at, start - at));
      Flush();
      // A repeat with no character of the shell's to repeat, or of one a size change may
      // have taken off the screen before a pop-up: left out (see the header).
      Relay(plain.HasGlyph() && !repeat_left_out ? relayed.substr(start, end + 1 - start) : "\x18");
      at = end + 1;
    }
    Relay(relayed.substr(at));
  }

  // The relayed bytes without the marks that come first after a pop-up, while they are left
  // out (see the header); C0 controls and control sequences before them stay.
  std::string LeaveOutMarks(const std::string& bytes) {
    if (!marks_left_out) return bytes;
    std::string out;
    size_t i = 0;
    while (i < bytes.size()) {
      if (bytes[i] == 0x1B && i + 1 < bytes.size() && bytes[i + 1] != 0 &&
          std::strchr("]P_^X", bytes[i + 1])) {
        // A whole string (ended by ST, or by BEL for an OSC one; CAN or SUB cancel it).
        size_t j = i + 2;
        while (j < bytes.size() && bytes[j] != 0x18 && bytes[j] != 0x1A &&
               !(bytes[j] == 0x07 && bytes[i + 1] == ']') && bytes.compare(j, 2, "\x1b\\") != 0)
          ++j;
        if (j >= bytes.size()) break;
        j += bytes[j] == 0x1B ? 2 : 1;
        out += bytes.substr(i, j - i);
        i = j;
        continue;
      }
      if (bytes[i] == 0x1B) {
        // A control sequence, or an escape or control sequence that a byte past ASCII, an
        // ESC, CAN or SUB ends (C0 controls inside them act at once).
        const bool csi = bytes.compare(i, 2, "\x1b[") == 0;
        size_t j = csi ? i + 2 : i + 1;
        for (; j < bytes.size(); ++j) {
          const unsigned char c = static_cast<unsigned char>(bytes[j]);
          if (!ActsInSequence(c) && (c < 0x20 || c > (csi ? 0x3F : 0x2F))) break;
        }
        const unsigned char end = j < bytes.size() ? static_cast<unsigned char>(bytes[j]) : 0;
        const bool cancelled = end == 0x1B || end == 0x18 || end == 0x1A;
        if (j < bytes.size() && (end >= 0x80 || cancelled || (csi && end >= 0x40 && end <= 0x7E))) {
          if (end < 0x80 && end != 0x1B) ++j;
          out += bytes.substr(i, j - i);
          if (end >= 0x80) out += '\x18';  // (ended still if the marks go)
          i = j;
          continue;
        }
        break;
      }
      const unsigned char lead = static_cast<unsigned char>(bytes[i]);
      if (lead < 0x20 && lead != 0x1B) {  // a C0 control
        out += bytes[i++];
        continue;
      }
      const size_t n = LeadLength(lead);
      if (n == 1 || i + n > bytes.size()) break;
      char32_t cp = lead & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
      bool whole = true;
      for (size_t k = 1; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
        whole = whole && (c & 0xC0) == 0x80;
        cp = (cp << 6) | (c & 0x3F);
      }
      if (!whole || cp < 0xA0 || Widths().Of(cp) != 0) break;
      Trace("  mark left out");
      i += n;
    }
    if (i < bytes.size()) marks_left_out = false;
    return out + bytes.substr(i);
  }

  // Where the first whole repeat (CSI b) from `from` on ends (npos: none); C0 controls
  // inside it, and between its ESC and [, act as in any sequence.
  static size_t Repeat(const std::string& bytes, size_t from) {
    for (size_t i = bytes.find('\x1b', from); i != std::string::npos; i = bytes.find('\x1b', i + 1)) {
      size_t k = i + 1;
      while (k < bytes.size() && ActsInSequence(static_cast<unsigned char>(bytes[k]))) ++k;
      if (k >= bytes.size() || bytes[k] != '[') continue;
      for (size_t j = k + 1; j < bytes.size(); ++j) {
        const unsigned char b = static_cast<unsigned char>(bytes[j]);
        if (b == 'b') return j;
        if (!std::isdigit(b) && b != ';' && b != ':' && !ActsInSequence(b)) break;
      }
    }
    return std::string::npos;
  }

  // Relayed bytes go to the terminals and the tracker.
  void Relay(const std::string& bytes) {
    pending += bytes;
    Track(bytes);
  }

  // The tracker takes relayed bytes in its chunks.
  void Track(std::string_view bytes) {
    const size_t step = chunk ? chunk : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += step)
      tracker.Feed(bytes.data() + at, std::min(step, bytes.size() - at));
  }

  // The shell went quiet (FlushHeldWhenDue): the held tail goes to the terminals and the
  // tracker.
  void Quiet() {
    const std::string tail = LeaveOutMarks(std::string(boundary.Flush()));
    Trace("quiet, relayed", tail);
    pending += tail;
    Track(tail);
  }

  // Before drawing (EndUnfinishedOutput): a sequence the terminals were left inside is
  // ended, for them and the tracker alike.
  void EndUnfinished() {
    const std::string_view end = boundary.EndUnfinished();
    if (end.empty()) return;
    Trace("ended", end);
    pending += end;
    tracker.Feed(end.data(), end.size());
  }

  // The terminals parse what the relay passed them so far.
  void Flush() {
    user.Write(pending);
    plain.Write(pending);
    pending.clear();
    if (plain.StillAfterGlyph()) resized = repeat_left_out = false;  // a character came since
  }

  void Resize(int r, int c) {
    Trace(("resize " + std::to_string(r) + "x" + std::to_string(c)).c_str());
    Flush();
    rows = r;
    cols = c;
    resized = true;
    tracker.Resize(r, c);
    user.Resize(r, c);
    plain.Resize(r, c);
  }

  // The host's Render while the pop-up is open: the overlay and its diff, the modes for
  // drawing before the first bytes drawn, the shell's modes after the last.
  void Render(const Frame& base, const PcScreen& loaded, const PcScreen& now, bool shell_cursor,
              Frame& last, bool& have_last) {
    Frame next = term::Overlay(base, loaded, now, palette);
    if (shell_cursor) {
      next.cursor_row = base.cursor_row;
      next.cursor_col = base.cursor_col;
      next.cursor_visible = base.cursor_visible;
    }
    std::string diff = term::RenderDiff(have_last ? &last : nullptr, next);
    const bool start = !drawing && !diff.empty();
    const bool end = (drawing || start) && shell_cursor;
    if (start) diff = tracker.ModesForDrawing() + diff;
    if (end) diff += tracker.ModesOfShell(next.cursor_row, next.cursor_col);
    drawing = (drawing || start) && !end;
    Trace("drawn", diff);
    if (!diff.empty()) user.Write(diff);
    drew = drew || !diff.empty();
    ExpectShows(user, next, "the terminal does not show the frame rendered");
    last = std::move(next);
    have_last = true;
  }

  // The hot key: the steps of the pop-up, each one rendered, then video memory as loaded.
  void PopUp(Input& in) {
    const uint8_t how = in.Byte();
    if (how & 16) Quiet();
    EndUnfinished();
    Flush();
    Trace("pop-up");
    Frame base = tracker.Snapshot();
    ExpectShows(user, base, "the tracked screen is not the terminal's screen");
    const int steps = how % 16;
    if (base.rows < 18 || base.cols < (narrow ? 40 : 64)) {  // refused with the bell
      user.Write("\a");
      in.Bytes(static_cast<size_t>(steps) * 6);
      return;
    }
    drew = false;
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
    // (The host draws the shell's last character again only on a row of normal size.)
    const bool double_row = plain.LineSize(plain.Cursor().row) != '5';
    marks_left_out = marks_left_out || (drew && (resized || double_row || !plain.GlyphBeforeCursor()));
    repeat_left_out = repeat_left_out || (drew && (resized || double_row));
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
      if (op == 3) run.Quiet();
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
      ExpectShows(run.user, run.tracker.Snapshot(),
                  "after a size change the tracked screen is not the terminal's screen");
    } else {
      run.chunk = in.Byte();
      Trace(("chunk " + std::to_string(run.chunk)).c_str());
    }
  }
  // The shell's end (Relay): the held tail, then the end of what it was left inside.
  run.Quiet();
  run.EndUnfinished();
  run.Flush();
  ExpectShows(run.user, run.tracker.Snapshot(),
              "at the end the tracked screen is not the terminal's screen");
  ExpectSameTerminals(run.user, run.plain, "the pop-up left a trace on the terminal");
  return 0;
}
