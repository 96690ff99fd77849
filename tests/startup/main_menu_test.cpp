/*
 * Checks the resident menu from the user's side: tests press the hot key on an emulated PC with an
 * installed copy, feed it keys and compare screen, cursor and resident state. Callbacks queued
 * with AtKeyWaits run one per key wait, so they see the menu while it is open; they must be queued
 * before PopUp, which returns only when the services are done. MainMenuTest also keeps a copy of a
 * painted user screen, against which tests check that the pop-up gave back what it covered.
 */
#include <gtest/gtest.h>

#include <string>

#include "startup/settings.h"
#include "support/program_fixture.h"

namespace {

using testing_support::kLeft;
using testing_support::kTop;
using testing_support::ProgramTest;

class MainMenuTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Install();
    PaintUserScreen(3, 7);
    // Taken after Install and the painting, because later checks compare the whole screen with
    // this copy.
    before_ = vpc::ScreenCells();
  }
  // Attribute of the first cell of the highlight bar on menu row r.
  static uint8_t BarAttr(int r) { return vpc::CellAt(kTop + r, kLeft + 21).attr; }
  void ExpectScreenAsBefore() {
    EXPECT_EQ(vpc::ScreenCells(), before_);
    EXPECT_EQ(vpc::CursorRow(), 3);
    EXPECT_EQ(vpc::CursorCol(), 7);
  }
  std::vector<vpc::Cell> before_;
};

