// The integer-only IEEE arithmetic against the host's floating-point unit, on the cases
// where rounding, ranges and special values go wrong first.
#include "base/soft_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

using soft_float::Extended;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMinSub = std::numeric_limits<double>::denorm_min();

uint64_t Bits(double x) { return std::bit_cast<uint64_t>(x); }
double Value(uint64_t bits) { return std::bit_cast<double>(bits); }

// Equal bit for bit, except that any NaN equals any NaN.
::testing::AssertionResult Same(double got, double want) {
  if ((std::isnan(got) && std::isnan(want)) || Bits(got) == Bits(want))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << std::hexfloat << got << ", want " << want;
}

const double kOperands[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    3.0,
    0.1,
    -2.5,
    1.0 + DBL_EPSILON,  // one unit above 1: its halves are ties
    0.5 * DBL_EPSILON,  // half a unit of 1
    1.5 * DBL_EPSILON,
    DBL_MAX,
    -DBL_MAX,
    DBL_MAX / 3,
    DBL_MIN,
    DBL_MIN - kMinSub,  // smallest normal and largest subnormal
    kMinSub,
    3 * kMinSub,
    -kMinSub,
    0x1p-1000,
    0x1p+1000,
    1e300,
    1e-300,
    kInf,
    -kInf,
    kNaN,
};

// Every pair through the four operations, rounding ties, subnormals, overflow to infinity,
// signed zeros and NaNs included.
TEST(SoftFloat, ArithmeticMatchesTheHostBitForBit) {
  for (double a : kOperands)
    for (double b : kOperands) {
      EXPECT_TRUE(Same(Value(soft_float::Add(Bits(a), Bits(b))), a + b)) << a << " + " << b;
      EXPECT_TRUE(Same(Value(soft_float::Subtract(Bits(a), Bits(b))), a - b)) << a << " - " << b;
      EXPECT_TRUE(Same(Value(soft_float::Multiply(Bits(a), Bits(b))), a * b)) << a << " * " << b;
      EXPECT_TRUE(Same(Value(soft_float::Divide(Bits(a), Bits(b))), a / b)) << a << " / " << b;
    }
}

TEST(SoftFloat, TiesRoundToEven) {
  const struct {
    double a, b, sum;
  } cases[] = {
      {1.0, 0x1p-53, 1.0},                       // tie, 1 is even
      {1.0 + 0x1p-52, 0x1p-53, 1.0 + 0x1p-51},   // tie, odd goes up
      {1.0, 0x1p-53 + 0x1p-105, 1.0 + 0x1p-52},  // just past the tie
      {0x1p+53, 1.0, 0x1p+53},
      {DBL_MAX, 0x1p+970, kInf},  // half a unit of DBL_MAX: to infinity
      {DBL_MAX, 0x1p+969, DBL_MAX},
      {kMinSub, -kMinSub, 0.0},  // an exact zero difference is +0
  };
  for (const auto& c : cases)
    EXPECT_TRUE(Same(Value(soft_float::Add(Bits(c.a), Bits(c.b))), c.sum)) << c.a;
  EXPECT_TRUE(Same(Value(soft_float::Multiply(Bits(kMinSub), Bits(0.5))), 0.0));  // tie to even 0
  EXPECT_TRUE(Same(Value(soft_float::Multiply(Bits(3 * kMinSub), Bits(0.5))), 2 * kMinSub));
  EXPECT_TRUE(Same(Value(soft_float::Divide(Bits(DBL_MIN), Bits(0x1p52))), kMinSub));
}

TEST(SoftFloat, SquareRootIsCorrectlyRounded) {
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          2.0,
                          3.0,
                          0.5,
                          1.0 + DBL_EPSILON,
                          1.0 - DBL_EPSILON / 2,
                          DBL_MAX,
                          DBL_MIN,
                          kMinSub,
                          3 * kMinSub,
                          1e-300,
                          1e300,
                          0.1,
                          12345.678,
                          kInf,
                          -1.0,
                          -kInf,
                          kNaN};
  for (double x : cases)
    EXPECT_TRUE(Same(Value(soft_float::SquareRoot(Bits(x))), std::sqrt(x))) << x;
}

