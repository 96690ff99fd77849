// The cursor model behind the redraw shortcut.
#include "terminal/redraw_skip.h"

#include <algorithm>

namespace term {

namespace {

// Code points libvterm draws one cell wide, for certain: ASCII, Latin, Greek, Cyrillic,
// punctuation, arrows, box drawing, blocks and shapes. Others end the model's reach.
bool Narrow(char32_t cp) {
  return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x2FF) || (cp >= 0x370 && cp <= 0x3FF) ||
         (cp >= 0x400 && cp <= 0x482) || (cp >= 0x48A && cp <= 0x52F) || (cp >= 0x2010 && cp <= 0x2027) ||
         (cp >= 0x2030 && cp <= 0x205E) || (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x2500 && cp <= 0x25FF);
}

// Decodes one UTF-8 character; its length, or 0 when it is not a whole valid one.
size_t DecodeUtf8(const unsigned char* p, size_t n, char32_t& cp) {
  const unsigned char b = p[0];
  size_t len;
  if (b >= 0xC2 && b <= 0xDF) {
    len = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    len = 3;
    cp = b & 0x0F;
  } else {
    return 0;  // four-byte characters are not narrow here
  }
  if (n < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (len == 3 && cp < 0x800) return 0;
  return len;
}

// A parsed CSI: up to four numbers (-1 where left out), the final byte and the length.
struct Csi {
  long n[4] = {-1, -1, -1, -1};
  int count = 0;
  char final = 0;
  size_t length = 0;  // 0: not a plain CSI the model knows, or not complete yet
};

Csi ParseCsi(const char* p, size_t n) {
  Csi c;
  if (n < 3 || p[0] != 0x1B || p[1] != '[') return c;
  int count = 1;
  bool colon = false;
  for (size_t i = 2; i < n && i < 128; ++i) {
    const char b = p[i];
    if (b >= '0' && b <= '9') {
      if (count <= 4) {
        long& v = c.n[count - 1];
        v = std::min<long>((v < 0 ? 0 : v) * 10 + (b - '0'), 100000);
      }
    } else if (b == ';') {
      ++count;
    } else if (b == ':') {
      colon = true;
    } else if (b >= 0x40 && b <= 0x7E) {
      if (colon && b != 'm') return c;
      c.count = count;
      c.final = b;
      c.length = i + 1;
      return c;
    } else {
      return c;  // private markers, intermediates, controls inside
    }
  }
  return c;
}

long Arg(const Csi& c, int i, long fallback) { return c.n[i] > 0 ? c.n[i] : fallback; }

}  // namespace

bool AddressingTarget(const char* p, size_t n, int rows, int cols, int& row, int& col) {
  const Csi c = ParseCsi(p, n);
  if (c.length == 0 || (c.final != 'H' && c.final != 'f') || c.count > 2) return false;
  row = static_cast<int>(std::min<long>(Arg(c, 0, 1), rows)) - 1;
  col = static_cast<int>(std::min<long>(Arg(c, 1, 1), cols)) - 1;
  return true;
}

RedrawSkip RedrawSkipper::Find(const char* bytes, size_t length, int rows, int cols, bool autowrap) {
  RedrawSkip result;
  cols_ = cols;
  last_stretch_.assign(static_cast<size_t>(rows) * cols, 0);
  addressings_.clear();
  length = std::min<size_t>(length, 0xFFFFFFF0u);
  int row = 0, col = 0;
  bool pending_wrap = false;  // the cursor stands past the last column
  // Marks columns from..to-1 of row r as drawn now.
  auto mark_cells = [&](int r, int from, int to) {
    uint32_t* const line = last_stretch_.data() + static_cast<size_t>(r) * cols;
    std::fill(line + from, line + to, static_cast<uint32_t>(addressings_.size() + 1));
  };
  // Carriage return, line feed and backspace: libvterm drops a pending wrap when the
  // cursor really moves.
  auto move = [&](int r, int c) {
    if (r != row || c != col) pending_wrap = false;
    row = r;
    col = c;
  };
  auto mark_span = [&](int r, int from, int to) {  // columns from..to-1, within the row
    from = std::max(from, 0);
    to = std::min(to, cols);
    if (from < to) mark_cells(r, from, to);
  };
  size_t i = 0;
  while (i < length) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      const Csi c = ParseCsi(bytes + i, length - i);
      if (c.length == 0) break;
      bool known = true;
      int to_row = row, to_col = col;
      switch (c.final) {
        case 'H':
        case 'f':
          known = c.count <= 2;
          to_row = static_cast<int>(std::min<long>(Arg(c, 0, 1), rows)) - 1;
          to_col = static_cast<int>(std::min<long>(Arg(c, 1, 1), cols)) - 1;
          break;
        case 'A': to_row = static_cast<int>(std::max<long>(row - Arg(c, 0, 1), 0)); break;
        case 'B': to_row = static_cast<int>(std::min<long>(row + Arg(c, 0, 1), rows - 1)); break;
        case 'C': to_col = static_cast<int>(std::min<long>(col + Arg(c, 0, 1), cols - 1)); break;
        case 'D': to_col = static_cast<int>(std::max<long>(col - Arg(c, 0, 1), 0)); break;
        case 'E':
          to_row = static_cast<int>(std::min<long>(row + Arg(c, 0, 1), rows - 1));
          to_col = 0;
          break;
        case 'F':
          to_row = static_cast<int>(std::max<long>(row - Arg(c, 0, 1), 0));
          to_col = 0;
          break;
        case 'G':
        case '`': to_col = static_cast<int>(std::min<long>(Arg(c, 0, 1), cols)) - 1; break;
        case 'd': to_row = static_cast<int>(std::min<long>(Arg(c, 0, 1), rows)) - 1; break;
        case 'K': {
          const long mode = c.n[0] < 0 ? 0 : c.n[0];
          if (mode == 0) mark_span(row, col, cols);
          else if (mode == 1) mark_span(row, 0, col + 1);
          else if (mode == 2) mark_span(row, 0, cols);
          else known = false;
          break;
        }
        case 'J': {
          const long mode = c.n[0] < 0 ? 0 : c.n[0];
          if (mode == 0) {
            mark_span(row, col, cols);
            for (int r = row + 1; r < rows; ++r) mark_span(r, 0, cols);
          } else if (mode == 1) {
            for (int r = 0; r < row; ++r) mark_span(r, 0, cols);
            mark_span(row, 0, col + 1);
          } else if (mode == 2) {
            for (int r = 0; r < rows; ++r) mark_span(r, 0, cols);
          } else {
            known = false;
          }
          break;
        }
        case 'X': mark_span(row, col, static_cast<int>(std::min<long>(col + Arg(c, 0, 1), cols))); break;
        case 'm': break;
        default: known = false;
      }
      if (!known) break;
      // In libvterm a cursor move drops a pending wrap, even to the same cell; erasing and
      // pens keep it.
      if (c.final != 'm' && c.final != 'K' && c.final != 'J' && c.final != 'X') {
        row = to_row;
        col = to_col;
        pending_wrap = false;
      }
      if (c.final == 'H' || c.final == 'f') addressings_.push_back(static_cast<uint32_t>(i));
      i += c.length;
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      if (b == '\r') {
        move(row, 0);
      } else if (b == '\n' && row < rows - 1) {
        move(row + 1, col);
      } else if (b == '\b') {
        move(row, std::max(col - 1, 0));
      } else if (b != 0x07) {
        break;  // scrolling, tabs, character sets and the rest are beyond the model
      }
      ++i;
      continue;
    }
    // A run of printable ASCII, or one narrow character, drawn piece by piece of a row.
    size_t run = 1, len = 1;
    if (b >= 0x80) {
      char32_t cp = 0;
      len = DecodeUtf8(reinterpret_cast<const unsigned char*>(bytes + i), length - i, cp);
      if (len == 0 || !Narrow(cp)) break;
    } else {
      while (i + run < length && bytes[i + run] >= 0x20 && bytes[i + run] < 0x7F) ++run;
    }
    bool scrolls = false;
    while (run > 0) {
      if (pending_wrap) {
        if (row == rows - 1) {
          scrolls = true;  // the wrap would scroll
          break;
        }
        ++row;
        col = 0;
        pending_wrap = false;
      }
      const size_t room = static_cast<size_t>(cols - col);
      if (run < room) {
        mark_cells(row, col, col + static_cast<int>(run));
        col += static_cast<int>(run);
        i += run * len;
        run = 0;
      } else {
        // Up to the last column; without autowrap the rest lands there too.
        mark_cells(row, col, cols);
        col = cols - 1;
        pending_wrap = autowrap;
        const size_t taken = autowrap ? room : run;
        i += taken * len;
        run -= taken;
      }
    }
    if (scrolls) break;
  }
  result.scanned = i;
  // Every cell drawn between the two ends of a skip must be drawn again after it: no cell
  // may be drawn for the last time in between. Stretch k lies between addressings k-1 and
  // k (stretch 0 before the first); the skip is the longest run from the addressing that
  // ends a stretch holding a last drawing (or the first addressing) to the one that starts
  // the next such stretch.
  const size_t stretches = addressings_.size() + 1;
  holds_last_.assign(stretches, 0);
  for (const uint32_t s : last_stretch_)
    if (s != 0) holds_last_[s - 1] = 1;
  size_t from = 0;
  for (size_t k = 0; k < stretches; ++k) {
    if (!holds_last_[k]) continue;
    if (k >= 1 && k - 1 > from && addressings_[k - 1] - addressings_[from] > result.skip_to - result.skip_from) {
      result.skip_from = addressings_[from];
      result.skip_to = addressings_[k - 1];
    }
    from = k;
  }
  return result;
}

}  // namespace term
