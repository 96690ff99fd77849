// The callsign on the shell's screen, found and offered to the prefix prompt.
#include "terminal/screen_callsign.h"

#include <gtest/gtest.h>

#include <string>

#include "console/line_editor.h"
#include "startup/station_options.h"
#include "support/program_fixture.h"

namespace {

using term::Frame;

// A 3-row frame with `text` on row 1 and the cursor there at 0-based column `cursor`
// (-1: right after the text); rows 0 and 2 hold calls that must never be taken.
Frame RowWithCursor(const std::string& text, int cursor = -1, int cols = 40) {
  Frame f(3, cols);
  for (int r : {0, 2}) {
    const std::string other = "DL9OTH";
    for (size_t c = 0; c < other.size(); ++c) f.At(r, static_cast<int>(c)).chars[0] = other[c];
  }
  for (size_t c = 0; c < text.size() && static_cast<int>(c) < cols; ++c)
    f.At(1, static_cast<int>(c)).chars[0] = static_cast<unsigned char>(text[c]);
  f.cursor_row = 1;
  f.cursor_col = cursor < 0 ? static_cast<int>(text.size()) : cursor;
  return f;
}

TEST(CallsignNearCursor, TheCallsignLikeWordAtOrNearestBeforeTheCursor) {
  const struct {
    const char* row;
    int cursor;
    const char* call;
  } cases[] = {
      {"CQ DX DE JA1ABC", -1, "JA1ABC"},
      {"CQ DX DE JA1ABC  599 TU", 17, "JA1ABC"},
      {"DL1XYZ/P 5NN", 3, "DL1XYZ/P"},
      {"DL1XYZ/P 5NN", 0, "DL1XYZ/P"},
      {"W1AW de VP9/W1AW", -1, "VP9/W1AW"},
      {"K4XYZ de DL1ABC hello 73", -1, "DL1ABC"},
      {"ja1abc", -1, "ja1abc"},
      {"ABCDEFGHIJ12", -1, "ABCDEFGHIJ12"},
      {"K4X ABCDEFGHIJ123", -1, "K4X"},  // 13 characters are too many
      {"K4X K4", -1, "K4X"},             // 2 are too few
      {"K4X A1/B/C /P1 P1/", -1, "K4X"},  // at most one "/", with a part on each side
      {"$ ls     JA1ABC", 2, ""},          // after the cursor
      {"no calls here 2027", -1, ""},
      {"", -1, ""},
      {"x,JA1ABC;", -1, "JA1ABC"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(term::CallsignNearCursor(RowWithCursor(c.row, c.cursor)), c.call)
        << '"' << c.row << "\" cursor " << c.cursor;
}

TEST(CallsignNearCursor, OddCellsAndCursors) {
  Frame wide = RowWithCursor("JA1ABC X");
  wide.At(1, 2).width = 2;  // a wide character splits the word: JA and BC are no calls
  wide.At(1, 2).chars[0] = U'漢';
  wide.At(1, 3).width = 0;
  EXPECT_EQ(term::CallsignNearCursor(wide), "");
  Frame pending = RowWithCursor("CQ JA1ABC", 9, 9);  // the cursor waits past the last column
  EXPECT_EQ(term::CallsignNearCursor(pending), "JA1ABC");
  Frame outside = RowWithCursor("JA1ABC");
  outside.cursor_row = 7;
  EXPECT_EQ(term::CallsignNearCursor(outside), "");
}

// The offered call at the prefix prompt, through the whole program.
class OfferedCallsignTest : public testing_support::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ClearLineBuffer();  // the lines of earlier tests
    Install();
  }
  // Opens the prefix prompt; records row 4 at the prompt, then after `keys` row 4 and the
  // second match line; `leave` then closes the dialog and the menu.
  void PromptWith(const std::string& keys, const std::string& leave = "\r\x1B") {
    AtKeyWaits({[this] { prompt_ = WinRow(4); }, [keys] { Type(keys); },
                [this] {
                  typed_ = WinRow(4);
                  match_ = WinRow(6);
                },
                [leave] { Type(leave); }});
    PopUp("1\r");
  }
  std::string prompt_, typed_, match_;
};

TEST_F(OfferedCallsignTest, CtrlFTypesTheCallOnTheScreen) {
  CallsignSearch = true;
  term::OfferCallsignOnScreen(RowWithCursor("CQ DX DE JA1ABC"));
  PromptWith("\x06\r", "\x1B\x1B");
  EXPECT_EQ(prompt_, " Enter PREFIX to find :");  // nothing shown until Ctrl-F
  EXPECT_EQ(typed_, " Enter PREFIX to find : JA1ABC");
  EXPECT_EQ(match_, " Country = JAPAN");
}

TEST_F(OfferedCallsignTest, NoCallOnTheScreenBringsNothing) {
  CallsignSearch = true;
  term::OfferCallsignOnScreen(RowWithCursor("$ ls -la /tmp"));
  PromptWith("\x06");
  EXPECT_EQ(typed_, " Enter PREFIX to find :");
}

TEST_F(OfferedCallsignTest, WithoutTheSettingNothingIsOffered) {
  CallsignSearch = false;
  term::OfferCallsignOnScreen(RowWithCursor("CQ DX DE JA1ABC"));
  PromptWith("\x06");
  EXPECT_EQ(typed_, " Enter PREFIX to find :");
}

TEST_F(OfferedCallsignTest, TheLineTypedBeforeStaysWhenTheScreenHoldsNoCall) {
  CallsignSearch = true;
  AtKeyWaits({[] { Type("\x1B\x1B"); }});
  PopUp("1\rK4\r");
  term::OfferCallsignOnScreen(RowWithCursor("$ ls"));
  PromptWith("\x06", "\x1B\r\x1B");
  EXPECT_EQ(typed_, " Enter PREFIX to find : K4");
}

}  // namespace
