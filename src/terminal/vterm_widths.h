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
  int Of(char32_t cp);

 private:
  int Ask(char32_t cp);
  VTerm* probe_ = nullptr;
  std::vector<int8_t> bmp_;  // -1: not asked yet
  std::unordered_map<char32_t, int8_t> others_;
};

}  // namespace term
