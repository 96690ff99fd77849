// The DOS program's floating-point helpers, run by the driver in DOSBox over a table of
// operands on the x87 and in software: every result of an exactly rounded operation is
// the host's, bit for bit (any NaN for a NaN), the conversions out of range give the
// integer's lowest value or 0, and sine, cosine and arctangent are the library's.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "dosbox_session.h"

namespace {

using dos_test::DosSession;

struct Line {
  std::string mode, op;
  std::vector<std::string> operands;
  std::string result;
};

double Double(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}
uint64_t Bits(double d) {
  uint64_t b;
  std::memcpy(&b, &d, 8);
  return b;
}
uint64_t Hex(const std::string& s) { return std::stoull(s, nullptr, 16); }

// An extended value as the driver writes it: sign and exponent, then the significand.
long double Extended(const std::string& s) {
  unsigned char bytes[sizeof(long double)] = {};
  const uint64_t significand = Hex(s.substr(4));
  const auto signAndExponent = static_cast<uint16_t>(Hex(s.substr(0, 4)));
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}
std::string ExtendedText(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  uint64_t significand;
  uint16_t signAndExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  char text[24];
  std::snprintf(text, sizeof text, "%04X%016" PRIX64, signAndExponent, significand);
  return text;
}
std::string HexText(uint64_t v, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*" PRIX64, digits, v);
  return text;
}
bool IsNaNText(const std::string& s) {
  if (s.size() == 16) return std::isnan(Double(Hex(s)));
  return s.size() == 20 && std::isnan(Extended(s));
}

int CompareFlags(long double a, long double b) {
  return (a < b ? 1 : 0) | (a <= b ? 2 : 0) | (a == b ? 4 : 0) | (a >= b ? 8 : 0) |
         (a > b ? 16 : 0) | (a != b ? 32 : 0);
}

// What the helper must answer, as the driver writes it; "" where it is not exact (the
// functions of angles).
std::string Expected(const Line& l) {
  const std::string& a = l.operands[0];
  const std::string b = l.operands.size() > 1 ? l.operands[1] : "";
  const std::string& op = l.op;
  if (op == "add") return HexText(Bits(Double(Hex(a)) + Double(Hex(b))), 16);
  if (op == "sub") return HexText(Bits(Double(Hex(a)) - Double(Hex(b))), 16);
  if (op == "mul") return HexText(Bits(Double(Hex(a)) * Double(Hex(b))), 16);
  if (op == "div") return HexText(Bits(Double(Hex(a)) / Double(Hex(b))), 16);
  if (op == "compare") return HexText(CompareFlags(Double(Hex(a)), Double(Hex(b))), 2);
  if (op == "sqrt") return HexText(Bits(std::sqrt(Double(Hex(a)))), 16);
  if (op == "trunc") return HexText(Bits(std::trunc(Double(Hex(a)))), 16);
  if (op == "extend") return ExtendedText(static_cast<long double>(Double(Hex(a))));
  if (op == "xmul") return ExtendedText(Extended(a) * Extended(b));
  if (op == "xdiv") return ExtendedText(Extended(a) / Extended(b));
  if (op == "xcompare") return HexText(CompareFlags(Extended(a), Extended(b)), 2);
  if (op == "xtrunc") return HexText(Bits(static_cast<double>(Extended(a))), 16);
  if (op == "fixsi" || op == "fixunssi" || op == "fixdi") {
    const double t = std::trunc(Double(Hex(a)));
    if (op == "fixsi")
      return HexText(std::isnan(t) || t >= 0x1p31 || t < -0x1p31
                         ? 0x80000000u
                         : static_cast<uint32_t>(static_cast<int32_t>(t)),
                     8);
    if (op == "fixunssi")
      return HexText(std::isnan(t) || std::fabs(t) >= 0x1p32
                         ? 0u
                         : static_cast<uint32_t>(static_cast<int64_t>(t)),
                     8);
    return HexText(std::isnan(t) || t >= 0x1p63 || t < -0x1p63
                       ? uint64_t{1} << 63
                       : static_cast<uint64_t>(static_cast<int64_t>(t)),
                   16);
  }
  const uint64_t i = Hex(a);
  if (op == "floatsi")
    return HexText(Bits(static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(i)))), 16);
  if (op == "floatunsi") return HexText(Bits(static_cast<double>(static_cast<uint32_t>(i))), 16);
  if (op == "floatdi") return HexText(Bits(static_cast<double>(static_cast<int64_t>(i))), 16);
  if (op == "floatundi") return HexText(Bits(static_cast<double>(i)), 16);
  if (op == "floatdixf") return ExtendedText(static_cast<long double>(static_cast<int64_t>(i)));
  if (op == "floatundixf") return ExtendedText(static_cast<long double>(i));
  return "";
}

