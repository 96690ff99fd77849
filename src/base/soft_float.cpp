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
  int32_t bias;
  int32_t maxField;
  uint8_t precision;
};
constexpr Format kDouble{1023, 0x7FF, 53};
constexpr Format kExtendedFormat{16383, 0x7FFF, 64};
constexpr uint64_t kTopBit = uint64_t{1} << 63;

Unpacked Special(Kind kind, bool negative) { return Unpacked{0, 0, 0, negative, kind}; }

// Shifts significand and extra right by n bits, folding what falls out into the sticky bit.
void ShiftRightSticky(Unpacked& u, int32_t n) {
  if (n > 80) n = 80;
  for (; n > 0; --n) {
    u.extra = static_cast<uint8_t>((u.extra >> 1) | (u.extra & 1) | ((u.significand & 1) << 7));
    u.significand >>= 1;
  }
}

// Shifts left until the significand's top bit is set; the significand or extra is not 0.
void Normalize(Unpacked& u) {
  while ((u.significand & kTopBit) == 0) {
    u.significand = (u.significand << 1) | (u.extra >> 7);
    u.extra = static_cast<uint8_t>(u.extra << 1);
    --u.exponent;
  }
}

// A finite nonzero value from a biased exponent field and its left-aligned significand.
Unpacked FromFields(bool negative, int32_t field, uint64_t significand, const Format& f) {
  if (significand == 0) return Special(Kind::kZero, negative);
  Unpacked u{significand, (field == 0 ? 1 : field) - f.bias, 0, negative, Kind::kFinite};
  Normalize(u);
  return u;
}

Unpacked UnpackDouble(uint64_t bits) {
  const bool negative = (bits >> 63) != 0;
  const auto field = static_cast<int32_t>((bits >> 52) & 0x7FF);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (field == kDouble.maxField)
    return Special(fraction != 0 ? Kind::kNaN : Kind::kInfinite, negative);
  const uint64_t lead = field != 0 ? uint64_t{1} << 52 : 0;
  return FromFields(negative, field, (fraction | lead) << 11, kDouble);
}

Unpacked UnpackExtended(const Extended& x) {
  const bool negative = (x.signAndExponent & 0x8000) != 0;
  const int32_t field = x.signAndExponent & 0x7FFF;
  if (field == kExtendedFormat.maxField)
    return Special((x.significand << 1) != 0 ? Kind::kNaN : Kind::kInfinite, negative);
  return FromFields(negative, field, x.significand, kExtendedFormat);
}

// Rounds to the format's precision: the biased exponent field (0 for zero and subnormals,
// maxField for infinities and NaNs) and the significand with its leading bit in place.
struct Rounded {
  int32_t field;
  uint64_t significand;
  bool negative;
};

Rounded Round(Unpacked u, const Format& f) {
  const uint64_t lead = uint64_t{1} << (f.precision - 1);
  if (u.kind == Kind::kNaN) return Rounded{f.maxField, lead | (lead >> 1), u.negative};
  if (u.kind == Kind::kInfinite) return Rounded{f.maxField, lead, u.negative};
  if (u.kind == Kind::kZero) return Rounded{0, 0, u.negative};
  int32_t field = u.exponent + f.bias;
  if (field < 1) {
    ShiftRightSticky(u, 1 - field);
    field = 1;
  }
  ShiftRightSticky(u, 64 - f.precision);
  if ((u.extra & 0x80) != 0 && ((u.extra & 0x7F) != 0 || (u.significand & 1) != 0)) {
    ++u.significand;
    if ((u.significand & ~((lead << 1) - 1)) != 0 || u.significand == 0) {  // carried out
      u.significand = lead;
      ++field;
    }
  }
  if (field >= f.maxField) return Rounded{f.maxField, lead, u.negative};
  if ((u.significand & lead) == 0) field = 0;
  return Rounded{field, u.significand, u.negative};
}

uint64_t PackDouble(const Unpacked& u) {
  const Rounded r = Round(u, kDouble);
  return (uint64_t{r.negative} << 63) | (static_cast<uint64_t>(r.field) << 52) |
         (r.significand & ((uint64_t{1} << 52) - 1));
}

Extended PackExtended(const Unpacked& u) {
  const Rounded r = Round(u, kExtendedFormat);
  return Extended{r.significand, static_cast<uint16_t>((r.negative ? 0x8000 : 0) | r.field)};
}

// Sum of two unpacked values without extra bits.
Unpacked AddUnpacked(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return Special(Kind::kNaN, false);
  if (a.kind == Kind::kInfinite) {
    return b.kind == Kind::kInfinite && b.negative != a.negative ? Special(Kind::kNaN, false) : a;
  }
  if (b.kind == Kind::kInfinite) return b;
  if (a.kind == Kind::kZero)
    return b.kind == Kind::kZero ? Special(Kind::kZero, a.negative && b.negative) : b;
  if (b.kind == Kind::kZero) return a;
  const bool swap =
      a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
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

Unpacked MultiplyUnpacked(const Unpacked& a, const Unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return Special(Kind::kNaN, false);
  if (a.kind == Kind::kInfinite || b.kind == Kind::kInfinite) {
    if (a.kind == Kind::kZero || b.kind == Kind::kZero) return Special(Kind::kNaN, false);
    return Special(Kind::kInfinite, negative);
  }
  if (a.kind == Kind::kZero || b.kind == Kind::kZero) return Special(Kind::kZero, negative);
  const auto aHigh = static_cast<uint32_t>(a.significand >> 32),
             aLow = static_cast<uint32_t>(a.significand);
  const auto bHigh = static_cast<uint32_t>(b.significand >> 32),
             bLow = static_cast<uint32_t>(b.significand);
  const uint64_t lowLow = uint64_t{aLow} * bLow, lowHigh = uint64_t{aLow} * bHigh;
  const uint64_t highLow = uint64_t{aHigh} * bLow, highHigh = uint64_t{aHigh} * bHigh;
  const uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFF) + (highLow & 0xFFFFFFFF);
  uint64_t low = (middle << 32) | (lowLow & 0xFFFFFFFF);
  uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
  int32_t exponent = a.exponent + b.exponent + 1;
  if ((high & kTopBit) == 0) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --exponent;
  }
  const auto extra = static_cast<uint8_t>((low >> 56) | ((low << 8) != 0 ? 1 : 0));
  return Unpacked{high, exponent, extra, negative, Kind::kFinite};
}

