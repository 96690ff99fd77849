// The built-in prefix table, packed as a stream of bits (first bit the lowest of byte 0):
// the rows in groups of one to 8 that share a prefix field. A group begins with 1 bit for
// "the prefix after the previous one" (the last character one code on), or 0, 2 bits of
// length - 1 and 6 bits per character; then 3 bits of rows - 1. Each row is 1 bit for
// "the country of the row before", or 0 and 9 bits of country number. Every kRestartGroups
// groups the stream can be entered afresh: that group spells its prefix and its first
// country. The rows are packed from their texts while compiling, then read back and
// compared with them: a row the packing cannot give back stops the build.
#include "geo/prefix_table.h"

#include "geo/bit_stream.h"
#include "geo/prefix_rows.h"

namespace {

constexpr uint16_t kRowCount = sizeof(kPrefixRows) / sizeof(kPrefixRows[0]);
constexpr uint16_t kPrefixColumns = 4;
constexpr uint16_t kMaxGroupRows = 8;
constexpr uint16_t kRestartGroups = 16;
constexpr uint8_t kCharacterBits = 6;
constexpr uint8_t kCountryBits = 9;

// The characters a prefix column may hold, at their codes.
constexpr char kCharacters[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";
constexpr uint8_t kCharacterCount = sizeof(kCharacters) - 1;

// Not constexpr: reaching it while packing is a compile error that names it.
void RowDoesNotFitThePackedLayout() {}

// A row as its fields.
struct Row {
  uint8_t prefix[kPrefixColumns];  // character codes
  uint8_t prefixLength;
  uint16_t country;
};

consteval uint8_t CharacterCode(char c) {
  for (uint8_t code = 0; code < kCharacterCount; ++code)
    if (kCharacters[code] == c) return code;
  RowDoesNotFitThePackedLayout();
  return 0;
}

// Prefix columns (left-justified, blank-padded, not empty) and a country number of 1 to 3
// digits without a leading zero.
consteval Row ReadRow(const char (&text)[kPrefixEntryCapacity + 1]) {
  Row row{};
  while (row.prefixLength < kPrefixColumns && text[row.prefixLength] != ' ') {
    row.prefix[row.prefixLength] = CharacterCode(text[row.prefixLength]);
    ++row.prefixLength;
  }
  for (uint16_t i = row.prefixLength; i < kPrefixColumns; ++i)
    if (text[i] != ' ') RowDoesNotFitThePackedLayout();
  if (row.prefixLength == 0 || text[kPrefixColumns] < '1' || text[kPrefixColumns] > '9')
    RowDoesNotFitThePackedLayout();
  for (uint16_t i = kPrefixColumns; text[i] != '\0'; ++i) {
    if (text[i] < '0' || text[i] > '9') RowDoesNotFitThePackedLayout();
    row.country = static_cast<uint16_t>(row.country * 10 + (text[i] - '0'));
  }
  if (row.country >= (1u << kCountryBits)) RowDoesNotFitThePackedLayout();
  return row;
}

constexpr bool SamePrefix(const Row& a, const Row& b) {
  if (a.prefixLength != b.prefixLength) return false;
  for (uint8_t i = 0; i < a.prefixLength; ++i)
    if (a.prefix[i] != b.prefix[i]) return false;
  return true;
}

// Whether b's prefix is a's with the last character one code on.
constexpr bool Successor(const Row& a, const Row& b) {
  if (a.prefixLength != b.prefixLength) return false;
  const uint8_t last = static_cast<uint8_t>(a.prefixLength - 1);
  for (uint8_t i = 0; i < last; ++i)
    if (a.prefix[i] != b.prefix[i]) return false;
  return b.prefix[last] == a.prefix[last] + 1;
}

// Where a group that can be entered afresh begins.
struct Restart {
  uint16_t row;  // its first row, 1-based
  uint16_t bit;
};

constexpr uint16_t kRestartLimit = kRowCount / kRestartGroups + 2;

// Packs every row; fills the restarts (when given) and returns the number of bits.
consteval uint32_t Pack(uint8_t* bytes, Restart* restarts, uint16_t& restartCount) {
  BitWriter out{bytes};
  restartCount = 0;
  uint16_t groups = 0;
  for (uint16_t first = 0; first < kRowCount;) {
    const Row head = ReadRow(kPrefixRows[first]);
    uint16_t rows = 1;
    while (first + rows < kRowCount && rows < kMaxGroupRows &&
           SamePrefix(head, ReadRow(kPrefixRows[first + rows])))
      ++rows;
    const bool restart = groups % kRestartGroups == 0;
    if (restart) {
      if (restarts != nullptr)
        restarts[restartCount] =
            Restart{static_cast<uint16_t>(first + 1), static_cast<uint16_t>(out.at)};
      ++restartCount;
    }
    if (!restart && Successor(ReadRow(kPrefixRows[first - 1]), head)) {
      out.Put(1, 1);
    } else {
      out.Put(0, 1);
      out.Put(static_cast<uint16_t>(head.prefixLength - 1), 2);
      for (uint8_t i = 0; i < head.prefixLength; ++i) out.Put(head.prefix[i], kCharacterBits);
    }
    out.Put(static_cast<uint16_t>(rows - 1), 3);
    for (uint16_t r = first; r < first + rows; ++r) {
      const uint16_t country = ReadRow(kPrefixRows[r]).country;
      if (!(restart && r == first) && country == ReadRow(kPrefixRows[r - 1]).country) {
        out.Put(1, 1);
      } else {
        out.Put(0, 1);
        out.Put(country, kCountryBits);
      }
    }
    first = static_cast<uint16_t>(first + rows);
    ++groups;
  }
  return out.at;
}

consteval uint32_t StreamBits() {
  uint16_t restarts = 0;
  return Pack(nullptr, nullptr, restarts);
}

constexpr uint32_t kStreamBits = StreamBits();
static_assert(kStreamBits < 0x10000, "stream beyond the reach of a restart");

struct PackedRows {
  uint8_t stream[kStreamBits / 8 + 2];  // one byte past the last bit for two-byte reads
  Restart restarts[kRestartLimit];
  uint16_t restartCount;
};

// Where the reading stands: the last row read and what the next one needs.
struct Cursor {
  uint16_t row = 0;  // 0: nothing read yet
  uint16_t bit = 0;
  uint16_t rowsLeft = 0;  // in the group of the last row read
  uint8_t prefix[kPrefixColumns] = {};
  uint8_t prefixLength = 0;
  uint16_t country = 0;
};

// Reads the row after the cursor's.
constexpr void ReadNext(const uint8_t* stream, Cursor& c) {
  if (c.rowsLeft == 0) {
    if (ReadBits(stream, c.bit, 1) != 0) {
      ++c.prefix[c.prefixLength - 1];
    } else {
      c.prefixLength = static_cast<uint8_t>(ReadBits(stream, c.bit, 2) + 1);
      for (uint8_t i = 0; i < c.prefixLength; ++i)
        c.prefix[i] = static_cast<uint8_t>(ReadBits(stream, c.bit, kCharacterBits));
    }
    c.rowsLeft = static_cast<uint16_t>(ReadBits(stream, c.bit, 3) + 1);
  }
  if (ReadBits(stream, c.bit, 1) == 0) c.country = ReadBits(stream, c.bit, kCountryBits);
  --c.rowsLeft;
  ++c.row;
}

// Moves the cursor to row `number`: onwards from where it stands when the row is a few
// rows on, else from the last restart at or before the row (unless the cursor is nearer).
constexpr void Seek(const PackedRows& packed, Cursor& c, uint16_t number) {
  if (number < c.row || number - c.row > kMaxGroupRows) {
    uint16_t low = 0;
    uint16_t high = packed.restartCount;  // the restart sought lies in [low, high)
    while (high - low > 1) {
      const uint16_t middle = static_cast<uint16_t>((low + high) / 2);
      if (packed.restarts[middle].row <= number) {
        low = middle;
      } else {
        high = middle;
      }
    }
    const Restart& restart = packed.restarts[low];
    if (number < c.row || c.row < restart.row - 1) {
      c = Cursor{};
      c.row = static_cast<uint16_t>(restart.row - 1);
      c.bit = restart.bit;
    }
  }
  while (c.row < number) ReadNext(packed.stream, c);
}

// Writes the cursor's row as text; returns its length.
constexpr uint16_t WriteRow(const Cursor& c, char* text) {
  uint16_t length = 0;
  for (; length < kPrefixColumns; ++length)
    text[length] = length < c.prefixLength ? kCharacters[c.prefix[length]] : ' ';
  char digits[3] = {};
  uint16_t count = 0;
  uint16_t country = c.country;
  do {
    digits[count++] = static_cast<char>('0' + country % 10);
    country = static_cast<uint16_t>(country / 10);
  } while (country != 0);
  while (count > 0) text[length++] = digits[--count];
  return length;
}

consteval PackedRows PackRows() {
  PackedRows packed{};
  Pack(packed.stream, packed.restarts, packed.restartCount);
  Cursor c;
  for (uint16_t number = 1; number <= kRowCount; ++number) {
    Seek(packed, c, number);
    char text[kPrefixEntryCapacity + 1] = {};
    const uint16_t length = WriteRow(c, text);
    for (uint16_t i = 0; i <= length; ++i)
      if (text[i] != kPrefixRows[number - 1][i]) RowDoesNotFitThePackedLayout();
  }
  return packed;
}

constexpr PackedRows kPackedPrefixRows = PackRows();

Cursor cursor;
char entryText[kPrefixEntryCapacity + 1];

}  // namespace

const PrefixTableData PrefixTable = {kRowCount};

// Reads the row from the nearest place the stream can be entered and writes it out.
TextSpan PrefixEntryAt(uint16_t number) {
  Seek(kPackedPrefixRows, cursor, number);
  const uint16_t length = WriteRow(cursor, entryText);
  entryText[length] = '\0';
  return TextSpan(entryText, length);
}
