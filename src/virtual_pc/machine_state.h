// The emulated PC's internal state: one global machine, rebuilt by vpc::Reset.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "virtual_pc/virtual_pc.h"

namespace vpc {

inline constexpr uint32_t kMemorySize = 0x100000;  // 1 MB of real-mode address space
inline constexpr uint16_t kBiosData = 0x0040;
inline constexpr uint16_t kRomSegment = 0xF000;

// Offsets in the BIOS data area (segment 0040h).
inline constexpr uint16_t kEquipment = 0x10;
inline constexpr uint16_t kShiftState = 0x17;
inline constexpr uint16_t kVideoMode = 0x49;
inline constexpr uint16_t kColumns = 0x4A;
inline constexpr uint16_t kPageSize = 0x4C;
inline constexpr uint16_t kPageStart = 0x4E;
inline constexpr uint16_t kCursorPositions = 0x50;  // eight words, one per page
inline constexpr uint16_t kCursorType = 0x60;
inline constexpr uint16_t kActivePage = 0x62;
inline constexpr uint16_t kCrtcPort = 0x63;
inline constexpr uint16_t kRowsMinusOne = 0x84;
inline constexpr uint16_t kCharHeight = 0x85;
inline constexpr uint16_t kEgaInfo = 0x87;
inline constexpr uint16_t kEgaSwitches = 0x88;

// Where the ROM tables that the BIOS services point to are placed (F000:xxxx).
inline constexpr uint16_t kModelByteOffset = 0xFFFE;
inline constexpr uint16_t kConfigTableOffset = 0xE6F5;
inline constexpr uint16_t kDisplayParamsOffset = 0xF100;
inline constexpr uint16_t kPc3270TableOffset = 0xF200;

inline constexpr int kStarvedReadLimit = 1000;  // empty key reads before the machine gives up

// The memory image comes from calloc: fresh zero pages that cost nothing until they are
// touched, so the resident host keeps only what the program really uses of its 1 MB.
struct FreeMemoryImage {
  void operator()(uint8_t* image) const { std::free(image); }
};
using MemoryImage = std::unique_ptr<uint8_t, FreeMemoryImage>;
inline MemoryImage NewMemoryImage() {
  return MemoryImage(static_cast<uint8_t*>(std::calloc(kMemorySize, 1)));
}

struct MachineState {
  Setup setup;
  MemoryImage memory = NewMemoryImage();

  std::deque<Keystroke> keys;
  bool second_half_pending = false;  // the extended code of the front key is next
  std::function<void()> idle_hook;
  int starved_reads = 0;

  uint64_t now_ms = 0;
  std::vector<Tone> tones;
  bool sounding = false;
  std::function<void(uint16_t)> delay_hook;

  std::vector<uint8_t> status_script;
  size_t status_next = 0;
  uint64_t status_reads = 0;
  InterruptRecord interrupts;

  std::vector<BiosCall> bios_calls;
  bool cursor_emulation = false;

  CountryFileHook country_file;
  std::function<bool(uint16_t)> rotator_hook;
};

MachineState& Machine();

}  // namespace vpc
