// A terminal screen as cells: what the shell shows, what the pop-up draws over it, and what
// the renderer compares.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace term {

struct Color {
  enum class Kind : uint8_t { Default, Indexed, Rgb };
  Kind kind = Kind::Default;
  uint8_t index = 0;  // Indexed: 0-7 ANSI colours, 8-15 bright, 16-255 the 256-colour cube
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Color&) const = default;

  static Color Indexed(uint8_t i) { return Color{Kind::Indexed, i, 0, 0, 0}; }
  static Color Rgb(uint8_t r, uint8_t g, uint8_t b) { return Color{Kind::Rgb, 0, r, g, b}; }
};

inline constexpr int kMaxCharsPerCell = 6;

struct Cell {
  char32_t chars[kMaxCharsPerCell] = {U' '};  // base character, then combining marks; 0 ends
  uint8_t width = 1;                           // 2: first half of a wide character; 0: its second half
  Color fg, bg;
  bool bold = false;
  uint8_t underline = 0;  // 0 none, 1 single, 2 double, 3 curly
  bool italic = false;
  bool blink = false;
  bool reverse = false;
  bool strike = false;
  bool operator==(const Cell&) const = default;
};

struct Frame {
  int rows = 0;
  int cols = 0;
  std::vector<Cell> cells;  // row after row
  int cursor_row = 0;       // 0-based
  int cursor_col = 0;
  bool cursor_visible = true;
  // The cursor stands on the last column a character was just drawn into, waiting to wrap:
  // the next character goes to the next line.
  bool cursor_pending_wrap = false;
  bool screen_reverse = false;  // DECSCNM: the whole screen shown in reverse video
  // Per row, the final byte of the ESC # sequence that sized the line: '6' double width, '3'
  // and '4' the top and bottom halves of double height; '5', 0 or no entry: single width.
  std::vector<char> line_sizes;

  Frame() = default;
  Frame(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r) * c) {}
  Cell& At(int row, int col) { return cells[static_cast<size_t>(row) * cols + col]; }
  const Cell& At(int row, int col) const { return cells[static_cast<size_t>(row) * cols + col]; }
};

}  // namespace term
