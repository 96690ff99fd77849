// Whole callsigns resolved to rows of the built-in prefix table.
#include "geo/callsign_prefix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Str(TextSpan text) { return std::string(text.data, text.length); }
TextSpan Span(const std::string& s) { return TextSpan(s.data(), static_cast<uint16_t>(s.size())); }

// Prefix field and country name of a prefix result, blanks after the name dropped.
std::string PrefixAndName(const Text45& match) {
  std::string s = Str(match).substr(0, 25);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// Every row a callsign finds, walked as the dialog's N does.
std::vector<std::string> WalkForward(const std::string& call) {
  std::vector<std::string> rows;
  Text45 match;
  int16_t index = 1;
  for (FindCallsign(Span(call), index, SearchDirection::Forward, match); !match.Empty();
       FindCallsign(Span(call), index, SearchDirection::Forward, match)) {
    rows.push_back(PrefixAndName(match));
    ++index;
  }
  return rows;
}

TEST(FindCallsign, FirstRowOfTheLongestTablePrefix) {
  const struct {
    const char* call;
    const char* first;  // "" when nothing is found
  } cases[] = {
      {"JA1ABC", "JA  |JAPAN"},
      {"DL1XYZ/P", "DL  |WEST GERMANY"},
      {"K4XYZ", "K4  |ALABAMA"},
      {"W1AW/VP9", "VP9 |BERMUDA IS"},
      {"VP9/W1AW", "VP9 |BERMUDA IS"},
      {"KC6E", "KC6E|EASTERN CAROLINE IS"},
      {"KC6EA", "KC6E|EASTERN CAROLINE IS"},
      {"JA1ABC/QRP", "JA  |JAPAN"},
      {"JA1ABC/1", "JA  |JAPAN"},
      {"VP9/W1AW/MM", "VP9 |BERMUDA IS"},
      {"DL1XYZ/AM", "DL  |WEST GERMANY"},
      {" K4XYZ ", "K4  |ALABAMA"},
      {"Q1ABC", ""},
      {"", ""},
      {"/P", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    Text45 match("stale");
    int16_t index = 1;
    FindCallsign(Span(c.call), index, SearchDirection::Forward, match);
    EXPECT_EQ(PrefixAndName(match), c.first);
    if (match.Empty()) EXPECT_EQ(index, 1);
    else EXPECT_EQ(match.Length(), kPrefixResultLength);
  }
}

TEST(FindCallsign, SeveralRowsOfOnePrefixAreWalkedBothWays) {
  EXPECT_EQ(WalkForward("K4XYZ"),
            (std::vector<std::string>{"K4  |ALABAMA", "K4  |FLORIDA", "K4  |GEORGIA",
                                      "K4  |KENTUCKY", "K4  |NORTH CAROLINA",
                                      "K4  |SOUTH CAROLINA", "K4  |TENNESSEE",
                                      "K4  |VIRGINIA"}));
  // One past the last row, a step back finds it again; before the first, nothing.
  Text45 match;
  int16_t index = 1;
  FindCallsign("K4XYZ", index, SearchDirection::Forward, match);
  const int16_t first = index;
  index = static_cast<int16_t>(first + 8);
  FindCallsign("K4XYZ", index, SearchDirection::Backward, match);
  EXPECT_EQ(PrefixAndName(match), "K4  |VIRGINIA");
  index = static_cast<int16_t>(first - 1);
  FindCallsign("K4XYZ", index, SearchDirection::Backward, match);
  EXPECT_TRUE(match.Empty());
  EXPECT_EQ(index, first - 1);
}

TEST(FindCallsign, WalksOnlyRowsOfExactlyThatPrefix) {
  // VP8 has two rows of its own; VP8A, VP8G, VP8H and VP80 are other prefixes.
  const std::vector<std::string> rows = WalkForward("VP8ZZ");
  ASSERT_EQ(rows.size(), 2u);
  for (const std::string& row : rows) EXPECT_EQ(row.substr(0, 5), "VP8 |");
  EXPECT_EQ(WalkForward("VP8AB").size(), 1u);
}

TEST(CallsignPrefixPart, TakesTheCountryPart) {
  const struct {
    const char* call;
    const char* part;
  } cases[] = {
      {"DL1XYZ/P", "DL1XYZ"}, {"W1AW/VP9", "VP9"},     {"VP9/W1AW", "VP9"},
      {"DL/W1AW/P", "DL"},    {"KH6/K4XY", "KH6"},     {"W1AW/4", "W1AW"},
      {"W1AW/", "W1AW"},      {"A/W1AW", "A"},         {"  ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(CallsignPrefixPart(Span(c.call))), c.part) << c.call;
}

TEST(CallsignWithoutSuffixes, KeepsEveryOtherPart) {
  const struct {
    const char* call;
    const char* without;
  } cases[] = {
      {"DL1XYZ/P", "DL1XYZ"},
      {" W1AW/VP9 ", "W1AW/VP9"},
      {"VP9/W1AW/QRP", "VP9/W1AW"},
      {"K4XYZ", "K4XYZ"},
  };
  for (const auto& c : cases) {
    Text45 call("stale");
    CallsignWithoutSuffixes(Span(c.call), call);
    EXPECT_EQ(Str(call), c.without) << c.call;
  }
}

}  // namespace