TEST(SoftFloat, CompareOrdersSignedZerosEquallyAndNaNsNot) {
  for (double a : kOperands)
    for (double b : kOperands) {
      const int want =
          std::isnan(a) || std::isnan(b) ? soft_float::kUnordered : (a < b ? -1 : (a > b ? 1 : 0));
      EXPECT_EQ(soft_float::Compare(Bits(a), Bits(b)), want) << a << " against " << b;
    }
}

TEST(SoftFloat, IntegersConvertBothWays) {
  const uint64_t magnitudes[] = {0,
                                 1,
                                 7,
                                 0xFFFFFFFF,
                                 (uint64_t{1} << 53) + 1,
                                 (uint64_t{1} << 53) + 3,
                                 0x123456789ABCDEF1,
                                 ~uint64_t{0}};
  for (uint64_t m : magnitudes)
    for (bool negative : {false, true}) {
      const double want = negative ? -static_cast<double>(m) : static_cast<double>(m);
      EXPECT_TRUE(Same(Value(soft_float::FromInteger(negative, m)), want)) << m;
    }
  const struct {
    double x;
    bool ok, negative;
    uint64_t magnitude;
  } cuts[] = {{2.9, true, false, 2},
              {-2.9, true, true, 2},
              {0.7, true, false, 0},
              {-0.0, true, true, 0},
              {0x1p63, true, false, uint64_t{1} << 63},
              {0x1p64, false, false, 0},
              {kInf, false, false, 0},
              {kNaN, false, false, 0},
              {kMinSub, true, false, 0}};
  for (const auto& c : cuts) {
    bool negative = !c.negative;
    uint64_t magnitude = 99;
    EXPECT_EQ(soft_float::ToInteger(Bits(c.x), negative, magnitude), c.ok) << c.x;
    if (!c.ok) continue;
    EXPECT_EQ(negative, c.negative) << c.x;
    EXPECT_EQ(magnitude, c.magnitude) << c.x;
  }
}

// Doubles drawn to reach the hard cases often: exponents at the ends of the range
// (subnormals, overflow) and near each other (alignment, cancellation), fractions with few
// bits or all bits set (ties, carries), and any bit pattern at all.
class DoubleSource {
 public:
  double Any() {
    if (Below(8) == 0) return Value(generator_());
    static const uint64_t kFields[] = {0, 1, 2, 1021, 1022, 1023, 1024, 1075, 2045, 2046, 2047};
    const uint64_t field = Below(3) == 0 ? kFields[Below(std::size(kFields))]
                                         : (Below(2) == 0 ? 960 + Below(128) : Below(2048));
    return Value((Below(2) << 63) | (field << 52) | Fraction());
  }
  // An operand for a: the same or a nearby exponent, a few bits away, or unrelated.
  double Near(double a) {
    const uint64_t bits = Bits(a);
    switch (Below(5)) {
      case 0:
        return Value(bits + Below(5) - 2);
      case 1:
        return Value((bits ^ (Below(2) << 63)) + ((Below(9) - 4) << 52));
      case 2:
        return Value(((bits ^ (Below(2) << 63)) + ((Below(130) - 65) << 52)) ^
                     (generator_() & 0xFFF));
      default:
        return Any();
    }
  }
  uint64_t Below(uint64_t n) { return generator_() % n; }
  uint64_t Next() { return generator_(); }

 private:
  uint64_t Fraction() {
    constexpr uint64_t kMask = (uint64_t{1} << 52) - 1;
    switch (Below(6)) {
      case 0:
        return 0;
      case 1:
        return kMask;
      case 2:
        return uint64_t{1} << Below(52);
      case 3:
        return generator_() & generator_() & generator_() & kMask;
      default:
        return generator_() & kMask;
    }
  }
  std::mt19937_64 generator_{19};
};

