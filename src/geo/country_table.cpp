// The built-in country table, compact: the names one after another without their padding
// blanks, 5 bits a character, and per row 7 bytes: where the name starts, latitude and
// longitude in hundredths of a degree, the CQ zone, and how each coordinate field is
// written. The rows are packed from their texts while compiling, and each packed row is
// written back and compared with its text: a row the layout cannot give back stops the
// build.
#include "geo/country_table.h"

#include "geo/bit_stream.h"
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
constexpr uint8_t kZoneBits = 6;
constexpr uint16_t kLow15 = 0x7FFF;

// A name character is 5 bits: its code in kNameCharacters, or kEscape and then its index in
// kEscapedCharacters.
constexpr char kNameCharacters[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.-/(";
constexpr char kEscapedCharacters[] = ")&'!\"#$%*+,:;0123456789";
constexpr uint8_t kEscape = sizeof(kNameCharacters) - 1;
constexpr uint8_t kCodeBits = 5;
static_assert(kEscape == 31 && sizeof(kEscapedCharacters) - 1 <= 32);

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

// One packed row, little-endian words: 0 the name's first bit (15 bits) and bit 0 of the
// longitude form, 1 latitude (15 bits) and bit 1 of the longitude form, 2 longitude; byte
// 6 the zone (6 bits) and the latitude form.
constexpr uint16_t WordAt(const uint8_t* record, uint16_t at) {
  return static_cast<uint16_t>(record[at] | record[at + 1] << 8);
}

constexpr uint16_t NameBitStart(const uint8_t* record) { return WordAt(record, 0) & kLow15; }

// Writes a packed row as its 38-character text (no terminator); its name ends at bit
// `nameEnd`.
constexpr void WriteRecord(const uint8_t* record, const uint8_t* names, uint16_t nameEnd,
                           char* text) {
  uint16_t length = 0;
  for (uint16_t at = NameBitStart(record); at < nameEnd && length < kNameWidth;) {
    const uint16_t code = ReadBits(names, at, kCodeBits);
    text[length++] =
        code == kEscape ? kEscapedCharacters[ReadBits(names, at, kCodeBits)] : kNameCharacters[code];
  }
  while (length < kNameWidth) text[length++] = ' ';
  text[kNameWidth] = '|';
  uint16_t latitude = WordAt(record, 2) & kLow15;
  if ((latitude & 0x4000) != 0) latitude = static_cast<uint16_t>(latitude | 0x8000);
  WriteCoordinate(static_cast<int16_t>(latitude), static_cast<uint8_t>(record[6] >> kZoneBits),
                  text + kLatitudeColumn - 1, kLatitudeWidth);
  text[kLatitudeColumn + kLatitudeWidth - 1] = '|';
  const uint8_t longitudeForm =
      static_cast<uint8_t>(WordAt(record, 0) >> 15 | (WordAt(record, 2) >> 15) << 1);
  WriteCoordinate(static_cast<int16_t>(WordAt(record, 4)), longitudeForm,
                  text + kLongitudeColumn - 1, kLongitudeWidth);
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

// The bits of one name character: 5, or 10 for an escaped one.
consteval uint16_t CharacterBits(char c) {
  for (const char* n = kNameCharacters; *n != '\0'; ++n)
    if (*n == c) return kCodeBits;
  for (const char* e = kEscapedCharacters; *e != '\0'; ++e)
    if (*e == c) return 2 * kCodeBits;
  RowDoesNotFitTheCompactLayout();
  return 0;
}

consteval uint16_t NameBits() {
  uint32_t total = 0;
  for (uint16_t n = 0; n < kRowCount; ++n)
    for (uint16_t i = 0; i < NameLength(kCountryRows[n]); ++i)
      total += CharacterBits(kCountryRows[n][i]);
  if (total > kLow15) RowDoesNotFitTheCompactLayout();
  return static_cast<uint16_t>(total);
}

constexpr uint16_t kNameBits = NameBits();

// A coordinate field as hundredths and form; the form is checked by writing it back.
struct Coordinate {
  int16_t hundredths;
  uint8_t form;
};

consteval Coordinate ReadCoordinate(const char* field, uint16_t width, int32_t largest) {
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
  if (i != width || decimals < 1 || decimals > 2 || value > largest)
    RowDoesNotFitTheCompactLayout();
  return Coordinate{static_cast<int16_t>(negative ? -value : value), form};
}

struct CompactRows {
  uint8_t records[kRowCount][kRecordBytes];
  uint8_t names[kNameBits / 8 + 2];
};

consteval void PutCharacter(BitWriter& names, char c) {
  for (uint8_t code = 0; code < kEscape; ++code)
    if (kNameCharacters[code] == c) return names.Put(code, kCodeBits);
  names.Put(kEscape, kCodeBits);
  for (uint8_t index = 0; kEscapedCharacters[index] != '\0'; ++index)
    if (kEscapedCharacters[index] == c) return names.Put(index, kCodeBits);
}

consteval CompactRows PackRows() {
  CompactRows packed{};
  BitWriter names{packed.names};
  for (uint16_t n = 0; n < kRowCount; ++n) {
    const char* row = kCountryRows[n];
    const auto first = static_cast<uint16_t>(names.at);
    for (uint16_t i = 0; i < NameLength(row); ++i) PutCharacter(names, row[i]);
    const Coordinate latitude =
        ReadCoordinate(row + kLatitudeColumn - 1, kLatitudeWidth, kLow15 >> 1);
    const Coordinate longitude =
        ReadCoordinate(row + kLongitudeColumn - 1, kLongitudeWidth, 0x7FFF);
    const char tens = row[kZoneColumn - 1];
    const char units = row[kZoneColumn];
    if (!IsDigit(tens) || !(units == ' ' || IsDigit(units))) RowDoesNotFitTheCompactLayout();
    const uint8_t zone =
        static_cast<uint8_t>(units == ' ' ? tens - '0' : (tens - '0') * 10 + units - '0');
    if (zone >= (1u << kZoneBits)) RowDoesNotFitTheCompactLayout();
    const uint16_t words[3] = {
        static_cast<uint16_t>(first | (longitude.form & 1) << 15),
        static_cast<uint16_t>((static_cast<uint16_t>(latitude.hundredths) & kLow15) |
                              (longitude.form >> 1) << 15),
        static_cast<uint16_t>(longitude.hundredths)};
    uint8_t* record = packed.records[n];
    for (uint16_t w = 0; w < 3; ++w) {
      record[2 * w] = static_cast<uint8_t>(words[w]);
      record[2 * w + 1] = static_cast<uint8_t>(words[w] >> 8);
    }
    record[6] = static_cast<uint8_t>(zone | latitude.form << kZoneBits);
    char text[kCountryRecordLength] = {};
    WriteRecord(record, packed.names, static_cast<uint16_t>(names.at), text);
    for (uint16_t i = 0; i < kCountryRecordLength; ++i)
      if (text[i] != row[i]) RowDoesNotFitTheCompactLayout();
  }
  return packed;
}

constexpr CompactRows kPackedCountryRows = PackRows();

char recordText[kCountryRecordLength + 1];

}  // namespace

const CountryTableData CountryTable = {kRowCount, {}};

// Writes row index + 1 into the record text.
const char* CountryRowTexts::operator[](uint16_t index) const {
  const uint16_t nameEnd =
      index + 1 < kRowCount ? NameBitStart(kPackedCountryRows.records[index + 1]) : kNameBits;
  WriteRecord(kPackedCountryRows.records[index], kPackedCountryRows.names, nameEnd, recordText);
  recordText[kCountryRecordLength] = '\0';
  return recordText;
}

TextSpan CountryRecordAt(uint16_t number) {
  return TextSpan(CountryTable.rows[static_cast<uint16_t>(number - 1)], kCountryRecordLength);
}
