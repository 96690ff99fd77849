#include <gtest/gtest.h>

#include <string>

#include "lookup/entry_fields.h"
#include "startup/settings.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramTest;

std::string Str(const TextRef& t) { return std::string(t.Data(), t.Length()); }

// The fields as the lookup asks for them, inside an open main window.
class EntryFieldsTest : public ProgramTest {
 protected:
  // Opens the main menu and, from its key wait, runs ReadEntryFields with the prompts
  // given; each piece of keys is typed at one key wait of the fields, after the hint line
  // and the cursor shown there are recorded.
  void Ask(uint8_t method, const std::string& prompt1, const std::string& prompt2,
           std::vector<std::string> pieces) {
    Install();
    AtKeyWaits({[=, this] {
      SearchMethod = method;
      EntryText1 = TextSpan(prompt1.data(), static_cast<uint16_t>(prompt1.size()));
      EntryText2 = TextSpan(prompt2.data(), static_cast<uint16_t>(prompt2.size()));
      size_t next = 0;
      vpc::SetIdleHook([&, this] {
        hints_.push_back(WinRow(10));
        cursors_.push_back({vpc::CursorRow(), vpc::CursorCol()});
        if (next < pieces.size()) Type(pieces[next++]);
      });
      ReadEntryFields();
      vpc::SetIdleHook(nullptr);
      Type("\x1B");
    }});
    PopUp();
  }
  std::vector<std::string> hints_;
  std::vector<std::pair<int, int>> cursors_;
};

TEST_F(EntryFieldsTest, LinesComeBackInCapitalsWithHighCodesUnchanged) {
  Ask(1, "Enter PREFIX to find : ", "", {"k4\x84\r"});
  EXPECT_EQ(Str(EntryText1), "K4\x84");
  EXPECT_EQ(Str(EntryText2), "");
}

TEST_F(EntryFieldsTest, ALongLineIsCutTo45Characters) {
  std::string typed(60, 'q');
  Ask(2, "Enter COUNTRY to find : ", "", {typed + "\r"});
  EXPECT_EQ(Str(EntryText1), std::string(45, 'Q'));
}

TEST_F(EntryFieldsTest, BlanksAreNotAnEmptyLine) {
  Ask(2, "Enter COUNTRY to find : ", "", {"   \r"});
  EXPECT_EQ(Str(EntryText1), "   ");
}

TEST_F(EntryFieldsTest, AnEmptyLatitudeSkipsTheLongitude) {
  Ask(3, "Enter DX latitude  : ", "Enter DX longitude : ", {"\r"});
  EXPECT_EQ(Str(EntryText1), "");
  EXPECT_EQ(Str(EntryText2), "");
}

TEST_F(EntryFieldsTest, EachCoordinateHasItsHintWithoutRemnants) {
  Ask(3, "Enter DX latitude  : ", "Enter DX longitude : ", {"45\r", "-10\r"});
  ASSERT_EQ(hints_.size(), 2u);
  EXPECT_EQ(hints_[0], " (+North/-South), ◄┘ to cancel.");
  EXPECT_EQ(hints_[1], " (+West/-East), ◄┘ to cancel.");
  // The cursor waits right behind each prompt.
  EXPECT_EQ(cursors_[0], std::make_pair(testing_support::kTop + 4, testing_support::kLeft + 23));
  EXPECT_EQ(cursors_[1], std::make_pair(testing_support::kTop + 5, testing_support::kLeft + 23));
  EXPECT_EQ(Str(EntryText1), "45");
  EXPECT_EQ(Str(EntryText2), "-10");
}

TEST_F(EntryFieldsTest, EscClearsTheLineAndEnterThenCancels) {
  Ask(1, "Enter PREFIX to find : ", "", {"K4\x1B\r"});
  EXPECT_EQ(Str(EntryText1), "");
}

}  // namespace
