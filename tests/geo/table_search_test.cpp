// The stepping table searches and the position readers.
#include "geo/table_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "geo/country_table.h"
#include "geo/prefix_table.h"

namespace {

using Search = void (*)(TextSpan, int16_t&, SearchDirection, Text45&);

std::string Str(const TextRef& text) { return std::string(text.Data(), text.Length()); }

// The span borrows the characters of s. A temporary string passed here lives until the end of the
// full expression, so the span may be used within that call but not stored.
TextSpan Span(const std::string& s) { return TextSpan(s.data(), static_cast<uint16_t>(s.size())); }

// One search call: the text it returned and where MatchIndex ended.
struct Step {
  std::string text;
  // One-based row of the match, or the unchanged start row when nothing matched.
  int16_t index;
};

// Works on a copy of start and on a match text that already holds something, so an empty result
// shows that the failed search cleared the text itself.
Step SearchOnce(Search search, const std::string& query, int16_t start, SearchDirection direction) {
  Text45 match("stale");
  int16_t index = start;
  search(Span(query), index, direction, match);
  return {Str(match), index};
}

// Every match of `query` in table order, walked as the dialog does: from row 1 forward,
// then index plus one after each match, until a search finds nothing.
std::vector<std::string> WalkForward(Search search, const std::string& query) {
  std::vector<std::string> matches;
  Text45 match;
  int16_t index = 1;
  for (search(Span(query), index, SearchDirection::Forward, match); !match.Empty();
       search(Span(query), index, SearchDirection::Forward, match)) {
    matches.push_back(Str(match));
    // A search examines its start row too, so without this step it would find the same row
    // forever. After a match on the last row the index is one past the table, where a forward
    // search finds nothing and the walk ends.
    ++index;
  }
  return matches;
}

// The name columns of each country record, blanks dropped.
std::vector<std::string> Names(const std::vector<std::string>& records, size_t first = 0) {
  // The name begins at offset 0 in a country record and at offset 5 in a prefix result, behind the
  // four prefix columns and a separator.
  std::vector<std::string> names;
  for (const std::string& record : records) {
    std::string name = record.substr(first, 20);
    // A name of blanks only makes find_last_not_of return npos; adding one wraps to 0 and gives an
    // empty name.
    names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
  }
  return names;
}

// Rows count from 1. The copy lets the tests compare a record or join it to a prefix.
std::string CountryRow(uint16_t number) {
  TextSpan row = CountryRecordAt(number);
  return std::string(row.data, row.length);
}

TEST(FindPrefix, WalksTheW7RowsAndStepsBack) {
  Text45 match;
  int16_t index = 1;
  FindPrefix("W7", index, SearchDirection::Forward, match);
  EXPECT_EQ(Str(match), "W7  |ARIZONA             | 34.33|-111.50|3 ");
  const int16_t first = index;
  // The table entry itself holds digits after the prefix field, while a search result carries the
  // country record there. Reading the entry confirms that the index names the right row, not just
  // that the text is right.
  EXPECT_EQ(std::string(PrefixEntryAt(static_cast<uint16_t>(first)).data, 6), "W7  20");

  const std::vector<std::string> states = {"IDAHO", "MONTANA",    "NEVADA", "OREGON",
                                           "UTAH",  "WASHINGTON", "WYOMING"};
  for (const std::string& state : states) {
    ++index;
    FindPrefix("W7", index, SearchDirection::Forward, match);
    // This has to stop the test on failure: after a failed search the text is empty, and Names
    // would take a substring from offset 5 and throw.
    ASSERT_EQ(Str(match).substr(0, 5), "W7  |");
    EXPECT_EQ(Names({Str(match)}, 5)[0], state);
  }
  EXPECT_EQ(index, first + 7) << "the eight W7 rows are consecutive";

  ++index;
  FindPrefix("W7", index, SearchDirection::Forward, match);
  EXPECT_TRUE(match.Empty());
  // A failed search leaves the index at its start row, so a single step back reaches the last
  // match. The dialog's reversal from "no match" depends on this.
  EXPECT_EQ(index, first + 8) << "left one past the last W7 row";

  --index;
  FindPrefix("W7", index, SearchDirection::Backward, match);
  EXPECT_EQ(Names({Str(match)}, 5)[0], "WYOMING");
  EXPECT_EQ(index, first + 7);
}

TEST(FindPrefix, StartRowIsExaminedInBothDirections) {
  const Step forward = SearchOnce(FindPrefix, "W7", 1, SearchDirection::Forward);
  // Starting on a matching row returns that same row in both directions; a caller that wants the
  // next match must move the index first.
  EXPECT_EQ(SearchOnce(FindPrefix, "W7", forward.index, SearchDirection::Forward).index,
            forward.index);
  EXPECT_EQ(SearchOnce(FindPrefix, "W7", forward.index, SearchDirection::Backward).index,
            forward.index);
  // Backward from the end meets the last W7 row first, the forward walk's first row last.
  const Step last = SearchOnce(FindPrefix, "W7", static_cast<int16_t>(PrefixTable.count),
                               SearchDirection::Backward);
  EXPECT_EQ(last.index, forward.index + 7);
  // One row above the first W7 row nothing is left to find backward, so the forward search did not
  // skip an earlier match.
  EXPECT_EQ(SearchOnce(FindPrefix, "W7", forward.index - 1, SearchDirection::Backward).text, "");
}

TEST(FindPrefix, QueryIsCutToFourCharacters) {
  // W7ABC searches for W7AB, which no row holds; a whole callsign finds nothing either.
  for (const char* query : {"W7ABC", "K4XYZ"}) {
    // The query becomes W7AB or K4XY. No shorter form such as W7 is tried afterwards, and the
    // index stays at 1.
    const Step step = SearchOnce(FindPrefix, query, 1, SearchDirection::Forward);
    EXPECT_EQ(step.text, "") << query;
    EXPECT_EQ(step.index, 1) << query;
  }
  // Columns past the fourth never take part: "W7  X" searches for "W7  ", "FR/J2" for FR/J.
  EXPECT_EQ(SearchOnce(FindPrefix, "W7  X", 1, SearchDirection::Forward).text.substr(0, 13),
            "W7  |ARIZONA ");
  EXPECT_EQ(SearchOnce(FindPrefix, "FR/J2", 1, SearchDirection::Forward).text.substr(0, 25),
            "FR/J|JUAN DE NOVA/EUROPA ");
}

TEST(FindPrefix, ShortQueryMatchesLongerPrefixes) {
  // Only the characters present in the query are compared, from the first column on, so "K" takes
  // KA, KA1, KC6E and K1 alike.
  const std::vector<std::string> matches = WalkForward(FindPrefix, "K");
  ASSERT_FALSE(matches.empty());
  EXPECT_EQ(matches.front().substr(0, 4), "KA  ");
  bool sawKa1 = false;
  bool sawK1 = false;
  for (const std::string& m : matches) {
    // Four prefix columns, a separator and a country record of 38 characters make 43, which fits
    // the 45 of the match text.
    ASSERT_EQ(m.size(), kPrefixResultLength);
    EXPECT_EQ(m[0], 'K') << m;
    // The flags accumulate over the walk, since KA1 and K1 each need to turn up only once.
    sawKa1 |= m.substr(0, 4) == "KA1 ";
    sawK1 |= m.substr(0, 4) == "K1  ";
  }
  EXPECT_TRUE(sawKa1);
  EXPECT_TRUE(sawK1);
  // KA ×2 with the KA1-KA0 areas (53 rows), KC4 to KX6 (28), the K1-K0 areas (49).
  EXPECT_EQ(matches.size(), 53u + 28u + 49u);
}

TEST(FindPrefix, K4HasEightRowsFromAlabama) {
  std::vector<std::string> matches = WalkForward(FindPrefix, "K4");
  EXPECT_EQ(Names(matches, 5),
            (std::vector<std::string>{"ALABAMA", "FLORIDA", "GEORGIA", "KENTUCKY", "NORTH CAROLINA",
                                      "SOUTH CAROLINA", "TENNESSEE", "VIRGINIA"}));
  // The blanks before the separator show that only the prefix K4 itself was found. KA4 would not
  // match, as its second column differs.
  for (const std::string& m : matches) EXPECT_EQ(m.substr(0, 5), "K4  |");
}

TEST(FindPrefix, KC6EMatchesOnlyItselfAndKC6BothCarolineRows) {
  // With all four columns given, only one row can agree; with three, as in KC6 below, the fourth
  // column is free and both rows come in table order.
  EXPECT_EQ(Names(WalkForward(FindPrefix, "KC6E"), 5),
            (std::vector<std::string>{"EASTERN CAROLINE IS"}));
  const std::vector<std::string> kc6 = WalkForward(FindPrefix, "KC6");
  ASSERT_EQ(kc6.size(), 2u);
  EXPECT_EQ(kc6[0].substr(0, 25), "KC6E|EASTERN CAROLINE IS ");
  EXPECT_EQ(kc6[1].substr(0, 25), "KC6W|WESTERN CAROLINE IS ");
}

TEST(FindPrefix, ResultIsThePrefixFieldAndTheWholeCountryRecord) {
  // An empty query compares no characters and so matches whatever row the search starts on.
  const Step abuAil = SearchOnce(FindPrefix, "", 1, SearchDirection::Forward);
  EXPECT_EQ(abuAil.text, "/A  |" + CountryRow(1));
  EXPECT_EQ(abuAil.index, 1);
  // A prefix row refers to its country by row number: AA leads to country row 356, so the order of
  // one table says nothing about the order of the other.
  EXPECT_EQ(SearchOnce(FindPrefix, "AA", 1, SearchDirection::Forward).text,
            "AA  |" + CountryRow(356));
  EXPECT_EQ(SearchOnce(FindPrefix, "FR/J", 1, SearchDirection::Forward).text,
            "FR/J|" + CountryRow(160));
  EXPECT_EQ(SearchOnce(FindPrefix, "KL7", 1, SearchDirection::Forward).text,
            "KL7 |ALASKA              | 61.20|-149.80|1 ");
}

TEST(FindPrefix, MatchingIsCaseSensitive) {
  // The search does not fold case, so callers must pass capitals. The lookup's entry fields
  // deliver them that way.
  EXPECT_EQ(SearchOnce(FindPrefix, "w7", 1, SearchDirection::Forward).text, "");
}

// Start rows outside the table: the end it walks away from finds nothing; the other end
// begins the walk at the nearest row, never reading outside the table.
TEST(TableSearch, StartRowsOutsideTheTable) {
  // One case per table, so that both searches are held to the same rules at the ends; lastRow is
  // the text expected at row last.
  struct Case {
    Search search;
    const char* table;
    int16_t last;
    std::string firstRow;
    std::string lastRow;
  };
  const int16_t prefixRows = static_cast<int16_t>(PrefixTable.count);
  const int16_t countryRows = static_cast<int16_t>(CountryTable.count);
  const Case cases[] = {
      {FindPrefix, "prefix", prefixRows, "/A  |" + CountryRow(1), "9Z  |" + CountryRow(345)},
      {FindCountry, "country", countryRows, CountryRow(1), CountryRow(409)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // INT16_MIN cannot be decremented without leaving the type's range, so a backward search must
    // give up before stepping.
    for (int16_t start : {int16_t{0}, int16_t{-1}, int16_t{INT16_MIN}}) {
      const Step back = SearchOnce(c.search, "", start, SearchDirection::Backward);
      EXPECT_EQ(back.text, "");
      // The index is not pulled into the table when nothing is found; only a match moves it.
      EXPECT_EQ(back.index, start);
      const Step forward = SearchOnce(c.search, "", start, SearchDirection::Forward);
      EXPECT_EQ(forward.text, c.firstRow);
      EXPECT_EQ(forward.index, 1);
    }
    // The mirror image at the other end: one past the last row, and the largest value, which
    // cannot be incremented within its type.
    for (int16_t start : {static_cast<int16_t>(c.last + 1), int16_t{INT16_MAX}}) {
      const Step forward = SearchOnce(c.search, "", start, SearchDirection::Forward);
      EXPECT_EQ(forward.text, "");
      EXPECT_EQ(forward.index, start);
      const Step back = SearchOnce(c.search, "", start, SearchDirection::Backward);
      EXPECT_EQ(back.text, c.lastRow);
      EXPECT_EQ(back.index, c.last);
    }
  }
}

TEST(FindCountry, EmptyQueryMatchesRowOne) {
  const Step step = SearchOnce(FindCountry, "", 1, SearchDirection::Forward);
  EXPECT_EQ(step.text, "ABU AIL             | 16.00|  42.00|37");
  EXPECT_EQ(step.index, 1);
}

TEST(FindCountry, FindsAQueryAnywhereInsideTheName) {
  struct Case {
    const char* query;
    std::vector<std::string> names;
  };
  // The query may stand anywhere in the name: SKA ends ALASKA and begins SASKATCHEWAN. Names are
  // listed in table order, and a name held by two rows, such as U.S.A., counts twice.
  const std::vector<Case> cases = {
      {"GUINEA", {"EQUATORIAL GUINEA", "GUINEA BISSAU", "PAPUA NEW GUINEA", "REP. OF GUINEA"}},
      {"SKA", {"ALASKA", "NEBRASKA", "SASKATCHEWAN"}},
      {"REP.",
       {"CENTRAL AFRICAN REP.", "CHAD REP.", "CONGO REP.", "DAHOMEY REP.", "DOMINICAN REP.",
        "GABON REP.", "MALAGASY REP.", "MALI REP.", "NIGER REP.", "REP. OF GUINEA", "REP. OF ZAIRE",
        "SENEGAL REP.", "SOMALI REP.", "TOGO REP.", "VOLTAIC REP."}},
      {"U.S.A.", {"U.S.A.", "U.S.A."}},
      // Cut to its first 20 characters, the whole name of row 60.
      {"CENTRAL AFRICAN REP.|  4.46", {"CENTRAL AFRICAN REP."}},
      {"ZIMBABWE", {"ZIMBABWE"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(WalkForward(FindCountry, c.query)), c.names) << c.query;
}

TEST(FindCountry, ReturnsTheRecordAndItsRow) {
  const Step step = SearchOnce(FindCountry, "REP.", 1, SearchDirection::Forward);
  EXPECT_EQ(step.text, "CENTRAL AFRICAN REP.|  4.46|  18.58|36");
  // Row 60 has a name that fills all 20 columns, which makes it the edge case for the column limit
  // tested below.
  EXPECT_EQ(step.index, 60);
  // Starting from the last row, the backward search meets the last of the four GUINEA names first.
  const Step back = SearchOnce(FindCountry, "GUINEA", 409, SearchDirection::Backward);
  EXPECT_EQ(back.text.substr(0, 20), "REP. OF GUINEA      ");
  EXPECT_EQ(back.index, 274);
}

TEST(FindCountry, OccurrencesFromColumnTwentyOnDoNotCount) {
  // Row 60's only "." is its last name column.
  for (const std::string& name : Names(WalkForward(FindCountry, ".")))
    EXPECT_NE(name, "CENTRAL AFRICAN REP.");
  // What counts is where an occurrence begins. The point of row 60 is in column 20 and is ignored,
  // so the search moves on to row 61, yet "REP." begins in column 17 of the same row and does
  // match.
  EXPECT_EQ(SearchOnce(FindCountry, ".", 60, SearchDirection::Forward).index, 61)
      << "CHAD REP. has its point inside the name";
  // Digits, separators and a blank before the separator occur only in the fixed columns.
  for (const char* query : {"1", "0", "4.46", "37", "|", " |", "-90.00"}) {
    const Step step = SearchOnce(FindCountry, query, 1, SearchDirection::Forward);
    // The empty text is the real evidence here: a wrong match on row 1 would leave the index at 1
    // just as a failure does.
    EXPECT_EQ(step.text, "") << query;
    EXPECT_EQ(step.index, 1) << query;
  }
}

TEST(PositionReaders, TakeTheFieldsByColumn) {
  struct Case {
    std::string record;
    double latitude;
    double westLongitude;
  };
  // Records store longitude with east positive and the readers return west positive, so -149.80
  // becomes 149.8 and 47.00 becomes -47. The rows also vary the layout: blanks before the number,
  // no digit before the point, one decimal, and a field filled to its full width.
  const Case cases[] = {
      {"ALASKA              | 61.20|-149.80|1 ", 61.2, 149.8},
      {"ECUADOR             |   .28| -78.53|10", 0.28, 78.53},
      {"MADAGASCAR          | -20.0|  47.00|39", -20.0, -47.0},
      {"ANTARCTICA          |-90.00| -90.00|13", -90.0, 90.0},
      {CountryRow(60), 4.46, -18.58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_DOUBLE_EQ(RecordLatitude(Span(c.record)), c.latitude);
    EXPECT_DOUBLE_EQ(RecordLongitude(Span(c.record)), c.westLongitude);
    // The same record behind a prefix field sits five columns further right, so the second pair of
    // readers must give the same values from shifted columns.
    const std::string result = "W7  |" + c.record;
    EXPECT_DOUBLE_EQ(PrefixResultLatitude(Span(result)), c.latitude);
    EXPECT_DOUBLE_EQ(PrefixResultLongitude(Span(result)), c.westLongitude);
  }
  const Step arizona = SearchOnce(FindPrefix, "W7", 1, SearchDirection::Forward);
  EXPECT_DOUBLE_EQ(PrefixResultLatitude(Span(arizona.text)), 34.33);
  EXPECT_DOUBLE_EQ(PrefixResultLongitude(Span(arizona.text)), 111.5);
}

TEST(PositionReaders, FieldThatIsNotANumberReadsAsZero) {
  // A field with a stray character, and a text too short to hold the fields.
  const std::string bad = "NOWHERE             | 4O.00| 1O0.00|5 ";
  // A letter O stands in each number. The whole field counts as zero; the leading 4 or 1 is not
  // used.
  EXPECT_EQ(RecordLatitude(Span(bad)), 0.0);
  EXPECT_EQ(RecordLongitude(Span(bad)), 0.0);
  // The text ends before the fields begin, so the reader has to respect the span's length and
  // treat the field as empty.
  EXPECT_EQ(PrefixResultLatitude(Span(std::string(" "))), 0.0);
  EXPECT_EQ(PrefixResultLongitude(Span(std::string(""))), 0.0);
}

}  // namespace
