// A change to the x87 control word for the lifetime of the object: the x87 code between
// constructor and destructor runs with `bits` added (precision or rounding).
#pragma once

#include <cstdint>

// Control word bits: precision 64 bits; rounding toward zero.
inline constexpr uint16_t kExtendedPrecision = 0x0300;
inline constexpr uint16_t kRoundTowardZero = 0x0C00;

class ControlWord {
 public:
  explicit ControlWord(uint16_t bits) {
    asm volatile("fnstcw %0" : "=m"(saved_));
    changed_ = static_cast<uint16_t>(saved_ | bits);
    asm volatile("fldcw %0" : : "m"(changed_) : "memory");
  }
  ~ControlWord() { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  ControlWord(const ControlWord&) = delete;
  ControlWord& operator=(const ControlWord&) = delete;

 private:
  uint16_t saved_;
  uint16_t changed_ = 0;
};
