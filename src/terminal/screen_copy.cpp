// libvterm's copy of the shell's screen.
#include "terminal/screen_copy.h"

#include <algorithm>

#include "terminal/utf8.h"

namespace term {

namespace {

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

}  // namespace

ScreenCopy::ScreenCopy(int rows, int cols) : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
  vterm_set_utf8(vt_, 1);
  // Answers to the shell's queries come from the real terminal, not from here.
  vterm_output_set_callback(vt_, [](const char*, size_t, void*) {}, nullptr);
  screen_ = vterm_obtain_screen(vt_);
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = &ScreenCopy::Settermprop;
  callbacks.damage = &ScreenCopy::Damage;
  callbacks.movecursor = &ScreenCopy::Movecursor;
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

ScreenCopy::~ScreenCopy() { vterm_free(vt_); }

int ScreenCopy::Settermprop(VTermProp prop, VTermValue* value, void* user) {
  ScreenCopy* self = static_cast<ScreenCopy*>(user);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursor_visible_ = value->boolean; break;
    case VTERM_PROP_ALTSCREEN: self->alt_screen_ = value->boolean; break;
    case VTERM_PROP_REVERSE: self->screen_reverse_ = value->boolean; break;
    case VTERM_PROP_MOUSE: self->mouse_ = value->number; break;
    default: break;
  }
  return 1;
}

// libvterm draws a character as a damaged cell (two for a wide one) and moves the cursor
// after the text; in the last column the cursor stays on the character and a wrap waits
// until the cursor moves.
int ScreenCopy::Damage(VTermRect rect, void* user) {
  ScreenCopy* self = static_cast<ScreenCopy*>(user);
  const int width = rect.end_col - rect.start_col;
  const bool one_character = rect.end_row == rect.start_row + 1 && width >= 1 && width <= 2;
  bool last = one_character && rect.end_col == self->cols_;
  if (one_character && !last && rect.end_col == self->cols_ / 2) {
    // Asked of libvterm directly: it is writing, nothing may be given to it now.
    const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(self->vt_), rect.start_row);
    last = info && (info->doublewidth || info->doubleheight);
  }
  if (last) {
    // An erase leaves the cell empty (a character drawn, even a space, does not) and the
    // wait as it was: an erase to the line's end keeps it, as in tmux.
    VTermScreenCell cell;
    vterm_screen_get_cell(self->screen_, VTermPos{rect.start_row, rect.start_col}, &cell);
    if (cell.chars[0] == 0) return 1;
  }
  self->last_column_drawn_ = last;
  if (self->last_column_drawn_) self->wrap_at_ = VTermPos{rect.start_row, rect.start_col};
  return 1;
}

int ScreenCopy::Movecursor(VTermPos pos, VTermPos, int, void* user) {
  ScreenCopy* self = static_cast<ScreenCopy*>(user);
  if (pos.row != self->wrap_at_.row || pos.col != self->wrap_at_.col) self->last_column_drawn_ = false;
  return 1;
}

void ScreenCopy::Flush() const {
  if (pending_.empty()) return;
  WriteSlices(pending_.data(), pending_.size());
  pending_.clear();
}

// In slices cut between characters (the bytes hold whole ones only).
void ScreenCopy::WriteSlices(const char* p, size_t n) const {
  while (n > 0) {
    size_t cut = std::min(n, kSlice);
    while (cut < n && cut > 0 && Utf8Continuation(static_cast<unsigned char>(p[cut]))) --cut;
    if (cut == 0) cut = std::min(n, kSlice);
    vterm_input_write(vt_, p, cut);
    p += cut;
    n -= cut;
  }
}

VTermPos ScreenCopy::Cursor() const {
  Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos;
}

int ScreenCopy::ShownColumns(int row) const { return DoubleSize(row) ? cols_ / 2 : cols_; }

bool ScreenCopy::DoubleSize(int row) const {
  Flush();
  const VTermLineInfo* info = vterm_state_get_lineinfo(vterm_obtain_state(vt_), row);
  return info && (info->doublewidth || info->doubleheight);
}

VTermScreenCell ScreenCopy::CellAt(int row, int col) const {
  Flush();
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
  return cell;
}

std::string ScreenCopy::PenSgr() const {
  Flush();
  int font = 0;
  const Cell pen = PenOf(vterm_obtain_state(vt_), font);
  return term::PenSgr(pen, font);
}

