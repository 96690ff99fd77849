// Power-on of the emulated PC: memory, BIOS data area and ROM tables per profile.
#include <algorithm>

#include "virtual_pc/machine_state.h"
#include "virtual_pc/profiles.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// Writes a little-endian word into the memory image.
void Poke16(uint16_t segment, uint16_t offset, uint16_t value) {
  uint8_t* m = Memory();
  m[Linear(segment, offset)] = static_cast<uint8_t>(value);
  m[Linear(segment, static_cast<uint16_t>(offset + 1))] = static_cast<uint8_t>(value >> 8);
}

// Writes a byte into the memory image.
void Poke8(uint16_t segment, uint16_t offset, uint8_t value) {
  Memory()[Linear(segment, offset)] = value;
}

// Bytes of one display page of a mode, as the BIOS keeps them at 0040:004C.
uint16_t PageSize(uint8_t rows, uint8_t cols) {
  uint32_t bytes = static_cast<uint32_t>(rows) * cols * 2;
  uint32_t size = 2048;
  while (size < bytes) size *= 2;
  return static_cast<uint16_t>(std::min<uint32_t>(size, 0x8000));
}

// The mode-dependent words of the BIOS data area.
void WriteModeData(uint8_t mode, uint8_t rows, uint8_t cols) {
  Poke8(kBiosData, kVideoMode, mode);
  Poke16(kBiosData, kColumns, cols);
  Poke16(kBiosData, kPageSize, PageSize(rows, cols));
  Poke16(kBiosData, kCrtcPort, mode == 7 ? 0x3B4 : 0x3D4);
}

// The BIOS data area as the profile's BIOS leaves it after power-on.
void WriteBiosData(const ProfileInfo& info, const Setup& s) {
  // Equipment word bits 4-5: initial video 01 40x25 colour, 10 80x25 colour, 11 monochrome.
  uint16_t video_bits = s.mode == 7 ? 0x30 : (s.cols == 40 ? 0x10 : 0x20);
  Poke16(kBiosData, kEquipment, static_cast<uint16_t>(0x0001 | video_bits));
  Poke8(kBiosData, kShiftState, 0);
  WriteModeData(s.mode, s.rows, s.cols);
  Poke16(kBiosData, kPageStart, 0);
  for (uint16_t page = 0; page < 8; ++page)
    Poke16(kBiosData, static_cast<uint16_t>(kCursorPositions + 2 * page), 0);
  Poke16(kBiosData, kCursorType, 0x0607);
  Poke8(kBiosData, kActivePage, 0);
  if (info.rows_in_bios_data) {
    Poke8(kBiosData, kRowsMinusOne, static_cast<uint8_t>(s.rows - 1));
    Poke16(kBiosData, kCharHeight, info.ega_info && !info.display_combination ? 14 : 16);
  }
  if (info.ega_info) {
    // Bit 3 clear: the EGA is the active display; bits 5-6: 256 KB of display memory.
    Poke8(kBiosData, kEgaInfo, 0x60);
    Poke8(kBiosData, kEgaSwitches, info.monochrome ? 0x0B : 0x09);
  }
}

// The ROM bytes the BIOS services point into.
void WriteRom(const ProfileInfo& info) {
  Poke8(kRomSegment, kModelByteOffset, info.model);
  if (info.config_table) {
    const uint8_t table[] = {8, 0, info.model, info.submodel, 0x00, 0x70, 0, 0, 0, 0};
    for (uint16_t i = 0; i < sizeof table; ++i)
      Poke8(kRomSegment, static_cast<uint16_t>(kConfigTableOffset + i), table[i]);
  }
  if (info.display_model != 0) Poke16(kRomSegment, kDisplayParamsOffset, info.display_model);
  if (info.pc3270) {
    const uint8_t table[] = {0x01, 0x00, 0x00, 0x00};
    for (uint16_t i = 0; i < sizeof table; ++i)
      Poke8(kRomSegment, static_cast<uint16_t>(kPc3270TableOffset + i), table[i]);
  }
}

// Blanks in attribute 07h over both video memory areas.
void BlankVideoMemory() {
  uint8_t* m = Memory();
  for (uint32_t a = 0xB0000; a < 0xC0000; a += 2) {
    m[a] = ' ';
    m[a + 1] = 0x07;
  }
}

}  // namespace

// The one emulated PC.
MachineState& Machine() {
  static MachineState machine;
  return machine;
}

// A fresh machine for the setup (see the header for what "fresh" means).
void Reset(const Setup& setup) {
  MachineState& m = Machine();
  m = MachineState{};
  Setup s = setup;
  const ProfileInfo& info = InfoOf(s.profile);
  if (info.monochrome && s.mode != 7 && !(s.profile == Profile::EgaMono && s.mode == 0x0F))
    s.mode = 7;
  if (!info.rows_in_bios_data || s.rows == 0) s.rows = 25;
  if (s.cols == 0) s.cols = ColumnsOfMode(s.mode);
  m.setup = s;
  WriteBiosData(info, s);
  WriteRom(info);
  BlankVideoMemory();
  ResetTsrModel();
}

// The setup of the last Reset, with the values the machine settled on.
const Setup& CurrentSetup() { return Machine().setup; }

// Changes the video mode byte and the mode-dependent words, as a mode set would.
void SetVideoMode(uint8_t mode) {
  MachineState& m = Machine();
  m.setup.mode = mode;
  m.setup.cols = ColumnsOfMode(mode);
  WriteModeData(mode, m.setup.rows, m.setup.cols);
}

}  // namespace vpc
