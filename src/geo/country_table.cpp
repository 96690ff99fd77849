// The built-in country table, compact: the names one after another without their padding
// blanks, and per row 7 bytes: where the name starts, latitude and longitude in
// hundredths of a degree, the CQ zone, and how each coordinate field is written. The rows
// are packed from their texts while compiling, and each packed row is written back and
// compared with its text: a row the layout cannot give back stops the build.
#include "geo/country_table.h"

#include "geo/country_rows.h"

namespace {

constexpr uint16_t kRowCount = sizeof(kCountryRows) / sizeof(kCountryRows[0]);
constexpr uint16_t kNameWidth = 20;
constexpr uint16_t kLatitudeColumn = 22;  // 1-based first column of each field
constexpr uint16_t kLatitudeWidth = 6;
constexpr uint16_t kLongitudeColumn = 29;
constexpr uint16_t kLongitudeWidth = 7;
constexpr uint16_t kZoneColumn = 37;
constexpr uint16_t kRecordBytes = 7;
constexpr uint16_t kNameStartBits = 13;
constexpr uint8_t kZoneBits = 6;

// How a coordinate field is written: its value with two decimals ("-10.50"), or with
// one ("-20.0"), and with or without the digit before the point ("  0.19", "   .28").
constexpr uint8_t kOneDecimal = 1;
constexpr uint8_t kNoUnits = 2;

// Not constexpr: reaching it while packing is a compile error that names it.
void RowDoesNotFitTheCompactLayout() {}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Writes hundredths right-justified into `width` columns in the given form.
constexpr void WriteCoordinate(int16_t hundredths, uint8_t form, char* field, uint16_t width) {
  char digits[8] = {};
  uint16_t count = 0;
  uint16_t magnitude = static_cast<uint16_t>(hundredths < 0 ? -hundredths : hundredths);
  if ((form & kOneDecimal) != 0) {
    magnitude = static_cast<uint16_t>(magnitude / 10);
    digits[count++] = static_cast<char>('0' + magnitude % 10);
  } else {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    digits[count++] = static_cast<char>('0' + magnitude / 10 % 10);
    magnitude = static_cast<uint16_t>(magnitude / 10);
  }
  digits[count++] = '.';
  magnitude = static_cast<uint16_t>(magnitude / 10);
  if ((form & kNoUnits) == 0) {
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude = static_cast<uint16_t>(magnitude / 10);
    } while (magnitude != 0);
  }
  if (hundredths < 0) digits[count++] = '-';
  for (uint16_t i = 0; i < width; ++i) field[width - 1 - i] = i < count ? digits[i] : ' ';
}

// One packed row: bytes 0-1 name start (13 bits) and longitude form, 2-3 latitude, 4-5
// longitude, 6 zone (6 bits) and latitude form; all little-endian.
constexpr uint16_t WordAt(const uint8_t* record, uint16_t at) {
  return static_cast<uint16_t>(record[at] | record[at + 1] << 8);
}

// Writes a packed row as its 38-character text (no terminator).
constexpr void WriteRecord(const uint8_t* record, const char* names, uint16_t nameEnd, char* text) {
  const uint16_t nameStart = static_cast<uint16_t>(WordAt(record, 0) & ((1u << kNameStartBits) - 1));
  for (uint16_t i = 0; i < kNameWidth; ++i)
    text[i] = nameStart + i < nameEnd ? names[nameStart + i] : ' ';
  text[kNameWidth] = '|';
  WriteCoordinate(static_cast<int16_t>(WordAt(record, 2)), static_cast<uint8_t>(record[6] >> kZoneBits),
                  text + kLatitudeColumn - 1, kLatitudeWidth);
  text[kLatitudeColumn + kLatitudeWidth - 1] = '|';
  WriteCoordinate(static_cast<int16_t>(WordAt(record, 4)),
                  static_cast<uint8_t>(WordAt(record, 0) >> kNameStartBits), text + kLongitudeColumn - 1,
                  kLongitudeWidth);
  text[kLongitudeColumn + kLongitudeWidth - 1] = '|';
  const uint8_t zone = static_cast<uint8_t>(record[6] & ((1u << kZoneBits) - 1));
  text[kZoneColumn - 1] = static_cast<char>('0' + (zone >= 10 ? zone / 10 : zone));
  text[kZoneColumn] = zone >= 10 ? static_cast<char>('0' + zone % 10) : ' ';
}

// Length of a row's name without the blanks that pad it.
consteval uint16_t NameLength(const char* row) {
  uint16_t length = kNameWidth;
  while (length > 0 && row[length - 1] == ' ') --length;
  return length;
}

