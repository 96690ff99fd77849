// The integer-only IEEE arithmetic against the host's floating-point unit, on the cases
// where rounding, ranges and special values go wrong first.
#include "base/soft_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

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

}  // namespace
