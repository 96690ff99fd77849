// The cursor model behind the redraw shortcut.
#include "terminal/redraw_skip.h"

#include <algorithm>

#include "terminal/output_scanner.h"
#include "terminal/utf8.h"

namespace term {

namespace {

// Code points libvterm draws one cell wide, for certain: ASCII, Latin, Greek, Cyrillic,
// punctuation, arrows, box drawing, blocks and shapes. Others end the model's reach.
bool Narrow(char32_t cp) {
  return (cp >= 0x20 && cp <= 0x7E) || (cp >= 0xA0 && cp <= 0x2FF) || (cp >= 0x370 && cp <= 0x3FF) ||
         (cp >= 0x400 && cp <= 0x482) || (cp >= 0x48A && cp <= 0x52F) || (cp >= 0x2010 && cp <= 0x2027) ||
         (cp >= 0x2030 && cp <= 0x205E) || (cp >= 0x2190 && cp <= 0x21FF) || (cp >= 0x2500 && cp <= 0x25FF);
}

// An absolute cursor addressing (CSI row;col H or f, no more numbers), 0-based and kept
// on the screen.
bool Addressing(const Sequence& s, unsigned char final, int rows, int cols, int& row, int& col) {
  if ((final != 'H' && final != 'f') || s.leader || s.intermediate_count || s.count > 2 || s.colons) return false;
  row = std::min(std::max(s.Param(0, 1), 1), rows) - 1;
  col = std::min(std::max(s.Param(1, 1), 1), cols) - 1;
  return true;
}

// The first sequence of the bytes, if it is a control sequence.
struct FirstCsi {
  Sequence seq;
  unsigned char final = 0;
  void Text(const char*, size_t) {}
  void Control(unsigned char) {}
  void Escape(const Sequence&, unsigned char) {}
  void Csi(const Sequence& s, unsigned char f) {
    seq = s;
    final = f;
  }
};

}  // namespace

bool AddressingTarget(const char* p, size_t n, int rows, int cols, int& row, int& col) {
  if (n < 3 || p[0] != 0x1B || p[1] != '[') return false;
  OutputScanner scanner;
  FirstCsi first;
  scanner.ScanOne(p, n, first);
  return Addressing(first.seq, first.final, rows, cols, row, col);
}

// The cursor model, read from the scanner's events; it stops at what it does not know.
struct RedrawSkipper::Model {
  RedrawSkipper& skipper;
  int rows, cols;
  bool autowrap;
  size_t at = 0;  // where the event being read starts
  int row = 0, col = 0;
  bool pending_wrap = false;  // the cursor stands past the last column
  bool stop = false;

  // Marks columns from..to-1 of row r as drawn now.
  void Mark(int r, int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, cols);
    if (from >= to) return;
    uint32_t* const line = skipper.last_stretch_.data() + static_cast<size_t>(r) * cols;
    std::fill(line + from, line + to, static_cast<uint32_t>(skipper.addressings_.size() + 1));
  }
  // libvterm drops a pending wrap when the cursor really moves.
  void Move(int r, int c) {
    if (r != row || c != col) pending_wrap = false;
    row = r;
    col = c;
  }

