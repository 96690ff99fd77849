// The 64-bit division helpers the compiler calls on i386.
#include "dos/divide64.h"

extern "C" {

// Unsigned quotient.
uint64_t __udivdi3(uint64_t n, uint64_t d) { return DivideUnsigned64(n, d, nullptr); }

// Unsigned remainder.
uint64_t __umoddi3(uint64_t n, uint64_t d) {
  uint64_t rest;
  DivideUnsigned64(n, d, &rest);
  return rest;
}

// Signed quotient.
int64_t __divdi3(int64_t n, int64_t d) { return DivideSigned64(n, d, nullptr); }

// Signed remainder.
int64_t __moddi3(int64_t n, int64_t d) {
  int64_t rest;
  DivideSigned64(n, d, &rest);
  return rest;
}

}  // extern "C"
