// The stack of window records: reset, mode, open, close, and the current window's
// decorations.
#include "screen/window_stack.h"

#include "console/console.h"
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace {

// The whole 25 x 80 screen, fixed: the state before the first ResetWindows.
constexpr TextWindow kPowerOnBase = {1, 1, 25, 80,        25, 80, 0x07, 0x07,
                                     0, 1, 1,  ModeFixed, 1,  80, 25};

constexpr uint16_t kBiosSegment = 0x0040;
constexpr uint16_t kActivePage = 0x0062;

}  // namespace

TextWindow WindowStack[kWindowLevelLimit] = {kPowerOnBase, kPowerOnBase, kPowerOnBase};
uint8_t WindowLevel = 0;
TextWindow CurrentWindow = kPowerOnBase;
uint8_t NewWindowMode = 0;
uint8_t ExplodeDelay = 12;
uint8_t WindowSaveBuffer[kWindowLevelLimit - 1][kWindowSaveCells * 2];

// Starts a new drawing sequence with only the base record on the stack.
void ResetWindows(int16_t baseAttr) {
  SetConsoleSnowCheck(SnowCheck);
  WindowLevel = 0;
  TextWindow& base = CurrentWindow;
  base.top = 1;
  base.left = 1;
  base.height = ScreenRows;
  base.width = ScreenCols;
  base.bottom = ScreenRows;
  base.right = ScreenCols;
  base.interiorAttr = baseAttr;
  base.frameAttr = baseAttr;
  base.style = 0;
  base.cursorRow = CursorRow();
  base.cursorCol = CursorCol();
  base.mode = ModeFixed;
  base.savedLeft = 1;
  base.savedWidth = ScreenCols;
  base.savedHeight = ScreenRows;
  WindowStack[0] = CurrentWindow;
  NewWindowMode = 0;
  ExplodeDelay = (MachineModel == 0xFC || MachineModel == 0xF8) ? 18 : 12;
  ApplyWindow();
}

// Sets the mode of the next windows.
void SetWindowMode(uint8_t mode) { NewWindowMode = mode & 0xDF; }

// Makes CurrentWindow the console's attribute and writing area and places the cursor.
void ApplyWindow() {
  const TextWindow& w = CurrentWindow;
  SetConsoleAttr(static_cast<uint8_t>(w.interiorAttr));
  if (pc::ReadByte(kBiosSegment, kActivePage) == 0) {
    if (w.style == 0) {
      SetConsoleWindow(w.top, w.left, w.bottom, w.right);
    } else {
      SetConsoleWindow(static_cast<uint8_t>(w.top + 1), static_cast<uint8_t>(w.left + 1),
                       static_cast<uint8_t>(w.bottom - 1), static_cast<uint8_t>(w.right - 1));
    }
  }
  SetCursor(w.cursorRow, w.cursorCol);
}

// Saves the background, draws the window and makes it current.
void OpenWindow(uint8_t top, uint8_t left, uint8_t height, uint8_t width, int16_t interiorAttr,
                int16_t frameAttr, FrameStyle style) {
  if (WindowLevel == kWindowLevelLimit - 1) {
    ShowWindowError(WindowError::TooManyWindows);
    return;
  }
  CurrentWindow.cursorRow = CursorRow();
  CurrentWindow.cursorCol = CursorCol();
  WindowStack[WindowLevel] = CurrentWindow;
  ++WindowLevel;

  TextWindow& w = CurrentWindow;
  w.top = top;
  w.left = left;
  w.height = height;
  w.width = width;
  w.bottom = static_cast<uint8_t>(top + height - 1);
  w.right = static_cast<uint8_t>(left + width - 1);
  w.interiorAttr = interiorAttr;
  w.frameAttr = frameAttr;
  w.style = style;
  w.cursorRow = style == 0 ? top : static_cast<uint8_t>(top + 1);
  w.cursorCol = style == 0 ? left : static_cast<uint8_t>(left + 1);
  w.mode = NewWindowMode;
  w.savedLeft = left;
  w.savedWidth = width;
  w.savedHeight = height;
  // Of a window larger than the save buffer only the rows that fit are kept.
  if (width > 0 && height * width > kWindowSaveCells) {
    w.savedHeight = static_cast<uint8_t>(kWindowSaveCells / width);
  }

  if ((w.mode & ModeFixed) == 0) {
    SaveRect(w.top, w.savedLeft, w.savedHeight, w.savedWidth, WindowSaveBuffer[WindowLevel - 1]);
  }
  if (w.mode & ModeExplode) {
    ExplodeWindow();
  } else {
    DrawFrame(top, left, height, width, interiorAttr, frameAttr, style);
  }
  WindowStack[WindowLevel] = CurrentWindow;
  ApplyWindow();
}

// Puts the top window's background back and returns to the window below.
void CloseWindow() {
  if ((CurrentWindow.mode & ModeFixed) || WindowLevel == 0) {
    ShowWindowError(WindowError::FixedWindow);
    return;
  }
  const TextWindow& w = CurrentWindow;
  RestoreRect(w.top, w.savedLeft, w.savedHeight, w.savedWidth, WindowSaveBuffer[WindowLevel - 1]);
  --WindowLevel;
  CurrentWindow = WindowStack[WindowLevel];
  ApplyWindow();
}

// Draws the frame set's divider pieces across the current window.
void DrawDivider(uint8_t offset) {
  const TextWindow& w = CurrentWindow;
  const uint8_t* s = FrameSet(w.style);
  if (s == nullptr) return;
  const auto row = static_cast<uint8_t>(w.top + offset);
  const char ends[2] = {static_cast<char>(s[PieceDividerLeft]),
                        static_cast<char>(s[PieceDividerRight])};
  WriteAt(row, w.left, w.frameAttr, TextSpan(&ends[0], 1));
  FillRect(row, static_cast<uint8_t>(w.left + 1), 1, static_cast<uint8_t>(w.width - 2), w.frameAttr,
           static_cast<char>(s[PieceDividerLine]));
  WriteAt(row, w.right, w.frameAttr, TextSpan(&ends[1], 1));
}

// Writes a title centred on the current window's top or bottom frame line.
void WriteFrameTitle(TitlePosition position, TextSpan text) {
  const TextWindow& w = CurrentWindow;
  const uint8_t row = position == TitlePosition::Bottom ? w.bottom : w.top;
  WriteCentered(row, w.left, w.right, KeepAttr, text);
}
