// Character widths measured on libvterm itself.
#include "terminal/vterm_widths.h"

#include <algorithm>

namespace term {

VtermWidths::VtermWidths() : bmp_(0x10000, -1) {}

VtermWidths::~VtermWidths() {
  if (probe_) vterm_free(probe_);
}

int VtermWidths::Known(char32_t cp) {
  if (cp < 0x10000) {
    int8_t& w = bmp_[cp];
    if (w < 0) w = static_cast<int8_t>(Ask(cp));
    return w;
  }
  auto it = others_.find(cp);
  if (it != others_.end()) return it->second;
  const int w = Ask(cp);
  others_.emplace(cp, static_cast<int8_t>(w));
  return w;
}

// Draws the character after a letter, in a write of its own: a mark joins the letter and
// moves nothing. A mark is asked again in the letter's write.
int VtermWidths::Ask(char32_t cp) {
  if (cp < 0xA0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  if (!probe_) {
    probe_ = vterm_new(2, 8);
    vterm_set_utf8(probe_, 1);
    vterm_output_set_callback(probe_, [](const char*, size_t, void*) {}, nullptr);
    vterm_screen_reset(vterm_obtain_screen(probe_), 1);
  }
  char glyph[4];
  size_t n = 0;
  if (cp < 0x800) {
    glyph[n++] = static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    glyph[n++] = static_cast<char>(0xE0 | (cp >> 12));
    glyph[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    glyph[n++] = static_cast<char>(0xF0 | (cp >> 18));
    glyph[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    glyph[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  glyph[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  const int apart = ColumnsAfterLetter(glyph, n, false);
  if (apart > 0) return std::min(apart, 2);
  return ColumnsAfterLetter(glyph, n, true) > 0 ? kWidened : 0;
}

// How far the cursor goes past a letter at the home of the probe terminal.
int VtermWidths::ColumnsAfterLetter(const char* glyph, size_t length, bool same_write) {
  char text[6] = {'\r', 'a'};
  std::copy(glyph, glyph + length, text + 2);
  if (same_write) {
    vterm_input_write(probe_, text, length + 2);
  } else {
    vterm_input_write(probe_, text, 2);
    vterm_input_write(probe_, glyph, length);
  }
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(probe_), &pos);
  return std::max(pos.col - 1, 0);
}

}  // namespace term
