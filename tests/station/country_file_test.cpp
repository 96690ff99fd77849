// The country file: reading it, its errors, and callsigns resolved through it.
#include "station/country_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using station::CountryFile;

std::string ShippedFile() {
  const std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/test_countries.dat";
}

class ShippedCountryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(station::LoadCountryFile(ShippedFile(), file_, error)) << error;
  }
  // The prefix result row a callsign resolves to, or "" when it resolves to nothing.
  std::string Row(const std::string& call) const {
    const auto match = station::ResolveCallsign(file_, call);
    return match ? station::PrefixResultRow(*match) : "";
  }
  CountryFile file_;
};

TEST_F(ShippedCountryFile, ReadsEveryEntity) {
  ASSERT_EQ(file_.entities.size(), 7u);
  const station::CountryEntity& japan = file_.entities[0];
  EXPECT_EQ(japan.name, "Japan");
  EXPECT_EQ(japan.cq_zone, 25);
  EXPECT_EQ(japan.itu_zone, 45);
  EXPECT_EQ(japan.continent, "AS");
  EXPECT_DOUBLE_EQ(japan.latitude, 36.40);
  EXPECT_DOUBLE_EQ(japan.longitude, -138.38);
  EXPECT_DOUBLE_EQ(japan.utc_offset, -9.0);
  EXPECT_EQ(japan.primary_prefix, "JA");
  EXPECT_EQ(file_.entities[6].primary_prefix, "1A");  // the "*" mark is not part of it
}

