#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_walk.h"
#include "support/program_fixture.h"

namespace {

using testing_support::kLeft;
using testing_support::kTop;

using LookupTest = testing_support::DialogWalkTest;
using testing_support::kFullOptions;
using testing_support::kNoBackward;
using testing_support::kNoForward;
using testing_support::Shown;

TEST_F(LookupTest, K4WalksItsEightStatesAndBack) {
  // Seven N reach VIRGINIA, the eighth fails, and P returns to VIRGINIA: nine keys, ten states.
  // The query is typed in small letters and still finds K4.
  std::vector<Shown> seen = Walk("1", "k4", "NNNNNNNNP");
  ASSERT_EQ(seen.size(), 10u);
  const char* states[] = {"ALABAMA", "FLORIDA", "GEORGIA", "KENTUCKY", "NORTH CAROLINA",
                          "SOUTH CAROLINA", "TENNESSEE", "VIRGINIA"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(seen[i].first, " Prefix  = K4") << i;
    EXPECT_EQ(seen[i].second, std::string(" Country = ") + states[i]) << i;
    // N is offered on the last match and P on the first: the dialog does not look ahead but learns
    // of an end only by a failed search.
    EXPECT_EQ(seen[i].options, kFullOptions) << i;
  }
  EXPECT_EQ(seen[8].first, "");
  EXPECT_EQ(seen[8].second, " Sorry, no match found.");
  EXPECT_EQ(seen[8].options, kNoForward);
  EXPECT_EQ(seen[9].second, " Country = VIRGINIA");
}

TEST_F(LookupTest, NotOfferedDirectionIsIgnored) {
  // After the failed forward step N is not accepted: the state stays.
  std::vector<Shown> seen = Walk("1", "KC6E", "NN");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].first, " Prefix  = KC6E");
  EXPECT_EQ(seen[1].second, " Sorry, no match found.");
  // The first N has already failed, so N is no longer on the options line and the second one
  // changes nothing.
  EXPECT_EQ(seen[2].second, " Sorry, no match found.");
}

TEST_F(LookupTest, ShortPrefixesMatchLongerOnesAndLongQueriesAreCut) {
  std::vector<Shown> kc6 = Walk("1", "KC6", "N");
  EXPECT_EQ(kc6[0].first, " Prefix  = KC6E");
  EXPECT_EQ(kc6[1].first, " Prefix  = KC6W");
  std::vector<Shown> call = Walk("1", "K4XYZ", "");
  EXPECT_EQ(call[0].second, " Sorry, no match found.");
}

TEST_F(LookupTest, CountrySearchFindsNamesContainingTheQuery) {
  std::vector<Shown> seen = Walk("2", "ska", "NNN");
  // A country search shows the name on the first line and leaves the second empty, while a prefix
  // search uses both.
  EXPECT_EQ(seen[0].first, " Country  = ALASKA");
  EXPECT_EQ(seen[0].second, "");
  EXPECT_EQ(seen[1].first, " Country  = NEBRASKA");
  EXPECT_EQ(seen[2].first, " Country  = SASKATCHEWAN");
  EXPECT_EQ(seen[3].second, " Sorry, no match found.");
}

TEST_F(LookupTest, AQueryThatMatchesNothingThenPThenN) {
  std::vector<Shown> seen = Walk("2", "ZZZ", "PN");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].second, " Sorry, no match found.");
  EXPECT_EQ(seen[0].options, kNoForward);
  // P fails as well, so now the backward direction is withdrawn and N comes back; the two
  // alternate for as long as nothing matches.
  EXPECT_EQ(seen[1].options, kNoBackward);
  EXPECT_EQ(seen[2].options, kNoForward);
}

TEST_F(LookupTest, AFailureSoundsTheAlert) {
  std::vector<uint16_t> tones;
  AtKeyWaits({[&] {
    for (const vpc::Tone& t : vpc::Tones()) tones.push_back(t.hertz);
    Type("\x1B\x1B");
  }});
  PopUp("1\rZZZ\r");
  // The opening effect's rising tones, then the alert.
  ASSERT_GE(tones.size(), 7u);
  // Only the final seven tones matter, as the window's opening sounds come before them. The size
  // check above is needed because end() - 7 would point before the start of a shorter list. The
  // alert falls from 1056 to 768 in steps of 48.
  std::vector<uint16_t> last(tones.end() - 7, tones.end());
  EXPECT_EQ(last, (std::vector<uint16_t>{1056, 1008, 960, 912, 864, 816, 768}));
}

TEST_F(LookupTest, HelpReturnsToTheSameMatch) {
  std::string help;
  Shown back;
  AtKeyWaits({[&] { Type("?"); },
              [&] {
                // The help text is taken from the screen while it is open; the blank typed next
                // closes it, and the third step reads the dialog underneath.
                help = vpc::Dump(7, 24, 10, 40);
                Type(" ");
              },
              [&] {
                back = Read();
                Type("\x1B\x1B");
              }});
  PopUp("1\rW7\r");
  EXPECT_NE(help.find(" Help - Select "), std::string::npos) << help;
  EXPECT_EQ(back.second, " Country = ARIZONA");
}

TEST_F(LookupTest, SStartsANewQueryWithTheSameMethod) {
  std::string prompt;
  // A small s works like the S on the options line.
  AtKeyWaits({[&] { Type("s"); },
              [&] {
                prompt = WinRow(4);
                // Enter on the empty query cancels it, and Esc then leaves the menu.
                Type("\r\x1B");
              }});
  PopUp("1\rW7\r");
  EXPECT_EQ(prompt, " Enter PREFIX to find :");
}

TEST_F(LookupTest, AFunctionKeyAtTheChoicePromptIsNotTakenForALetter) {
  // Cursor down sends 0, 50h ("P"); it must not step back.
  Shown after;
  AtKeyWaits({[&] { Extended(0x50); },
              [&] {
                after = Read();
                Type("\x1B\x1B");
              }});
  PopUp("1\rK4\r");
  // ALABAMA is the first K4 row, so a step back would have shown the failure message here instead.
  EXPECT_EQ(after.second, " Country = ALABAMA");
}

}  // namespace
