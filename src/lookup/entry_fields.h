// The entry fields and the work area of the main window.
#pragma once

#include "base/text.h"

// Prompts on the way in, typed lines in capitals on the way out (empty: not asked or
// cancelled). An empty EntryText2 on the way in asks for one field only.
extern Text45 EntryText1;
extern Text45 EntryText2;

// Asks for one or two lines in the work area, with the hint of the search method.
void ReadEntryFields();
// Blanks rows 4 to 8 of the main window's interior and the hint line.
void ClearWorkArea();
// Writes text at an offset of the current window, characters only.
void WriteInWindow(uint8_t row, uint8_t col, TextSpan text);
