// The console facility: text attribute, window, snow switch, echo and the line editor.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint8_t kConsoleLineLimit = 126;  // typed characters the editor holds

void SetConsoleAttr(uint8_t attr);
uint8_t ConsoleAttr();
// The writing area, 1-based screen coordinates inclusive.
void SetConsoleWindow(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
void SetConsoleSnowCheck(bool on);
// Echoes text at the cursor in the console attribute; wraps at the window's right edge.
void ConsoleWrite(TextSpan text);
// Reads one line with the line editor into line (up to kConsoleLineLimit characters).
// Enter ends it and moves the cursor to the first column of the next row.
void ConsoleReadLine(Text<kConsoleLineLimit>& line);
