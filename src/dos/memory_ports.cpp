// The machine seam's memory, port and interrupt-flag operations on the real machine.
#include "dos/dos_calls.h"
#include "pc/machine.h"

namespace pc {

// A byte of memory at segment:offset.
uint8_t ReadByte(uint16_t segment, uint16_t offset) { return FarReadByte(segment, offset); }

// Stores a byte at segment:offset.
void WriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  FarWriteByte(segment, offset, value);
}

// A word of memory at segment:offset.
uint16_t ReadWord(uint16_t segment, uint16_t offset) { return FarReadWord(segment, offset); }

// Stores a word at segment:offset.
void WriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  FarWriteWord(segment, offset, value);
}

// A byte from an I/O port (the screen writer reads 3DAh).
uint8_t ReadPort(uint16_t port) { return InPort(port); }

// Holds off maskable interrupts.
void DisableInterrupts() { asm volatile("cli" : : : "memory"); }

// Lets maskable interrupts in again.
void EnableInterrupts() { asm volatile("sti" : : : "memory"); }

}  // namespace pc
