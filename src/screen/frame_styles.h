// The frame sets of the window frames and the drawing of one frame.
#pragma once

#include <cstdint>

// 0 draws no frame (the whole rectangle is interior); 1 to 14 select a frame set.
using FrameStyle = uint8_t;

inline constexpr FrameStyle kLastFrameStyle = 14;
inline constexpr uint8_t kFrameSetSize = 15;

// Positions of the pieces inside a frame set.
enum FramePiece : uint8_t {
  PieceTopLeft = 0,
  PieceTopEdge = 1,
  PieceTopRight = 2,
  PieceLeftEdge = 3,
  PieceRightEdge = 4,
  PieceBottomLeft = 5,
  PieceBottomEdge = 6,
  PieceBottomRight = 7,
  PieceDividerLeft = 8,
  PieceDividerLine = 9,
  PieceDividerRight = 10,
  PieceVDividerTop = 11,
  PieceVDividerLine = 12,
  PieceVDividerBottom = 13,
  PieceDividerCross = 14,
};

// The fifteen code page 437 characters of a style from 1 to 14; null for style 0 and for
// styles above 14, which have no frame set.
const uint8_t* FrameSet(FrameStyle style);

// Draws a frame and clears the interior (style 0: fills the whole rectangle with blanks).
// Draws nothing when height or width is below 2 or the style is above 14.
void DrawFrame(uint8_t top, uint8_t left, uint8_t height, uint8_t width, int16_t interiorAttr,
               int16_t frameAttr, FrameStyle style);
