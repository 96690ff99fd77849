// Between the PC's text cells (code page 437 and an attribute byte) and terminal cells.
#pragma once

#include <cstdint>

#include "terminal/frame.h"

namespace term {

struct PcCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const PcCell&) const = default;
};

// How the PC's attribute bytes are read: 16 colours, or the monochrome adapter's
// intensity, underline and reverse.
enum class Palette : uint8_t { Color, Mono };

// The Unicode glyph of a code page 437 byte (00h shows blank).
char32_t GlyphOfCp437(uint8_t ch);
// A cell the pop-up drew, as the terminal should show it. Attribute 07h (the screen's
// resting colours) shows in the terminal's own default colours.
Cell TerminalCellOfPc(PcCell pc, Palette palette);
// The closest PC cell to a cell of the shell's screen: code page 437 where the character
// exists there, the nearest of the 16 colours, bold as intensity, reverse swapped.
PcCell PcCellOfTerminal(const Cell& cell, Palette palette);
// The nearest of the PC's 16 colours (in PC order: 0 black, 1 blue .. 15 white) to an RGB value.
uint8_t NearestPcColor(uint8_t r, uint8_t g, uint8_t b);
// The RGB value of a colour of the 256-colour palette.
void RgbOfIndexed(uint8_t index, uint8_t& r, uint8_t& g, uint8_t& b);
// The columns a terminal gives a character, counted as the tracked screen counts them: 0
// for a combining mark, 2 for a wide character, else 1.
int ColumnsOf(char32_t cp);

}  // namespace term
