/*
 * Runs the program from its menu with scripted keys and reads the screen that shows bearing,
 * distance and sun times for a chosen place. Result queues a step for the key wait of that screen,
 * starts the menu with PopUp and returns the rows the step recorded. The step also types the keys
 * that lead back out, without which PopUp would go on waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geo/home_location.h"
#include "support/program_fixture.h"

namespace {

using testing_support::kLeft;
using testing_support::kTop;
using testing_support::ProgramTest;

// A work-area row as the result screen lays it out: left text at column 2, right at 19.
std::string Row(const std::string& left, const std::string& right) {
  std::string s = " " + left;
  // The leading blank and the padding make 18 characters, so the right text starts at column 19. A
  // longer left text would be cut here.
  s.resize(18, ' ');
  return s + right;
}

class DxResultTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Install();
  }
  // Runs the menu keys, then records the result screen (rows 4 to 10) at its key wait.
  std::vector<std::string> Result(const std::string& keys) {
    std::vector<std::string> rows;
    // The step must be queued before PopUp, which runs the whole session. It may capture rows by
    // reference because it runs while this method is still active.
    AtKeyWaits({[&] {
      for (int r = 4; r <= 10; ++r) rows.push_back(WinRow(r));
      cursor_ = {vpc::CursorRow(), vpc::CursorCol()};
      // Column 39 holds the window's right frame, kept so that a test can tell whether a long line
      // overwrote it.
      rightFrame_ = Win(4, 39, 1);
      Type(" \r\x1B");  // leave the result, cancel the next query, leave the menu
    }});
    PopUp(keys);
    return rows;
  }
  std::pair<int, int> cursor_;
  std::string rightFrame_;
};

TEST_F(DxResultTest, K4AcceptedOnAlabama) {
  // Method 1, the query K4, then Enter to accept the first match.
  std::vector<std::string> rows = Result("1\rK4\r\r");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], Row("Prefix: K4", "ALABAMA"));
  EXPECT_EQ(rows[1], Row("Short : 140 Deg.", "702 Miles."));
  // The long way is the opposite bearing and the rest of the circle: 140 + 180 = 320 degrees and
  // 24875 - 702 = 24173 miles.
  EXPECT_EQ(rows[2], Row("Long  : 320 Deg.", "24173 Miles."));
  EXPECT_EQ(rows[6], " Press ANY Key :");
  EXPECT_EQ(cursor_, std::make_pair(kTop + 10, kLeft + 19));
}

TEST_F(DxResultTest, CountryAndPrefixReachTheSamePlace) {
  std::vector<std::string> byName = Result("2\rAFGH\r\r");
  std::vector<std::string> byPrefix = Result("1\rYA\r\r");
  EXPECT_EQ(byName[0], Row("Zone  : 21", "AFGHANISTAN"));
  EXPECT_NE(byName[1].find("7232 Miles."), std::string::npos) << byName[1];
  // Row 0 is left out because it names the search itself, Zone for a country and Prefix for a
  // prefix; the bearings, distances and sun times must agree.
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(byName[r], byPrefix[r]) << r;
}

TEST_F(DxResultTest, TypedCoordinatesAreUsedWestPositive) {
  std::vector<std::string> rows = Result("3\r45\r-10\r");
  EXPECT_EQ(rows[0], Row("Lat = 45", "Long = -10"));
  std::vector<std::string> rows2 = Result("3\r45\r-10.0\r");
  EXPECT_EQ(rows[1].substr(8), rows2[1].substr(8));
}

TEST_F(DxResultTest, ATextThatIsNotANumberCountsAsZero) {
  std::vector<std::string> asTyped = Result("3\r45n\r-10\r");
  std::vector<std::string> zero = Result("3\r0\r-10\r");
  // The screen repeats the text as typed, in capitals, while the calculation uses 0 for it.
  EXPECT_EQ(asTyped[0], Row("Lat = 45N", "Long = -10"));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(asTyped[r], zero[r]) << r;
}

TEST_F(DxResultTest, LongTypedCoordinatesStayInsideTheWindow) {
  std::vector<std::string> rows = Result("3\r" + std::string(40, '1') + "\r" + std::string(40, '2') + "\r");
  // Each text is cut and marked with », and the two together fill columns 1 to 38, right up to the
  // frame.
  EXPECT_EQ(rows[0], " Lat = 1111111111»Long = 222222222222»");
  EXPECT_EQ(rightFrame_, "║") << "the frame is untouched";
}

TEST_F(DxResultTest, HomeItselfHasNoBearing) {
  std::vector<std::string> rows = Result("3\r39\r94.66\r");
  // At distance 0 no direction is defined, so dashes replace the degrees, and the long way is the
  // full circle.
  EXPECT_EQ(rows[1], Row("Short : --- Deg.", "0 Miles."));
  EXPECT_EQ(rows[2], Row("Long  : --- Deg.", "24875 Miles."));
}

TEST_F(DxResultTest, PolarNightShowsNone) {
  // 21 June: 80 S has no sunrise at all.
  std::vector<std::string> rows = Result("3\r-80\r0\r");
  EXPECT_EQ(rows[3], Row("Sun-DX: none", "none"));
  EXPECT_EQ(rows[4], Row("Sun-My: 10.58z", "1.42z"));
}

TEST_F(DxResultTest, AFunctionKeyEndsTheResultAndLeavesNothingBehind) {
  std::string prompt;
  // The key delivers two codes. Were only the first consumed, the 50h left over would enter the
  // next query as the letter P.
  AtKeyWaits({[&] { Extended(0x50); },  // cursor down: 0, 50h
              [&] {
                prompt = WinRow(4);
                Type("\r\x1B");
              }});
  PopUp("1\rK4\r\r");
  EXPECT_EQ(prompt, " Enter PREFIX to find :");
}

}  // namespace
