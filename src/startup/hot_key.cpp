/*
 * Turns the hot-key letters into keyboard numbers by table lookup and plain comparison; only
 * capitals match, so 'b' gives 0 while 'B' gives 0x30.
 */
#include "startup/hot_key.h"

namespace {

// Make codes of A..Z, then of 0..9.
constexpr uint8_t kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                      0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                      0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// Starts with '0', whose code 0x0B follows 0x0A, the code of '9'.
constexpr uint8_t kDigitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A};

}  // namespace

uint8_t ScanCodeOfLetter(char letter) {
  if (letter >= 'A' && letter <= 'Z') return kLetterCodes[letter - 'A'];
  if (letter >= '0' && letter <= '9') return kDigitCodes[letter - '0'];
  return 0;
}

uint8_t ShiftMaskOfLetter(char letter) {
  if (letter == 'L') return 2;
  if (letter == 'R') return 1;
  return 0;
}
