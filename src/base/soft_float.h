// IEEE arithmetic on bit patterns in integer code, rounded to nearest (ties to even):
// doubles (binary64) for a machine without a floating-point unit, and the few operations
// on the x87's 80-bit extended format that the number reader uses.
#pragma once

#include <cstdint>

namespace soft_float {

// Compare's answer when either operand is a NaN.
inline constexpr int kUnordered = 2;

uint64_t Add(uint64_t a, uint64_t b);
uint64_t Subtract(uint64_t a, uint64_t b);
uint64_t Multiply(uint64_t a, uint64_t b);
uint64_t Divide(uint64_t a, uint64_t b);
uint64_t SquareRoot(uint64_t a);
// -1, 0 or 1 as a is below, equal to (-0 equals +0) or above b; kUnordered with a NaN.
int Compare(uint64_t a, uint64_t b);
// The double nearest to the integer +-magnitude.
uint64_t FromInteger(bool negative, uint64_t magnitude);
// a cut toward zero as sign and magnitude; false for a NaN, an infinity or 2^64 and beyond.
bool ToInteger(uint64_t a, bool& negative, uint64_t& magnitude);

// The 80-bit format: explicit leading significand bit, sign and 15-bit exponent apart.
struct Extended {
  uint64_t significand;
  uint16_t signAndExponent;
};

Extended ExtendedMultiply(const Extended& a, const Extended& b);
Extended ExtendedDivide(const Extended& a, const Extended& b);
int ExtendedCompare(const Extended& a, const Extended& b);
Extended ExtendedFromInteger(bool negative, uint64_t magnitude);
Extended ExtendedFromDouble(uint64_t a);
uint64_t ExtendedToDouble(const Extended& a);

}  // namespace soft_float
