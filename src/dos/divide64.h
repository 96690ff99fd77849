// 64-bit division for the real-mode build, where libgcc (32-bit protected-mode code) is
// not linked: the compiler calls __udivdi3 and friends (divide64.cpp) for it.
#pragma once

#include <cstdint>

// n / d and n % d by shifting and subtracting; d must not be 0.
inline uint64_t DivideUnsigned64(uint64_t n, uint64_t d, uint64_t* remainder) {
  uint64_t quotient = 0;
  uint64_t rest = 0;
  for (int bit = 63; bit >= 0; --bit) {
    rest = (rest << 1) | ((n >> bit) & 1);
    if (rest >= d) {
      rest -= d;
      quotient |= uint64_t{1} << bit;
    }
  }
  if (remainder != nullptr) *remainder = rest;
  return quotient;
}

// Signed n / d (toward zero) and n % d (the sign of n).
inline int64_t DivideSigned64(int64_t n, int64_t d, int64_t* remainder) {
  const bool negativeN = n < 0;
  const bool negativeD = d < 0;
  const uint64_t un = negativeN ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  const uint64_t ud = negativeD ? 0 - static_cast<uint64_t>(d) : static_cast<uint64_t>(d);
  uint64_t rest = 0;
  const uint64_t q = DivideUnsigned64(un, ud, &rest);
  if (remainder != nullptr)
    *remainder = static_cast<int64_t>(negativeN ? 0 - rest : rest);
  return static_cast<int64_t>(negativeN != negativeD ? 0 - q : q);
}
