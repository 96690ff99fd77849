// Frame diffs as terminal output.
#include "terminal/renderer.h"

#include "terminal/cell_mapping.h"

namespace term {

namespace {

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

void AppendColor(std::string& out, const Color& c, bool foreground) {
  switch (c.kind) {
    case Color::Kind::Default: return;
    case Color::Kind::Indexed:
      out += ';';
      if (c.index < 8) {
        AppendNumber(out, (foreground ? 30 : 40) + c.index);
      } else if (c.index < 16) {
        AppendNumber(out, (foreground ? 90 : 100) + c.index - 8);
      } else {
        out += foreground ? "38;5;" : "48;5;";
        AppendNumber(out, c.index);
      }
      return;
    case Color::Kind::Rgb:
      out += foreground ? ";38;2;" : ";48;2;";
      AppendNumber(out, c.r);
      out += ';';
      AppendNumber(out, c.g);
      out += ';';
      AppendNumber(out, c.b);
      return;
  }
}

void MoveTo(std::string& out, int row, int col) {
  out += "\x1b[";
  AppendNumber(out, row + 1);
  out += ';';
  AppendNumber(out, col + 1);
  out += 'H';
}

// Whether a cell of a row that shows width columns has to be written: it changed, or (for
// the first half of a wide character) its second half changed.
bool Dirty(const Frame* last, const Frame& next, int row, int col, int width) {
  if (!last) return true;
  if (!(last->At(row, col) == next.At(row, col))) return true;
  return next.At(row, col).width == 2 && col + 1 < width &&
         !(last->At(row, col + 1) == next.At(row, col + 1));
}

// Characters of the DEC special graphics set, double lines drawn as single ones.
struct SpecialGraphic {
  char32_t cp;
  char graphic;
};
constexpr SpecialGraphic kSpecialGraphics[] = {
    {U'\u25C6', '`'}, {U'\u2591', 'a'}, {U'\u2592', 'a'}, {U'\u2593', 'a'}, {U'\u00B0', 'f'},
    {U'\u00B1', 'g'}, {U'\u2518', 'j'}, {U'\u255B', 'j'}, {U'\u255C', 'j'}, {U'\u255D', 'j'},
    {U'\u2510', 'k'}, {U'\u2555', 'k'}, {U'\u2556', 'k'}, {U'\u2557', 'k'}, {U'\u250C', 'l'},
    {U'\u2552', 'l'}, {U'\u2553', 'l'}, {U'\u2554', 'l'}, {U'\u2514', 'm'}, {U'\u2558', 'm'},
    {U'\u2559', 'm'}, {U'\u255A', 'm'}, {U'\u253C', 'n'}, {U'\u256A', 'n'}, {U'\u256B', 'n'},
    {U'\u256C', 'n'}, {U'\u23BA', 'o'}, {U'\u23BB', 'p'}, {U'\u2500', 'q'}, {U'\u2550', 'q'},
    {U'\u23BC', 'r'}, {U'\u23BD', 's'}, {U'\u251C', 't'}, {U'\u255E', 't'}, {U'\u255F', 't'},
    {U'\u2560', 't'}, {U'\u2524', 'u'}, {U'\u2561', 'u'}, {U'\u2562', 'u'}, {U'\u2563', 'u'},
    {U'\u2534', 'v'}, {U'\u2567', 'v'}, {U'\u2568', 'v'}, {U'\u2569', 'v'}, {U'\u252C', 'w'},
    {U'\u2564', 'w'}, {U'\u2565', 'w'}, {U'\u2566', 'w'}, {U'\u2502', 'x'}, {U'\u2551', 'x'},
    {U'\u2264', 'y'}, {U'\u2265', 'z'}, {U'\u03C0', '{'}, {U'\u2260', '|'}, {U'\u00A3', '}'},
    {U'\u00B7', '~'},
};

// The special graphics character that shows cp, or 0.
char SpecialGraphicOf(char32_t cp) {
  for (const SpecialGraphic& g : kSpecialGraphics)
    if (g.cp == cp) return g.graphic;
  return 0;
}

// The terminal output being made, with what is known of the terminal's pen and cursor.
struct Output {
  std::string bytes;
  TextCoding coding = TextCoding::Utf8;
  bool special_graphics = false;  // the DEC special graphics set is in G0
  std::string pen;                // the SGR sequence in effect; empty: not known
  int at_row = -1, at_col = -1;   // where the terminal's cursor is; -1: not known
  bool cursor_shown = true;       // whether the cursor showed before
  bool hid_cursor = false;        // it was hidden for the drawing

