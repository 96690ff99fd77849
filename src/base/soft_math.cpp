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

// pi/2 in three parts: the first two have 33 significant bits, so k times either is exact
// for k below 2^20.
constexpr double kPiHalf1 = 1.5707963267341256;
constexpr double kPiHalf2 = 6.077100506303966e-11;
constexpr double kPiHalf3 = 2.0222662487959506e-21;
constexpr double kPiHalfHigh = 1.5707963267948966;  // pi/2 rounded
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kReducedLimit = 0.7853981633974483;  // pi/4
constexpr double kTwoTo54 = 18014398509481984.0;
constexpr double kReductionLimit = 1073741824.0;  // 2^30: k fits 32 bits
constexpr double kTiny = 0x1p-27;

// Taylor terms: sin x = x - x^3/6 + x^5 (S[0] + x^2 S[1] + ...), cos x = 1 - x^2/2 + x^4 (C[0] +
// x^2 C[1] + ...), atan u = u + u^3 (A[0] + ...); on |x| <= pi/4 and |u| <= tan(3/16) the
// first term left out is below 1e-17 of the result.
constexpr double kSinThird = -1.0 / 6;
constexpr double kSinTerms[] = {
    1.0 / 120,        -1.0 / 5040,          1.0 / 362880,         -1.0 / 39916800,
    1.0 / 6227020800, -1.0 / 1307674368000, 1.0 / 355687428096000};
constexpr double kCosTerms[] = {
    1.0 / 24,        -1.0 / 720,         1.0 / 40320,         -1.0 / 3628800,
    1.0 / 479001600, -1.0 / 87178291200, 1.0 / 20922789888000};
constexpr double kArcTanTerms[] = {-1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9,  -1.0 / 11, 1.0 / 13,
                                   -1.0 / 15, 1.0 / 17, -1.0 / 19, 1.0 / 21, -1.0 / 23};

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

// terms[0] + z terms[1] + ... + z^(count-1) terms[count-1], by Horner's rule.
[[gnu::noinline]] double Horner(const double* terms, int count, double z) {
  double r = terms[count - 1];
  for (int i = count - 2; i >= 0; --i) r = terms[i] + z * r;
  return r;
}

template <int N>
double Polynomial(const double (&terms)[N], double z) {
  return Horner(terms, N, z);
}

// sin(x + t) for |x| <= pi/4 and t below a unit of x: sin x + t cos x, cos x taken as 1
// (where t matters against the result, x is small).
double SinKernel(double x, double t) {
  const double z = x * x;
  return x + (x * z * (kSinThird + z * Polynomial(kSinTerms, z)) + t);
}

// cos(x + t) = cos x - t sin x, sin x taken as x: 1 - z/2 rounded, plus what that rounding
// lost, plus the rest.
double CosKernel(double x, double t) {
  const double z = x * x;
  const double halfZ = 0.5 * z;
  const double w = 1 - halfZ;
  return w + ((((1 - w) - halfZ) + z * z * Polynomial(kCosTerms, z)) - x * t);
}

// sin or cos of x: the quadrant's kernel, sign and cosine offset.
double SinOrCos(double x, int offset) {
  if (Magnitude(x) >= kInfiniteMagnitude) return x - x;  // NaN or infinite: NaN
  double y = x, t = 0;
  int32_t quadrant = 0;
  if (Magnitude(x) > Bits(kReducedLimit)) {
    y = 0;  // far beyond the exact reduction: a defined value
    if (Magnitude(x) < Bits(kReductionLimit)) {
      // x - k pi/2 = y + t with k the nearest whole: a and b are exact, e is what the
      // difference s = a - b lost (either may be the larger); y takes in e less the third
      // part, and t keeps what that sum lost.
      quadrant = static_cast<int32_t>(x * kTwoOverPi + (Negative(x) ? -0.5 : 0.5));
      const double k = quadrant;
      const double a = x - k * kPiHalf1;
      const double b = k * kPiHalf2;
      const double s = a - b;
      const double v = s - a;
      const double e = ((a - (s - v)) - (b + v)) - k * kPiHalf3;
      y = s + e;
      t = e - (y - s);
    }
  }
  quadrant = (quadrant + offset) & 3;
  if (quadrant == 0 && Magnitude(x) < Bits(kTiny))
    return x;  // x^3/6 is below half a unit; keeps -0
  const double r = (quadrant & 1) != 0 ? CosKernel(y, t) : SinKernel(y, t);
  return (quadrant & 2) != 0 ? Negate(r) : r;
}

// atan u for |u| <= tan(3/16).
double ArcTanSeries(double u) {
  const double z = u * u;
  return u + u * (z * Polynomial(kArcTanTerms, z));
}

}  // namespace

double Sin(double x) { return SinOrCos(x, 0); }

double Cos(double x) { return SinOrCos(x, 1); }

double ArcTan(double x) {
  if (Magnitude(x) > kInfiniteMagnitude) return x;  // NaN
  const double t = FromBits(Magnitude(x));
  double r;
  if (Magnitude(x) >= Bits(kTwoTo54)) {
    r = kPiHalfHigh;  // atan t is within half a unit of it
  } else {
    int k = 0;
    while (k < 6 && Magnitude(x) >= Bits(kCellEdge[k])) ++k;
    if (k == 0) {
      r = ArcTanSeries(t);
    } else {
      const double c = kCellCentre[k - 1];
      r = k * 0.25 + (kCellAngleLow[k - 1] + ArcTanSeries((t - c) / (1 + t * c)));
    }
  }
  return Negative(x) ? Negate(r) : r;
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
