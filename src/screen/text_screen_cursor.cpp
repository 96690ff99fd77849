// The hardware cursor of the active display page, through the video BIOS and its data.
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace {

constexpr uint16_t kBiosData = 0x0040;
constexpr uint16_t kCursorPositions = 0x50;  // per page: column byte, then row byte
constexpr uint16_t kCursorType = 0x60;       // low byte end line, high byte start line
constexpr uint16_t kActivePage = 0x62;

// The active display page, 0040:0062.
uint8_t ActivePage() { return pc::ReadByte(kBiosData, kActivePage); }

// Sets the cursor type with the start line changed by keep-mask and set-bits.
void ReshapeCursor(uint8_t keep, uint8_t set) {
  const uint16_t type = pc::ReadWord(kBiosData, kCursorType);
  const uint8_t start = static_cast<uint8_t>(((type >> 8) & keep) | set);
  pc::Registers regs;
  regs.set_ah(0x01);
  regs.set_ch(start);
  regs.set_cl(static_cast<uint8_t>(type));
  pc::VideoBios(regs);
}

}  // namespace

// Moves the cursor of the active page (int 10h AH=02h, 0-based DH, DL).
void SetCursor(uint8_t row, uint8_t col) {
  pc::Registers regs;
  regs.set_ah(0x02);
  regs.set_bh(ActivePage());
  regs.set_dh(static_cast<uint8_t>(row - 1));
  regs.set_dl(static_cast<uint8_t>(col - 1));
  pc::VideoBios(regs);
}

// Start line bit 5 on (cursor off) and bit 6 off; the size stays.
void HideCursor() { ReshapeCursor(0xBF, 0x20); }

// Start line bit 5 off.
void ShowCursor() { ReshapeCursor(0xDF, 0x00); }

// The cursor type word as the BIOS keeps it (start line high, end line low).
uint16_t CursorShape() { return pc::ReadWord(kBiosData, kCursorType); }

// Gives the cursor a type found earlier with CursorShape (int 10h AH=01h).
void SetCursorShape(uint16_t shape) {
  pc::Registers regs;
  regs.set_ah(0x01);
  regs.set_ch(static_cast<uint8_t>(shape >> 8));
  regs.set_cl(static_cast<uint8_t>(shape));
  pc::VideoBios(regs);
}

// Row of the cursor of the active page, 1-based.
uint8_t CursorRow() {
  const uint16_t offset = static_cast<uint16_t>(kCursorPositions + 1 + 2 * ActivePage());
  return static_cast<uint8_t>(pc::ReadByte(kBiosData, offset) + 1);
}

// Column of the cursor of the active page, 1-based.
uint8_t CursorCol() {
  const uint16_t offset = static_cast<uint16_t>(kCursorPositions + 2 * ActivePage());
  return static_cast<uint8_t>(pc::ReadByte(kBiosData, offset) + 1);
}