TEST_F(ShippedCountryFile, ResolvesExactCallsFirstThenTheLongestPrefix) {
  const struct {
    const char* call;
    const char* row;
  } cases[] = {
      {"JA1ABC", "JA  |JAPAN               | 36.40| 138.38|25"},
      {"dl1xyz/p", "DL  |FED. REP. OF GERMANY| 51.00|  10.00|14"},
      {"W1AW/VP9", "VP9 |BERMUDA             | 32.32| -64.73|5 "},
      {"VP9/W1AW", "VP9 |BERMUDA             | 32.32| -64.73|5 "},
      {"KH6ABC", "KH6 |HAWAII              | 21.12|-157.48|31"},
      {"K1ABC", "K   |UNITED STATES       | 37.53| -91.67|5 "},
      // Overrides of the prefix: zone and position.
      {"K4XYZ", "K4  |UNITED STATES       | 33.00| -86.00|5 "},
      {"W7ABC", "W7  |UNITED STATES       | 43.00|-114.00|3 "},
      // Exact calls win over every prefix, also without a suffix that says nothing.
      {"K4ALX", "KL  |ALASKA              | 61.40|-148.87|1 "},
      {"W1HI", "KH6 |HAWAII              | 21.12|-157.48|31"},
      {"W1HI/P", "KH6 |HAWAII              | 21.12|-157.48|31"},
      {"DL0XX/LH", "DL  |FED. REP. OF GERMANY| 51.00|  10.00|14"},
      {" 1A0KM ", "1A  |SOV MIL ORDER OF MAL| 41.90|  12.43|15"},
      {"Q1ABC", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Row(c.call), c.row) << c.call;
}

TEST_F(ShippedCountryFile, OverridesOfAnAliasApplyToItAlone) {
  const auto k6 = station::ResolveCallsign(file_, "K6ABC");
  ASSERT_TRUE(k6);
  EXPECT_EQ(k6->place.cq_zone, 3);
  EXPECT_EQ(k6->place.itu_zone, 6);
  EXPECT_DOUBLE_EQ(k6->place.utc_offset, 8);
  EXPECT_DOUBLE_EQ(k6->place.latitude, 36);
  const auto n1 = station::ResolveCallsign(file_, "N1ABC");
  ASSERT_TRUE(n1);
  EXPECT_EQ(n1->place.itu_zone, 8);
  EXPECT_DOUBLE_EQ(n1->place.utc_offset, 5);
  EXPECT_FALSE(n1->exact);
  EXPECT_EQ(n1->matched, "N");
}

TEST(CountryFileErrors, NameTheLineAndWhatWasExpected) {
  const std::string japan = "Japan:  25:  45:  AS:  36.40:  -138.38:  -9.0:  JA:\n";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA\n    JA;\n",
       "f.dat:1: expected an entity line of 8 fields, each ended by ':'"},
      {"Japan: 41: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA;\n",
       "f.dat:1: expected a CQ zone from 1 to 40 as the second field, found \"41\""},
      {"Japan: 25: 45: Asia: 36.40: -138.38: -9.0: JA:\n    JA;\n",
       "f.dat:1: expected a continent (AF, AN, AS, EU, NA, OC or SA) as the fourth field"},
      {"Japan: 25: 45: AS: 36.40N: -138.38: -9.0: JA:\n    JA;\n",
       "f.dat:1: expected a latitude from -90 to 90 as the fifth field, found \"36.40N\""},
      {"Japan: 25: 45: AS: 36.40: -238.38: -9.0: JA:\n    JA;\n",
       "f.dat:1: expected a longitude from -180 to 180"},
      {"Japan: 25: 45: AS: 36.40: -138.38: -9.0: J A:\n    JA;\n",
       "f.dat:1: expected the primary prefix"},
      {"Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA: JE\n    JA;\n",
       "f.dat:1: expected the end of the entity line"},
      {japan + "    JA,JE\n    JF;\n", "f.dat:2: expected ',' or ';' after \"JE\""},
      {japan + "    JA,\n    JE,\n", "f.dat:4: expected ';' to end the prefixes of Japan (entity line 1)"},
      {japan + "    JA,,JE;\n", "f.dat:2: expected a prefix or an =exact call before ','"},
      {japan + "    JA,\n    JE(41);\n", "f.dat:3: expected a CQ zone from 1 to 40 in (...) for \"JE\""},
      {japan + "    JA[0];\n", "f.dat:2: expected an ITU zone from 1 to 90 in [...]"},
      {japan + "    JA<36.4;\n", "f.dat:2: expected an override after \"JA\""},
      {japan + "    JA<36.4>;\n", "f.dat:2: expected <latitude/longitude>"},
      {japan + "    JA{XX};\n", "f.dat:2: expected a continent"},
      {japan + "    JA~25~;\n", "f.dat:2: expected a UTC offset from -24 to 24 in ~...~"},
      {japan + "    J@A;\n", "f.dat:2: expected an override after \"J\""},
      {japan + "    =;\n", "f.dat:2: expected a prefix or an =exact call (letters, digits and '/')"},
      {japan + "    JA;\n\nBermuda: 5: 11: NA: 32.32: 64.73: 4.0:\n    VP9;\n",
       "f.dat:4: expected an entity line of 8 fields"},
  };
  for (const auto& c : cases) {
    CountryFile file;
    std::string error;
    EXPECT_FALSE(station::ReadCountryText(c.text, "f.dat", file, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << "error: " << error << "\nexpected: " << c.error;
  }
}

TEST(CountryFileErrors, AFileThatCannotBeRead) {
  CountryFile file;
  std::string error;
  EXPECT_FALSE(station::LoadCountryFile("/nonexistent/cty.dat", file, error));
  EXPECT_EQ(error.rfind("/nonexistent/cty.dat: cannot read the country file", 0), 0u) << error;
}

TEST(CountryFileText, BlankLinesAndCrLfBetweenEntities) {
  CountryFile file;
  std::string error;
  ASSERT_TRUE(station::ReadCountryText(
      "\r\nJapan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\r\n  JA,\r\n  JE;\r\n\r\n", "f", file,
      error))
      << error;
  EXPECT_EQ(file.prefixes.size(), 2u);
}

}  // namespace
