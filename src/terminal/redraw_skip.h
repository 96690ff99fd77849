// Cursor-addressed redraws that make earlier ones invisible: a flood of full-screen repaints
// only needs its last frame parsed. A small model follows the cursor, on the scanner's
// events, through drawing that only puts narrow characters and erasures on the screen, and
// finds where parsing can skip to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace term {

struct RedrawSkip {
  // Offsets of two cursor addressings: every cell drawn from the first up to the second is
  // drawn again after the second, so the bytes between may be left out but for their SGR
  // sequences. Equal: no such pair.
  size_t skip_from = 0;
  size_t skip_to = 0;
  // How far the bytes were only such drawing (an attempt further in finds nothing new).
  size_t scanned = 0;
};

class RedrawSkipper {
 public:
  // Looks at bytes that start with a cursor addressing (CSI row;col H), on a screen of rows x cols (cols > 1) with origin mode, insert mode, new-line mode
  // and margins off; autowrap as given.
  RedrawSkip Find(const char* bytes, size_t length, int rows, int cols, bool autowrap);
  // Whether the last Find saw the cell drawn.
  bool Touched(int row, int col) const { return last_stretch_[static_cast<size_t>(row) * cols_ + col] != 0; }

 private:
  struct Model;
  // Per cell: 1 + the number of cursor addressings before the byte that drew it last; 0:
  // never drawn.
  std::vector<uint32_t> last_stretch_;
  std::vector<uint32_t> addressings_;  // offsets of absolute cursor addressings
  std::vector<uint8_t> holds_last_;    // per stretch between addressings: a cell's last drawing
  int cols_ = 0;
};

// Whether a CSI at p (up to n bytes) is an absolute cursor addressing (H or f); if so, the
// cell it moves to (0-based).
bool AddressingTarget(const char* p, size_t n, int rows, int cols, int& row, int& col);

}  // namespace term
