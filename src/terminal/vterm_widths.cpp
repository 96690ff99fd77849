// Character widths measured on libvterm itself.
#include "terminal/vterm_widths.h"

#include <algorithm>
#include <string>

#include "terminal/utf8.h"

namespace term {

VtermWidths::VtermWidths() : bmp_(0x10000, -1) {}

VtermWidths::~VtermWidths() {
  if (probe_) vterm_free(probe_);
}

int VtermWidths::Of(char32_t cp) {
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
// moves nothing.
int VtermWidths::Ask(char32_t cp) {
  if (cp < 0xA0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  if (!probe_) {
    probe_ = vterm_new(2, 8);
    vterm_set_utf8(probe_, 1);
    vterm_output_set_callback(probe_, [](const char*, size_t, void*) {}, nullptr);
    vterm_screen_reset(vterm_obtain_screen(probe_), 1);
  }
  std::string text = "\ra";
  vterm_input_write(probe_, text.data(), text.size());
  text.clear();
  AppendUtf8(text, cp);
  vterm_input_write(probe_, text.data(), text.size());
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(probe_), &pos);
  return std::clamp(pos.col - 1, 0, 2);
}

}  // namespace term
