// The console facility: text attribute, window, snow switch, echo and the line editor.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint8_t kConsoleLineLimit = 126;  // typed characters the editor holds

void SetConsoleAttr(uint8_t attr);
uint8_t ConsoleAttr();
// The writing area, 1-based screen coordinates inclusive.
void SetConsoleWindow(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right);
uint8_t ConsoleWindowTop();
uint8_t ConsoleWindowLeft();
uint8_t ConsoleWindowBottom();
uint8_t ConsoleWindowRight();
// The rule for touching video memory while echoing (the screen writer's SnowCheck is set
// to it for the length of each echo and put back afterwards).
void SetConsoleSnowCheck(bool on);
bool ConsoleSnowCheck();
// Back to the power-on state: attribute 07h, window rows 1-25 and columns 1-80, snow
// checking off, the line buffer empty (nothing to bring back).
void ResetConsole();
// Echoes text at the cursor in the console attribute; wraps at the window's right edge.
// Every byte is drawn as its glyph (no control codes). A cursor outside the window is
// first brought inside it. Past the last column of the bottom row the cursor goes to the
// first column of that same row: the window never scrolls and nothing is written outside.
void ConsoleWrite(TextSpan text);
// Reads one line with the line editor into line (up to kConsoleLineLimit characters).
// Enter ends it and moves the cursor to the first column of the next row (on the bottom
// row it stays on that row).
void ConsoleReadLine(Text<kConsoleLineLimit>& line);
