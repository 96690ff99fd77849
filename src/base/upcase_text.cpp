/*
 * Shifts lowercase ASCII letters within a text of any capacity.
 */
#include "base/upcase_text.h"

void UpcaseText(TextRef& text) {
  for (uint8_t i = 0; i < text.Length(); ++i) {
    char& c = text[i];
    // For 'b', 98 - 97 + 65 gives 66, 'B'.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}
