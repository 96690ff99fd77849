// Conversions between doubles and 64-bit integers over base/soft_float, with the helpers'
// signatures. The code lies with the software, after the resident code.
#include "dos/software_helpers.h"

namespace {

uint64_t Bits(double x) { return __builtin_bit_cast(uint64_t, x); }
double FromBits(uint64_t bits) { return __builtin_bit_cast(double, bits); }

}  // namespace

extern "C" {

double Software_floatdidf(int64_t i) {
  const uint64_t magnitude = i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  return FromBits(soft_float::FromInteger(i < 0, magnitude));
}
double Software_floatundidf(uint64_t i) { return FromBits(soft_float::FromInteger(false, i)); }

int64_t Software_fixdfdi(double a) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!soft_float::ToInteger(Bits(a), negative, magnitude) || magnitude > uint64_t{1} << 63)
    return INT64_MIN;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

}  // extern "C"
