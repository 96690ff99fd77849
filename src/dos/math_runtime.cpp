// The mathematical functions the core's math header reaches: on the x87 when there is a
// usable one, otherwise through the table of the software maths.
#include <cstdint>

#include "dos/coprocessor.h"
#include "dos/software_maths.h"
#include "dos/x87_control.h"

namespace {

enum Function : uint8_t { kSin, kCos, kArcTan, kSqrt, kCut };

// After FSIN or FCOS: when they left the argument (|x| of 2^63 and more, C2 set), it is
// reduced by 2 pi and `op` runs again; then the result is stored.
#define REDUCED_AGAIN(op)                                                             \
  "fnstsw %%ax\n\ttestb $4, %%ah\n\tjz 2f\n\t"                                        \
  "fldpi\n\tfadd %%st(0), %%st\n\tfxch\n"                                            \
  "1:\n\tfprem1\n\tfnstsw %%ax\n\ttestb $4, %%ah\n\tjnz 1b\n\t"                     \
  "fstp %%st(1)\n\t" op "\n"                                                         \
  "2:\n\tfstpl %0"

double OnCoprocessor(Function f, double x) {
  double r;
  switch (f) {
    case kSin:
      asm("fldl %1\n\t" "fsin\n\t" REDUCED_AGAIN("fsin") : "=m"(r) : "m"(x) : "ax", "cc");
      break;
    case kCos:
      asm("fldl %1\n\t" "fcos\n\t" REDUCED_AGAIN("fcos") : "=m"(r) : "m"(x) : "ax", "cc");
      break;
    case kArcTan:
      asm("fldl %1\n\tfld1\n\tfpatan\n\tfstpl %0" : "=m"(r) : "m"(x));
      break;
    case kSqrt:
      asm("fldl %1\n\tfsqrt\n\tfstpl %0" : "=m"(r) : "m"(x));
      break;
    default: {
      const ControlWord towardZero(kRoundTowardZero);
      asm volatile("fldl %1\n\tfrndint\n\tfstpl %0" : "=m"(r) : "m"(x));
      break;
    }
  }
  return r;
}

}  // namespace

extern "C" {

// Sine of x radians.
double sin(double x) { return DosCoprocessor ? OnCoprocessor(kSin, x) : Software.sin(x); }

// Cosine of x radians.
double cos(double x) { return DosCoprocessor ? OnCoprocessor(kCos, x) : Software.cos(x); }

// Sine and cosine of x radians at once.
void sincos(double x, double* s, double* c) {
  *s = sin(x);
  *c = cos(x);
}

// Arctangent of x, in radians.
double atan(double x) { return DosCoprocessor ? OnCoprocessor(kArcTan, x) : Software.arcTan(x); }

// Square root, correctly rounded either way.
double sqrt(double x) { return DosCoprocessor ? OnCoprocessor(kSqrt, x) : Software.sqrt(x); }

// x cut toward zero.
double trunc(double x) { return DosCoprocessor ? OnCoprocessor(kCut, x) : Software.cut(x); }

}  // extern "C"
