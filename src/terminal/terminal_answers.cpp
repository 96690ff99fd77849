#include "terminal/terminal_answers.h"

namespace term {

bool ParseAlternateScreenReport(std::string_view bytes, bool& available) {
  constexpr std::string_view kStart = "\x1b[?1049;";
  if (bytes.size() != kStart.size() + 3 || bytes.substr(0, kStart.size()) != kStart ||
      bytes.substr(kStart.size() + 1) != "$y")
    return false;
  // 0: not recognised, 4: permanently reset.
  const char state = bytes[kStart.size()];
  if (state < '0' || state > '4') return false;
  available = state >= '1' && state <= '3';
  return true;
}

}  // namespace term