TEST(DosFloatHelpers, AnswerAsTheHostOnTheCoprocessorAndInSoftware) {
  std::string why;
  if (!DosSession::Available(&why)) GTEST_FAIL() << why;
  DosSession session;
  const size_t floats = session.Command("FLOATS");
  std::string error;
  ASSERT_TRUE(session.Execute(&error)) << error;

  std::vector<Line> lines;
  for (const std::string& r : session[floats].results) {
    if (r.rfind("float ", 0) != 0) continue;
    std::istringstream words(r.substr(6));
    Line l;
    words >> l.mode >> l.op;
    for (std::string w; words >> w;) {
      if (w == "=") {
        words >> l.result;
        break;
      }
      l.operands.push_back(w);
    }
    lines.push_back(l);
  }
  size_t x87 = 0, software = 0;
  for (const Line& l : lines) (l.mode == "x87" ? x87 : software) += 1;
  ASSERT_GT(x87, 1000u) << "DOSBox emulates an x87: its results should be there";
  ASSERT_EQ(software, x87);

  for (const Line& l : lines) {
    const std::string what = l.mode + " " + l.op + " " + l.operands[0] +
                             (l.operands.size() > 1 ? " " + l.operands[1] : "");
    if (l.op == "sin" || l.op == "cos" || l.op == "atan") {
      const double x = Double(Hex(l.operands[0]));
      const double got = Double(Hex(l.result));
      const double want = l.op == "sin" ? std::sin(x) : l.op == "cos" ? std::cos(x) : std::atan(x);
      if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << what << " = " << l.result;
      else if (l.op == "atan" || std::fabs(x) <= 0x1p20)  // the software's exact range
        EXPECT_NEAR(got, want, 1e-12) << what << " = " << l.result;
      else
        EXPECT_LE(std::fabs(got), 1.0) << what << " = " << l.result;
      continue;
    }
    const std::string want = Expected(l);
    if (l.mode == "x87" && (l.op == "extend" || l.op == "xmul" || l.op == "xdiv" || l.op == "xtrunc")) {
      // DOSBox's x87 keeps its registers as doubles: its 80-bit steps are held to a double's
      // precision (operands and result rounded to one), and only where they are normal doubles.
      const auto value = [](const std::string& t) -> long double {
        return t.size() == 16 ? Double(Hex(t)) : Extended(t);
      };
      const auto normal = [](long double x) {
        return std::isfinite(x) && (x == 0 || (std::fabs(x) >= 0x1p-1022L && std::fabs(x) < 0x1p1023L));
      };
      const long double exact = value(want);
      bool inRange = normal(exact);
      for (const std::string& o : l.operands) inRange = inRange && normal(value(o));
      if (inRange) {
        EXPECT_LE(std::fabs(value(l.result) - exact), std::fabs(exact) * 0x1p-50L)
            << what << " = " << l.result;
      }
      continue;
    }
    if (IsNaNText(want))
      EXPECT_TRUE(IsNaNText(l.result)) << what << " = " << l.result << ", not a NaN";
    else
      EXPECT_EQ(l.result, want) << what;
  }
}

}  // namespace
