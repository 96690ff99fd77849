// The text of a screen's row in tests: each cell's base character, wide characters once,
// trailing blanks cut.
#pragma once

#include <string>

#include "terminal/frame.h"
#include "terminal/renderer.h"

namespace term {

inline std::string RowText(const Frame& f, int row) {
  std::string out;
  for (int c = 0; c < f.cols; ++c)
    if (f.At(row, c).width != 0) AppendUtf8(out, f.At(row, c).chars[0]);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace term
