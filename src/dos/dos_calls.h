// Interrupt calls and far memory for the real-mode machine. DS = ES = SS is the
// program's data segment; FS and GS reach any other segment.
#pragma once

#include <cstdint>

struct DosRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, es = 0;
  uint16_t ds = 0;  // 0: the program's own data segment
  uint16_t flags = 0;

  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  uint8_t al() const { return static_cast<uint8_t>(ax); }
  bool Carry() const { return (flags & 0x0001) != 0; }
  bool Zero() const { return (flags & 0x0040) != 0; }
};

// Calls interrupt `vector` through its vector with these registers; fills in the results.
extern "C" void DosInterrupt(uint32_t vector, DosRegisters* regs);

// The segments crt0 records at entry.
extern "C" uint16_t DosPspSegment;
extern "C" uint16_t DosInitialStackTop;
extern "C" uint16_t DosCodeSegment;

// The data segment (DS = SS).
inline uint16_t DataSegment() {
  uint16_t ds;
  asm volatile("movw %%ds, %0" : "=r"(ds));
  return ds;
}

// Offset of an object in the data segment.
inline uint16_t NearOffset(const volatile void* p) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(p));
}

inline uint8_t FarReadByte(uint16_t segment, uint16_t offset) {
  uint8_t v;
  asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%k2), %0"
               : "=q"(v)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return v;
}

inline void FarWriteByte(uint16_t segment, uint16_t offset, uint8_t value) {
  asm volatile("movw %w0, %%fs\n\tmovb %b2, %%fs:(%k1)"
               :
               : "r"(segment), "r"(static_cast<uint32_t>(offset)), "q"(value)
               : "memory");
}

inline uint16_t FarReadWord(uint16_t segment, uint16_t offset) {
  uint16_t v;
  asm volatile("movw %w1, %%fs\n\tmovw %%fs:(%k2), %0"
               : "=r"(v)
               : "r"(segment), "r"(static_cast<uint32_t>(offset))
               : "memory");
  return v;
}

inline void FarWriteWord(uint16_t segment, uint16_t offset, uint16_t value) {
  asm volatile("movw %w0, %%fs\n\tmovw %w2, %%fs:(%k1)"
               :
               : "r"(segment), "r"(static_cast<uint32_t>(offset)), "r"(value)
               : "memory");
}

inline uint8_t InPort(uint16_t port) {
  uint8_t v;
  asm volatile("inb %w1, %0" : "=a"(v) : "Nd"(port));
  return v;
}

inline void OutPort(uint16_t port, uint8_t value) {
  asm volatile("outb %0, %w1" : : "a"(value), "Nd"(port));
}

// int 21h with AH = function and the other registers as given.
inline DosRegisters DosCall(DosRegisters regs) {
  DosInterrupt(0x21, &regs);
  return regs;
}

// A far pointer (segment:offset) as the interrupt vector table holds it.
inline uint32_t FarPointer(uint16_t segment, uint16_t offset) {
  return (static_cast<uint32_t>(segment) << 16) | offset;
}

// The vector of interrupt n.
inline uint32_t GetVector(uint8_t n) {
  return FarPointer(FarReadWord(0, static_cast<uint16_t>(n * 4 + 2)),
                    FarReadWord(0, static_cast<uint16_t>(n * 4)));
}

// Sets the vector of interrupt n, with interrupts held off between the two words.
inline void SetVector(uint8_t n, uint32_t far) {
  uint32_t flags;
  asm volatile("pushfl\n\tpopl %0\n\tcli" : "=r"(flags) : : "memory");
  FarWriteWord(0, static_cast<uint16_t>(n * 4), static_cast<uint16_t>(far));
  FarWriteWord(0, static_cast<uint16_t>(n * 4 + 2), static_cast<uint16_t>(far >> 16));
  asm volatile("pushl %0\n\tpopfl" : : "r"(flags) : "memory", "cc");
}
