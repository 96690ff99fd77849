// The screen and cursor as tests and the terminal host look at them.
#include <cstdio>

#include "virtual_pc/machine_state.h"
#include "virtual_pc/profiles.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// A byte of the BIOS data area.
uint8_t BiosByte(uint16_t offset) { return Memory()[Linear(kBiosData, offset)]; }

// The memory of the cell at (row, col) of page 0.
uint8_t* CellMemory(uint8_t row, uint8_t col) {
  const uint32_t offset = ((static_cast<uint32_t>(row) - 1) * Cols() + (col - 1u)) * 2;
  return Memory() + Linear(ScreenSegment(), 0) + (offset & 0x7FFF);
}

}  // namespace

// B000h in mode 7, B800h otherwise.
uint16_t ScreenSegment() { return BiosByte(kVideoMode) == 7 ? 0xB000 : 0xB800; }

// The EGA-class BIOS keeps rows-1 at 0040:0084; the others always have 25 rows.
uint8_t Rows() {
  if (!CurrentProfile().rows_in_bios_data) return 25;
  return static_cast<uint8_t>(BiosByte(kRowsMinusOne) + 1);
}

// The row length the BIOS keeps at 0040:004A.
uint8_t Cols() { return BiosByte(kColumns); }

// The cell at (row, col) of page 0.
Cell CellAt(uint8_t row, uint8_t col) {
  const uint8_t* p = CellMemory(row, col);
  return Cell{p[0], p[1]};
}

// Stores a cell at (row, col) of page 0.
void PutCell(uint8_t row, uint8_t col, Cell cell) {
  uint8_t* p = CellMemory(row, col);
  p[0] = cell.ch;
  p[1] = cell.attr;
}

// Stores bytes in attr from (row, col) on, through the row ends.
void PutText(uint8_t row, uint8_t col, const std::string& cp437, uint8_t attr) {
  uint32_t index = (static_cast<uint32_t>(row) - 1) * Cols() + (col - 1u);
  for (char c : cp437) {
    const uint32_t offset = (index++ * 2) & 0x7FFF;
    uint8_t* p = Memory() + Linear(ScreenSegment(), 0) + offset;
    p[0] = static_cast<uint8_t>(c);
    p[1] = attr;
  }
}

// Every cell of page 0, row after row.
std::vector<Cell> ScreenCells() {
  std::vector<Cell> cells;
  for (uint8_t r = 1; r <= Rows(); ++r)
    for (uint8_t c = 1; c <= Cols(); ++c) cells.push_back(CellAt(r, c));
  return cells;
}

// A rectangle as UTF-8 lines, optionally with each cell's attribute in hex.
std::string Dump(uint8_t row, uint8_t col, uint8_t rows, uint8_t cols, bool attrs) {
  std::string out;
  for (uint8_t r = 0; r < rows; ++r) {
    if (r > 0) out += '\n';
    for (uint8_t c = 0; c < cols; ++c) {
      const Cell cell = CellAt(static_cast<uint8_t>(row + r), static_cast<uint8_t>(col + c));
      out += Cp437ToUtf8(cell.ch);
      if (attrs) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "[%02X]", cell.attr);
        out += hex;
      }
    }
  }
  return out;
}

// A whole row as UTF-8.
std::string RowText(uint8_t row) { return Dump(row, 1, 1, Cols()); }

// Cursor row of the active page, 1-based.
uint8_t CursorRow() {
  return static_cast<uint8_t>(
      BiosByte(static_cast<uint16_t>(kCursorPositions + 1 + 2 * (BiosByte(kActivePage) & 7))) + 1);
}

// Cursor column of the active page, 1-based.
uint8_t CursorCol() {
  return static_cast<uint8_t>(
      BiosByte(static_cast<uint16_t>(kCursorPositions + 2 * (BiosByte(kActivePage) & 7))) + 1);
}

// The cursor type word at 0040:0060.
uint16_t CursorType() {
  return static_cast<uint16_t>(BiosByte(kCursorType) | (BiosByte(kCursorType + 1) << 8));
}

// Start line bit 5 switches the cursor off.
bool CursorVisible() { return (CursorType() & 0x2000) == 0; }

}  // namespace vpc
