// The mathematical functions the core's math header reaches, on the x87.
#include <cstdint>

extern "C" {

// Sine of x radians.
double sin(double x) {
  double r;
  asm("fsin" : "=t"(r) : "0"(x));
  return r;
}

// Cosine of x radians.
double cos(double x) {
  double r;
  asm("fcos" : "=t"(r) : "0"(x));
  return r;
}

// Sine and cosine of x radians at once.
void sincos(double x, double* s, double* c) {
  double sine, cosine;
  asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(x));
  *s = sine;
  *c = cosine;
}

// Arctangent of x, in radians.
double atan(double x) {
  double r;
  asm("fld1\n\tfpatan" : "=t"(r) : "0"(x));
  return r;
}

// x cut toward zero.
double trunc(double x) {
  uint16_t saved;
  asm volatile("fnstcw %0" : "=m"(saved));
  const uint16_t chop = static_cast<uint16_t>(saved | 0x0C00);
  double r;
  asm volatile("fldcw %2\n\tfrndint\n\tfldcw %3" : "=t"(r) : "0"(x), "m"(chop), "m"(saved));
  return r;
}

}  // extern "C"