consteval uint16_t NameBytes() {
  uint16_t total = 0;
  for (uint16_t i = 0; i < kRowCount; ++i) total = static_cast<uint16_t>(total + NameLength(kCountryRows[i]));
  return total;
}

constexpr uint16_t kNameBytes = NameBytes();
static_assert(kNameBytes < (1u << kNameStartBits), "names beyond the reach of a name start");

// A coordinate field as hundredths and form; the form is checked by writing it back.
struct Coordinate {
  int16_t hundredths;
  uint8_t form;
};

consteval Coordinate ReadCoordinate(const char* field, uint16_t width) {
  uint16_t i = 0;
  while (i < width && field[i] == ' ') ++i;
  const bool negative = i < width && field[i] == '-';
  if (negative) ++i;
  uint8_t form = 0;
  int32_t value = 0;
  if (i < width && field[i] == '.') form |= kNoUnits;
  while (i < width && IsDigit(field[i])) value = value * 10 + (field[i++] - '0');
  if (i >= width || field[i++] != '.') RowDoesNotFitTheCompactLayout();
  uint16_t decimals = 0;
  while (i < width && IsDigit(field[i])) {
    value = value * 10 + (field[i++] - '0');
    ++decimals;
  }
  if (decimals == 1) {
    form |= kOneDecimal;
    value *= 10;
  }
  if (i != width || decimals < 1 || decimals > 2 || value > 32767) RowDoesNotFitTheCompactLayout();
  return Coordinate{static_cast<int16_t>(negative ? -value : value), form};
}

struct CompactRows {
  uint8_t records[kRowCount][kRecordBytes];
  char names[kNameBytes];
};

consteval CompactRows PackRows() {
  CompactRows packed{};
  uint16_t nameStart = 0;
  for (uint16_t n = 0; n < kRowCount; ++n) {
    const char* row = kCountryRows[n];
    const uint16_t nameLength = NameLength(row);
    for (uint16_t i = 0; i < nameLength; ++i) packed.names[nameStart + i] = row[i];
    const Coordinate latitude = ReadCoordinate(row + kLatitudeColumn - 1, kLatitudeWidth);
    const Coordinate longitude = ReadCoordinate(row + kLongitudeColumn - 1, kLongitudeWidth);
    const char tens = row[kZoneColumn - 1];
    const char units = row[kZoneColumn];
    if (!IsDigit(tens) || !(units == ' ' || IsDigit(units))) RowDoesNotFitTheCompactLayout();
    const uint8_t zone = static_cast<uint8_t>(units == ' ' ? tens - '0' : (tens - '0') * 10 + units - '0');
    if (zone >= (1u << kZoneBits)) RowDoesNotFitTheCompactLayout();
    const uint16_t first = static_cast<uint16_t>(nameStart | longitude.form << kNameStartBits);
    uint8_t* record = packed.records[n];
    record[0] = static_cast<uint8_t>(first);
    record[1] = static_cast<uint8_t>(first >> 8);
    record[2] = static_cast<uint8_t>(latitude.hundredths);
    record[3] = static_cast<uint8_t>(static_cast<uint16_t>(latitude.hundredths) >> 8);
    record[4] = static_cast<uint8_t>(longitude.hundredths);
    record[5] = static_cast<uint8_t>(static_cast<uint16_t>(longitude.hundredths) >> 8);
    record[6] = static_cast<uint8_t>(zone | latitude.form << kZoneBits);
    nameStart = static_cast<uint16_t>(nameStart + nameLength);
    char text[kCountryRecordLength] = {};
    WriteRecord(record, packed.names, nameStart, text);
    for (uint16_t i = 0; i < kCountryRecordLength; ++i)
      if (text[i] != row[i]) RowDoesNotFitTheCompactLayout();
  }
  return packed;
}

constexpr CompactRows kRows = PackRows();

char recordText[kCountryRecordLength + 1];

}  // namespace

const CountryTableData CountryTable = {kRowCount, {}};

// Writes row index + 1 into the record text.
const char* CountryRowTexts::operator[](uint16_t index) const {
  const uint16_t nameEnd =
      index + 1 < kRowCount ? static_cast<uint16_t>(WordAt(kRows.records[index + 1], 0) & ((1u << kNameStartBits) - 1))
                            : kNameBytes;
  WriteRecord(kRows.records[index], kRows.names, nameEnd, recordText);
  recordText[kCountryRecordLength] = '\0';
  return recordText;
}

TextSpan CountryRecordAt(uint16_t number) {
  return TextSpan(CountryTable.rows[static_cast<uint16_t>(number - 1)], kCountryRecordLength);
}
