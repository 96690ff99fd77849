// The real-mode build's 64-bit division against the host's.
#include "dos/divide64.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Divide64, UnsignedMatchesTheHost) {
  // Each value is both dividend and divisor, which covers equal operands, divisors above the
  // dividend (quotient 0) and both sides of the 16-bit and 32-bit limits.
  const uint64_t values[] = {0, 1, 2, 3, 7, 10, 0xFFFF, 0x10000, 0xFFFFFFFF, 0x100000000,
                             0x123456789ABCDEF0, std::numeric_limits<uint64_t>::max()};
  for (uint64_t n : values)
    for (uint64_t d : values) {
      if (d == 0) continue;
      uint64_t rest = 0;
      EXPECT_EQ(DivideUnsigned64(n, d, &rest), n / d) << n << " / " << d;
      EXPECT_EQ(rest, n % d) << n << " % " << d;
    }
}

TEST(Divide64, SignedRoundsTowardZeroAndTheRemainderFollowsTheDividend) {
  // The lowest value is min + 1, because min / -1 has no int64_t result. For -7 / 3 the host gives
  // -2, remainder -1.
  const int64_t values[] = {0, 1, -1, 7, -7, 3, -3, 0x7FFFFFFF, -0x80000000LL, 0x123456789ABCDEF,
                            std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min() + 1};
  for (int64_t n : values)
    for (int64_t d : values) {
      if (d == 0) continue;
      int64_t rest = 0;
      EXPECT_EQ(DivideSigned64(n, d, &rest), n / d) << n << " / " << d;
      EXPECT_EQ(rest, n % d) << n << " % " << d;
    }
}

}  // namespace
