// Interrupt 10h: the video BIOS services, answered as the machine profile's BIOS would.
#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/profiles.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// A byte of the BIOS data area.
uint8_t Peek8(uint16_t offset) { return Memory()[Linear(kBiosData, offset)]; }

// A word of the BIOS data area.
uint16_t Peek16(uint16_t offset) {
  return static_cast<uint16_t>(Peek8(offset) | (Peek8(static_cast<uint16_t>(offset + 1)) << 8));
}

// Stores a byte into the BIOS data area.
void Poke8(uint16_t offset, uint8_t value) { Memory()[Linear(kBiosData, offset)] = value; }

// Stores a word into the BIOS data area.
void Poke16(uint16_t offset, uint16_t value) {
  Poke8(offset, static_cast<uint8_t>(value));
  Poke8(static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

// Whether the adapter is set up at the monochrome ports (3B4h), as in mode 7.
bool MonochromeSetup() { return Peek16(kCrtcPort) == 0x3B4; }

// AH=00h: sets a video mode; bit 7 of AL keeps the screen contents.
void SetMode(pc::Registers& r) {
  const uint8_t mode = r.al() & 0x7F;
  SetVideoMode(mode);
  if (CurrentProfile().rows_in_bios_data) {
    Machine().setup.rows = 25;
    Poke8(kRowsMinusOne, 24);
  }
  for (uint16_t page = 0; page < 8; ++page)
    Poke16(static_cast<uint16_t>(kCursorPositions + 2 * page), 0);
  Poke8(kActivePage, 0);
  Poke16(kPageStart, 0);
  if ((r.al() & 0x80) == 0) {
    uint8_t* m = Memory();
    const uint32_t base = mode == 7 ? 0xB0000 : 0xB8000;
    for (uint32_t a = base; a < base + 0x8000; a += 2) {
      m[a] = ' ';
      m[a + 1] = 0x07;
    }
  }
}

// AH=01h: cursor type, CH start line (bits 5, 6: visibility), CL end line.
void SetCursorType(pc::Registers& r) { Poke16(kCursorType, r.cx); }

// AH=02h: cursor position of page BH, DH row, DL column (0-based).
void SetCursorPosition(pc::Registers& r) {
  Poke16(static_cast<uint16_t>(kCursorPositions + 2 * (r.bh() & 7)), r.dx);
}

// AH=03h: cursor position of page BH in DX and the cursor type in CX.
void GetCursorPosition(pc::Registers& r) {
  r.dx = Peek16(static_cast<uint16_t>(kCursorPositions + 2 * (r.bh() & 7)));
  r.cx = Peek16(kCursorType);
}

// AH=05h: selects the active display page AL.
void SelectPage(pc::Registers& r) {
  if (r.al() > 7) return;
  Poke8(kActivePage, r.al());
  Poke16(kPageStart, static_cast<uint16_t>(r.al() * Peek16(kPageSize)));
}

// AH=0Fh: AL mode, AH columns, BH active page.
void GetMode(pc::Registers& r) {
  r.set_al(Peek8(kVideoMode));
  r.set_ah(Peek8(kColumns));
  r.set_bh(Peek8(kActivePage));
}

// AH=12h: the EGA/VGA alternate functions; BL=10h information, BL=34h cursor emulation.
void AlternateSelect(pc::Registers& r) {
  const ProfileInfo& info = CurrentProfile();
  if (r.bl() == 0x10 && info.ega_info) {
    r.set_bh(MonochromeSetup() ? 1 : 0);
    r.set_bl(0x03);  // 256 KB
    r.set_ch(0x00);
    r.set_cl(Peek8(kEgaSwitches) & 0x0F);
  } else if (r.bl() == 0x34 && info.display_combination) {
    Machine().cursor_emulation = r.al() == 0x00;
    r.set_al(0x12);
  }
}

// AH=15h: physical display parameters (PC Convertible): ES:DI -> block, word 0 the display.
void DisplayParameters(pc::Registers& r) {
  if (CurrentProfile().display_model == 0) return;
  r.es = kRomSegment;
  r.di = kDisplayParamsOffset;
  r.ax = 0x0000;  // no alternate display
}

// AX=1A00h: display combination (VGA, MCGA): AL=1Ah, BL active display, BH inactive.
void DisplayCombination(pc::Registers& r) {
  const ProfileInfo& info = CurrentProfile();
  if (r.al() != 0x00 || !info.display_combination) return;
  const bool mono = MonochromeSetup();
  if (info.profile == Profile::Mcga)
    r.set_bl(mono ? 0x0B : 0x0C);
  else
    r.set_bl(mono ? 0x07 : 0x08);
  r.set_bh(0x00);
  r.set_al(0x1A);
}

// AX=3000h: the 3270 PC's configuration table at CX:DX; elsewhere CX and DX stay as given.
void Pc3270Query(pc::Registers& r) {
  if (r.al() != 0x00 || !CurrentProfile().pc3270) return;
  r.cx = kRomSegment;
  r.dx = kPc3270TableOffset;
}

struct VideoService {
  uint8_t ah;
  void (*handler)(pc::Registers&);
};

constexpr VideoService kVideoServices[] = {
    {0x00, SetMode},           {0x01, SetCursorType},     {0x02, SetCursorPosition},
    {0x03, GetCursorPosition}, {0x05, SelectPage},        {0x0F, GetMode},
    {0x12, AlternateSelect},   {0x15, DisplayParameters}, {0x1A, DisplayCombination},
    {0x30, Pc3270Query},
};

}  // namespace

// Every BIOS call since the reset.
const std::vector<BiosCall>& BiosCalls() { return Machine().bios_calls; }

// Whether cursor-size emulation was switched on.
bool CursorEmulation() { return Machine().cursor_emulation; }

}  // namespace vpc

namespace pc {

// Logs the call with the registers as given; services the profile lacks change nothing.
void VideoBios(Registers& regs) {
  vpc::Machine().bios_calls.push_back(vpc::BiosCall{0x10, regs.ax, regs.bx, regs.cx, regs.dx});
  for (const vpc::VideoService& s : vpc::kVideoServices) {
    if (s.ah == regs.ah()) {
      s.handler(regs);
      return;
    }
  }
}

}  // namespace pc
