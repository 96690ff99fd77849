// The mathematical functions the core's math header reaches: on the x87 when there is one,
// otherwise base/soft_math.
#include <cstdint>

#include "base/soft_math.h"
#include "dos/coprocessor.h"

namespace {

enum Function : uint8_t { kSin, kCos, kArcTan, kSqrt };

// The x87's answer, or false when it leaves the argument (|x| of 2^63 and more for fsin
// and fcos) so the software answers instead.
bool OnCoprocessor(Function f, double x, double& r) {
  if (!DosCoprocessor) return false;
  uint16_t status = 0;
  switch (f) {
    case kSin:
      asm("fldl %2\n\tfsin\n\tfnstsw %1\n\tfstpl %0" : "=m"(r), "=m"(status) : "m"(x));
      break;
    case kCos:
      asm("fldl %2\n\tfcos\n\tfnstsw %1\n\tfstpl %0" : "=m"(r), "=m"(status) : "m"(x));
      break;
    case kArcTan:
      asm("fldl %1\n\tfld1\n\tfpatan\n\tfstpl %0" : "=m"(r) : "m"(x));
      break;
    default:
      asm("fldl %1\n\tfsqrt\n\tfstpl %0" : "=m"(r) : "m"(x));
      break;
  }
  return (status & 0x0400) == 0;  // C2: the argument was out of range
}

}  // namespace

extern "C" {

// Sine of x radians.
double sin(double x) {
  double r;
  return OnCoprocessor(kSin, x, r) ? r : soft_math::Sin(x);
}

// Cosine of x radians.
double cos(double x) {
  double r;
  return OnCoprocessor(kCos, x, r) ? r : soft_math::Cos(x);
}

// Sine and cosine of x radians at once.
void sincos(double x, double* s, double* c) {
  *s = sin(x);
  *c = cos(x);
}

// Arctangent of x, in radians.
double atan(double x) {
  double r;
  return OnCoprocessor(kArcTan, x, r) ? r : soft_math::ArcTan(x);
}

// Square root, correctly rounded either way.
double sqrt(double x) {
  double r;
  return OnCoprocessor(kSqrt, x, r) ? r : soft_math::Sqrt(x);
}

// x cut toward zero.
double trunc(double x) { return soft_math::Int(x); }

}  // extern "C"