void ScreenCopy::Resize(int rows, int cols, const ShellModes& before, const ShellModes& after, bool region_reset) {
  Flush();
  if (rows < rows_ && !alt_screen_) KeepCursorOnScreen(rows, before);
  // libvterm gives the cells a size change adds (on both screens) its pen; a terminal
  // leaves them blank in the default colours. The pen is reset around it.
  const bool grows = rows > rows_ || cols > cols_;
  const bool narrower = cols < cols_;
  std::string pen;
  if (grows) {
    pen = PenSgr();
    Write("\x1b[0m");
    Flush();
  }
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vt_, rows, cols);
  if (grows) Write(pen);
  // A size change resets the scroll region (ShellModes): libvterm keeps it, and a region
  // left below the last row scrolls outside its screen. The cursor stays where it was.
  if (region_reset) {
    const VTermPos pos = Cursor();
    Write("\x1b[r" + after.CursorTo(pos.row, pos.col));
  }
  if (narrower) EraseHiddenHalves(after);
  KeepCursorInRow();
  // The cursor no longer waits to wrap after a size change.
  Flush();
  last_column_drawn_ = false;
}

// Writes bytes that address the screen's rows: origin mode off and the pen reset for them,
// then both given back and the cursor put at pos.
void ScreenCopy::WriteAside(const std::string& bytes, VTermPos pos, const ShellModes& modes) {
  const bool origin = modes.Modes().origin;
  const std::string pen = PenSgr();
  std::string all;
  if (origin) all += "\x1b[?6l";
  all += "\x1b[0m" + bytes;
  if (origin) all += "\x1b[?6h";
  all += modes.CursorTo(pos.row, pos.col) + pen;
  Write(all);
  Flush();
}

// A double-size row shows half the columns. libvterm erases the rest when a row turns
// double-size, as a terminal loses it, but when the screen narrows it keeps the characters
// that go past the half, hidden, and shows them again when it widens (a terminal whose
// screen the pop-up drew again has none there). Each such row is made single and
// double-size again, which erases them.
void ScreenCopy::EraseHiddenHalves(const ShellModes& modes) {
  VTermState* state = vterm_obtain_state(vt_);
  std::string erase;
  for (int r = 0; r < rows_; ++r) {
    const VTermLineInfo* info = vterm_state_get_lineinfo(state, r);
    if (!info || !(info->doublewidth || info->doubleheight)) continue;
    const char size = info->doubleheight ? (info->doubleheight == 1 ? '3' : '4') : '6';
    erase += "\x1b[" + std::to_string(r + 1) + "H\x1b#5\x1b#" + size;
  }
  if (erase.empty()) return;
  Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(state, &pos);
  WriteAside(erase, pos, modes);
}

// A terminal keeps the cursor within the columns its row shows, moving it to the row's last
// one when a row turns double-size or the screen narrows; libvterm leaves it past them (and
// the next character then starts the next row).
void ScreenCopy::KeepCursorInRow() {
  Flush();
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  const int last = ShownColumns(pos.row) - 1;
  if (pos.col <= last) return;
  Write("\x1b[" + std::to_string(pos.col - last) + "D");
}

// When rows go, libvterm keeps the last line that is not blank and moves the cursor up as
// far, above row 0 if need be (and then writes outside its screen). The lines that could
// only show with the cursor off the screen are erased first: the cursor's row stays at the
// top at worst, as a terminal keeps it. So are the rows of blanks at the bottom, below the
// cursor, that go: libvterm keeps blanks that were written as it keeps text, whatever their
// pen (the host's drawing writes them where the shell's were never written), and a terminal
// drops them first. Rows that stay are left as they are.
void ScreenCopy::KeepCursorOnScreen(int rows, const ShellModes& modes) {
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
  WriteAside(erase, pos, modes);
}

// Whether a row holds nothing but blanks, spaces or cells never written, whatever their
// pen; and whether one of them was written.
bool ScreenCopy::BlankRow(int row, bool& written) const {
  written = false;
  for (int c = 0; c < cols_; ++c) {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, c}, &cell);
    if (cell.chars[0] != 0 && (cell.chars[0] != U' ' || cell.chars[1] != 0)) return false;
    written = written || cell.chars[0] != 0;
  }
  return true;
}

Frame ScreenCopy::Snapshot() const {
  Flush();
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
  f.cursor_pending_wrap = last_column_drawn_ && pos.row == wrap_at_.row && pos.col == wrap_at_.col;
  f.screen_reverse = screen_reverse_;
  return f;
}

}  // namespace term
