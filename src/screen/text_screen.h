// Direct drawing on the PC text screen: the screen facts, the primitives and the cursor.
// Rows and columns are 1-based; nothing clips or scrolls.
#pragma once

#include <cstdint>

#include "base/text.h"

// Writes characters only and keeps the attributes already on the screen.
inline constexpr int16_t KeepAttr = -1;

// Screen facts, set once by DetectScreen.
extern uint16_t VideoSegment;
extern uint8_t ScreenRows;
extern uint8_t ScreenCols;
extern uint8_t MachineModel;
extern bool SnowCheck;

void DetectScreen();

void WriteAt(uint8_t row, uint8_t col, int16_t attr, TextSpan text);
void WriteCentered(uint8_t row, uint8_t leftCol, uint8_t rightCol, int16_t attr, TextSpan text);
void FillRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, int16_t attr, char ch);
void SetRectAttr(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, int16_t attr);
// The buffer holds rows x cols cells, two bytes each (character, attribute), row after row.
void SaveRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, uint8_t* buffer);
void RestoreRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, const uint8_t* buffer);

void SetCursor(uint8_t row, uint8_t col);
void HideCursor();
void ShowCursor();
// The cursor type as it is now, and setting it back exactly: a window over another
// program gives back the cursor it found, hidden or not.
uint16_t CursorShape();
void SetCursorShape(uint16_t shape);
uint8_t CursorRow();
uint8_t CursorCol();