TEST(SoftFloat, RandomOperandsMatchTheHostBitForBit) {
  DoubleSource source;
  for (int i = 0; i < 200000; ++i) {
    const double a = source.Any(), b = source.Below(2) == 0 ? source.Near(a) : source.Any();
    ASSERT_TRUE(Same(Value(soft_float::Add(Bits(a), Bits(b))), a + b)) << a << " + " << b;
    ASSERT_TRUE(Same(Value(soft_float::Subtract(Bits(a), Bits(b))), a - b)) << a << " - " << b;
    ASSERT_TRUE(Same(Value(soft_float::Multiply(Bits(a), Bits(b))), a * b)) << a << " * " << b;
    ASSERT_TRUE(Same(Value(soft_float::Divide(Bits(a), Bits(b))), a / b)) << a << " / " << b;
    ASSERT_TRUE(Same(Value(soft_float::SquareRoot(Bits(a))), std::sqrt(a))) << "sqrt " << a;
    const int order =
        std::isnan(a) || std::isnan(b) ? soft_float::kUnordered : (a < b ? -1 : (a > b ? 1 : 0));
    ASSERT_EQ(soft_float::Compare(Bits(a), Bits(b)), order) << a << " against " << b;
  }
}

TEST(SoftFloat, IntegerConversionsAtTheEdgesAndAtRandom) {
  const uint64_t magnitudes[] = {(uint64_t{1} << 53) - 1, (uint64_t{1} << 54) + 2,  // tie to even
                                 (uint64_t{1} << 54) + 6, (uint64_t{1} << 63) - 1,
                                 (uint64_t{1} << 63),     (uint64_t{1} << 63) + 1024,
                                 ~uint64_t{0} - 1024,     ~uint64_t{0} - 1023};
  for (uint64_t m : magnitudes)
    EXPECT_TRUE(Same(Value(soft_float::FromInteger(false, m)), static_cast<double>(m))) << m;
  const struct {
    double x;
    bool ok;
    uint64_t magnitude;
  } cuts[] = {{0x1p64 - 0x1p11, true, ~uint64_t{0} - 0x7FF},  // the largest below 2^64
              {-0x1p63, true, uint64_t{1} << 63},
              {0x1p52 + 0.5, true, uint64_t{1} << 52},
              {1.0 - DBL_EPSILON / 2, true, 0},
              {-kInf, false, 0},
              {DBL_MAX, false, 0}};
  for (const auto& c : cuts) {
    bool negative = false;
    uint64_t magnitude = 99;
    EXPECT_EQ(soft_float::ToInteger(Bits(c.x), negative, magnitude), c.ok) << c.x;
    if (c.ok) {
      EXPECT_EQ(magnitude, c.magnitude) << c.x;
    }
  }
  DoubleSource source;
  for (int i = 0; i < 50000; ++i) {
    const uint64_t m = source.Next() >> source.Below(64);
    const bool negative = source.Below(2) == 0;
    const double want = negative ? -static_cast<double>(m) : static_cast<double>(m);
    ASSERT_TRUE(Same(Value(soft_float::FromInteger(negative, m)), want)) << m;
    const double x = source.Any();
    bool cutNegative = false;
    uint64_t cut = 0;
    const bool inRange = std::fabs(x) < 0x1p64;
    ASSERT_EQ(soft_float::ToInteger(Bits(x), cutNegative, cut), inRange) << x;
    if (!inRange) continue;
    ASSERT_EQ(cutNegative, std::signbit(x)) << x;
    ASSERT_EQ(cut, static_cast<uint64_t>(std::fabs(x))) << x;
  }
}

static_assert(LDBL_MANT_DIG == 64,
              "the extended-format cases compare with the host's x87 long double");

