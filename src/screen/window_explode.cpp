// The growing-frame effect that opens a window, with its rising tone.
#include "pc/machine.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"

namespace {

constexpr uint16_t kStartHertz = 1000;
constexpr uint16_t kHertzPerStep = 100;
constexpr uint16_t kPauseMs = 100;  // before the first step and after the last

}  // namespace

// Grows a frame from the centre of CurrentWindow to its full size, one tone per step.
void ExplodeWindow() {
  const TextWindow& w = CurrentWindow;
  // Below 2 rows or columns there is no frame to grow (and H = 0 would divide by zero).
  if (w.height < 2 || w.width < 2) return;
  const int16_t top = w.top;
  const int16_t bottom = w.bottom;
  const int16_t left = w.left;
  const int16_t right = w.right;
  int16_t r1 = static_cast<int16_t>(top + w.height / 2 - 1);
  int16_t r2 = static_cast<int16_t>(bottom - w.height / 2);
  int16_t c1 = static_cast<int16_t>(left + w.width / 2 - 1);
  int16_t c2 = static_cast<int16_t>(right - w.width / 2);
  int16_t step = static_cast<int16_t>(w.width / w.height + 1);
  if (step > 4) step = 4;
  uint16_t hertz = kStartHertz;

  pc::SoundOn(hertz);
  pc::Delay(kPauseMs);
  do {
    if (r1 > top) --r1;
    if (r2 < bottom) ++r2;
    if (c1 > left) c1 = static_cast<int16_t>(c1 - step);
    if (c1 < left) c1 = left;
    if (c2 < right) c2 = static_cast<int16_t>(c2 + step);
    if (c2 > right) c2 = right;
    hertz = static_cast<uint16_t>(hertz + kHertzPerStep);
    pc::SoundOn(hertz);
    DrawFrame(static_cast<uint8_t>(r1), static_cast<uint8_t>(c1), static_cast<uint8_t>(r2 - r1 + 1),
              static_cast<uint8_t>(c2 - c1 + 1), w.interiorAttr, w.frameAttr, w.style);
    if (!SnowCheck) pc::Delay(ExplodeDelay);
  } while (!(c2 == right && r2 == bottom));
  pc::Delay(kPauseMs);
  pc::SoundOff();
}
