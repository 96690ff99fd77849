// The floating-point helpers the compiler calls with -msoft-float: the x87 does the four
// operations when there is one (rounding to double, so results are those of the software
// but for subnormal ones, which it rounds twice); otherwise, and for comparisons,
// conversions and the extended format, base/soft_float.
#include <cstdint>

#include "base/soft_float.h"
#include "dos/coprocessor.h"

namespace {

uint64_t Bits(double x) { return __builtin_bit_cast(uint64_t, x); }
double FromBits(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// long double is the 80-bit format in 12 bytes: significand, sign and exponent, 2 unused.
static_assert(sizeof(long double) == sizeof(soft_float::Extended));
soft_float::Extended ExtendedOf(long double x) {
  return __builtin_bit_cast(soft_float::Extended, x);
}
long double LongDouble(soft_float::Extended e) { return __builtin_bit_cast(long double, e); }

enum Operation : uint8_t { kAdd, kSubtract, kMultiply, kDivide };

// a op b on the x87 when there is one, otherwise in software.
double Arithmetic(Operation op, double a, double b) {
  if (DosCoprocessor) {
    double r;
    switch (op) {
      case kAdd:
        asm("fldl %1\n\tfaddl %2\n\tfstpl %0" : "=m"(r) : "m"(a), "m"(b));
        break;
      case kSubtract:
        asm("fldl %1\n\tfsubl %2\n\tfstpl %0" : "=m"(r) : "m"(a), "m"(b));
        break;
      case kMultiply:
        asm("fldl %1\n\tfmull %2\n\tfstpl %0" : "=m"(r) : "m"(a), "m"(b));
        break;
      default:
        asm("fldl %1\n\tfdivl %2\n\tfstpl %0" : "=m"(r) : "m"(a), "m"(b));
        break;
    }
    return r;
  }
  switch (op) {
    case kAdd:
      return FromBits(soft_float::Add(Bits(a), Bits(b)));
    case kSubtract:
      return FromBits(soft_float::Subtract(Bits(a), Bits(b)));
    case kMultiply:
      return FromBits(soft_float::Multiply(Bits(a), Bits(b)));
    default:
      return FromBits(soft_float::Divide(Bits(a), Bits(b)));
  }
}

int Compare(double a, double b) { return soft_float::Compare(Bits(a), Bits(b)); }

// The comparison helpers' results: `unordered` when a NaN is involved.
int Ordered(double a, double b, int unordered) {
  const int c = Compare(a, b);
  return c == soft_float::kUnordered ? unordered : c;
}

int OrderedExtended(long double a, long double b, int unordered) {
  const int c = soft_float::ExtendedCompare(ExtendedOf(a), ExtendedOf(b));
  return c == soft_float::kUnordered ? unordered : c;
}

// a cut toward zero, in the integer's range (beyond it: the integer's lowest value).
int64_t CutSigned(double a, uint64_t limit) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (!soft_float::ToInteger(Bits(a), negative, magnitude) || magnitude > limit) return INT64_MIN;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// The sign and magnitude of a signed integer, as the conversions take it.
bool Negative(int64_t i) { return i < 0; }
uint64_t Magnitude(int64_t i) {
  return i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
}

}  // namespace

bool DosCoprocessor = false;

extern "C" {

double __adddf3(double a, double b) { return Arithmetic(kAdd, a, b); }
double __subdf3(double a, double b) { return Arithmetic(kSubtract, a, b); }
double __muldf3(double a, double b) { return Arithmetic(kMultiply, a, b); }
double __divdf3(double a, double b) { return Arithmetic(kDivide, a, b); }
double __negdf2(double a) { return FromBits(Bits(a) ^ (uint64_t{1} << 63)); }

int __eqdf2(double a, double b) { return Ordered(a, b, 1); }
int __nedf2(double a, double b) { return Ordered(a, b, 1); }
int __ltdf2(double a, double b) { return Ordered(a, b, 1); }
int __ledf2(double a, double b) { return Ordered(a, b, 1); }
int __gtdf2(double a, double b) { return Ordered(a, b, -1); }
int __gedf2(double a, double b) { return Ordered(a, b, -1); }
int __unorddf2(double a, double b) { return Compare(a, b) == soft_float::kUnordered; }

double __floatsidf(int32_t i) {
  return FromBits(soft_float::FromInteger(Negative(i), Magnitude(i)));
}
double __floatunsidf(uint32_t i) { return FromBits(soft_float::FromInteger(false, i)); }
double __floatdidf(int64_t i) {
  return FromBits(soft_float::FromInteger(Negative(i), Magnitude(i)));
}
double __floatundidf(uint64_t i) { return FromBits(soft_float::FromInteger(false, i)); }

int32_t __fixdfsi(double a) {
  const int64_t i = CutSigned(a, 0x80000000);
  return i > INT32_MAX || i < INT32_MIN ? INT32_MIN : static_cast<int32_t>(i);
}
uint32_t __fixunsdfsi(double a) { return static_cast<uint32_t>(CutSigned(a, 0xFFFFFFFF)); }
int64_t __fixdfdi(double a) { return CutSigned(a, uint64_t{1} << 63); }

long double __mulxf3(long double a, long double b) {
  return LongDouble(soft_float::ExtendedMultiply(ExtendedOf(a), ExtendedOf(b)));
}
long double __divxf3(long double a, long double b) {
  return LongDouble(soft_float::ExtendedDivide(ExtendedOf(a), ExtendedOf(b)));
}
long double __floatundixf(uint64_t i) {
  return LongDouble(soft_float::ExtendedFromInteger(false, i));
}
long double __floatdixf(int64_t i) {
  return LongDouble(soft_float::ExtendedFromInteger(Negative(i), Magnitude(i)));
}
long double __extenddfxf2(double a) { return LongDouble(soft_float::ExtendedFromDouble(Bits(a))); }
double __truncxfdf2(long double a) { return FromBits(soft_float::ExtendedToDouble(ExtendedOf(a))); }
int __eqxf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __nexf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __ltxf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __lexf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __gtxf2(long double a, long double b) { return OrderedExtended(a, b, -1); }
int __gexf2(long double a, long double b) { return OrderedExtended(a, b, -1); }

}  // extern "C"
