#include "base/soft_math.h"

#include <cstdint>

#include "base/soft_float.h"

namespace soft_math {
namespace {

uint64_t Bits(double x) { return __builtin_bit_cast(uint64_t, x); }
double FromBits(uint64_t bits) { return __builtin_bit_cast(double, bits); }

// Range tests and signs on the bit patterns: integer work, no floating-point operation.
constexpr uint64_t kSignBit = uint64_t{1} << 63;
uint64_t Magnitude(double x) { return Bits(x) & ~kSignBit; }
bool Negative(double x) { return (Bits(x) & kSignBit) != 0; }
double Negate(double x) { return FromBits(Bits(x) ^ kSignBit); }
constexpr uint64_t kInfiniteMagnitude = uint64_t{0x7FF} << 52;  // and above: NaNs

constexpr double kPiHalfHigh = 1.5707963267948966;    // pi/2 rounded
constexpr double kReducedLimit = 0.7853981633974483;  // pi/4
constexpr double kTwoTo54 = 18014398509481984.0;
constexpr double kReductionLimit = 1073741824.0;  // 2^30: k fits 32 bits
constexpr double kTiny = 0x1p-27;

// The straight-line arithmetic runs as steps from tables: each step a op b into a working
// slot, the operands working slots or constants. Where doubles are helper calls, one call
// costs more code than a step costs data.
enum Slot : uint8_t {
  kX,  // the argument
  kY,  // reduced argument: y + t
  kT,
  kK,  // quadrant or cell number
  kA,
  kB,
  kS,
  kV,
  kE,
  kU,
  kR,  // result
  kWorkingSlots,
  // The kernels' slots, free once the reduction is done.
  kH = kA,
  kW = kB,
  kZ = kS,  // y^2 or u^2
  kQ = kV,  // the polynomial in z
  kP = kE,
  // Constants, in kConstants' order.
  kPiHalf1 = kWorkingSlots,
  kPiHalf2,
  kPiHalf3,
  kTwoOverPi,
  kHalf,
  kOne,
  kQuarter,
};
// pi/2 in three parts: the first two have 33 significant bits, so k times either is exact
// for k below 2^20.
constexpr double kConstants[] = {1.5707963267341256,
                                 6.077100506303966e-11,
                                 2.0222662487959506e-21,
                                 0.6366197723675814,  // 2/pi
                                 0.5,
                                 1,
                                 0.25};

// Taylor terms, one after the other: sin x = x + x^3 (S[0] + x^2 S[1] + ...), cos x =
// 1 - x^2/2 + x^4 (C[0] + x^2 C[1] + ...), atan u = u + u^3 (A[0] + ...); on |x| <= pi/4
// and |u| <= tan(3/16) the first term left out is below 1e-17 of the result.
constexpr double kTerms[] = {-1.0 / 6,  // S[0]
                             1.0 / 120,
                             -1.0 / 5040,
                             1.0 / 362880,
                             -1.0 / 39916800,
                             1.0 / 6227020800,
                             -1.0 / 1307674368000,
                             1.0 / 355687428096000,
                             1.0 / 24,  // C[0]
                             -1.0 / 720,
                             1.0 / 40320,
                             -1.0 / 3628800,
                             1.0 / 479001600,
                             -1.0 / 87178291200,
                             1.0 / 20922789888000,
                             -1.0 / 3,  // A[0]
                             1.0 / 5,
                             -1.0 / 7,
                             1.0 / 9,
                             -1.0 / 11,
                             1.0 / 13,
                             -1.0 / 15,
                             1.0 / 17,
                             -1.0 / 19,
                             1.0 / 21,
                             -1.0 / 23};
enum Terms : uint8_t { kSinTerms = 0, kCosTerms = 8, kArcTanTerms = 15, kTermsEnd = 26 };
static_assert(sizeof kTerms / sizeof kTerms[0] == kTermsEnd);

enum Operation : uint16_t { kAdd, kSubtract, kMultiply, kDivide };
// A step in 16 bits: operation, destination slot, first and second operand. A step into
// kPolynomial puts q = T[0] + z T[1] + ... + z^(n-1) T[n-1] into slot q, T the terms from
// index a on and n = b; kEnd (x = x + x, never needed) ends the steps.
constexpr uint16_t Step(Operation op, unsigned to, unsigned a, unsigned b) {
  return static_cast<uint16_t>(op << 14 | to << 10 | a << 5 | b);
}
constexpr unsigned kPolynomial = 15;
static_assert(kWorkingSlots <= kPolynomial && kQuarter < 32);
constexpr uint16_t Polynomial(Terms from, Terms to) {
  return Step(kAdd, kPolynomial, from, to - from);
}
constexpr uint16_t kEnd = 0;

double Operand(const double* slots, unsigned slot) {
  return slot < kWorkingSlots ? slots[slot] : kConstants[slot - kWorkingSlots];
}

// Runs the steps up to kEnd on the working slots.
[[gnu::noinline]] void Run(const uint16_t* steps, double* slots) {
  for (; *steps != kEnd; ++steps) {
    const unsigned step = *steps;
    const unsigned to = (step >> 10) & 15, first = (step >> 5) & 31, second = step & 31;
    if (to == kPolynomial) {  // by Horner's rule
      double r = kTerms[first + second - 1];
      for (int i = static_cast<int>(second) - 2; i >= 0; --i) r = kTerms[first + i] + slots[kZ] * r;
      slots[kQ] = r;
      continue;
    }
    const double a = Operand(slots, first), b = Operand(slots, second);
    double r;
    switch (step >> 14) {
      case kAdd:
        r = a + b;
        break;
      case kSubtract:
        r = a - b;
        break;
      case kMultiply:
        r = a * b;
        break;
      default:
        r = a / b;
        break;
    }
    slots[to] = r;
  }
}

// x - k pi/2 = y + t with k the nearest whole: a and b are exact, e is what the difference
// s = a - b lost (either may be the larger); y takes in e less the third part, and t keeps
// what that sum lost.
constexpr uint16_t kReduction[] = {Step(kMultiply, kA, kK, kPiHalf1),
                                   Step(kSubtract, kA, kX, kA),  // a = x - k p1
                                   Step(kMultiply, kB, kK, kPiHalf2),
                                   Step(kSubtract, kS, kA, kB),  // b, s = a - b
                                   Step(kSubtract, kV, kS, kA),
                                   Step(kSubtract, kU, kS, kV),  // v = s - a
                                   Step(kSubtract, kU, kA, kU),
                                   Step(kAdd, kR, kB, kV),  // a - (s - v), b + v
                                   Step(kSubtract, kU, kU, kR),
                                   Step(kMultiply, kR, kK, kPiHalf3),
                                   Step(kSubtract, kE, kU, kR),
                                   Step(kAdd, kY, kS, kE),  // e, y = s + e
                                   Step(kSubtract, kR, kY, kS),
                                   Step(kSubtract, kT, kE, kR),  // t = e - (y - s)
                                   kEnd};

// sin(y + t) for |y| <= pi/4 and t below a unit of y: sin y + t cos y, cos y taken as 1
// (where t matters against the result, y is small): y + (y z q + t).
constexpr uint16_t kSinKernel[] = {Step(kMultiply, kZ, kY, kY),
                                   Polynomial(kSinTerms, kCosTerms),
                                   Step(kMultiply, kP, kY, kZ),
                                   Step(kMultiply, kP, kP, kQ),
                                   Step(kAdd, kP, kP, kT),
                                   Step(kAdd, kR, kY, kP),
                                   kEnd};

// cos(y + t) = cos y - t sin y, sin y taken as y: w = 1 - z/2 rounded, plus what that
// rounding lost, plus the rest: w + ((((1 - w) - z/2) + z z q) - y t).
constexpr uint16_t kCosKernel[] = {Step(kMultiply, kZ, kY, kY),
                                   Polynomial(kCosTerms, kArcTanTerms),
                                   Step(kMultiply, kH, kHalf, kZ),
                                   Step(kSubtract, kW, kOne, kH),
                                   Step(kSubtract, kU, kOne, kW),
                                   Step(kSubtract, kU, kU, kH),
                                   Step(kMultiply, kP, kZ, kZ),
                                   Step(kMultiply, kP, kP, kQ),
                                   Step(kAdd, kU, kU, kP),
                                   Step(kMultiply, kR, kY, kT),
                                   Step(kSubtract, kU, kU, kR),
                                   Step(kAdd, kR, kW, kU),
                                   kEnd};

// The arctangent: of the cell, u = (t - c) / (1 + t c) with t in slot x and c in slot a;
// the series for |u| <= tan(3/16), u + u (z q); the cell's angle k/4 + (atan(c_k) - k/4 +
// atan u), the low part in slot b.
constexpr uint16_t kSquareU = Step(kMultiply, kZ, kU, kU);
constexpr uint16_t kArcTan[] = {Step(kSubtract, kU, kX, kA),
                                Step(kMultiply, kR, kX, kA),
                                Step(kAdd, kR, kOne, kR),
                                Step(kDivide, kU, kU, kR),
                                kSquareU,
                                Polynomial(kArcTanTerms, kTermsEnd),
                                Step(kMultiply, kP, kZ, kQ),
                                Step(kMultiply, kP, kU, kP),
                                Step(kAdd, kR, kU, kP),
                                kEnd,
                                Step(kMultiply, kK, kK, kQuarter),
                                Step(kAdd, kP, kB, kR),
                                Step(kAdd, kR, kK, kP),
                                kEnd};
constexpr int kArcTanSeries = 4, kArcTanCellSum = 10;
static_assert(kArcTan[kArcTanSeries] == kSquareU && kArcTan[kArcTanCellSum - 1] == kEnd);

// Arctangent cells: centre c_k = tan(k/4) rounded, atan(c_k) - k/4 for that rounded c_k,
// and the lower edge tan((2k-1)/8) of cell k (k = 1..6; cell 0 is centred on 0). Cell 1
// starts at tan(3/16): below, the series on t itself is more exact than 1/4 + atan(u).
constexpr double kCellCentre[] = {0.25534192122103627, 0.5463024898437905, 0.9315964599440725,
                                  1.5574077246549023,  3.0095696738628313, 14.101419947171719};
constexpr double kCellAngleLow[] = {5.247240879016848e-18,   -2.2408761719831187e-17,
                                    7.252842623256562e-18,   1.805993339883662e-17,
                                    -3.6294917807046986e-18, -3.1375100165345617e-18};
constexpr double kCellEdge[] = {0.18972861071805913, 0.39362657592563277, 0.7214844409909045,
                                1.197421629234348,   2.092571276372179,   5.041915256481364};

// sin or cos of x: the quadrant's kernel, sign and cosine offset.
[[gnu::noinline]] double SinOrCos(double x, int offset) {
  if (Magnitude(x) >= kInfiniteMagnitude) return x - x;  // NaN or infinite: NaN
  double slots[kWorkingSlots];
  slots[kX] = x;
  slots[kY] = x;
  slots[kT] = 0;
  int32_t quadrant = 0;
  if (Magnitude(x) > Bits(kReducedLimit)) {
    slots[kY] = 0;  // far beyond the exact reduction: a defined value
    if (Magnitude(x) < Bits(kReductionLimit)) {
      // x 2/pi - 0.5 is x 2/pi + -0.5 to the bit.
      const uint16_t nearest[] = {Step(kMultiply, kR, kX, kTwoOverPi),
                                  Step(Negative(x) ? kSubtract : kAdd, kR, kR, kHalf), kEnd};
      Run(nearest, slots);
      quadrant = static_cast<int32_t>(slots[kR]);
      slots[kK] = quadrant;
      Run(kReduction, slots);
    }
  }
  quadrant = (quadrant + offset) & 3;
  if (quadrant == 0 && Magnitude(x) < Bits(kTiny))
    return x;  // x^3/6 is below half a unit; keeps -0
  Run((quadrant & 1) != 0 ? kCosKernel : kSinKernel, slots);
  return (quadrant & 2) != 0 ? Negate(slots[kR]) : slots[kR];
}

}  // namespace

double Sin(double x) { return SinOrCos(x, 0); }

double Cos(double x) { return SinOrCos(x, 1); }

double ArcTan(double x) {
  if (Magnitude(x) > kInfiniteMagnitude) return x;  // NaN
  double slots[kWorkingSlots];
  slots[kX] = FromBits(Magnitude(x));
  slots[kU] = slots[kX];
  if (Magnitude(x) >= Bits(kTwoTo54)) {
    slots[kR] = kPiHalfHigh;  // atan t is within half a unit of it
  } else {
    int k = 0;
#pragma GCC unroll 1  // a loop over the table, not six 64-bit compares
    for (; k < 6; ++k)
      if (Magnitude(x) < Bits(kCellEdge[k])) break;
    if (k == 0) {
      Run(kArcTan + kArcTanSeries, slots);
    } else {
      slots[kA] = kCellCentre[k - 1];
      Run(kArcTan, slots);
      slots[kB] = kCellAngleLow[k - 1];
      slots[kK] = k;
      Run(kArcTan + kArcTanCellSum, slots);
    }
  }
  return Negative(x) ? Negate(slots[kR]) : slots[kR];
}

double Sqrt(double x) { return FromBits(soft_float::SquareRoot(Bits(x))); }

double Int(double x) {
  const uint64_t bits = Bits(x);
  const int field = static_cast<int>((bits >> 52) & 0x7FF);
  if (field < 1023) return FromBits(bits & (uint64_t{1} << 63));  // |x| < 1
  if (field >= 1075) return x;                                    // whole already, infinite or NaN
  const uint64_t fraction = (uint64_t{1} << (1075 - field)) - 1;
  return FromBits(bits & ~fraction);
}

}  // namespace soft_math
