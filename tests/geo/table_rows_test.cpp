// The compactly held tables give back every row exactly as its text in the row lists.
#include <gtest/gtest.h>

#include <string>

#include "geo/country_rows.h"
#include "geo/country_table.h"
#include "geo/prefix_rows.h"
#include "geo/prefix_table.h"

namespace {

std::string Text(TextSpan span) { return std::string(span.data, span.length); }

TEST(TableRows, EveryRowIsWrittenBackAsItsText) {
  ASSERT_EQ(CountryTable.count, std::size(kCountryRows));
  for (uint16_t number = 1; number <= CountryTable.count; ++number)
    EXPECT_EQ(Text(CountryRecordAt(number)), kCountryRows[number - 1]) << "country row " << number;
  ASSERT_EQ(PrefixTable.count, std::size(kPrefixRows));
  for (uint16_t number = 1; number <= PrefixTable.count; ++number)
    EXPECT_EQ(Text(PrefixEntryAt(number)), kPrefixRows[number - 1]) << "prefix row " << number;
}

// The prefix rows are read from the nearest place the packing can be entered: asked for in
// any order, each row is still its text.
TEST(TableRows, PrefixRowsComeOutTheSameInAnyOrder) {
  for (uint16_t number = PrefixTable.count; number >= 1; --number)
    ASSERT_EQ(Text(PrefixEntryAt(number)), kPrefixRows[number - 1]) << "prefix row " << number;
  for (uint16_t step : {7, 61, 211}) {
    uint16_t number = 1;
    for (uint16_t i = 0; i < PrefixTable.count; ++i) {
      number = static_cast<uint16_t>((number + step - 1) % PrefixTable.count + 1);
      ASSERT_EQ(Text(PrefixEntryAt(number)), kPrefixRows[number - 1])
          << "prefix row " << number << " step " << step;
    }
  }
}

}  // namespace
