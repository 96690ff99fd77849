/*
 * Draws the small boxes as an open and close pair that shares one saved cursor shape.
 * OpenMessageBox stores it and CloseMessageBox restores it, so a second box must not open before
 * the first has closed. ShowTimedBox runs the whole sequence for boxes that need no answer.
 */
#include "startup/message_box.h"

#include "console/console.h"
#include "pc/machine.h"
#include "screen/colors.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"

namespace {

constexpr uint8_t kBoxStyle = 3;
uint16_t CursorShapeBefore;  // the cursor the box was opened over

}  // namespace

void OpenMessageBox(uint8_t top, uint8_t left, uint8_t height, uint8_t width, BoxColors colors) {
  // Must come before HideCursor, or the hidden shape would be the one saved.
  CursorShapeBefore = CursorShape();
  HideCursor();
  // Must come before attr is read, which is why callers pass a BoxColors and not an attribute.
  ChooseColors();
  const int16_t attr = colors == BoxColors::Info ? InfoAttr : NormalAttr;
  if (VideoMode == 0 || VideoMode == 1) left = 1;
  ResetWindows(ConsoleAttr());
  SetWindowMode(ModeExplode);
  OpenWindow(top, left, height, width, attr, attr, kBoxStyle);
}

void WriteBoxLine(uint8_t rowOffset, TextSpan text, int16_t attr) {
  WriteCentered(static_cast<uint8_t>(CurrentWindow.top + rowOffset), CurrentWindow.left,
                CurrentWindow.right, attr, text);
}

void CloseMessageBox() {
  CloseWindow();
  SetCursorShape(CursorShapeBefore);  // shown again, unless it was hidden before the box
}

void ShowTimedBox(uint8_t top, uint8_t height, uint8_t width, BoxColors colors, TextSpan line1,
                  TextSpan line2, uint16_t waitMs) {
  constexpr uint8_t kBoxLeft = 20;
  OpenMessageBox(top, kBoxLeft, height, width, colors);
  WriteBoxLine(1, line1, KeepAttr);
  if (!line2.Empty()) WriteBoxLine(2, line2, KeepAttr);
  pc::Delay(waitMs);
  CloseMessageBox();
}
