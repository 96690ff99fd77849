/*
 * Feeds texts to ReadNumber and compares the double that comes back, covering accepted forms,
 * rejected forms, the exponent limit and rounding. Read wraps a string in a span for each call,
 * and the tests share no state. A rejected text and a genuine zero both give 0.0, so an expected
 * 0.0 cannot tell the two apart.
 */
#include "geo/read_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

double Read(const std::string& s) {
  // The span borrows the characters of s, which outlives the call. Its length has 16 bits, so a
  // string above 65535 characters would wrap; the longest one here has 1002.
  return ReadNumber(TextSpan(s.data(), static_cast<uint16_t>(s.size())));
}

struct Case {
  const char* text;
  double value;
};

TEST(ReadNumber, NumbersOfTheGrammar) {
  const Case cases[] = {
      {"   .28", 0.28}, {"  -.43", -0.43}, {" -20.0", -20.0},    {"-149.80", -149.8},
      {"39", 39.0},     {"39.5", 39.5},    {"+5", 5.0},          {"+.5", 0.5},
      {"007", 7.0},     {"0.000", 0.0},    {"1e3", 1000.0},      {"-2.5E-1", -0.25},
      {"1E1", 10.0},    {"1e+2", 100.0},   {"1e-0", 1.0},        {"12.5e1", 125.0},
      {".5E2", 50.0},   {"1e063", 1e63},   {"    94.66", 94.66},
  };
  // The comparison has no tolerance: each reading must be the same double the compiler makes of
  // the literal.
  for (const Case& c : cases) EXPECT_EQ(Read(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumber, EverythingElseIsZero) {
  const char* const texts[] = {
      "",      "   ",  "39.",  ".",     "39 ",
      "40:00", "N39",  "45N",  "- 5",   "5e",
      "5e+",   "e5",   ".e1",  "+",     "-",
      "1.5.2", "--5",  "+-5",  "5 e3",  "5e 3",
      "\t5",   "39,5", "1E64", "1E-64", "1e99999999999999999999",
      "5e1.5", "0x10", "1e3x",
  };
  for (const char* t : texts) EXPECT_EQ(Read(t), 0.0) << '"' << t << '"';
}

TEST(ReadNumber, ExponentBoundaryIsSixtyFour) {
  EXPECT_DOUBLE_EQ(Read("1E63"), 1e63);
  EXPECT_DOUBLE_EQ(Read("-1e-63"), -1e-63);
  EXPECT_DOUBLE_EQ(Read("9.99e63"), 9.99e63);
  EXPECT_EQ(Read("1E64"), 0.0);
  EXPECT_EQ(Read("1e-64"), 0.0);
  EXPECT_EQ(Read("0e64"), 0.0);
}

// Every coordinate a table row or a typed entry can carry reads as the nearest double.
TEST(ReadNumber, HundredthsAreCorrectlyRounded) {
  char buf[32];
  for (int i = -36000; i <= 36000; ++i) {
    // An i of 28 gives "0.28" and -36000 gives "-360.00", so the loop covers each hundredth from
    // -360 to 360.
    std::snprintf(buf, sizeof buf, "%.2f", i / 100.0);
    ASSERT_EQ(Read(buf), std::strtod(buf, nullptr)) << buf;
  }
}

// Longer texts: 17 significant digits, large and small exponents; the reading round-trips.
TEST(ReadNumber, SeventeenDigitTextsRoundTrip) {
  // The fixed seed makes every run test the same 20000 texts.
  uint64_t state = 12345;
  char buf[40];
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves 53 bits, as many as a double's significand holds, so the quotient is exact
    // and lies in [0, 1).
    const double mantissa = static_cast<double>(state >> 11) / static_cast<double>(1ULL << 53);
    const int exponent = static_cast<int>((state >> 3) % 100) - 50;
    std::snprintf(buf, sizeof buf, "%.17g", mantissa * std::pow(10.0, exponent));
    ASSERT_EQ(Read(buf), std::strtod(buf, nullptr)) << buf;
  }
}

TEST(ReadNumber, LongDigitRuns) {
  EXPECT_DOUBLE_EQ(Read("0.1000000000000000000000000000001"), 0.1);
  EXPECT_DOUBLE_EQ(Read("123456789012345678901234567890"), 1.2345678901234568e29);
  // The 1 stands at decimal place 301, so the value is 1e-301 times 1e63, or 1e-238.
  EXPECT_DOUBLE_EQ(Read("." + std::string(300, '0') + "1E63"), 1e-238);
  EXPECT_EQ(Read("-0"), 0.0);
  // A value beyond double range is not a number the system can use.
  EXPECT_EQ(Read(std::string(300, '9') + "E63"), 0.0);
  EXPECT_EQ(Read("1" + std::string(400, '0')), 0.0);
  // Far below the smallest double the value is zero.
  EXPECT_EQ(Read("." + std::string(1000, '0') + "1"), 0.0);
}

}  // namespace
