// The floating-point helpers the compiler calls with -msoft-float: on the x87 when there is
// a usable one (its control word rounds to double, every exception masked; results are
// those of the software but for subnormal ones, which it rounds twice), otherwise through
// the table of the software maths.
#include <cstdint>

#include "dos/coprocessor.h"
#include "dos/software_maths.h"
#include "dos/x87_control.h"

namespace {

uint64_t Bits(double x) { return __builtin_bit_cast(uint64_t, x); }
double FromBits(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// long double is the 80-bit format in 12 bytes: significand, sign and exponent, 2 unused.
static_assert(sizeof(long double) == sizeof(soft_float::Extended));
soft_float::Extended ExtendedOf(long double x) {
  return __builtin_bit_cast(soft_float::Extended, x);
}
long double LongDouble(soft_float::Extended e) { return __builtin_bit_cast(long double, e); }

// -1, 0 or 1 as a is below, equal to or above b, or kUnordered, from the status word of
// FUCOMPP with a in ST(0): C0 below, C3 equal, C0, C2 and C3 unordered.
int FromCompareStatus(uint16_t status) {
  if ((status & 0x0400) != 0) return soft_float::kUnordered;
  if ((status & 0x4000) != 0) return 0;
  return (status & 0x0100) != 0 ? -1 : 1;
}

enum Operation : uint8_t { kAdd, kSubtract, kMultiply, kDivide };

double Arithmetic(Operation op, double a, double b) {
  if (!DosCoprocessor) {
    uint64_t (*const software[])(uint64_t, uint64_t) = {Software.add, Software.subtract,
                                                       Software.multiply, Software.divide};
    return FromBits(software[op](Bits(a), Bits(b)));
  }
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

int Compare(double a, double b) {
  if (!DosCoprocessor) return Software.compare(Bits(a), Bits(b));
  uint16_t status;
  asm("fldl %2\n\tfldl %1\n\tfucompp\n\tfnstsw %0" : "=m"(status) : "m"(a), "m"(b));
  return FromCompareStatus(status);
}

int CompareExtended(long double a, long double b) {
  if (!DosCoprocessor) return Software.extendedCompare(ExtendedOf(a), ExtendedOf(b));
  uint16_t status;
  asm("fldt %2\n\tfldt %1\n\tfucompp\n\tfnstsw %0" : "=m"(status) : "m"(a), "m"(b));
  return FromCompareStatus(status);
}

// The comparison helpers' results: `unordered` when a NaN is involved.
int Ordered(double a, double b, int unordered) {
  const int c = Compare(a, b);
  return c == soft_float::kUnordered ? unordered : c;
}

int OrderedExtended(long double a, long double b, int unordered) {
  const int c = CompareExtended(a, b);
  return c == soft_float::kUnordered ? unordered : c;
}

// a cut toward zero, in the integer's range (beyond it: the integer's lowest value).
int64_t CutSigned(double a, uint64_t limit) {
  bool negative = false;
  uint64_t magnitude = 0;
  if (DosCoprocessor) {
    int64_t i;
    {
      const ControlWord towardZero(kRoundTowardZero);
      asm volatile("fldl %1\n\tfistpll %0" : "=m"(i) : "m"(a));
    }
    if (i == INT64_MIN) return INT64_MIN;  // also what the x87 stores for NaNs and 2^63 up
    negative = i < 0;
    magnitude = negative ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
  } else if (!Software.toInteger(Bits(a), negative, magnitude)) {
    return INT64_MIN;
  }
  if (magnitude > limit) return INT64_MIN;
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

// The double or extended value nearest to the integer +-magnitude. On the x87 the integer is
// loaded exactly and rounded once, when stored as a double; one from 2^63 up is loaded as
// negative, then 2^64 is added.
constexpr float kTwoTo64 = 18446744073709551616.0f;

double DoubleOfInteger(bool negative, uint64_t magnitude) {
  if (!DosCoprocessor) return FromBits(Software.fromInteger(negative, magnitude));
  const uint64_t i = negative ? 0 - magnitude : magnitude;
  double r;
  if (!negative && (i >> 63) != 0)
    asm("fildll %1\n\tfadds %2\n\tfstpl %0" : "=m"(r) : "m"(i), "m"(kTwoTo64));
  else
    asm("fildll %1\n\tfstpl %0" : "=m"(r) : "m"(i));
  return r;
}

long double ExtendedOfInteger(bool negative, uint64_t magnitude) {
  if (!DosCoprocessor) return LongDouble(Software.extendedFromInteger(negative, magnitude));
  const uint64_t i = negative ? 0 - magnitude : magnitude;
  long double r;
  const ControlWord extended(kExtendedPrecision);
  if (!negative && (i >> 63) != 0)
    asm volatile("fildll %1\n\tfadds %2\n\tfstpt %0" : "=m"(r) : "m"(i), "m"(kTwoTo64));
  else
    asm volatile("fildll %1\n\tfstpt %0" : "=m"(r) : "m"(i));
  return r;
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

double __floatsidf(int32_t i) { return DoubleOfInteger(Negative(i), Magnitude(i)); }
double __floatunsidf(uint32_t i) { return DoubleOfInteger(false, i); }
double __floatdidf(int64_t i) { return DoubleOfInteger(Negative(i), Magnitude(i)); }
double __floatundidf(uint64_t i) { return DoubleOfInteger(false, i); }

int32_t __fixdfsi(double a) {
  const int64_t i = CutSigned(a, 0x80000000);
  return i > INT32_MAX || i < INT32_MIN ? INT32_MIN : static_cast<int32_t>(i);
}
uint32_t __fixunsdfsi(double a) { return static_cast<uint32_t>(CutSigned(a, 0xFFFFFFFF)); }
int64_t __fixdfdi(double a) { return CutSigned(a, uint64_t{1} << 63); }

long double __mulxf3(long double a, long double b) {
  if (!DosCoprocessor) return LongDouble(Software.extendedMultiply(ExtendedOf(a), ExtendedOf(b)));
  long double r;
  const ControlWord extended(kExtendedPrecision);
  asm volatile("fldt %1\n\tfldt %2\n\tfmulp\n\tfstpt %0" : "=m"(r) : "m"(a), "m"(b));
  return r;
}
long double __divxf3(long double a, long double b) {
  if (!DosCoprocessor) return LongDouble(Software.extendedDivide(ExtendedOf(a), ExtendedOf(b)));
  long double r;
  const ControlWord extended(kExtendedPrecision);
  asm volatile("fldt %1\n\tfldt %2\n\tfdivrp\n\tfstpt %0" : "=m"(r) : "m"(a), "m"(b));
  return r;
}
long double __floatundixf(uint64_t i) { return ExtendedOfInteger(false, i); }
long double __floatdixf(int64_t i) { return ExtendedOfInteger(Negative(i), Magnitude(i)); }
long double __extenddfxf2(double a) {
  if (!DosCoprocessor) return LongDouble(Software.extendedFromDouble(Bits(a)));
  long double r;
  asm("fldl %1\n\tfstpt %0" : "=m"(r) : "m"(a));
  return r;
}
double __truncxfdf2(long double a) {
  if (!DosCoprocessor) return FromBits(Software.extendedToDouble(ExtendedOf(a)));
  double r;
  asm("fldt %1\n\tfstpl %0" : "=m"(r) : "m"(a));
  return r;
}
int __eqxf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __nexf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __ltxf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __lexf2(long double a, long double b) { return OrderedExtended(a, b, 1); }
int __gtxf2(long double a, long double b) { return OrderedExtended(a, b, -1); }
int __gexf2(long double a, long double b) { return OrderedExtended(a, b, -1); }

}  // extern "C"
