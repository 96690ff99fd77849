// The software sine, cosine, arctangent, root and cut against the C library, on the
// arguments where reduction, series and special values go wrong first.
#include "base/soft_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;

// Distance in units in the last place (through the ordered integer images).
int64_t Ulps(double a, double b) {
  auto ordered = [](double x) {
    const auto bits = std::bit_cast<int64_t>(x);
    return bits < 0 ? std::numeric_limits<int64_t>::min() - bits : bits;
  };
  const int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

::testing::AssertionResult Near(double got, double want, int64_t ulps) {
  if ((std::isnan(got) && std::isnan(want)) ||
      (!std::isnan(got) && !std::isnan(want) && std::signbit(got) == std::signbit(want) &&
       Ulps(got, want) <= ulps))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << std::hexfloat << got << ", want " << want;
}

const double kAngles[] = {
    0.0,
    -0.0,
    DBL_MIN,
    -std::numeric_limits<double>::denorm_min(),
    1e-300,
    1e-8,
    -1e-8,
    0.1,
    0.5,
    -0.5,
    0.7853981633974483,  // pi/4, the reduction's edge
    0.7853981633974484,
    1.5707963267948966,  // near pi/2: cosine is the tiny remainder
    -1.5707963267948966,
    kPi,
    -kPi,  // sine is the remainder of pi
    2 * kPi,
    3 * kPi / 2,
    10.0,
    100.0,
    -100.0,
    355.0,  // 355 is near 113 pi
    12345.678,
    1e5,
    -1e5,
    1e6,
    -1.6e6,
};

TEST(SoftMath, SineAndCosineWithinOneUnitOfTheLibrary) {
  for (double x : kAngles) {
    EXPECT_TRUE(Near(soft_math::Sin(x), std::sin(x), 1)) << "sin " << x;
    EXPECT_TRUE(Near(soft_math::Cos(x), std::cos(x), 1)) << "cos " << x;
  }
}

TEST(SoftMath, SineAndCosineOfNoNumberAreNaNAndHugeArgumentsStayInRange) {
  for (double x : {kInf, -kInf, kNaN}) {
    EXPECT_TRUE(std::isnan(soft_math::Sin(x))) << x;
    EXPECT_TRUE(std::isnan(soft_math::Cos(x))) << x;
  }
  for (double x : {2e8, 4e8, 1e10, -1e17, 1e300, -DBL_MAX}) {
    EXPECT_LE(std::fabs(soft_math::Sin(x)), 1.0) << x;
    EXPECT_LE(std::fabs(soft_math::Cos(x)), 1.0) << x;
  }
}

TEST(SoftMath, ArcTangentWithinOneUnitUpToItsPoles) {
  const double cases[] = {0.0,
                          -0.0,
                          1e-300,
                          std::numeric_limits<double>::denorm_min(),
                          1e-8,
                          0.1,
                          0.18972861071805913,
                          0.1897286107180591,  // the edge of the first cell
                          0.39362657592563277,
                          0.5,
                          0.7214844409909045,
                          1.0,
                          -1.0,
                          1.197421629234348,
                          2.0,
                          2.092571276372179,
                          5.041915256481364,
                          14.101419947171719,
                          -50.0,
                          1e10,
                          1e16,
                          0x1p54,
                          -1e300,
                          DBL_MAX,
                          kInf,
                          -kInf,
                          kNaN};
  for (double x : cases) EXPECT_TRUE(Near(soft_math::ArcTan(x), std::atan(x), 1)) << x;
}

TEST(SoftMath, SquareRootAndCutEqualTheLibrary) {
  const double cases[] = {0.0,    -0.0,       0.3,
                          0.5,    -0.5,       0.9999999999999999,
                          1.0,    2.0,        2.5,
                          -2.5,   1e15 + 0.5, 0x1p52 + 0.5,
                          0x1p53, 1e300,      std::numeric_limits<double>::denorm_min(),
                          kInf,   -kInf,      kNaN};
  for (double x : cases) {
    EXPECT_TRUE(Near(soft_math::Sqrt(x), std::sqrt(x), 0)) << "sqrt " << x;
    EXPECT_TRUE(Near(soft_math::Int(x), std::trunc(x), 0)) << "int " << x;
  }
}

// Arguments at random over the exact reduction's range (2^20 pi/2), near zero, and for
// the arctangent through every cell up to where it answers pi/2.
TEST(SoftMath, RandomArgumentsWithinOneUnitOfTheLibrary) {
  std::mt19937_64 generator(23);
  std::uniform_real_distribution<double> wide(-1647099.3291652855, 1647099.3291652855);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (int i = 0; i < 20000; ++i) {
    const double x = i % 2 == 0 ? wide(generator) : std::ldexp(unit(generator), i % 40 - 30);
    ASSERT_TRUE(Near(soft_math::Sin(x), std::sin(x), 1)) << "sin " << x;
    ASSERT_TRUE(Near(soft_math::Cos(x), std::cos(x), 1)) << "cos " << x;
    const double t = std::ldexp(unit(generator), i % 90 - 30);
    ASSERT_TRUE(Near(soft_math::ArcTan(t), std::atan(t), 1)) << "atan " << t;
  }
}

}  // namespace
