// Data checks over every row of the built-in country table.
#include "geo/country_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Checks the country table row by row: its size, its fixed-column layout, its sort order and a
// sample of exact contents. Row numbers start at 1 and each test reads a row through Row, which
// copies the span into a string. Latitude and Longitude cut their columns out of that string and
// convert them with ParseField, so a malformed field is reported with the row's text.
constexpr uint16_t kRowCount = 409;

// Row `number` as a std::string of its 38 characters.
std::string Row(uint16_t number) {
  TextSpan row = CountryRecordAt(number);
  return std::string(row.data, row.length);
}

// A right-justified decimal field ("  4.46", "   .28", "-149.80") as a number; false if it
// holds anything else.
bool ParseField(const std::string& field, double* value) {
  size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  std::string number = field.substr(first);
  // Keeps out forms that strtod would accept, such as "1e5" or "inf", and also rejects blanks
  // after the number.
  if (number.find_first_not_of("-.0123456789") != std::string::npos) return false;
  char* end = nullptr;
  *value = std::strtod(number.c_str(), &end);
  // The whole text must convert: "1.2.3" stops after "1.2" and is refused.
  return end == number.c_str() + number.size();
}

// Latitude (columns 22-27) of row `number`; fails the test if the field does not convert.
double Latitude(uint16_t number) {
  double value = 0;
  EXPECT_TRUE(ParseField(Row(number).substr(21, 6), &value)) << Row(number);
  return value;
}

// Longitude, east positive (columns 29-35), of row `number`.
double Longitude(uint16_t number) {
  double value = 0;
  EXPECT_TRUE(ParseField(Row(number).substr(28, 7), &value)) << Row(number);
  return value;
}

TEST(CountryTable, HoldsAllRows) { EXPECT_EQ(CountryTable.count, kRowCount); }

TEST(CountryTable, EveryRowIsWellFormed) {
  for (uint16_t number = 1; number <= CountryTable.count; ++number) {
    const std::string row = Row(number);
    SCOPED_TRACE("row " + std::to_string(number) + " \"" + row + "\"");
    // Measures the stored string itself, because Row takes its length from the span. Row numbers
    // start at 1, the array at 0.
    ASSERT_EQ(std::strlen(CountryTable.rows[number - 1]), kCountryRecordLength);
    EXPECT_EQ(row[20], '|');
    EXPECT_EQ(row[27], '|');
    EXPECT_EQ(row[35], '|');

    const std::string name = row.substr(0, 20);
    EXPECT_NE(name[0], ' ') << "name not left-justified";
    for (char c : name) EXPECT_TRUE(c >= ' ' && c <= '~' && !(c >= 'a' && c <= 'z')) << c;

    const double latitude = Latitude(number);
    const double longitude = Longitude(number);
    EXPECT_LE(std::abs(latitude), 90.0);
    EXPECT_LE(std::abs(longitude), 180.0);
    // One coordinate may be 0, but not both.
    EXPECT_FALSE(latitude == 0.0 && longitude == 0.0) << "placeholder position left";

    const char tens = row[36];
    const char units = row[37];
    ASSERT_TRUE(tens >= '0' && tens <= '9');
    ASSERT_TRUE(units == ' ' || (units >= '0' && units <= '9'));
    // The zone is left-justified: "4 " gives 4 and "37" gives 37. "05" would give 5 and pass the
    // range check, so the last check refuses it.
    const int zone = units == ' ' ? tens - '0' : (tens - '0') * 10 + (units - '0');
    EXPECT_LE(zone, 40);
    EXPECT_FALSE(units != ' ' && tens == '0') << "zone not left-justified";
  }
}

TEST(CountryTable, RowsAscendInCharacterOrder) {
  for (uint16_t number = 2; number <= CountryTable.count; ++number) {
    // Strictly less, so duplicate rows fail too. The two U.S.A. rows differ only in the zone, and
    // "4 " sorts before "5 ".
    EXPECT_LT(Row(number - 1), Row(number)) << "rows " << number - 1 << " and " << number;
  }
}

TEST(CountryTable, QuotedRowsAreExact) {
  struct Case {
    uint16_t number;
    const char* text;
  };
  const Case cases[] = {
      {1, "ABU AIL             | 16.00|  42.00|37"},
      {6, "ALASKA              | 61.20|-149.80|1 "},
      {17, "ANTARCTICA          |-90.00| -90.00|13"},
      {20, "ARIZONA             | 34.33|-111.50|3 "},
      {60, "CENTRAL AFRICAN REP.|  4.46|  18.58|36"},
      {97, "ECUADOR             |   .28| -78.53|10"},
      {124, "GREENLAND           | 64.16| -51.53|40"},
      {188, "MADAGASCAR          | -20.0|  47.00|39"},
      {355, "U.S.A.              | 40.82| -96.72|4 "},
      {356, "U.S.A.              | 40.82| -96.72|5 "},
      {409, "ZIMBABWE            |-17.82|  30.86|38"},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.number), c.text) << "row " << c.number;
}

// Positions that the bearing and result examples rely on.
TEST(CountryTable, KnownPositions) {
  struct Case {
    uint16_t number;
    const char* name;
    double latitude;
    double longitude;
  };
  // Longitudes are east positive here but west positive in GreatCircle: JAPAN is 139.66 in the
  // table and -139.66 as an argument there.
  const Case cases[] = {
      {2, "AFGHANISTAN", 34.65, 68.23},
      {4, "ALABAMA", 31.00, -87.00},
      {100, "ENGLAND", 51.50, 0.12},
      {156, "JAPAN", 35.70, 139.66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Row(c.number).substr(0, std::strlen(c.name)), c.name);
    EXPECT_DOUBLE_EQ(Latitude(c.number), c.latitude);
    EXPECT_DOUBLE_EQ(Longitude(c.number), c.longitude);
  }
}

}  // namespace
