// DetectScreen: video segment, screen size, machine model and snow checking, once.
#include "pc/machine.h"
#include "screen/text_screen.h"

namespace {

constexpr uint16_t kBiosData = 0x0040;
constexpr uint8_t kPcJr = 0xFD;
constexpr uint8_t kConvertible = 0xF9;
constexpr uint16_t kLcdDisplay = 0x5140;  // the Convertible's built-in LCD
constexpr uint8_t kFirstEgaCode = 4;      // display codes: 4 EGA colour, 5 EGA mono
constexpr uint8_t kFirstVgaCode = 7;      // 7 and above: VGA or MCGA

// Model byte: byte 2 of the configuration table (int 15h C0h), else F000:FFFE.
uint8_t ReadMachineModel() {
  pc::Registers regs;
  regs.set_ah(0xC0);
  pc::SystemServices(regs);
  if (!regs.carry) return pc::ReadByte(regs.es, static_cast<uint16_t>(regs.bx + 2));
  return pc::ReadByte(0xF000, 0xFFFE);
}

// The Convertible's LCD needs no retrace synchronisation.
void CheckConvertibleDisplay() {
  pc::Registers regs;
  regs.set_ah(0x15);
  pc::VideoBios(regs);
  if (pc::ReadWord(regs.es, regs.di) == kLcdDisplay) SnowCheck = false;
}

// True on a 3270 PC: int 10h AX=3000h points CX:DX to a table whose byte 2 is not FFh.
bool Is3270Pc() {
  pc::Registers regs;
  regs.ax = 0x3000;
  pc::VideoBios(regs);
  if (regs.cx == 0 && regs.dx == 0) return false;
  return pc::ReadByte(regs.cx, static_cast<uint16_t>(regs.dx + 2)) != 0xFF;
}

// Asks the VGA/MCGA and EGA BIOS services; may raise the display code and end snow checking.
void CheckEgaVga(uint8_t& display) {
  pc::Registers regs;
  regs.ax = 0x1A00;
  pc::VideoBios(regs);
  const bool combination = regs.al() == 0x1A;
  if (combination) display = regs.bl();
  if (combination && display >= kFirstVgaCode) {
    pc::Registers emulation;
    emulation.ax = 0x1200;
    emulation.set_bl(0x34);
    pc::VideoBios(emulation);
    SnowCheck = false;
    return;
  }
  regs = pc::Registers{};
  regs.set_ah(0x12);
  regs.set_bl(0x10);
  pc::VideoBios(regs);
  if (regs.bl() == 0x10) return;  // no EGA or VGA BIOS
  if (combination) {
    SnowCheck = false;
  } else if ((pc::ReadByte(kBiosData, 0x87) & 0x08) == 0) {  // the EGA is active
    display = static_cast<uint8_t>(kFirstEgaCode + regs.bh());
    SnowCheck = false;
  }
}

}  // namespace

// Settles the screen facts for the life of the program.
void DetectScreen() {
  MachineModel = ReadMachineModel();
  const uint8_t mode = pc::ReadByte(kBiosData, 0x49);
  uint8_t display;  // 1 monochrome, 2 colour, or a code from the video BIOS
  if (mode == 7) {
    VideoSegment = 0xB000;
    display = 1;
    SnowCheck = false;
  } else {
    VideoSegment = 0xB800;
    display = 2;
    SnowCheck = mode >= 2 && MachineModel != kPcJr;
  }
  if (MachineModel == kConvertible) {
    CheckConvertibleDisplay();
  } else if (Is3270Pc()) {
    SnowCheck = false;
  } else {
    CheckEgaVga(display);
  }
  ScreenCols = pc::ReadByte(kBiosData, 0x4A);
  ScreenRows =
      display < kFirstEgaCode ? 25 : static_cast<uint8_t>(pc::ReadByte(kBiosData, 0x84) + 1);
}