TEST_F(MainMenuTest, DrawsTheMenuOverTheUserScreenAndEscGivesItBack) {
  std::string menu;
  uint8_t bar = 0, other = 0, echoRow = 0, echoCol = 0;
  AtKeyWaits({[&] {
    menu = vpc::Dump(kTop, kLeft, 12, 40);
    bar = BarAttr(4);
    other = BarAttr(5);
    echoRow = vpc::CursorRow();
    echoCol = vpc::CursorCol();
    Type("\x1B");
  }});
  PopUp();
  EXPECT_NE(menu.find("VELTRANO.EXE - Ver 1.0"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Search Heading by:"), std::string::npos) << menu;
  EXPECT_NE(menu.find("1. Prefix"), std::string::npos);
  EXPECT_NE(menu.find("Options = #, ◄┘, Esc, F10, ?"), std::string::npos) << menu;
  EXPECT_NE(menu.find("╠══"), std::string::npos);
  EXPECT_EQ(bar, 0x70);
  EXPECT_EQ(other, 0x1E);
  // The echo cell is row 13, column 38: the corner (5, 20) plus offsets 8 and 18.
  EXPECT_EQ(echoRow, kTop + 8);
  EXPECT_EQ(echoCol, kLeft + 18);
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, DigitsMoveTheBarAndEchoMeaninglessKeysChangeNothing) {
  std::string afterTwo, afterNoise;
  uint8_t barTwo = 0, barOne = 0;
  AtKeyWaits({[&] { Type("2"); },
              [&] {
                // The 18 cells start at column 20 + 2 = 22, so the digit at index 16 lies in
                // column 38, the echo cell.
                afterTwo = Win(8, 2, 18);
                barTwo = BarAttr(5);
                barOne = BarAttr(4);
                // These keys are typed in one step, so the next step runs only after the menu has
                // consumed them.
                Type("4");
                Type("0");
                Type("x");
                Extended(0x3B);  // F1
                Extended(0x48);  // cursor up
              },
              [&] {
                afterNoise = vpc::Dump(kTop, kLeft, 12, 40, true);
                Type("\x1B");
              }});
  std::string reference;
  PopUp();
  EXPECT_EQ(afterTwo, "Enter Choice :  2 ");
  EXPECT_EQ(barTwo, 0x70);
  EXPECT_EQ(barOne, 0x1E);
  // Read after the menu has closed, so it also shows that the later keys left the choice at 2.
  EXPECT_EQ(SearchMethod, 2);
  EXPECT_NE(afterNoise.find("2"), std::string::npos);
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, TheMethodCarriesToTheNextPopUp) {
  PopUp("3\x1B");
  uint8_t bar = 0;
  AtKeyWaits({[&] {
    // Method n sits on menu row n + 3, so method 3 is on row 6.
    bar = BarAttr(6);
    Type("\x1B");
  }});
  PopUp();
  EXPECT_EQ(bar, 0x70);
  EXPECT_EQ(SearchMethod, 3);
}

TEST_F(MainMenuTest, EnterStartsTheHighlightedMethod) {
  std::string prompt;
  AtKeyWaits({[&] {
    prompt = WinRow(4);
    Type("\r\x1B");  // cancel the query, then leave the menu
  }});
  // Both keys are waiting before the menu opens, so the queued step first runs at the query
  // prompt.
  PopUp("2\r");
  EXPECT_EQ(prompt, " Enter COUNTRY to find :");
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, HelpOpensOverTheMenuAndLeavesItUnchanged) {
  std::string menu, help;
  AtKeyWaits({[&] {
                menu = vpc::Dump(kTop, kLeft, 12, 40, true);
                Type("?");
              },
              [&] {
                help = vpc::Dump(7, 24, 12, 40);
                Type(" ");
              },
              [&] {
                EXPECT_EQ(vpc::Dump(kTop, kLeft, 12, 40, true), menu);
                Type("\x1B");
              }});
  PopUp();
  EXPECT_NE(help.find(" Help - Main "), std::string::npos) << help;
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, F10ClosesAndTheRemovalNoticeFollowsThenTheHotKeyIsDead) {
  std::string notice;
  uint64_t noticeAt = 0;
  // The notice is timed and waits for no key, so it is read from the delay hook during its 2000
  // ms.
  vpc::SetDelayHook([&](uint16_t ms) {
    if (ms == 2000) {
      notice = vpc::Dump(10, 20, 4, 40);
      noticeAt = vpc::NowMs();
    }
  });
  Type("");
  vpc::PushExtendedKey(0x44);
  vpc::KeyboardInterrupt(HotKey());
  vpc::RunServices();
  EXPECT_FALSE(vpc::Resident().resident);
  EXPECT_NE(notice.find(" VELTRANO.EXE has been "), std::string::npos) << notice;
  EXPECT_NE(notice.find(" removed from memory."), std::string::npos) << notice;
  EXPECT_GT(noticeAt, 0u);
  ExpectScreenAsBefore();
  // The hot key now reaches the running program as an ordinary keystroke.
  EXPECT_FALSE(vpc::KeyboardInterrupt(HotKey()));
  EXPECT_EQ(vpc::PendingKeys(), 1u);
  vpc::RunServices();
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, AHiddenCursorStaysHiddenThroughHelpAndRemoval) {
  vpc::Memory()[0x461] = 0x26;  // cursor type 2607h: start line bit 5, hidden
  // The x closes the help window and Esc the menu, so the cursor type is checked after both have
  // been restored.
  PopUp("?x\x1B");
  EXPECT_EQ(vpc::CursorType(), 0x2607);
  vpc::PushExtendedKey(0x44);
  vpc::KeyboardInterrupt(HotKey());
  vpc::RunServices();
  EXPECT_FALSE(vpc::Resident().resident);
  EXPECT_EQ(vpc::CursorType(), 0x2607);
  ExpectScreenAsBefore();
}

TEST_F(MainMenuTest, OtherExtendedKeysDoNotRemove) {
  // The explicit length keeps the leading zero byte, which marks an extended key; without it the
  // string would end there and be empty.
  PopUp(std::string("\0\x43\x1B", 3));  // F9, then Esc
  EXPECT_TRUE(vpc::Resident().resident);
  EXPECT_TRUE(vpc::Resident().hot_key_active);
}

TEST_F(MainMenuTest, GraphicsModeDrawsNothing) {
  vpc::SetVideoMode(4);
  // A new copy is needed here because before_ was taken in text mode.
  std::vector<vpc::Cell> screen = vpc::ScreenCells();
  PopUp();
  EXPECT_EQ(vpc::ScreenCells(), screen);
  EXPECT_EQ(vpc::PendingKeys(), 0u);
}

TEST_F(MainMenuTest, AHotKeyWithOtherShiftsIsPassedOn) {
  EXPECT_FALSE(vpc::KeyboardInterrupt(HotKey(0x30, 0x08)));
  // The shift state must match exactly: 0x0A is Alt (8) plus left Shift (2), so Alt alone fails,
  // and so does 0x0B, which adds right Shift (1).
  EXPECT_FALSE(vpc::KeyboardInterrupt(HotKey(0x30, 0x0B)));
  EXPECT_FALSE(vpc::KeyboardInterrupt(HotKey(0x2E, 0x0A)));
  EXPECT_EQ(vpc::PendingKeys(), 3u);
}

TEST_F(MainMenuTest, APopUpThatCannotEnterDosIsDroppedWithTheAlert) {
  vpc::SetDosBusy(true);
  const size_t before = vpc::Tones().size();
  vpc::KeyboardInterrupt(HotKey());
  vpc::RunServices(20);
  EXPECT_FALSE(vpc::Resident().pop_up_requested);
  ExpectScreenAsBefore();
  std::vector<uint16_t> alert;
  // Only tones added since the count was taken are compared: seven, falling by 48 Hz from 1056 to
  // 768.
  for (size_t i = before; i < vpc::Tones().size(); ++i) alert.push_back(vpc::Tones()[i].hertz);
  EXPECT_EQ(alert, (std::vector<uint16_t>{1056, 1008, 960, 912, 864, 816, 768}));
  for (size_t i = before; i < vpc::Tones().size(); ++i) EXPECT_EQ(vpc::Tones()[i].length_ms, 55u);
}

class FortyColumnTest : public ProgramTest {};

TEST_F(FortyColumnTest, EveryWindowStartsAtColumnOne) {
  // Replaces the machine SetUp booted. Boot also clears the queued steps and the program data, so
  // it comes before Install and AtKeyWaits.
  Boot(vpc::Setup{vpc::Profile::Vga, 1});
  std::string banner;
  vpc::SetDelayHook([&](uint16_t ms) {
    if (ms == 6000) banner = At(14, 1, 40);
  });
  Install();
  EXPECT_NE(banner.find("Press ALT-LeftShift-B to Pop-Up."), std::string::npos) << banner;
  std::string menu, help;
  AtKeyWaits({[&] {
                menu = At(kTop + 4, 1, 40);
                Type("?");
              },
              [&] {
                help = At(7, 1, 40);
                Type(" \x1B");
              }});
  PopUp();
  EXPECT_NE(menu.find("Search Heading by:"), std::string::npos) << menu;
  EXPECT_NE(help.find(" Help - Main "), std::string::npos) << help;
}

}  // namespace
