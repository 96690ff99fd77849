// The built-in country table: rows of exactly 38 characters, numbered from 1.
//   columns 1-20 name, 21 "|", 22-27 latitude (north +), 28 "|",
//   29-35 longitude (EAST +), 36 "|", 37-38 CQ zone.
// The rows are held compactly and written out as text one at a time: a row's text stays
// valid until the next country row is asked for.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint16_t kCountryRecordLength = 38;

// rows[i] is row i + 1 as a NUL-terminated text.
struct CountryRowTexts {
  const char* operator[](uint16_t index) const;
};

struct CountryTableData {
  uint16_t count;  // number of rows
  CountryRowTexts rows;
};

extern const CountryTableData CountryTable;

// Row `number` (1..CountryTable.count) as its 38-character text.
TextSpan CountryRecordAt(uint16_t number);