  // Hides the cursor before the first thing drawn, so that it does not flicker.
  void BeforeDrawing() {
    if (hid_cursor || !cursor_shown) return;
    bytes += "\x1b[?25l";
    hid_cursor = true;
  }
  // Selects the attributes, unless they are in effect already.
  void Pen(const Cell& cell) {
    const std::string sgr = SgrOf(cell);
    if (sgr == pen) return;
    bytes += sgr;
    pen = sgr;
  }
  // Appends a character of one column in the coding.
  void Char(char32_t cp) {
    if (coding == TextCoding::Utf8) {
      AppendUtf8(bytes, cp);
      return;
    }
    const char graphic = cp < 0x7F ? 0 : SpecialGraphicOf(cp);
    const bool graphics = graphic != 0;
    if (graphics != special_graphics && cp != U' ') {
      bytes += graphics ? "\x1b(0" : "\x1b(B";
      special_graphics = graphics;
    }
    bytes += graphics ? graphic : cp >= 0x20 && cp < 0x7F ? static_cast<char>(cp) : '?';
  }
  // Gives G0 back to ASCII.
  void EndText() {
    if (special_graphics) bytes += "\x1b(B";
    special_graphics = false;
  }
};

// Appends what a cell holds in exactly as many columns: a character that needs more (a wide
// one in a single column, or past the row's end) is a blank, and blanks fill the rest.
// One byte a character, the marks on it are left out.
void AppendText(Output& out, const Cell& cell, int columns) {
  const char32_t base = cell.chars[0];
  int used = 0;
  if (cell.width != 0 && base >= 0x20 && ColumnsOf(base) <= columns) {
    if (ColumnsOf(base) == 0) {  // a mark with no character of its own goes on a blank
      out.Char(U' ');
      used = 1;
    }
    if (out.coding == TextCoding::Utf8) {
      for (int i = 0; i < kMaxCharsPerCell && cell.chars[i]; ++i) out.Char(cell.chars[i]);
      used += ColumnsOf(base);
    } else if (ColumnsOf(base) > 0) {
      out.Char(base);
      used += 1;
    }
  }
  for (; used < columns; ++used) out.Char(U' ');
}

}  // namespace

std::string SgrOf(const Cell& cell) {
  std::string out = "\x1b[0";
  if (cell.bold) out += ";1";
  if (cell.italic) out += ";3";
  if (cell.underline == 1) out += ";4";
  if (cell.underline == 2) out += ";21";
  if (cell.underline == 3) out += ";4:3";
  if (cell.blink) out += ";5";
  if (cell.reverse) out += ";7";
  if (cell.strike) out += ";9";
  AppendColor(out, cell.fg, true);
  AppendColor(out, cell.bg, false);
  out += 'm';
  return out;
}

char LineSizeOf(const Frame& frame, int row) {
  const size_t r = static_cast<size_t>(row);
  if (r >= frame.line_sizes.size()) return '5';
  const char size = frame.line_sizes[r];
  return size == '6' || size == '3' || size == '4' ? size : '5';
}

int RowWidth(const Frame& frame, int row) {
  return LineSizeOf(frame, row) == '5' ? frame.cols : frame.cols / 2;
}

std::string TextOf(const Cell& cell, TextCoding coding) {
  Output out;
  out.coding = coding;
  AppendText(out, cell, cell.width == 2 ? 2 : 1);
  out.EndText();
  return out.bytes;
}

std::string RenderDiff(const Frame* last, const Frame& next, TextCoding coding) {
  if (last && (last->rows != next.rows || last->cols != next.cols ||
               last->screen_reverse != next.screen_reverse))
    last = nullptr;
  Output out;
  out.coding = coding;
  out.cursor_shown = last ? last->cursor_visible : true;
  out.at_row = last ? last->cursor_row : -1;
  out.at_col = last ? last->cursor_col : -1;
  if (!last) {
    out.bytes = "\x1b[0m\x1b[H\x1b[2J";  // erasing the screen also makes every line single
    out.pen = "\x1b[0m";
  }
  Cell cleared;  // what an erased cell shows
  cleared.reverse = next.screen_reverse;
  for (int row = 0; row < next.rows; ++row) {
    const char size = LineSizeOf(next, row);
    const bool resized = size != (last ? LineSizeOf(*last, row) : '5');
    if (resized) {
      out.BeforeDrawing();
      MoveTo(out.bytes, row, 0);
      if (size != '5') {  // the second half, now out of sight, is erased in the pen's colours
        Cell erased;
        erased.fg = next.At(row, next.cols / 2).fg;
        erased.bg = next.At(row, next.cols / 2).bg;
        out.Pen(erased);
      }
      out.bytes += "\x1b#";
      out.bytes += size;
      out.at_row = row;
      out.at_col = 0;
    }
    const bool whole_row = resized && last;
    const int width = RowWidth(next, row);
    for (int col = 0; col < width; ++col) {
      const Cell& cell = next.At(row, col);
      if (cell.width == 0 && col > 0 && next.At(row, col - 1).width == 2) continue;
      if (!last && cell == cleared) continue;
      if (!whole_row && !Dirty(last, next, row, col, width)) continue;
      out.BeforeDrawing();
      if (row != out.at_row || col != out.at_col) MoveTo(out.bytes, row, col);
      Cell drawn = cell;
      if (next.screen_reverse) drawn.reverse = !drawn.reverse;
      out.Pen(drawn);
      const int columns = cell.width == 2 && col + 1 < width ? 2 : 1;
      out.at_col = col + columns;
      out.at_row = row;
      AppendText(out, cell, columns);
      if (out.at_col >= width) out.at_row = out.at_col = -1;  // pending wrap: position again
    }
  }
  out.EndText();
  if (out.pen != "\x1b[0m" && !out.pen.empty()) out.bytes += "\x1b[0m";
  if (out.at_row != next.cursor_row || out.at_col != next.cursor_col || !last)
    MoveTo(out.bytes, next.cursor_row, next.cursor_col);
  const bool shown_now = out.hid_cursor ? false : out.cursor_shown;
  if (next.cursor_visible && (!shown_now || !last)) out.bytes += "\x1b[?25h";
  if (!next.cursor_visible && (shown_now || !last)) out.bytes += "\x1b[?25l";
  return out.bytes;
}

}  // namespace term
