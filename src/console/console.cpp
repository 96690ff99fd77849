// Console output: attribute, window, snow switch and the echo at the cursor.
#include "console/console.h"

#include "console/line_editor.h"
#include "screen/text_screen.h"

namespace {

uint8_t consoleAttr = 0x07;
uint8_t windowTop = 1;
uint8_t windowLeft = 1;
uint8_t windowBottom = 25;
uint8_t windowRight = 80;
bool consoleSnow = false;

}  // namespace

// Sets the attribute that echoed text gets.
void SetConsoleAttr(uint8_t attr) { consoleAttr = attr; }

// The attribute that echoed text gets.
uint8_t ConsoleAttr() { return consoleAttr; }

// Sets the rectangle that echoed text stays in.
void SetConsoleWindow(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
  windowTop = top;
  windowLeft = left;
  windowBottom = bottom;
  windowRight = right;
}

// Top row of the console window.
uint8_t ConsoleWindowTop() { return windowTop; }

// Left column of the console window.
uint8_t ConsoleWindowLeft() { return windowLeft; }

// Bottom row of the console window.
uint8_t ConsoleWindowBottom() { return windowBottom; }

// Right column of the console window.
uint8_t ConsoleWindowRight() { return windowRight; }

// Sets whether the echo synchronises its video memory accesses with the retrace.
void SetConsoleSnowCheck(bool on) { consoleSnow = on; }

// Whether the echo synchronises its video memory accesses with the retrace.
bool ConsoleSnowCheck() { return consoleSnow; }

// Returns the facility to its power-on state.
void ResetConsole() {
  consoleAttr = 0x07;
  SetConsoleWindow(1, 1, 25, 80);
  consoleSnow = false;
  ClearLineBuffer();
}

// Echoes text from the cursor on, row by row inside the console window.
void ConsoleWrite(TextSpan text) {
  if (text.Empty()) return;
  int row = CursorRow();
  int col = CursorCol();
  if (row < windowTop) row = windowTop;
  if (row > windowBottom) row = windowBottom;
  if (col < windowLeft || col > windowRight) col = windowLeft;

  const bool screenSnow = SnowCheck;
  SnowCheck = consoleSnow;
  int done = 0;
  while (done < text.length) {
    int run = text.length - done;
    const int room = windowRight - col + 1;
    if (run > room) run = room > 0 ? room : 1;
    WriteAt(static_cast<uint8_t>(row), static_cast<uint8_t>(col), consoleAttr,
            TextSpan(text.data + done, static_cast<uint16_t>(run)));
    done += run;
    col += run;
    if (col > windowRight) {
      col = windowLeft;
      if (row < windowBottom) ++row;
    }
  }
  SnowCheck = screenSnow;
  SetCursor(static_cast<uint8_t>(row), static_cast<uint8_t>(col));
}
