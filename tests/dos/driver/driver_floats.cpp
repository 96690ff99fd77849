// FLOATS: the program's floating-point helpers (float_runtime.S, math_runtime.S) run over a
// table of operands, on the x87 when there is one and then in software, each result
// logged with its operands as bit patterns for the checks on Linux:
//   RESULT float MODE OP A [B] = R      (MODE x87 or software, values in hex)
#include <cstdint>

#include "dos/coprocessor.h"
#include "driver.h"

extern "C" {
double sin(double);
double cos(double);
double atan(double);
double sqrt(double);
double trunc(double);
}

namespace {

uint64_t Bits(double x) { return __builtin_bit_cast(uint64_t, x); }
double Double(uint64_t bits) { return __builtin_bit_cast(double, bits); }

struct Extended {
  uint64_t significand;
  uint16_t signAndExponent;
  uint16_t unused;
};
Extended ExtendedBits(long double x) {
  Extended e = __builtin_bit_cast(Extended, x);
  e.unused = 0;
  return e;
}
long double LongDouble(Extended e) { return __builtin_bit_cast(long double, e); }

// Doubles: signed zeros, NaN and infinities, the smallest and largest, subnormals, halfway
// cases of rounding, values around the integer limits, and angles.
constexpr uint64_t kDoubles[] = {
    0x0000000000000000, 0x8000000000000000, 0x3FF0000000000000, 0xBFF0000000000000,
    0x3FB999999999999A, 0x3FC999999999999A, 0x4008000000000000, 0x7FF8000000000000,
    0x7FF0000000000000, 0xFFF0000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF,
    0x0010000000000000, 0x7FEFFFFFFFFFFFFF, 0x3FF0000000000001, 0x4340000000000001,
    0x41DFFFFFFFC00000, 0x41E0000000000000, 0xC1E0000000000000, 0xC1E0000000200000,
    0x41EFFFFFFFE00000, 0x41F0000000000000, 0xC1EFFFFFFFE00000, 0x43E0000000000000,
    0xC3E0000000000000, 0x3FE0000000000000, 0xBFF8000000000000, 0x400921FB54442D18,
    0x3FF921FB54442D18, 0xC0F86A0000000000, 0x4197D78400000000, 0x4044E00000000000,
};
constexpr int32_t kInt32s[] = {0, 1, -1, 2147483647, -2147483647 - 1, 16777217, -123456789};
constexpr uint64_t kInt64s[] = {
    0, 1, 0xFFFFFFFFFFFFFFFF, 0x0020000000000001, 0x7FFFFFFFFFFFFFFF, 0x8000000000000000,
    0xFFFFFFFFFFFFFBFF, 0x00000000FFFFFFFF, 0x0010000000000003,
};

void LogBits(uint64_t bits, uint8_t digits) {
  if (digits > 8) LogNumber(static_cast<uint32_t>(bits >> 32), 16, static_cast<uint8_t>(digits - 8));
  LogNumber(static_cast<uint32_t>(bits), 16, digits > 8 ? 8 : digits);
}
void LogExtended(const Extended& e) {
  LogNumber(e.signAndExponent, 16, 4);
  LogBits(e.significand, 16);
}

const char* modeName = "";

void Begin(const char* op) {
  LogText("RESULT float ");
  LogText(modeName);
  LogText(" ");
  LogText(op);
}
void Operand(uint64_t bits) {
  LogText(" ");
  LogBits(bits, 16);
}
void ExtendedOperand(const Extended& e) {
  LogText(" ");
  LogExtended(e);
}
void Answer(uint64_t bits, uint8_t digits) {
  LogText(" = ");
  LogBits(bits, digits);
  LogEnd();
}
void ExtendedAnswer(const Extended& e) {
  LogText(" = ");
  LogExtended(e);
  LogEnd();
}

// `volatile` keeps the compiler from working anything out while compiling.
void RunCases() {
  for (uint64_t a : kDoubles) {
    volatile double x = Double(a);
    for (uint64_t b : kDoubles) {
      volatile double y = Double(b);
      const struct {
        const char* op;
        uint64_t result;
      } pairs[] = {
          {"add", Bits(x + y)},
          {"sub", Bits(x - y)},
          {"mul", Bits(x * y)},
          {"div", Bits(x / y)},
          {"compare", static_cast<uint64_t>((x < y ? 1 : 0) | (x <= y ? 2 : 0) | (x == y ? 4 : 0) |
                                            (x >= y ? 8 : 0) | (x > y ? 16 : 0) |
                                            (x != y ? 32 : 0))},
      };
      for (const auto& p : pairs) {
        Begin(p.op);
        Operand(a);
        Operand(b);
        Answer(p.result, p.op[0] == 'c' ? 2 : 16);
      }
    }
    const struct {
      const char* op;
      uint64_t result;
      uint8_t digits;
    } singles[] = {
        {"fixsi", static_cast<uint32_t>(static_cast<int32_t>(x)), 8},
        {"fixunssi", static_cast<uint32_t>(x), 8},
        {"fixdi", static_cast<uint64_t>(static_cast<int64_t>(x)), 16},
        {"sqrt", Bits(sqrt(x)), 16},
        {"trunc", Bits(trunc(x)), 16},
        {"sin", Bits(sin(x)), 16},
        {"cos", Bits(cos(x)), 16},
        {"atan", Bits(atan(x)), 16},
    };
    for (const auto& s : singles) {
      Begin(s.op);
      Operand(a);
      Answer(s.result, s.digits);
    }
    Begin("extend");
    Operand(a);
    ExtendedAnswer(ExtendedBits(static_cast<long double>(x)));
    for (uint64_t b : kDoubles) {
      // Extended operands: each double widened, and with the low significand bits set.
      Extended e = ExtendedBits(static_cast<long double>(Double(b)));
      if ((e.signAndExponent & 0x7FFF) != 0 && (e.signAndExponent & 0x7FFF) != 0x7FFF)
        e.significand |= 0x5A5;
      volatile long double p = LongDouble(ExtendedBits(static_cast<long double>(x)));
      volatile long double q = LongDouble(e);
      const Extended wide = ExtendedBits(p);
      Begin("xmul");
      ExtendedOperand(wide);
      ExtendedOperand(e);
      ExtendedAnswer(ExtendedBits(p * q));
      Begin("xdiv");
      ExtendedOperand(wide);
      ExtendedOperand(e);
      ExtendedAnswer(ExtendedBits(p / q));
      Begin("xcompare");
      ExtendedOperand(wide);
      ExtendedOperand(e);
      Answer(static_cast<uint64_t>((p < q ? 1 : 0) | (p <= q ? 2 : 0) | (p == q ? 4 : 0) |
                                   (p >= q ? 8 : 0) | (p > q ? 16 : 0) | (p != q ? 32 : 0)),
             2);
      Begin("xtrunc");
      ExtendedOperand(e);
      Answer(Bits(static_cast<double>(q)), 16);
    }
  }
  for (int32_t i : kInt32s) {
    volatile int32_t v = i;
    volatile uint32_t u = static_cast<uint32_t>(i);
    Begin("floatsi");
    Operand(static_cast<uint32_t>(i));
    Answer(Bits(static_cast<double>(v)), 16);
    Begin("floatunsi");
    Operand(static_cast<uint32_t>(i));
    Answer(Bits(static_cast<double>(u)), 16);
  }
  for (uint64_t i : kInt64s) {
    volatile int64_t v = static_cast<int64_t>(i);
    volatile uint64_t u = i;
    Begin("floatdi");
    Operand(i);
    Answer(Bits(static_cast<double>(v)), 16);
    Begin("floatundi");
    Operand(i);
    Answer(Bits(static_cast<double>(u)), 16);
    Begin("floatdixf");
    Operand(i);
    ExtendedAnswer(ExtendedBits(static_cast<long double>(v)));
    Begin("floatundixf");
    Operand(i);
    ExtendedAnswer(ExtendedBits(static_cast<long double>(u)));
  }
}

}  // namespace

void RunFloatChecks() {
  DetectCoprocessor();
  if (DosCoprocessor) {
    modeName = "x87";
    RunCases();
  }
  DosCoprocessor = false;
  UseSoftwareMaths();
  modeName = "software";
  RunCases();
}
