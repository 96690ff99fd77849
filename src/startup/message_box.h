// The small framed boxes of start-up and of the status notices.
#pragma once

#include <cstdint>

#include "base/text.h"

// The scheme colour a box is drawn in, read once the colours are chosen.
enum class BoxColors { Normal, Info };

// Hides the cursor, chooses the colours and opens a style-3 box at top and left (column 1
// in the 40-column modes), frame and text in one colour, with the growing-frame effect.
void OpenMessageBox(uint8_t top, uint8_t left, uint8_t height, uint8_t width, BoxColors colors);
// Writes text centred between the box's frame columns, row offset from its top frame row.
void WriteBoxLine(uint8_t rowOffset, TextSpan text, int16_t attr);
// Closes the box: the screen under it and the cursor as it was come back.
void CloseMessageBox();
// A box with its lines that closes after waitMs.
void ShowTimedBox(uint8_t top, uint8_t height, uint8_t width, BoxColors colors, TextSpan line1,
                  TextSpan line2, uint16_t waitMs);
