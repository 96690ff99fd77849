// The built-in country table: rows of exactly 38 characters, numbered from 1.
//   columns 1-20 name, 21 "|", 22-27 latitude (north +), 28 "|",
//   29-35 longitude (EAST +), 36 "|", 37-38 CQ zone.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint16_t kCountryRecordLength = 38;

struct CountryTableData {
  uint16_t count;                                 // number of rows
  const char (*rows)[kCountryRecordLength + 1];   // rows[0] is row 1
};

extern const CountryTableData CountryTable;

// Row `number` (1..CountryTable.count) as its 38-character text.
inline TextSpan CountryRecordAt(uint16_t number) {
  return TextSpan(CountryTable.rows[number - 1], kCountryRecordLength);
}
