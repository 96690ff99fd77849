// The window stack: a base record for the whole screen and up to two framed windows above
// it, each with its saved background; the current window's decorations.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "screen/frame_styles.h"

// Mode flags of a window.
inline constexpr uint8_t ModeFixed = 0x01;    // nothing saved; the window cannot be closed
inline constexpr uint8_t ModeExplode = 0x10;  // opens with the growing-frame effect

inline constexpr uint8_t kWindowLevelLimit = 3;     // slots: the base record and two windows
// Cells one save buffer holds. The DOS build sizes its buffers by the largest window the
// program opens there, 12 x 40 (VELTRANO_WINDOW_SAVE_CELLS).
#ifdef VELTRANO_WINDOW_SAVE_CELLS
inline constexpr uint16_t kWindowSaveCells = VELTRANO_WINDOW_SAVE_CELLS;
#else
inline constexpr uint16_t kWindowSaveCells = 1000;
#endif

// One record of the stack.
struct TextWindow {
  uint8_t top;  // frame included, 1-based
  uint8_t left;
  uint8_t height;
  uint8_t width;
  uint8_t bottom;  // top + height - 1
  uint8_t right;   // left + width - 1
  int16_t interiorAttr;
  int16_t frameAttr;
  FrameStyle style;
  uint8_t cursorRow;  // where the cursor goes whenever this record becomes current
  uint8_t cursorCol;
  uint8_t mode;
  uint8_t savedLeft;  // the saved background, with top
  uint8_t savedWidth;
  uint8_t savedHeight;
};

// The two misuses the error bar reports.
enum class WindowError : uint8_t { TooManyWindows, FixedWindow };
// The frame line a title goes on.
enum class TitlePosition : uint8_t { Top, Bottom };

extern TextWindow WindowStack[kWindowLevelLimit];
extern uint8_t WindowLevel;  // open windows, 0 to 2
extern TextWindow CurrentWindow;
extern uint8_t NewWindowMode;
extern uint8_t ExplodeDelay;  // ms after each step of the effect
// Backgrounds of the windows at levels 1 and 2: WindowSaveBuffer[level - 1].
extern uint8_t WindowSaveBuffer[kWindowLevelLimit - 1][kWindowSaveCells * 2];

// Forgets all open windows (nothing restored) and makes the whole screen current.
void ResetWindows(int16_t baseAttr);
// The mode of the windows opened from now on (bit 5 is dropped).
void SetWindowMode(uint8_t mode);
// Opens a window above the current one and makes it current. A third window is refused
// with the error bar. Of a window above 1000 cells only the first rows that fit in the
// save buffer are saved (and restored at closing).
void OpenWindow(uint8_t top, uint8_t left, uint8_t height, uint8_t width, int16_t interiorAttr,
                int16_t frameAttr, FrameStyle style);
// Restores the top window's background and makes the one below current; with no window
// open (a fixed window) it shows the error bar instead.
void CloseWindow();
// Hands CurrentWindow to the console facility (attribute; window when page 0 is active)
// and puts the cursor at its position.
void ApplyWindow();
// The growing frame of CurrentWindow with its rising tone.
void ExplodeWindow();
// The bar on rows 12-14 that reports a misuse and waits for a key.
void ShowWindowError(WindowError which);
// A horizontal divider across CurrentWindow on row top + offset (none with style 0).
void DrawDivider(uint8_t offset);
// text centred over the whole width of CurrentWindow on its top or bottom frame line, in
// the attributes already there.
void WriteFrameTitle(TitlePosition position, TextSpan text);
