// An independent reading of the number grammar that ReadNumber accepts, and the results
// its contract allows: the harnesses judge ReadNumber (and the LA/LO words) against it.
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace reference {

// What the grammar makes of one text.
struct Reading {
  bool accepted = false;     // a number of the grammar, its exponent below 64 in magnitude
  double value = 0.0;        // correctly rounded; 0 when not accepted or beyond double range
  bool exact = true;         // ReadNumber promises the correctly rounded value itself
  bool range_edge = false;   // rounds to the largest double: 0 is also allowed
};

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The "C" locale, whatever the process has set.
inline locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Reads text by the grammar: blanks (spaces only), an optional sign, digits with an
// optional '.' that needs a digit after it, an optional exponent below 64, nothing after.
inline Reading Read(std::string_view t) {
  Reading r;
  size_t i = 0;
  const size_t n = t.size();
  while (i < n && t[i] == ' ') ++i;
  const size_t start = i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;

  size_t mantissaDigits = 0;
  size_t significant = 0;  // from the first nonzero digit on, trailing zeros included
  size_t fractionDigits = 0;
  auto takeDigit = [&](char c) {
    ++mantissaDigits;
    if (significant > 0 || c != '0') ++significant;
  };
  while (i < n && IsDigit(t[i])) takeDigit(t[i++]);
  if (i < n && t[i] == '.') {
    ++i;
    if (i >= n || !IsDigit(t[i])) return r;
    while (i < n && IsDigit(t[i])) {
      takeDigit(t[i++]);
      ++fractionDigits;
    }
  }
  if (mantissaDigits == 0) return r;

  long exponent = 0;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    if (i >= n || !IsDigit(t[i])) return r;
    long magnitude = 0;
    while (i < n && IsDigit(t[i])) {
      if (magnitude < 1000) magnitude = magnitude * 10 + (t[i] - '0');
      ++i;
    }
    if (magnitude >= 64) return r;
    exponent = negative ? -magnitude : magnitude;
  }
  if (i != n) return r;

  r.accepted = true;
  const std::string number(t.substr(start));
  char* end = nullptr;
  errno = 0;
  double v = strtod_l(number.c_str(), &end, CLocale());
  if (end != number.c_str() + number.size()) {
    std::fprintf(stderr, "reference reader: strtod stopped early in \"%s\"\n", number.c_str());
    abort();
  }
  if (errno == ERANGE && std::isinf(v)) v = 0.0;  // beyond the range of double
  r.value = v;
  const long netPower = exponent - static_cast<long>(fractionDigits);
  r.exact = significant <= 15 && netPower >= -22 && netPower <= 22;
  r.range_edge = std::fabs(v) == DBL_MAX;
  return r;
}

// Whether got is a result that the contract allows for this reading: the correctly
// rounded value (zeros of either sign alike), one bit off where no exact rounding is
// promised, and 0 for a value that only rounds down to the largest double.
inline bool Allows(const Reading& r, double got) {
  if (got == r.value) return true;
  if (!r.accepted) return false;
  if (r.range_edge && got == 0.0) return true;
  if (r.exact) return false;
  return got == std::nextafter(r.value, HUGE_VAL) || got == std::nextafter(r.value, -HUGE_VAL);
}

// The text as C string literal, for failure reports.
inline std::string Quoted(std::string_view t) {
  std::string s = "\"";
  for (unsigned char c : t) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      s += static_cast<char>(c);
    } else {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      s += octal;
    }
  }
  return s + "\"";
}

}  // namespace reference