Extended ToExtended(long double x) {
  Extended e{};
  std::memcpy(&e.significand, &x, 8);
  std::memcpy(&e.signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return e;
}

::testing::AssertionResult SameExtended(Extended got, long double want) {
  const Extended w = ToExtended(want);
  if ((std::isnan(want) && (got.signAndExponent & 0x7FFF) == 0x7FFF &&
       (got.significand << 1) != 0) ||
      (got.significand == w.significand && got.signAndExponent == w.signAndExponent))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << std::hex << got.signAndExponent << ":" << got.significand << ", want "
         << w.signAndExponent << ":" << w.significand;
}

// The number reader's extended steps: a 19-digit significand times or over powers of ten,
// the limit test against DBL_MAX and the last rounding to double.
TEST(SoftFloat, ExtendedStepsMatchTheHostsLongDouble) {
  const long double operands[] = {0.0L,  1.0L,        10.0L,      1e19L, 9999999999999999999.0L,
                                  1e32L, 1e-300L,     1e4000L,    3.0L,  0.1L,
                                  -7.5L, 1e308L * 10, 0x1p-16445L};
  for (long double a : operands)
    for (long double b : operands) {
      EXPECT_TRUE(SameExtended(soft_float::ExtendedMultiply(ToExtended(a), ToExtended(b)), a * b))
          << a << " * " << b;
      EXPECT_TRUE(SameExtended(soft_float::ExtendedDivide(ToExtended(a), ToExtended(b)), a / b))
          << a << " / " << b;
      const int want = a < b ? -1 : (a > b ? 1 : 0);
      EXPECT_EQ(soft_float::ExtendedCompare(ToExtended(a), ToExtended(b)), want)
          << a << " against " << b;
    }
  for (long double a : operands)
    EXPECT_TRUE(Same(Value(soft_float::ExtendedToDouble(ToExtended(a))), static_cast<double>(a)))
        << a;
  for (double d : kOperands)
    EXPECT_TRUE(SameExtended(soft_float::ExtendedFromDouble(Bits(d)), d)) << d;
  const uint64_t big = 0xFFFFFFFFFFFFFFFF;
  EXPECT_TRUE(
      SameExtended(soft_float::ExtendedFromInteger(false, big), static_cast<long double>(big)));
  EXPECT_TRUE(SameExtended(soft_float::ExtendedFromInteger(true, 5), -5.0L));
}

// Canonical extended values at random: any exponent, subnormals and values near overflow
// often, the significands' low bits (where rounding happens) at random.
TEST(SoftFloat, RandomExtendedStepsMatchTheHostsLongDouble) {
  DoubleSource source;
  auto any = [&source] {
    static const int kFields[] = {0, 1, 2, 0x3FFF, 0x43FE, 0x7FFD, 0x7FFE};
    const uint64_t field =
        source.Below(3) == 0
            ? kFields[source.Below(std::size(kFields))]
            : (source.Below(2) == 0 ? 0x3F00 + source.Below(0x200) : source.Below(0x7FFF));
    uint64_t significand = source.Next();
    if (source.Below(4) == 0) significand &= ~uint64_t{0} << source.Below(64);
    significand = field == 0 ? significand >> 1 : significand | (uint64_t{1} << 63);
    long double x;
    const Extended e{significand, static_cast<uint16_t>((source.Below(2) << 15) | field)};
    std::memcpy(&x, &e.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &e.signAndExponent, 2);
    return x;
  };
  for (int i = 0; i < 100000; ++i) {
    const long double a = any(), b = any();
    ASSERT_TRUE(SameExtended(soft_float::ExtendedMultiply(ToExtended(a), ToExtended(b)), a * b))
        << a << " * " << b;
    ASSERT_TRUE(SameExtended(soft_float::ExtendedDivide(ToExtended(a), ToExtended(b)), a / b))
        << a << " / " << b;
    ASSERT_EQ(soft_float::ExtendedCompare(ToExtended(a), ToExtended(b)),
              a < b ? -1 : (a > b ? 1 : 0))
        << a << " against " << b;
    ASSERT_TRUE(Same(Value(soft_float::ExtendedToDouble(ToExtended(a))), static_cast<double>(a)))
        << a;
    const double d = source.Any();
    ASSERT_TRUE(SameExtended(soft_float::ExtendedFromDouble(Bits(d)), d)) << d;
    const uint64_t m = source.Next() >> source.Below(64);
    ASSERT_TRUE(
        SameExtended(soft_float::ExtendedFromInteger(true, m), -static_cast<long double>(m)))
        << m;
  }
}

}  // namespace
