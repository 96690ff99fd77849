// The screen diff: last frame, next frame -> the bytes that turn one into the other.
#pragma once

#include <string>

#include "terminal/frame.h"

namespace term {

// Bytes that change a terminal showing last into one showing next: cursor moves, SGR
// attributes and UTF-8 text for every cell that differs, then the cursor's position and
// visibility. With no last frame (or one of another size) the screen is cleared and drawn
// whole. The bytes end with the attributes reset.
std::string RenderDiff(const Frame* last, const Frame& next);
// The SGR sequence that selects a cell's attributes, starting from a reset.
std::string SgrOf(const Cell& cell);
// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace term
