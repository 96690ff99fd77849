// The screen writer's drawing primitives on page 0 of the text screen.
#include "screen/text_screen.h"

#include "pc/machine.h"
#include "screen/retrace.h"

uint16_t VideoSegment = 0xB800;
uint8_t ScreenRows = 25;
uint8_t ScreenCols = 80;
uint8_t MachineModel = 0;
bool SnowCheck = false;

namespace {

constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kBiosColumns = 0x4A;
constexpr uint16_t kStringBurst = 144;    // cells written at once in a vertical retrace
constexpr uint16_t kKeepAttrBurst = 128;  // character bytes written at once likewise

// Byte offset of a cell given as an index from the top-left cell (which may lie left of
// the screen for a centred text wider than the screen); wraps like a 16-bit offset.
uint16_t OffsetOfIndex(int32_t index) { return static_cast<uint16_t>(index * 2); }

// Cell index of (row, col), with the row length read afresh from the BIOS data area.
int32_t CellIndex(int32_t row, int32_t col) {
  const int32_t width = pc::ReadByte(kBiosData, kBiosColumns);
  return (row - 1) * width + (col - 1);
}

// Stores one character, with the low byte of attr unless attr is negative.
void PutChar(uint16_t offset, int16_t attr, char ch) {
  const uint8_t c = static_cast<uint8_t>(ch);
  if (attr >= 0)
    pc::WriteWord(VideoSegment, offset, static_cast<uint16_t>(c | ((attr & 0xFF) << 8)));
  else
    pc::WriteByte(VideoSegment, offset, c);
}

// Writes text cell after cell from the cell at index, through the row ends.
void WriteFromIndex(int32_t index, int16_t attr, TextSpan text) {
  uint16_t offset = OffsetOfIndex(index);
  const uint16_t n = text.length;
  if (!SnowCheck) {
    for (uint16_t i = 0; i < n; ++i, offset = static_cast<uint16_t>(offset + 2))
      PutChar(offset, attr, text[i]);
    return;
  }
  const uint16_t burst = attr >= 0 ? kStringBurst : kKeepAttrBurst;
  uint16_t i = 0;
  while (i < n) {
    const bool vertical = BeginRetraceAccess();
    const uint16_t end = (vertical && n - i <= burst) ? n : static_cast<uint16_t>(i + 1);
    for (; i < end; ++i, offset = static_cast<uint16_t>(offset + 2)) PutChar(offset, attr, text[i]);
    EndRetraceAccess();
  }
}

// Synchronised single-byte write (snow checking on) or a plain one.
void PutByte(uint16_t offset, uint8_t value) {
  if (SnowCheck) {
    BeginRetraceAccess();
    pc::WriteByte(VideoSegment, offset, value);
    EndRetraceAccess();
  } else {
    pc::WriteByte(VideoSegment, offset, value);
  }
}

// Fills one row of a rectangle with ch in attr (attr >= 0): under snow checking a vertical
// retrace takes the rest of the row at once.
void FillRowCells(uint16_t offset, uint8_t cols, uint8_t attr, char ch) {
  const uint16_t cell = static_cast<uint16_t>(static_cast<uint8_t>(ch) | (attr << 8));
  uint8_t c = 0;
  while (c < cols) {
    const bool vertical = SnowCheck && BeginRetraceAccess();
    const uint8_t end = (vertical || !SnowCheck) ? cols : static_cast<uint8_t>(c + 1);
    for (; c < end; ++c, offset = static_cast<uint16_t>(offset + 2))
      pc::WriteWord(VideoSegment, offset, cell);
    if (SnowCheck) EndRetraceAccess();
  }
}

}  // namespace

// Writes text from (row, col) on, in attr or keeping the attributes (attr < 0).
void WriteAt(uint8_t row, uint8_t col, int16_t attr, TextSpan text) {
  WriteFromIndex(CellIndex(row, col), attr, text);
}

// First column leftCol + floor((rightCol - leftCol + 1 - n) / 2): an odd spare column
// goes to the right; a text wider than the span starts left of leftCol.
void WriteCentered(uint8_t row, uint8_t leftCol, uint8_t rightCol, int16_t attr, TextSpan text) {
  const int32_t spare = static_cast<int32_t>(rightCol) - leftCol + 1 - text.length;
  const int32_t shift = spare >= 0 ? spare / 2 : -((1 - spare) / 2);
  WriteFromIndex(CellIndex(row, leftCol + shift), attr, text);
}

// Fills the rectangle with ch in attr, or changes only the characters (attr < 0).
void FillRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, int16_t attr, char ch) {
  if (rows == 0 || cols == 0) return;
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t offset = OffsetOfIndex(CellIndex(row + r, col));
    if (attr >= 0) {
      FillRowCells(offset, cols, static_cast<uint8_t>(attr), ch);
      continue;
    }
    for (uint8_t c = 0; c < cols; ++c, offset = static_cast<uint16_t>(offset + 2))
      PutByte(offset, static_cast<uint8_t>(ch));
  }
}

// Sets the attribute of every cell of the rectangle; a negative attr does nothing.
void SetRectAttr(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, int16_t attr) {
  if (attr < 0 || rows == 0 || cols == 0) return;
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t offset = static_cast<uint16_t>(OffsetOfIndex(CellIndex(row + r, col)) + 1);
    for (uint8_t c = 0; c < cols; ++c, offset = static_cast<uint16_t>(offset + 2))
      PutByte(offset, static_cast<uint8_t>(attr));
  }
}

// Copies the rectangle's cells (character, attribute) into buffer, row after row.
void SaveRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, uint8_t* buffer) {
  if (rows == 0 || cols == 0) return;
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t offset = OffsetOfIndex(CellIndex(row + r, col));
    for (uint8_t c = 0; c < cols; ++c, offset = static_cast<uint16_t>(offset + 2)) {
      if (SnowCheck) BeginRetraceAccess();
      const uint16_t cell = pc::ReadWord(VideoSegment, offset);
      if (SnowCheck) EndRetraceAccess();
      *buffer++ = static_cast<uint8_t>(cell);
      *buffer++ = static_cast<uint8_t>(cell >> 8);
    }
  }
}

// Copies a block saved by SaveRect back into the rectangle.
void RestoreRect(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, const uint8_t* buffer) {
  if (rows == 0 || cols == 0) return;
  for (int32_t r = 0; r < rows; ++r) {
    uint16_t offset = OffsetOfIndex(CellIndex(row + r, col));
    for (uint8_t c = 0; c < cols; ++c, offset = static_cast<uint16_t>(offset + 2)) {
      const uint16_t cell = static_cast<uint16_t>(buffer[0] | (buffer[1] << 8));
      buffer += 2;
      if (SnowCheck) BeginRetraceAccess();
      pc::WriteWord(VideoSegment, offset, cell);
      if (SnowCheck) EndRetraceAccess();
    }
  }
}
