// The built-in prefix table: rows of 5 to 7 characters, numbered from 1.
//   columns 1-4 prefix (left-justified, blank-padded), 5 on: country number.
// The rows are held compactly and written out as text one at a time: a row's text stays
// valid until the next prefix row is asked for.
#pragma once

#include <cstdint>

#include "base/text.h"

inline constexpr uint16_t kPrefixEntryCapacity = 7;

struct PrefixTableData {
  uint16_t count;  // number of rows
};

extern const PrefixTableData PrefixTable;

// Row `number` (1..PrefixTable.count) as its text.
TextSpan PrefixEntryAt(uint16_t number);

// The prefix of a row: its first 4 columns without the blanks that pad them.
inline TextSpan PrefixFieldOf(TextSpan entry) {
  uint16_t length = entry.length < 4 ? entry.length : 4;
  while (length > 0 && entry[length - 1] == ' ') --length;
  return TextSpan(entry.data, length);
}
