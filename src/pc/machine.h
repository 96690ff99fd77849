// The machine seam: what a PC offers a resident program. Declarations only; exactly
// one machine (the emulated PC, later the real-mode DOS build) is linked in.
#pragma once

#include <cstdint>

namespace pc {

// --- Memory: byte and word access at segment:offset (real-mode addressing). ---
uint8_t ReadByte(uint16_t segment, uint16_t offset);
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value);
uint16_t ReadWord(uint16_t segment, uint16_t offset);
void WriteWord(uint16_t segment, uint16_t offset, uint16_t value);

// --- BIOS services, with the registers they take and give back. ---
struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
  bool carry = false;

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  uint8_t bh() const { return static_cast<uint8_t>(bx >> 8); }
  uint8_t bl() const { return static_cast<uint8_t>(bx); }
  uint8_t ch() const { return static_cast<uint8_t>(cx >> 8); }
  uint8_t cl() const { return static_cast<uint8_t>(cx); }
  uint8_t dh() const { return static_cast<uint8_t>(dx >> 8); }
  uint8_t dl() const { return static_cast<uint8_t>(dx); }
  void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | (v << 8)); }
  void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void set_bh(uint8_t v) { bx = static_cast<uint16_t>((bx & 0x00FF) | (v << 8)); }
  void set_bl(uint8_t v) { bx = static_cast<uint16_t>((bx & 0xFF00) | v); }
  void set_ch(uint8_t v) { cx = static_cast<uint16_t>((cx & 0x00FF) | (v << 8)); }
  void set_cl(uint8_t v) { cx = static_cast<uint16_t>((cx & 0xFF00) | v); }
  void set_dh(uint8_t v) { dx = static_cast<uint16_t>((dx & 0x00FF) | (v << 8)); }
  void set_dl(uint8_t v) { dx = static_cast<uint16_t>((dx & 0xFF00) | v); }
};

void VideoBios(Registers& regs);      // interrupt 10h
void SystemServices(Registers& regs);  // interrupt 15h

// --- Ports and interrupts. ---
uint8_t ReadPort(uint16_t port);
void DisableInterrupts();
void EnableInterrupts();

// --- Keyboard through the BIOS: an extended key reads as 0, then its code. ---
uint8_t ReadKey();
bool KeyPressed();

// --- Speaker and time. ---
void SoundOn(uint16_t hertz);
void SoundOff();
void Delay(uint16_t milliseconds);

struct Date {
  uint16_t year;
  uint8_t month;  // 1..12
  uint8_t day;    // 1..31
};
Date LocalDate();  // the local calendar date

// --- The resident platform (the TSR services). ---
using PopUpProc = void (*)();
using StatusProc = void (*)(uint8_t status);

void InitServices();
// -1: a copy with this 8-byte id is resident and number is its number;
// 0: none, and number is the one this copy will carry.
int16_t FindResidentCopy(const char id[8], uint16_t& number);
void ReleaseMultiplexStub();
void SetServiceEntry(uint8_t slot, PopUpProc entry);
void SetServiceEntry(uint8_t slot, StatusProc entry);
// A null pop-up stack runs the pop-up on the stack in use at this call.
void SetServiceStacks(void* popUpStackTop, void* backgroundStackTop);
// On success the process stays resident and this returns 0 to the program entry, which
// ends at once with exit code 0 (the machine then owns the program); -1 on failure.
int16_t StayResident(uint8_t scanCode, uint8_t shiftMask, uint16_t serviceFlags,
                     uint16_t paragraphs);
int16_t RequestUnload(uint16_t residentNumber);
// The services' alert: 1056 Hz down to 768 Hz in 48 Hz steps, one clock tick each.
void SoundServiceAlert();
// Paragraphs (16 bytes) from the start of the program's memory to the top of its heap.
uint16_t ProgramParagraphs();

}  // namespace pc