  void Text(const char* bytes, size_t length) {
    for (size_t i = 0; i < length && !stop;) {
      // A run of printable ASCII, or one narrow character, drawn piece by piece of a row.
      size_t run = 1, len = 1;
      if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
        char32_t cp;
        if (!DecodeUtf8(bytes + i, length - i, len, cp) || !Narrow(cp)) {
          stop = true;
          return;
        }
      } else {
        while (i + run < length && static_cast<unsigned char>(bytes[i + run]) < 0x80) ++run;
      }
      while (run > 0) {
        if (pending_wrap) {
          if (row == rows - 1) {  // the wrap would scroll
            stop = true;
            return;
          }
          ++row;
          col = 0;
          pending_wrap = false;
        }
        const size_t room = static_cast<size_t>(cols - col);
        if (run < room) {
          Mark(row, col, col + static_cast<int>(run));
          col += static_cast<int>(run);
          i += run * len;
          run = 0;
        } else {
          // Up to the last column; without autowrap the rest lands there too.
          Mark(row, col, cols);
          col = cols - 1;
          pending_wrap = autowrap;
          const size_t taken = autowrap ? room : run;
          i += taken * len;
          run -= taken;
        }
      }
    }
  }

  void Control(unsigned char c) {
    if (c == '\r') Move(row, 0);
    else if (c == '\n' && row < rows - 1) Move(row + 1, col);
    else if (c == '\b') Move(row, std::max(col - 1, 0));
    else if (c != 0x07) stop = true;  // scrolling, tabs, character sets and the rest
  }

  void Escape(const Sequence&, unsigned char) { stop = true; }

  void Csi(const Sequence& s, unsigned char final) {
    if (s.leader || s.intermediate_count || (s.colons && final != 'm')) {
      stop = true;
      return;
    }
    auto arg = [&](int k) { return std::max(s.Param(k, 1), 1); };
    int to_row = row, to_col = col;
    switch (final) {
      case 'H':
      case 'f':
        if (!Addressing(s, final, rows, cols, to_row, to_col)) stop = true;
        break;
      case 'A': to_row = std::max(row - arg(0), 0); break;
      case 'B': to_row = std::min(row + arg(0), rows - 1); break;
      case 'C': to_col = std::min(col + arg(0), cols - 1); break;
      case 'D': to_col = std::max(col - arg(0), 0); break;
      case 'E':
        to_row = std::min(row + arg(0), rows - 1);
        to_col = 0;
        break;
      case 'F':
        to_row = std::max(row - arg(0), 0);
        to_col = 0;
        break;
      case 'G':
      case '`': to_col = std::min(arg(0), cols) - 1; break;
      case 'd': to_row = std::min(arg(0), rows) - 1; break;
      case 'K': {
        const int mode = s.Param(0, 0);
        if (mode == 0) Mark(row, col, cols);
        else if (mode == 1) Mark(row, 0, col + 1);
        else if (mode == 2) Mark(row, 0, cols);
        else stop = true;
        return;
      }
      case 'J': {
        const int mode = s.Param(0, 0);
        if (mode == 0) {
          Mark(row, col, cols);
          for (int r = row + 1; r < rows; ++r) Mark(r, 0, cols);
        } else if (mode == 1) {
          for (int r = 0; r < row; ++r) Mark(r, 0, cols);
          Mark(row, 0, col + 1);
        } else if (mode == 2) {
          for (int r = 0; r < rows; ++r) Mark(r, 0, cols);
        } else {
          stop = true;
        }
        return;
      }
      case 'X': Mark(row, col, std::min(col + arg(0), cols)); return;
      case 'm': return;  // pens keep a pending wrap
      default: stop = true;
    }
    if (stop) return;
    // A cursor move drops a pending wrap in libvterm, even to the same cell.
    row = to_row;
    col = to_col;
    pending_wrap = false;
    if (final == 'H' || final == 'f') skipper.addressings_.push_back(static_cast<uint32_t>(at));
  }
};

RedrawSkip RedrawSkipper::Find(const char* bytes, size_t length, int rows, int cols, bool autowrap) {
  RedrawSkip result;
  cols_ = cols;
  last_stretch_.assign(static_cast<size_t>(rows) * cols, 0);
  addressings_.clear();
  length = std::min<size_t>(length, 0xFFFFFFF0u);
  Model model{*this, rows, cols, autowrap};
  OutputScanner scanner;
  size_t i = 0;
  while (i < length && !model.stop) {
    model.at = i;
    const size_t taken = scanner.ScanOne(bytes + i, length - i, model);
    if (model.stop) break;
    i += taken;
  }
  if (!scanner.InGround()) i = model.at;  // a sequence not complete yet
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
