#include "geo/read_number.h"

#include <cfloat>
#include <cstdint>

namespace {

// Powers of ten a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int32_t kLargestExactPower = 22;
constexpr uint64_t kLargestExactInteger = uint64_t{1} << 53;
constexpr int kMaxSignificantDigits = 19;  // 10^19 - 1 still fits in 64 bits
constexpr int32_t kExponentLimit = 64;

// The digits read so far: value = significand * 10^scale, later digits beyond 19 dropped.
struct Decimal {
  uint64_t significand = 0;
  int digits = 0;        // significant digits held in significand
  int32_t scale = 0;     // power of ten to apply
  bool dropped = false;  // a nonzero digit did not fit
};

// Decimal digits only; the parser does not depend on the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes one mantissa digit; fraction digits lower the scale while they are held.
void TakeDigit(Decimal& dec, char c, bool fraction) {
  const unsigned digit = static_cast<unsigned>(c - '0');
  if (dec.significand == 0 && digit == 0) {
    if (fraction) --dec.scale;  // a leading zero only moves the point
    return;
  }
  if (dec.digits < kMaxSignificantDigits) {
    dec.significand = dec.significand * 10 + digit;
    ++dec.digits;
    if (fraction) --dec.scale;
  } else {
    if (!fraction) ++dec.scale;
    if (digit != 0) dec.dropped = true;
  }
}

// 10^n in extended precision by repeated squaring; infinite when out of range.
long double PowerOfTen(int32_t n) {
  long double result = 1.0L;
  long double base = 10.0L;
  while (n > 0) {
    if (n & 1) result *= base;
    base *= base;
    n >>= 1;
  }
  return result;
}

// The nearest double to significand * 10^scale, or 0 when the value is beyond double range.
double Compose(const Decimal& dec) {
  if (dec.significand == 0) return 0.0;
  const int32_t scale = dec.scale;
  if (!dec.dropped && dec.significand <= kLargestExactInteger && scale >= -kLargestExactPower &&
      scale <= kLargestExactPower) {
    // Both operands exact: the one rounding of the product or quotient is the correct one.
    const double m = static_cast<double>(dec.significand);
    return scale >= 0 ? m * kExactPowersOfTen[scale] : m / kExactPowersOfTen[-scale];
  }
  const long double m = static_cast<long double>(dec.significand);
  const long double value = scale >= 0 ? m * PowerOfTen(scale) : m / PowerOfTen(-scale);
  if (!(value <= DBL_MAX)) return 0.0;  // overflow: not a number the system can use
  return static_cast<double>(value);
}

}  // namespace

double ReadNumber(TextSpan text) {
  uint16_t i = 0;
  const uint16_t n = text.length;
  while (i < n && text[i] == ' ') ++i;

  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  Decimal dec;
  bool anyDigit = false;
  while (i < n && IsDigit(text[i])) {
    TakeDigit(dec, text[i++], false);
    anyDigit = true;
  }
  if (i < n && text[i] == '.') {
    ++i;
    if (i >= n || !IsDigit(text[i])) return 0.0;  // "39." and a lone point
    while (i < n && IsDigit(text[i])) TakeDigit(dec, text[i++], true);
    anyDigit = true;
  }
  if (!anyDigit) return 0.0;

  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      ++i;
    }
    if (i >= n || !IsDigit(text[i])) return 0.0;
    int32_t exponent = 0;
    while (i < n && IsDigit(text[i])) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[i] - '0');
      ++i;
    }
    if (exponent >= kExponentLimit) return 0.0;
    dec.scale += negativeExponent ? -exponent : exponent;
  }
  if (i != n) return 0.0;  // anything after the number, a blank included

  const double value = Compose(dec);
  return negative ? -value : value;
}
