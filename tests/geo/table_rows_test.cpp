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

}  // namespace
