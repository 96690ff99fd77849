// The built-in prefix table, packed: each row one 32-bit word, the four prefix columns in
// base 38 (blank, A-Z, 0-9, "/") above the country number's 9 bits. The rows are packed
// from their texts while compiling; a row the packing cannot give back stops the build.
#include "geo/prefix_table.h"

#include "geo/prefix_rows.h"

namespace {

constexpr uint16_t kRowCount = sizeof(kPrefixRows) / sizeof(kPrefixRows[0]);
constexpr uint16_t kPrefixColumns = 4;
constexpr uint32_t kCharacterCount = 38;
constexpr uint32_t kCountryBits = 9;
constexpr uint32_t kCountryMask = (uint32_t{1} << kCountryBits) - 1;

// The characters a prefix column may hold, at their codes.
constexpr char kCharacters[kCharacterCount + 1] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";

// Not constexpr: reaching it while packing is a compile error that names it.
void RowDoesNotFitThePackedLayout() {}

consteval uint32_t CharacterCode(char c) {
  for (uint32_t code = 0; code < kCharacterCount; ++code)
    if (kCharacters[code] == c) return code;
  RowDoesNotFitThePackedLayout();
  return 0;
}

// Prefix columns and a country number of 1 to 3 digits without a leading zero.
consteval uint32_t PackRow(const char (&row)[kPrefixEntryCapacity + 1]) {
  uint32_t prefix = 0;
  for (uint16_t i = 0; i < kPrefixColumns; ++i) prefix = prefix * kCharacterCount + CharacterCode(row[i]);
  if (row[kPrefixColumns] < '1' || row[kPrefixColumns] > '9') RowDoesNotFitThePackedLayout();
  uint32_t country = 0;
  for (uint16_t i = kPrefixColumns; row[i] != '\0'; ++i) {
    if (row[i] < '0' || row[i] > '9') RowDoesNotFitThePackedLayout();
    country = country * 10 + static_cast<uint32_t>(row[i] - '0');
  }
  if (country > kCountryMask) RowDoesNotFitThePackedLayout();
  return prefix << kCountryBits | country;
}

struct PackedRows {
  uint32_t rows[kRowCount];
};

consteval PackedRows PackRows() {
  PackedRows packed{};
  for (uint16_t i = 0; i < kRowCount; ++i) packed.rows[i] = PackRow(kPrefixRows[i]);
  return packed;
}

constexpr PackedRows kRows = PackRows();

char entryText[kPrefixEntryCapacity + 1];

}  // namespace

const PrefixTableData PrefixTable = {kRowCount};

// Writes the row's prefix columns and country number into the entry text.
TextSpan PrefixEntryAt(uint16_t number) {
  const uint32_t packed = kRows.rows[number - 1];
  uint32_t prefix = packed >> kCountryBits;
  for (uint16_t i = kPrefixColumns; i-- > 0;) {
    entryText[i] = kCharacters[prefix % kCharacterCount];
    prefix /= kCharacterCount;
  }
  uint16_t country = static_cast<uint16_t>(packed & kCountryMask);
  char digits[3];
  uint16_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + country % 10);
    country = static_cast<uint16_t>(country / 10);
  } while (country != 0);
  uint16_t length = kPrefixColumns;
  while (count > 0) entryText[length++] = digits[--count];
  entryText[length] = '\0';
  return TextSpan(entryText, length);
}
