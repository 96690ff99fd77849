// Frame diffs as terminal output.
#include "terminal/renderer.h"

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

// Whether a cell has to be written: it changed, or (for the first half of a wide
// character) its second half changed.
bool Dirty(const Frame* last, const Frame& next, int row, int col) {
  if (!last) return true;
  if (!(last->At(row, col) == next.At(row, col))) return true;
  return next.At(row, col).width == 2 && col + 1 < next.cols &&
         !(last->At(row, col + 1) == next.At(row, col + 1));
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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

std::string RenderDiff(const Frame* last, const Frame& next) {
  std::string out;
  if (last && (last->rows != next.rows || last->cols != next.cols)) last = nullptr;
  const bool cursor_shown_before = last ? last->cursor_visible : true;
  if (!last) out += "\x1b[0m\x1b[H\x1b[2J";
  std::string pen = last ? "" : "\x1b[0m";
  bool hid_cursor = false;
  int at_row = last ? last->cursor_row : -1;  // where the terminal's cursor is; -1: not known
  int at_col = last ? last->cursor_col : -1;
  for (int row = 0; row < next.rows; ++row) {
    for (int col = 0; col < next.cols; ++col) {
      const Cell& cell = next.At(row, col);
      if (cell.width == 0 && col > 0 && next.At(row, col - 1).width == 2) continue;
      const bool blank_on_clear = !last && cell == Cell{};
      if (blank_on_clear || !Dirty(last, next, row, col)) continue;
      if (!hid_cursor && cursor_shown_before) {
        out += "\x1b[?25l";  // no cursor flicker while cells are drawn
        hid_cursor = true;
      }
      if (row != at_row || col != at_col) MoveTo(out, row, col);
      const std::string sgr = SgrOf(cell);
      if (sgr != pen) {
        out += sgr;
        pen = sgr;
      }
      const bool wide = cell.width == 2 && col + 1 < next.cols;
      if (cell.width == 0 || cell.chars[0] < 0x20) {
        out += ' ';
      } else {
        for (int i = 0; i < kMaxCharsPerCell && cell.chars[i]; ++i) AppendUtf8(out, cell.chars[i]);
      }
      at_row = row;
      at_col = col + (wide ? 2 : 1);
      if (at_col >= next.cols) at_row = at_col = -1;  // pending wrap: position again
    }
  }
  if (pen != "\x1b[0m" && !pen.empty()) out += "\x1b[0m";
  if (at_row != next.cursor_row || at_col != next.cursor_col || !last)
    MoveTo(out, next.cursor_row, next.cursor_col);
  const bool shown_now = hid_cursor ? false : cursor_shown_before;
  if (next.cursor_visible && (!shown_now || !last)) out += "\x1b[?25h";
  if (!next.cursor_visible && (shown_now || !last)) out += "\x1b[?25l";
  return out;
}

}  // namespace term
