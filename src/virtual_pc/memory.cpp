// The 1 MB memory image and the machine seam's byte and word access to it.
#include "pc/machine.h"
#include "virtual_pc/machine_state.h"
#include "virtual_pc/virtual_pc.h"

namespace vpc {

namespace {

// Counts an access that falls into video memory (A000:0000 to BFFF:FFFF).
void CountVideoAccess(uint32_t linear) {
  if (linear < 0xA0000 || linear >= 0xC0000) return;
  InterruptRecord& r = Machine().interrupts;
  if (r.disabled_now)
    ++r.accesses_disabled;
  else
    ++r.accesses_enabled;
}

}  // namespace

// The memory image, kMemorySize bytes.
uint8_t* Memory() { return Machine().memory.get(); }

// The 20-bit address of segment:offset; addresses past 1 MB wrap as on an 8086.
uint32_t Linear(uint16_t segment, uint16_t offset) {
  return ((static_cast<uint32_t>(segment) << 4) + offset) & (kMemorySize - 1);
}

}  // namespace vpc

namespace pc {

// The byte at segment:offset.
uint8_t ReadByte(uint16_t segment, uint16_t offset) {
  uint32_t a = vpc::Linear(segment, offset);
  vpc::CountVideoAccess(a);
  return vpc::Memory()[a];
}

// Stores a byte at segment:offset.
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  uint32_t a = vpc::Linear(segment, offset);
  vpc::CountVideoAccess(a);
  vpc::Memory()[a] = value;
}

// A word at offset FFFFh takes its high byte from offset 0 of the same segment.
uint16_t ReadWord(uint16_t segment, uint16_t offset) {
  uint32_t lo = vpc::Linear(segment, offset);
  uint32_t hi = vpc::Linear(segment, static_cast<uint16_t>(offset + 1));
  vpc::CountVideoAccess(lo);
  const uint8_t* m = vpc::Memory();
  return static_cast<uint16_t>(m[lo] | (m[hi] << 8));
}

// Stores a little-endian word, wrapping within the segment like ReadWord.
void WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  uint32_t lo = vpc::Linear(segment, offset);
  uint32_t hi = vpc::Linear(segment, static_cast<uint16_t>(offset + 1));
  vpc::CountVideoAccess(lo);
  uint8_t* m = vpc::Memory();
  m[lo] = static_cast<uint8_t>(value);
  m[hi] = static_cast<uint8_t>(value >> 8);
}

}  // namespace pc
