// Readable test failures for terminal cells.
#pragma once

#include <ostream>

#include "terminal/frame.h"

namespace term {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of Color and Cell.
inline void PrintTo(const Color& c, std::ostream* os) {
  if (c.kind == Color::Kind::Default) *os << "default";
  else if (c.kind == Color::Kind::Indexed) *os << "idx" << int(c.index);
  else *os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

inline void PrintTo(const Cell& c, std::ostream* os) {
  *os << "{U+" << std::hex << uint32_t(c.chars[0]);
  // The first character is printed even when zero; here a zero ends the list. The stream is still
  // in hex, so e with an acute mark prints as U+65+U+301.
  for (int i = 1; i < kMaxCharsPerCell && c.chars[i]; ++i) *os << "+U+" << uint32_t(c.chars[i]);
  *os << std::dec << " w" << int(c.width) << " fg ";
  PrintTo(c.fg, os);
  *os << " bg ";
  PrintTo(c.bg, os);
  if (c.bold) *os << " bold";
  if (c.underline) *os << " ul" << int(c.underline);
  if (c.italic) *os << " italic";
  if (c.blink) *os << " blink";
  if (c.reverse) *os << " reverse";
  if (c.strike) *os << " strike";
  *os << "}";
}

}  // namespace term
