// The built-in prefix table: rows of 5 to 7 characters, numbered from 1.
//   columns 1-4 prefix (left-justified, blank-padded), 5 on: country number.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint16_t kPrefixEntryCapacity = 7;

struct PrefixTableData {
  uint16_t count;                                  // number of rows
  const char (*rows)[kPrefixEntryCapacity + 1];    // rows[0] is row 1, NUL-terminated
};

extern const PrefixTableData PrefixTable;

// Row `number` (1..PrefixTable.count) as its text.
inline TextSpan PrefixEntryAt(uint16_t number) {
  const char* row = PrefixTable.rows[number - 1];
  return TextSpan(row, CStringLength(row));
}

// The prefix of a row: its first 4 columns without the blanks that pad them.
inline TextSpan PrefixFieldOf(TextSpan entry) {
  uint16_t length = entry.length < 4 ? entry.length : 4;
  while (length > 0 && entry[length - 1] == ' ') --length;
  return TextSpan(entry.data, length);
}
