// The columns libvterm 0.1.4 gives characters, asked of a small terminal of its own.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace term {

class VtermWidths {
 public:
  VtermWidths();
  ~VtermWidths();
  VtermWidths(const VtermWidths&) = delete;
  VtermWidths& operator=(const VtermWidths&) = delete;
  // 0: a mark that goes with the character before; else 1 or 2.
  int Of(char32_t cp) {
    const int w = Known(cp);
    return w == kWidened ? 0 : w;
  }
  // A mark that libvterm joins to the character before it but whose width it adds to the
  // character's when both come in one write (as a terminal does not): it joins without
  // width only when written apart.
  bool Widened(char32_t cp) { return Known(cp) == kWidened; }

 private:
  static constexpr int8_t kWidened = 3;
  int Known(char32_t cp);
  int Ask(char32_t cp);
  int ColumnsAfterLetter(const char* glyph, size_t length, bool same_write);
  VTerm* probe_ = nullptr;
  std::vector<int8_t> bmp_;  // -1: not asked yet
  std::unordered_map<char32_t, int8_t> others_;
};

}  // namespace term
