// Data checks over every row of the built-in prefix table.
#include "geo/prefix_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geo/country_table.h"

namespace {

// The prefix fields in row order; "×n" stands for n consecutive rows with that field.
constexpr const char* kListedFields =
    "/A AA AA1×6 AA2×3 AA3×3 AA4×8 AA5×6 AA6 AA7×8 AA8×3 AA9×3 AA0×8 AB AC AD AE AF AG AH AI AJ "
    "AK AL AM AN AO AP AQ AR AS AT AU AV AW AX AY AZ A2 A35 A4 A51 A6 A7 A8 A9 BA BB BC BD BE BF "
    "BG BH BI BJ BK BL BM BN BO BP BQ BR BS BT BU BV BW BX BY BZ CA CB CC CD CE CE9A×2 CE0A CE0X "
    "CE0Z CF CG CH CI CJ CK CL CM CN CO CP CQ CR CR4 CR5 CR6 CR7 CR9 CS CT1 CT2 CT3 CU CV CW CX CY "
    "CY0×2 CZ C21 C31 C4 C5A C6A C7 C8 C9M DA DB DC DD DE DF DG DH DI DJ DK DL DM DN DO DP0 DQ DR "
    "DS DT DU DV DW DX DY DZ D2 D3 D4 D5 D6 D7 D8 D9 EA EA6 EA8 EA9 EA0 EB EC ED EE EF EG EH EI EJ "
    "EK EL EM EN EO EP EQ ER ES ET EU EV EW EX EY EZ FA×2 FB8W FB8X FB8Z FC FD FE FF FF7 FF8×3 FG7 "
    "FG FH8 FI FJ FK FL FM FN FO FO/C FP FQ8×3 FR/E FR/G FR/J FR FR/T FS FT8W FT8X FT8Y FT8Z FU FV "
    "FW FY F1 F2 F3 F4 F5 F6 F7 F8 F9 GA GB GC GD GE GF GG GH GI GJ GK GL GM GN GO GP GQ GR GS GT "
    "GU GV GW GX GY GZ G1 G2 G3 G4 G5 G6 G7 G8 G9 G0 HA HB HB0 HC HC8 HD HE HF HG HH HI HJ HK HK0M "
    "HK0S HL HM HN HP HQ HR HS HT HU HV HW HX HY HZ H2 H3 H44 H5 H5S H6 H7 H8 H9 IA IB IC ID IE IF "
    "IG IH II IJ IK IL IM IN IO IP IQ IR IS IT IU IV IW IX IY IZ I1 I2 I3 I4 I5 I6 I7 I8 I9 I0 JA "
    "JB JC JD/M JD/O JE JF JG JH JI JJ JK JL JM JN JO JP JQ JR JS JT JU JV JW JX JY JZ J28 J3 J4 "
    "J5 "
    "J6 J7 J8 KA×2 KA1×8 KA2×3 KA3×3 KA4×8 KA5×6 KA6 KA7×8 KA8×3 KA9×3 KA0×8 KC4×2 KC6E KC6W KG4 "
    "KG6 KH0 KH1 KH2 KH3 KH4 KH5 KH5K KH6 KH7 KH8 KH9 KJ KL7 KM KP1 KP2 KP4 KP4D KP6×2 KP5 KX6 "
    "K1×6 K2×3 K3×3 K4×8 K5×6 K6 K7×8 K8×3 K9×3 K0×8 LA×2 LB LC LD LE LF LG LH LI LJ LK LL LM LN "
    "LO LP LQ LR LS LT LU×2 LV LW LX LY LZ L2 L3 L4 L5 L6 L7 L8 L9 MA MP4B MP4M MP4T MP4Q M1 NANZ "
    "N1×6 N2×3 N3×3 N4×8 N5×6 N6 N7×8 N8×3 N9×3 N0×8 NC4×2 NC6E NC6W NG4 NG6 NH0 NH1 NH2 NH3 NH4 "
    "NH5 NH5K NH6 NH7 NH8 NH9 NJ NL7 NM NP1 NP2 NP4 NP4D NP6×2 NP5 NX6 OA OB OC OD5 OE OF OG OH "
    "OH0 "
    "OI OJ0 OK OL OM ON OO OP OQ5 OR4 OS OT OU OV OW OX OY OZ PA PB PC PD PE PF PG PH PI PJ2 PJ4 "
    "PJ5 PJ8 PK PL PM PN PO PP PQ PR PS PT PU PV PW PX PY PY0F PY0S PY0T PZ P29 P3 P4 P5 P6 P7 P8 "
    "P9 RARZ SA SB SC SD SE SF SG SH SI SJ SK SL SM SN SO SP SQ SR SS ST ST0 SU SV SV/A SV5 SV9 SV "
    "SW SX SY SZ S2 S3 S4 S6 S7 S8 S9 TA TB TC TD TE TF TG TH TI TI9 TJ TK TL8 TM TN TO TP TQ TR "
    "TS "
    "TT TU TV TW TX TY TZ T2 T30 T31 T32 T4 T5 T6 T77 UA1 UA1A UA1O UA1Z UA2 UA3A UA3M UA3T UA4N "
    "UA6A UA6L UA6U UA8V UA9O UA0F UA0Q UA0S UB/F UB/U UC/A UD/D UF/F UG/G UH/H UI/A UJ/J UK1 UK1P "
    "UL/P UM/M UO/O UP/B UQ/G UR/R UT/J UT/U VAVG VE1×3 VE2 VE3 VE4 VE5 VE6 VE7 VE8 VHVN VK VKLH "
    "VK0 VK0H VK0M VK9C VK9M VK9N VK9W VK9X VO VO1 VO2 VP2E VP2G VP2K VP2M VP2V VP3 VP5×2 VP6 VP7 "
    "VP8×2 VP8A VP8G VP8H VP80 VP9 VQ1 VQ2 VQ4 VQ5 VQ8×4 VQ9×2 VR2 VR4 VR5 VR6 VS1×2 VS5 VS6 VS9×2 "
    "VT VU VU/A VU/L VV VW VX VY7 VZ V2 V3 V4 V8 V9 WAWZ W1×6 W2×3 W3×3 W4×8 W5×6 W6 W7×8 W8×3 "
    "W9×3 W0×8 WC4×2 WC6E WC6W WG4 WG6 WH0 WH1 WH2 WH3 WH4 WH5 WH5K WH6 WH7 WH8 WH9 WJ WL7 WM WP1 "
    "WP2 WP4 WP4D WP6×2 WP5 WX6 XA XB XC XD XE XF XF4 XG XH XI XJ XK XL XM XN XO XP XQ XR XS XT2 "
    "XU XV XW8 XX XY XZ YA YB YC YD YE YF YG YH YI YJ YK YL YM YN YO YP YQ YR YS YT YU YV YV0 YW "
    "YX YY YZ Y2 Y3 Y4 Y5 Y6 Y7 Y8 Y9 ZA ZB ZB1 ZC ZC4 ZD1 ZD2 ZD3 ZD4 ZD5 ZD6 ZD7 ZD8 ZD9 ZF ZK1 "
    "ZK1M ZK2 ZL ZL/A ZL/C ZL/K ZL5 ZM6 ZM7 ZP ZR1 ZS1×2 ZS8 ZS2 ZS3 ZS3W ZS8 ZS9 ZT ZU ZV ZW ZX "
    "ZY "
    "ZZ Z2 1A0 1S 2A 2B 2C 2D 2E 2F 2G 2H 2I 2J 2K 2L 2M 2N 2O 2P 2Q 2R 2S 2T 2U 2V 2W 2X 2Y 2Z 3A "
    "3B6 3B7 3B8 3B9 3C 3C0 3D2 3D6 3E 3F 3G 3H 3I 3J 3K 3L 3M 3N 3O 3P 3Q 3R 3S 3T 3U 3V8 3W 3X "
    "3Y×3 3Z 4A 4B 4C 4D 4E 4F 4G 4H 4I 4J 4K1 4K 4L 4M 4N 4O 4P 4Q 4R 4S7 4T 4U1I 4U1U 4V 4W 4X "
    "4Z 5A 5B4 5C 5D 5E 5F 5G 5H 5I 5J 5K 5L 5M 5N2 5O 5P 5Q 5R8 5S 5T5 5U7 5V 5W1 5X5 5Y 5Z4 6A "
    "6B 6C 6D 6E 6F 6G 6H 6I 6J 6K 6L 6M 6N 6O1 6P 6Q 6R 6S 6T 6U 6V 6W8 6X 6Y5 6Z 7A 7B 7C 7D 7E "
    "7F 7G 7H 7I 7J 7K 7L 7M 7N 7O 7P8 7Q7 7R 7S 7T 7U 7V 7W 7Z 7Y 7Z 8A 8B 8C 8D 8E 8F 8G 8H 8I "
    "8J×2 8K 8L 8M 8N 8O 8P6 8Q 8R1 8S 8T 8U 8V 8W 8X 8Y 8Z4 8Z5 9A 9B 9C 9D 9E 9F 9G1 9H 9I 9J "
    "9K2 9L 9M2 9M6 9M8 9N1 9O 9P 9Q5 9R 9S 9T 9U5 9V1 9W 9X5 9Y4 9Z";

// Stated apart from the field list, whose expanded counts must add up to the same number of rows.
constexpr uint16_t kRowCount = 1325;
constexpr uint16_t kUnreferencedCountry = 355;  // the first U.S.A., found only by name

// One listed field and the number of consecutive rows it stands for.
struct Group {
  // The word "AA1×6" becomes field "AA1" with 6 rows. A field can head more than one group: SV,
  // ZS8 and 7Z are each listed at two separate places, and such groups are not merged.
  std::string field;
  int rows;
};

// The listed fields with their "×n" counts.
std::vector<Group> ListedGroups() {
  std::vector<Group> groups;
  // Splits at white space. The literals of the list are joined without a separator, so each one
  // but the last has to end in a blank, or two fields would run together.
  std::istringstream words(kListedFields);
  // A string rather than a char, since the sign takes more than one byte in UTF-8; the count is
  // read from times.size() bytes past its start.
  const std::string times = "×";
  for (std::string word; words >> word;) {
    const size_t at = word.find(times);
    if (at == std::string::npos) {
      groups.push_back({word, 1});
    } else {
      groups.push_back({word.substr(0, at), std::stoi(word.substr(at + times.size()))});
    }
  }
  return groups;
}

// Row `number` as a std::string.
std::string Entry(uint16_t number) {
  // The length varies with the digits of the country number, so it has to come from the span.
  TextSpan entry = PrefixEntryAt(number);
  return std::string(entry.data, entry.length);
}

// The prefix field of row `number` without its padding blanks.
std::string Field(uint16_t number) {
  std::string field = Entry(number).substr(0, 4);
  // For "AA  356" the field "AA  " becomes "AA". If the field were all blanks, the search would
  // return npos, and adding 1 wraps to 0, giving an empty string.
  return field.substr(0, field.find_last_not_of(' ') + 1);
}

// The country number of row `number` (columns 5 on).
int Country(uint16_t number) { return std::stoi(Entry(number).substr(4)); }

// The name of country row `number` without its padding blanks.
std::string CountryName(int number) {
  TextSpan row = CountryRecordAt(static_cast<uint16_t>(number));
  // Only the 20 name columns are copied. Rows that differ just in position or zone, such as 355
  // and 356, therefore give the same name.
  std::string name(row.data, 20);
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

// The country names of the consecutive rows starting at the first row with `field`.
std::vector<std::string> GroupNames(const std::string& field) {
  std::vector<std::string> names;
  // Linear search from row 1. If no row has the field, number ends one past the table, the second
  // loop does not run and the result is empty, which the "G" case expects.
  uint16_t number = 1;
  while (number <= PrefixTable.count && Field(number) != field) ++number;
  // Ends at the first row with another field, so a later separate group of the same field is not
  // included.
  for (; number <= PrefixTable.count && Field(number) == field; ++number)
    names.push_back(CountryName(Country(number)));
  return names;
}

TEST(PrefixTable, HoldsAllRows) { EXPECT_EQ(PrefixTable.count, kRowCount); }

TEST(PrefixTable, EveryRowIsWellFormed) {
  for (uint16_t number = 1; number <= PrefixTable.count; ++number) {
    const std::string entry = Entry(number);
    SCOPED_TRACE("row " + std::to_string(number) + " \"" + entry + "\"");
    // Four columns of prefix and one to three digits of country number make 5 to 7 characters. The
    // test stops here on a bad size because the steps below need at least one digit.
    ASSERT_GE(entry.size(), 5u);
    ASSERT_LE(entry.size(), 7u);

    const std::string field = entry.substr(0, 4);
    // Position of the first blank, or npos when the prefix fills all four columns, as in "FR/J".
    // From that position on the field may hold only blanks, so "A B " fails at the B.
    const size_t end = field.find(' ');
    EXPECT_NE(end, 0u) << "prefix not left-justified";
    for (size_t i = 0; i < field.size(); ++i) {
      const char c = field[i];
      if (end != std::string::npos && i >= end) {
        EXPECT_EQ(c, ' ') << "blank inside the prefix";
      } else {
        EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/') << c;
      }
    }

    const std::string digits = entry.substr(4);
    // This also refuses a country number of 0.
    EXPECT_NE(digits[0], '0') << "leading zero";
    // Asserted before the conversion, because stoi would quietly read "12X" as 12 and throw on
    // text without a leading number.
    for (char c : digits) ASSERT_TRUE(c >= '0' && c <= '9') << c;
    const int country = std::stoi(digits);
    EXPECT_GE(country, 1);
    // The limit comes from the country table itself, so each reference must name an existing row
    // there.
    EXPECT_LE(country, CountryTable.count);
  }
}

TEST(PrefixTable, FieldsFollowTheListAndGroupsPointAtAscendingRows) {
  // Runs on across all groups: "/A" takes row 1, "AA" row 2 and "AA1×6" rows 3 to 8. A row missing
  // or added anywhere shifts what follows.
  uint16_t number = 1;
  for (const Group& group : ListedGroups()) {
    SCOPED_TRACE("field " + group.field + " from row " + std::to_string(number));
    // Checks the last row of the group before any is read: for "AA1" that is 3 + 6 - 1 = 8.
    ASSERT_LE(number + group.rows - 1, PrefixTable.count);
    // Starts again at 0 for each group, below the lowest valid country number, so the order is
    // checked only within a group.
    int previous = 0;
    for (int i = 0; i < group.rows; ++i, ++number) {
      // Stops at the first mismatch, as the later rows would be out of step with the list and fail
      // as well.
      ASSERT_EQ(Field(number), group.field) << "row " << number;
      // Strictly greater, so a country listed twice within one group fails too.
      EXPECT_GT(Country(number), previous)
          << "row " << number << ": group not distinct and ascending";
      previous = Country(number);
    }
  }
  // After the loop number is one past the last row consumed: 1326 for a full table of 1325 rows.
  EXPECT_EQ(number - 1, PrefixTable.count) << "rows left over after the listed fields";
}

TEST(PrefixTable, EveryCountryButTheFirstUsaIsReached) {
  // Many prefixes lead to the same country; the set keeps each number once, so count below is 0 or
  // 1.
  std::set<int> reached;
  for (uint16_t number = 1; number <= PrefixTable.count; ++number) reached.insert(Country(number));
  for (int country = 1; country <= CountryTable.count; ++country) {
    // The exception is checked in both directions: a prefix that led to row 355 instead of 356
    // would fail here.
    if (country == kUnreferencedCountry) {
      EXPECT_EQ(reached.count(country), 0u) << "row 355 must be found by name only";
    } else {
      EXPECT_EQ(reached.count(country), 1u) << "no prefix for " << CountryName(country);
    }
  }
}

TEST(PrefixTable, QuotedRowsAreExact) {
  EXPECT_EQ(Entry(1), "/A  1");
  EXPECT_EQ(Entry(2), "AA  356");
  struct Case {
    const char* field;
    const char* firstRow;
  };
  // The country number starts at column 5 whatever the prefix length: "AA1" is followed by one
  // blank, "W7" by two, and "FR/J" directly by 160.
  const Case cases[] = {{"AA1", "AA1 75"}, {"W7", "W7  20"}, {"FR/J", "FR/J160"}};
  for (const Case& c : cases) {
    uint16_t number = 1;
    while (number <= PrefixTable.count && Field(number) != c.field) ++number;
    // Past the table means the field was not found; the test has to stop before Entry asks for a
    // row that does not exist.
    ASSERT_LE(number, PrefixTable.count) << c.field;
    EXPECT_EQ(Entry(number), c.firstRow);
  }
}

// Allocations whose country is beyond doubt, including the multi-country fields.
TEST(PrefixTable, WellKnownAllocations) {
  struct Case {
    const char* field;
    std::vector<std::string> countries;
  };
  // Names are listed in country row order, since groups ascend. Comparing names cannot tell row
  // 355 from 356, both "U.S.A."; the exact text of row 2 in QuotedRowsAreExact does that.
  const std::vector<Case> cases = {
      {"AA", {"U.S.A."}},
      {"KA", {"JAPAN", "U.S.A."}},
      {"K1", {"CONNECTICUT", "MAINE", "MASSACHUSETTS", "NEW HAMPSHIRE", "RHODE ISLAND", "VERMONT"}},
      {"K4",
       {"ALABAMA", "FLORIDA", "GEORGIA", "KENTUCKY", "NORTH CAROLINA", "SOUTH CAROLINA",
        "TENNESSEE", "VIRGINIA"}},
      {"W7", {"ARIZONA", "IDAHO", "MONTANA", "NEVADA", "OREGON", "UTAH", "WASHINGTON", "WYOMING"}},
      {"N6", {"CALIFORNIA"}},
      {"KL7", {"ALASKA"}},
      {"KH6", {"HAWAIIAN IS"}},
      {"KC4", {"ANTARCTICA", "NAVASSA IS"}},
      {"VP2E", {"ANGUILLA"}},
      {"4U1I", {"ITU GENEVA"}},
      {"4U1U", {"UNITED NATIONS NYC"}},
      {"Y2", {"EAST GERMANY"}},
      {"Y9", {"EAST GERMANY"}},
      {"DL", {"WEST GERMANY"}},
      {"3Y", {"ANTARCTICA", "BOUVET", "PETER I IS"}},
      {"UA3A", {"USSR-MOSCOW"}},
      {"UT/U", {"KIEV CITY"}},
      {"VE3", {"ONTARIO"}},
      {"G", {}},  // no bare G field
      {"GM", {"SCOTLAND"}},
      {"JA", {"JAPAN"}},
      {"FR/J", {"JUAN DE NOVA/EUROPA"}},
      {"1A0", {"SOV.MIL.ORDER MALTA"}},
      {"9Z", {"TRINIDAD/TOBAGO"}},
  };
  // Compares whole lists, so a missing, extra or reordered country fails, and the remaining cases
  // still run.
  for (const Case& c : cases) EXPECT_EQ(GroupNames(c.field), c.countries) << c.field;
}

}  // namespace
