// The screen diff: last frame, next frame -> the bytes that turn one into the other.
#pragma once

#include <string>

#include "terminal/frame.h"
#include "terminal/utf8.h"

namespace term {

// How characters reach the terminal: in UTF-8, or one byte each for a terminal in an 8-bit
// locale: ASCII, line drawing and a few symbols from the DEC special graphics set, '?' for
// the rest. Such a terminal reads bytes 80h-9Fh as C1 controls (9Ah asks for its
// attributes, 90h and 9Dh begin strings that swallow what follows): none is sent.
enum class TextCoding : unsigned char { Utf8, EightBit };

// Bytes that change a terminal showing last into one showing next: cursor moves, SGR
// attributes and UTF-8 text for every cell that differs, then the cursor's position and
// visibility. Cells are as the terminal shows them: on a screen in reverse video the
// attributes sent have reverse turned over. A line whose size changed is sized again and
// drawn whole; a double-width line shows only its first half. A wide character with no room
// for its second half is drawn as a blank. With no last frame (or one of another size or
// screen reverse) the screen is cleared and drawn whole. The bytes end with the attributes
// reset.
std::string RenderDiff(const Frame* last, const Frame& next, TextCoding coding = TextCoding::Utf8);
// The bytes that draw a cell's character in the columns it takes, the terminal's G0 set
// ASCII before and after.
std::string TextOf(const Cell& cell, TextCoding coding);
// A row's line size: '5' single width, '6' double width, '3'/'4' double height.
char LineSizeOf(const Frame& frame, int row);
// The columns a row can show: half the screen's on a double-width or double-height line.
int RowWidth(const Frame& frame, int row);
// The SGR sequence that selects a cell's attributes, starting from a reset.
std::string SgrOf(const Cell& cell);

}  // namespace term
