#include "base/soft_float.h"

namespace soft_float {
namespace {

enum class Kind : uint8_t { kZero, kFinite, kInfinite, kNaN };

// A value taken apart: significand * 2^(exponent - 63), the significand's bit 63 set when
// finite; extra holds the bits below it (bit 0 sticky: any nonzero bit further down).
struct Unpacked {
  uint64_t significand;
  int32_t exponent;
  uint8_t extra;
  bool negative;
  Kind kind;
};

// Bias, largest exponent field and significand bits (the leading one included).
struct Format {
  int16_t bias;
  int16_t maxField;
  uint8_t precision;
};
constexpr Format kDouble{1023, 0x7FF, 53};
constexpr Format kExtendedFormat{16383, 0x7FFF, 64};
constexpr uint64_t kTopBit = uint64_t{1} << 63;

enum class Operation : uint8_t { kAdd, kMultiply, kDivide };

Unpacked Special(Kind kind, bool negative) { return Unpacked{0, 0, 0, negative, kind}; }

// Shifts significand and extra right by n bits, folding what falls out into the sticky bit.
void ShiftRightSticky(Unpacked& u, int32_t n) {
  uint64_t significand = u.significand;
  uint32_t extra = u.extra;
  if (n > 80) n = 80;
  for (; n > 0; --n) {
    extra = (extra >> 1) | (extra & 1) | ((static_cast<uint32_t>(significand) & 1) << 7);
    significand >>= 1;
  }
  u.significand = significand;
  u.extra = static_cast<uint8_t>(extra);
}

// Shifts left until the significand's top bit is set; the significand or extra is not 0.
void Normalize(Unpacked& u) {
  uint64_t significand = u.significand;
  uint32_t extra = u.extra;
  while ((significand & kTopBit) == 0) {
    significand = (significand << 1) | ((extra >> 7) & 1);
    extra <<= 1;
    --u.exponent;
  }
  u.significand = significand;
  u.extra = static_cast<uint8_t>(extra);
}

// Doubles and integers are taken apart through the extended format, which holds them
// exactly; unnormals are taken as their value.
Unpacked Unpack(const Extended& x) {
  const bool negative = (x.signAndExponent & 0x8000) != 0;
  const int32_t field = x.signAndExponent & 0x7FFF;
  if (field == kExtendedFormat.maxField)
    return Special((x.significand << 1) != 0 ? Kind::kNaN : Kind::kInfinite, negative);
  if (x.significand == 0) return Special(Kind::kZero, negative);
  Unpacked u{x.significand, (field == 0 ? 1 : field) - kExtendedFormat.bias, 0, negative,
             Kind::kFinite};
  Normalize(u);
  return u;
}

// A double in the extended format: a subnormal as an unnormal with the exponent of the
// smallest normal double.
Extended AsExtended(uint64_t bits) {
  const auto high = static_cast<uint32_t>(bits >> 32), low = static_cast<uint32_t>(bits);
  const uint32_t field = (high >> 20) & 0x7FF;
  uint32_t extendedField = field - kDouble.bias + kExtendedFormat.bias;
  if (field == 0) ++extendedField;
  if (field == static_cast<uint32_t>(kDouble.maxField)) extendedField = kExtendedFormat.maxField;
  const uint32_t top = ((high << 11) & 0x7FFFFFFF) | (low >> 21) | (field != 0 ? 0x80000000 : 0);
  return Extended{(uint64_t{top} << 32) | (low << 11),
                  static_cast<uint16_t>(((high >> 16) & 0x8000) | extendedField)};
}

Unpacked UnpackDouble(uint64_t bits) { return Unpack(AsExtended(bits)); }

Extended IntegerAsExtended(bool negative, uint64_t magnitude) {
  return Extended{magnitude,
                  static_cast<uint16_t>((negative ? 0x8000 : 0) | (kExtendedFormat.bias + 63))};
}

// Rounds to the format's precision: the biased exponent field (0 for zero and subnormals,
// maxField for infinities and NaNs) with the sign, and the significand with its leading bit
// in place.
Extended Round(const Unpacked& value, const Format& f) {
  Unpacked u = value;
  const uint32_t leadHigh = uint32_t{1} << (f.precision - 33);  // the leading bit's word
  int32_t field = f.maxField;
  uint32_t high = leadHigh;
  uint32_t low = 0;
  if (u.kind == Kind::kNaN) {
    high |= leadHigh >> 1;
  } else if (u.kind == Kind::kZero) {
    field = 0;
    high = 0;
  } else if (u.kind == Kind::kFinite) {
    field = u.exponent + f.bias;
    int32_t shift = 64 - f.precision;
    if (field < 1) {
      shift += 1 - field;
      field = 1;
    }
    ShiftRightSticky(u, shift);
    uint64_t significand = u.significand;
    if ((u.extra & 0x80) != 0 && ((u.extra & 0x7F) != 0 || (significand & 1) != 0)) {
      ++significand;
      // Carried out of the leading bit (to 0 for the extended format).
      if (significand == uint64_t{leadHigh << 1} << 32) {
        significand = uint64_t{leadHigh} << 32;
        ++field;
      }
    }
    high = static_cast<uint32_t>(significand >> 32);
    low = static_cast<uint32_t>(significand);
    if (field >= f.maxField) {
      field = f.maxField;
      high = leadHigh;
      low = 0;
    } else if ((high & leadHigh) == 0) {
      field = 0;
    }
  }
  return Extended{(uint64_t{high} << 32) | low,
                  static_cast<uint16_t>((u.negative ? 0x8000 : 0) | field)};
}

// The bits of a double from what Round gives for the double format.
uint64_t DoubleBits(const Extended& r) {
  const uint32_t high = (static_cast<uint32_t>(r.signAndExponent & 0x8000) << 16) |
                        (static_cast<uint32_t>(r.signAndExponent & 0x7FF) << 20) |
                        (static_cast<uint32_t>(r.significand >> 32) & 0xFFFFF);
  return (uint64_t{high} << 32) | static_cast<uint32_t>(r.significand);
}

uint64_t PackDouble(const Unpacked& u) { return DoubleBits(Round(u, kDouble)); }

// x rounded to the format f.
Extended Convert(const Extended& x, const Format& f) { return Round(Unpack(x), f); }

// |a| against |b| by exponent and significand: -1, 0 or 1 (0 for values of the same kind
// that are not finite, whose exponents and significands are 0).
[[gnu::noinline]] int CompareMagnitudes(const Unpacked& a, const Unpacked& b) {
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  if (a.significand != b.significand) return a.significand < b.significand ? -1 : 1;
  return 0;
}

// Sum of two finite nonzero values without extra bits.
[[gnu::noinline]] Unpacked Sum(const Unpacked& a, const Unpacked& b) {
  const bool swap = CompareMagnitudes(a, b) < 0;
  Unpacked r = swap ? b : a;  // the larger magnitude
  Unpacked small = swap ? a : b;
  ShiftRightSticky(small, r.exponent - small.exponent);
  const uint64_t big = r.significand;
  if (r.negative == small.negative) {
    r.significand = big + small.significand;
    r.extra = small.extra;
    if (r.significand < big) {  // carried out of bit 63
      ShiftRightSticky(r, 1);
      r.significand |= kTopBit;
      ++r.exponent;
    }
    return r;
  }
  r.extra = static_cast<uint8_t>(0 - small.extra);
  r.significand = big - small.significand - (small.extra != 0 ? 1 : 0);
  if (r.significand == 0 && r.extra == 0) return Special(Kind::kZero, false);
  Normalize(r);
  return r;
}

// Product of two finite nonzero significands, by 32-bit halves.
[[gnu::noinline]] Unpacked Product(const Unpacked& a, const Unpacked& b, bool negative) {
  uint32_t words[4] = {};  // the 128-bit product, least significant first
#pragma GCC unroll 1       // rolled, the smaller code
  for (int i = 0; i < 2; ++i) {
    uint32_t carry = 0;
    const auto x = static_cast<uint32_t>(a.significand >> (32 * i));
#pragma GCC unroll 1
    for (int j = 0; j < 2; ++j) {
      const uint64_t t =
          uint64_t{x} * static_cast<uint32_t>(b.significand >> (32 * j)) + words[i + j] + carry;
      words[i + j] = static_cast<uint32_t>(t);
      carry = static_cast<uint32_t>(t >> 32);
    }
    words[i + 2] = carry;
  }
  Unpacked r{(uint64_t{words[3]} << 32) | words[2], a.exponent + b.exponent + 1,
             static_cast<uint8_t>((words[1] >> 24) | ((words[1] << 8 | words[0]) != 0 ? 1 : 0)),
             negative, Kind::kFinite};
  Normalize(r);
  return r;
}

// The next count quotient bits after q of rest / d, rest below d on entry and exit.
[[gnu::noinline]] uint64_t QuotientBits(uint64_t& rest, uint64_t d, uint64_t q, int count) {
  for (; count > 0; --count) {
    const uint64_t gap = d - rest;
    const bool one = rest >= gap;  // twice rest reaches d
    rest = one ? rest - gap : rest << 1;
    q = (q << 1) | (one ? 1 : 0);
  }
  return q;
}

// Quotient of two finite nonzero values: 64 bits and 8 more, the remainder sticky.
[[gnu::noinline]] Unpacked Quotient(const Unpacked& a, const Unpacked& b, bool negative) {
  const uint64_t d = b.significand;
  uint64_t rest = a.significand;
  int32_t exponent = a.exponent - b.exponent;
  // The first quotient bit is 1, of a or of twice a.
  if (rest < d) {
    --exponent;
    rest -= d - rest;
  } else {
    rest -= d;
  }
  const uint64_t q = QuotientBits(rest, d, 1, 63);
  const uint64_t extra = QuotientBits(rest, d, 0, 8) | (rest != 0 ? 1 : 0);
  return Unpacked{q, exponent, static_cast<uint8_t>(extra), negative, Kind::kFinite};
}

// What an operation gives for the kinds of its operands, NaNs aside: a value of a kind
// (zero signed as the product, or for a sum as both operands; infinity signed as the
// product), the result computed, an operand, or for inf + inf a NaN unless signs agree.
enum Outcome : uint8_t { kZero, kCompute, kInfinite, kNaN, kFirst, kSecond, kInfiniteSum };
static_assert(kZero == static_cast<int>(Kind::kZero) &&
              kInfinite == static_cast<int>(Kind::kInfinite) &&
              kNaN == static_cast<int>(Kind::kNaN));
// Nine outcomes in three bits each, the first lowest.
constexpr uint32_t Outcomes(const Outcome (&outcomes)[9]) {
  uint32_t packed = 0;
  for (int i = 0; i < 9; ++i) packed |= uint32_t{outcomes[i]} << (3 * i);
  return packed;
}
// By operation, then first and second operand's kind: zero, finite, infinite.
constexpr uint32_t kOutcomes[] = {
    Outcomes({kZero, kSecond, kSecond, kFirst, kCompute, kSecond, kFirst, kFirst, kInfiniteSum}),
    Outcomes({kZero, kZero, kNaN, kZero, kCompute, kInfinite, kNaN, kInfinite, kInfinite}),
    Outcomes({kNaN, kZero, kZero, kInfinite, kCompute, kZero, kInfinite, kInfinite, kNaN})};

Unpacked Operate(Operation op, const Unpacked& a, const Unpacked& b) {
  const bool negative = a.negative != b.negative;
  Outcome outcome = kNaN;
  if (a.kind != Kind::kNaN && b.kind != Kind::kNaN)
    outcome = static_cast<Outcome>((kOutcomes[static_cast<int>(op)] >>
                                    (9 * static_cast<int>(a.kind) + 3 * static_cast<int>(b.kind))) &
                                   7);
  if (outcome == kCompute) {
    if (op == Operation::kAdd) return Sum(a, b);
    if (op == Operation::kMultiply) return Product(a, b, negative);
    return Quotient(a, b, negative);
  }
  if (outcome == kInfiniteSum) outcome = negative ? kNaN : kFirst;
  if (outcome == kFirst) return a;
  if (outcome == kSecond) return b;
  bool sign = op == Operation::kAdd ? a.negative && b.negative : negative;
  if (outcome == kNaN) sign = false;
  return Special(static_cast<Kind>(outcome), sign);
}

// a op b rounded to the format f.
Extended OperateIn(Operation op, const Extended& a, const Extended& b, const Format& f) {
  return Round(Operate(op, Unpack(a), Unpack(b)), f);
}

uint64_t OperateDouble(uint64_t a, uint64_t b, Operation op) {
  return DoubleBits(OperateIn(op, AsExtended(a), AsExtended(b), kDouble));
}

int CompareUnpacked(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return kUnordered;
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return 0;
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  // |a| against |b|: zero < finite < infinite, then by exponent and significand.
  const int magnitude = a.kind != b.kind ? (a.kind < b.kind ? -1 : 1) : CompareMagnitudes(a, b);
  return a.negative ? -magnitude : magnitude;
}

}  // namespace

uint64_t Add(uint64_t a, uint64_t b) { return OperateDouble(a, b, Operation::kAdd); }

uint64_t Subtract(uint64_t a, uint64_t b) { return Add(a, b ^ kTopBit); }

uint64_t Multiply(uint64_t a, uint64_t b) { return OperateDouble(a, b, Operation::kMultiply); }

uint64_t Divide(uint64_t a, uint64_t b) { return OperateDouble(a, b, Operation::kDivide); }

// Digit by digit, two radicand bits per root bit: 55 root bits (the 53 kept, round and
// one more), the remainder's being nonzero the sticky bit.
uint64_t SquareRoot(uint64_t bits) {
  Unpacked a = UnpackDouble(bits);
  if (a.kind == Kind::kNaN || (a.negative && a.kind != Kind::kZero)) {
    a = Special(Kind::kNaN, false);
  } else if (a.kind != Kind::kFinite) {
    return bits;  // +-0 and +inf are their own roots
  } else {
    // a = s * 2^even with s in [1, 4): s * 2^62 as radicand bits from the top.
    const bool odd = (a.exponent & 1) != 0;
    uint64_t radicand = odd ? a.significand : a.significand >> 1;
    uint64_t root = 0, rest = 0;
    for (int bit = 0; bit < 55; ++bit) {
      rest = (rest << 2) | (radicand >> 62);
      radicand <<= 2;
      const uint64_t trial = (root << 2) | 1;
      root <<= 1;
      if (rest >= trial) {
        rest -= trial;
        root |= 1;
      }
    }
    a.significand = root << 9;
    a.exponent = (a.exponent - (odd ? 1 : 0)) >> 1;  // even: halves exactly
    a.extra = rest != 0 ? 1 : 0;
  }
  return PackDouble(a);
}

int Compare(uint64_t a, uint64_t b) { return ExtendedCompare(AsExtended(a), AsExtended(b)); }

uint64_t FromInteger(bool negative, uint64_t magnitude) {
  return DoubleBits(Convert(IntegerAsExtended(negative, magnitude), kDouble));
}

bool ToInteger(uint64_t bits, bool& negative, uint64_t& magnitude) {
  const Unpacked a = UnpackDouble(bits);
  negative = a.negative;
  magnitude = 0;
  if (a.kind == Kind::kNaN || a.kind == Kind::kInfinite || a.exponent > 63) return false;
  if (a.kind == Kind::kFinite && a.exponent >= 0) magnitude = a.significand >> (63 - a.exponent);
  return true;
}

Extended ExtendedMultiply(const Extended& a, const Extended& b) {
  return OperateIn(Operation::kMultiply, a, b, kExtendedFormat);
}

Extended ExtendedDivide(const Extended& a, const Extended& b) {
  return OperateIn(Operation::kDivide, a, b, kExtendedFormat);
}

int ExtendedCompare(const Extended& a, const Extended& b) {
  return CompareUnpacked(Unpack(a), Unpack(b));
}

Extended ExtendedFromInteger(bool negative, uint64_t magnitude) {
  return Convert(IntegerAsExtended(negative, magnitude), kExtendedFormat);
}

Extended ExtendedFromDouble(uint64_t a) { return Convert(AsExtended(a), kExtendedFormat); }

uint64_t ExtendedToDouble(const Extended& a) { return DoubleBits(Convert(a, kDouble)); }

}  // namespace soft_float