Unpacked DivideUnpacked(const Unpacked& a, const Unpacked& b) {
  const bool negative = a.negative != b.negative;
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN || (a.kind == b.kind && a.kind != Kind::kFinite))
    return Special(Kind::kNaN, false);  // 0/0 and inf/inf
  if (a.kind == Kind::kInfinite || b.kind == Kind::kZero) return Special(Kind::kInfinite, negative);
  if (a.kind == Kind::kZero || b.kind == Kind::kInfinite) return Special(Kind::kZero, negative);
  Unpacked q{0, a.exponent - b.exponent, 0, negative, Kind::kFinite};
  uint64_t rest = a.significand;
  bool carry = false;  // bit 64 of the remainder
  if (rest < b.significand) {
    carry = (rest & kTopBit) != 0;
    rest <<= 1;
    --q.exponent;
  }
  for (int bit = 0; bit < 72; ++bit) {
    const bool one = carry || rest >= b.significand;
    if (one) rest -= b.significand;
    q.significand = (q.significand << 1) | (q.extra >> 7);
    q.extra = static_cast<uint8_t>((q.extra << 1) | (one ? 1 : 0));
    carry = (rest & kTopBit) != 0;
    rest <<= 1;
  }
  if (rest != 0 || carry) q.extra |= 1;
  return q;
}

int CompareUnpacked(const Unpacked& a, const Unpacked& b) {
  if (a.kind == Kind::kNaN || b.kind == Kind::kNaN) return kUnordered;
  if (a.kind == Kind::kZero && b.kind == Kind::kZero) return 0;
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int magnitude = 0;  // |a| against |b|
  if (a.kind != b.kind) {
    magnitude = a.kind < b.kind ? -1 : 1;  // zero < finite < infinite
  } else if (a.kind == Kind::kFinite) {
    if (a.exponent != b.exponent) {
      magnitude = a.exponent < b.exponent ? -1 : 1;
    } else if (a.significand != b.significand) {
      magnitude = a.significand < b.significand ? -1 : 1;
    }
  }
  return a.negative ? -magnitude : magnitude;
}

Unpacked FromMagnitude(bool negative, uint64_t magnitude) {
  if (magnitude == 0) return Special(Kind::kZero, negative);
  Unpacked u{magnitude, 63, 0, negative, Kind::kFinite};
  Normalize(u);
  return u;
}

}  // namespace

uint64_t Add(uint64_t a, uint64_t b) {
  return PackDouble(AddUnpacked(UnpackDouble(a), UnpackDouble(b)));
}

uint64_t Subtract(uint64_t a, uint64_t b) { return Add(a, b ^ kTopBit); }

uint64_t Multiply(uint64_t a, uint64_t b) {
  return PackDouble(MultiplyUnpacked(UnpackDouble(a), UnpackDouble(b)));
}

uint64_t Divide(uint64_t a, uint64_t b) {
  return PackDouble(DivideUnpacked(UnpackDouble(a), UnpackDouble(b)));
}

// Digit by digit, two radicand bits per root bit: 55 root bits (the 53 kept, round and
// one more), the remainder's being nonzero the sticky bit.
uint64_t SquareRoot(uint64_t bits) {
  const Unpacked a = UnpackDouble(bits);
  if (a.kind == Kind::kNaN || (a.negative && a.kind != Kind::kZero))
    return PackDouble(Special(Kind::kNaN, false));
  if (a.kind != Kind::kFinite) return bits;  // +-0 and +inf are their own roots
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
  Unpacked r{root << 9, (a.exponent - (odd ? 1 : 0)) / 2, static_cast<uint8_t>(rest != 0 ? 1 : 0),
             false, Kind::kFinite};
  return PackDouble(r);
}

int Compare(uint64_t a, uint64_t b) { return CompareUnpacked(UnpackDouble(a), UnpackDouble(b)); }

uint64_t FromInteger(bool negative, uint64_t magnitude) {
  return PackDouble(FromMagnitude(negative, magnitude));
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
  return PackExtended(MultiplyUnpacked(UnpackExtended(a), UnpackExtended(b)));
}

Extended ExtendedDivide(const Extended& a, const Extended& b) {
  return PackExtended(DivideUnpacked(UnpackExtended(a), UnpackExtended(b)));
}

int ExtendedCompare(const Extended& a, const Extended& b) {
  return CompareUnpacked(UnpackExtended(a), UnpackExtended(b));
}

Extended ExtendedFromInteger(bool negative, uint64_t magnitude) {
  return PackExtended(FromMagnitude(negative, magnitude));
}

Extended ExtendedFromDouble(uint64_t a) { return PackExtended(UnpackDouble(a)); }

uint64_t ExtendedToDouble(const Extended& a) { return PackDouble(UnpackExtended(a)); }

}  // namespace soft_float
