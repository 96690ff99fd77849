// The bar that reports a misuse of the window stack and waits for a key.
#include "pc/machine.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"

namespace {

constexpr uint8_t kBarRow = 12;
constexpr uint8_t kBarRows = 3;
constexpr uint8_t kBarAttr = 0xF0;  // black on light grey, blink bit set
constexpr uint8_t kBarMargin = 16;  // columns around the message
constexpr uint8_t kMaxBarWidth = 56;
constexpr uint16_t kToneHertz = 100;
constexpr uint16_t kToneMs = 30;

// The bar's own save buffer: 3 rows of at most 56 cells.
uint8_t barBackground[kBarRows * kMaxBarWidth * 2];

}  // namespace

// Shows the message with " Press a key" in a bar over rows 12-14 until a key is read.
void ShowWindowError(WindowError which) {
  const TextSpan message = which == WindowError::TooManyWindows ? TextSpan("Too many Windows!")
                                                                : TextSpan("Fixed/Perm Mode!");
  const auto width = static_cast<uint8_t>(message.length + kBarMargin);
  const auto col = static_cast<uint8_t>((ScreenCols - width) / 2 + 1);

  SaveRect(kBarRow, col, kBarRows, width, barBackground);
  FillRect(kBarRow, col, kBarRows, width, kBarAttr, ' ');
  Text<40> line(message);
  line.Append(TextSpan(" Press a key"));
  WriteCentered(kBarRow + 1, 1, ScreenCols, KeepAttr, line);

  pc::SoundOn(kToneHertz);
  pc::Delay(kToneMs);
  pc::SoundOff();

  // A key with an extended code reads as 0 and then its code: both halves are taken.
  while (pc::ReadKey() == 0) {
  }
  RestoreRect(kBarRow, col, kBarRows, width, barBackground);
}
