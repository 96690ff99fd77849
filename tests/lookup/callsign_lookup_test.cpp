// The prefix method with whole callsigns switched on, through the whole program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_walk.h"
#include "startup/station_options.h"
#include "support/program_fixture.h"

namespace {

using testing_support::kFullOptions;
using testing_support::kNoBackward;
using testing_support::kNoForward;
using testing_support::Shown;

class CallsignLookupTest : public testing_support::DialogWalkTest {
 protected:
  // The prefix method with `query`.
  std::vector<Shown> Walk(const std::string& query, const std::string& keys) {
    return DialogWalkTest::Walk("1", query, keys);
  }
};

TEST_F(CallsignLookupTest, WholeCallsFindTheirRowOnlyWithTheSetting) {
  const struct {
    bool on;
    const char* query;
    const char* first;
    const char* second;
  } cases[] = {
      {true, "k4xyz", " Prefix  = K4", " Country = ALABAMA"},
      {true, "JA1ABC", " Prefix  = JA", " Country = JAPAN"},
      {true, "W1AW/VP9", " Prefix  = VP9", " Country = BERMUDA IS"},
      {true, "K4", " Prefix  = K4", " Country = ALABAMA"},
      {true, "Q1ABC", "", " Sorry, no match found."},
      {true, "K", " Prefix  = KA", " Country = JAPAN"},
      {false, "K4XYZ", "", " Sorry, no match found."},
      {false, "W7ABC", "", " Sorry, no match found."},
      {false, "K", " Prefix  = KA", " Country = JAPAN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    Boot({});
    Install();
    CallsignSearch = c.on;
    std::vector<Shown> seen = Walk(c.query, "");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, c.first);
    EXPECT_EQ(seen[0].second, c.second);
    EXPECT_EQ(seen[0].options, *c.first ? kFullOptions : kNoForward);
  }
}

TEST_F(CallsignLookupTest, OnePrefixWithSeveralRowsIsWalkedWithNAndP) {
  CallsignSearch = true;
  std::vector<Shown> seen = Walk("K4XYZ", "NNNNNNNNPP");
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_EQ(seen[1].second, " Country = FLORIDA");
  EXPECT_EQ(seen[7].second, " Country = VIRGINIA");
  EXPECT_EQ(seen[8].second, " Sorry, no match found.");
  EXPECT_EQ(seen[8].options, kNoForward);
  EXPECT_EQ(seen[9].second, " Country = VIRGINIA");
  EXPECT_EQ(seen[10].second, " Country = TENNESSEE");
}

TEST_F(CallsignLookupTest, TheResultScreenShowsTheRowFound) {
  CallsignSearch = true;
  std::vector<std::string> rows;
  AtKeyWaits({[] { Type("\r"); },
              [&rows] {
                for (int r : {4, 5, 6}) rows.push_back(WinRow(r));
              },
              [] { Type("x\r\x1B"); }});
  PopUp("1\rK4XYZ\r");
  EXPECT_EQ(rows, (std::vector<std::string>{" Prefix: K4       ALABAMA", " Short : 140 Deg. 702 Miles.",
                                            " Long  : 320 Deg. 24173 Miles."}));
}

TEST_F(CallsignLookupTest, ACountryFileOfTheMachineDecides) {
  CallsignSearch = true;
  std::vector<std::string> asked;
  vpc::SetCountryFileHook([&asked](const std::string& call) -> std::optional<std::string> {
    asked.push_back(call);
    if (call != "DL1XYZ/P") return std::nullopt;
    return "DL  |FED. REP. OF GERMANY| 51.00|  10.00|14";
  });
  std::vector<Shown> seen = Walk("dl1xyz/p", "NPP");
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, " Prefix  = DL");
  EXPECT_EQ(seen[0].second, " Country = FED. REP. OF GERMANY");
  EXPECT_EQ(seen[1].second, " Sorry, no match found.");
  EXPECT_EQ(seen[1].options, kNoForward);
  EXPECT_EQ(seen[2].second, " Country = FED. REP. OF GERMANY");
  EXPECT_EQ(seen[3].options, kNoBackward);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0], "DL1XYZ/P");

  // A call the file does not list is not looked for in the built-in table.
  std::vector<Shown> unlisted = Walk("K4XYZ", "");
  EXPECT_EQ(unlisted[0].second, " Sorry, no match found.");
}

}  // namespace
