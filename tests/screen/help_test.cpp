#include "screen/help.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "pc/machine.h"
#include "screen/colors.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "virtual_pc/virtual_pc.h"

namespace {

// Characters of columns first..last of a row.
std::string Chars(int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c)
    s += static_cast<char>(vpc::CellAt(static_cast<uint8_t>(row), static_cast<uint8_t>(c)).ch);
  return s;
}

// Whether row shows text from column col on.
::testing::AssertionResult Shows(int row, int col, const std::string& text) {
  // Chars takes both end columns, hence the - 1: text of 13 characters from column 36 ends at
  // column 48.
  const std::string seen = Chars(row, col, col + static_cast<int>(text.size()) - 1);
  if (seen == text) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " from column " << col << " shows \""
                                       << seen << "\", not \"" << text << "\"";
}

// A machine in a video mode with one window open at top, left, as the callers have.
void OpenCallerWindow(uint8_t videoMode, uint8_t top, uint8_t left, uint8_t rows = 25) {
  vpc::Setup setup;
  setup.mode = videoMode;
  setup.rows = rows;
  vpc::Reset(setup);
  DetectScreen();
  // The colours must be chosen before OpenWindow below, which draws in NormalAttr.
  ChooseColors();
  ResetConsole();
  ResetWindows(ConsoleAttr());
  // This has to follow ResetWindows, which sets the mode for new windows back to 0.
  SetWindowMode(ModeExplode);
  OpenWindow(top, left, 12, 40, NormalAttr, NormalAttr, 3);
}

enum class Help { Main, Select, SelectWithRotator };

void Show(Help help) {
  if (help == Help::Main) {
    ShowMainHelp();
  } else {
    ShowSelectHelp(help == Help::SelectWithRotator);
  }
}

struct PlacementCase {
  const char* name;
  Help help;
  uint8_t videoMode;
  uint8_t top, left;          // the caller's window
  uint8_t wantTop, wantLeft;  // the help window
  uint8_t rows = 25;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class HelpPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(HelpPlacement, OpensBelowAndRightOfTheCurrentWindow) {
  const PlacementCase& c = GetParam();
  OpenCallerWindow(c.videoMode, c.top, c.left, c.rows);
  TextWindow seen{};
  vpc::SetIdleHook([&] {
    seen = CurrentWindow;
    vpc::PushKey(27);
  });
  Show(c.help);
  EXPECT_EQ(seen.top, c.wantTop);
  EXPECT_EQ(seen.left, c.wantLeft);
  EXPECT_EQ(seen.height, c.help == Help::Select ? 10 : 12);
  EXPECT_EQ(seen.width, 40);
  EXPECT_EQ(WindowLevel, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelpPlacement,
    ::testing::Values(PlacementCase{"MainFromTheMainWindow", Help::Main, 3, 5, 20, 7, 24},
                      PlacementCase{"MainRaisedAbove12", Help::Main, 3, 11, 20, 9, 24},
                      PlacementCase{"MainAt12StaysPut", Help::Main, 3, 10, 20, 12, 24},
                      PlacementCase{"SelectNotRaisedAt13", Help::Select, 3, 11, 20, 13, 24},
                      PlacementCase{"SelectAt14StaysPut", Help::Select, 3, 12, 20, 14, 24},
                      PlacementCase{"SelectRaisedAbove14", Help::Select, 3, 13, 20, 11, 24},
                      PlacementCase{"MovedLeftAbove40", Help::Main, 3, 5, 37, 7, 33},
                      PlacementCase{"At40StaysPut", Help::Select, 3, 5, 36, 7, 40},
                      PlacementCase{"MainInMode0AtColumn1", Help::Main, 0, 5, 1, 7, 1},
                      PlacementCase{"SelectInMode1AtColumn1", Help::Select, 1, 5, 1, 7, 1},
                      // With the rotator keys the selection help is as tall as the main help.
                      PlacementCase{"RotatorKeysAt12StayPut", Help::SelectWithRotator, 3, 10, 20, 12, 24},
                      PlacementCase{"RotatorKeysRaisedAbove12", Help::SelectWithRotator, 3, 11, 20, 9, 24},
                      // The fixed 24-row rule holds on a taller screen too.
                      PlacementCase{"MainIn43RowsStillRaised", Help::Main, 3, 20, 20, 18, 24, 43}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, MainHelpShowsItsTitlesHeadingAndKeys) {
  OpenCallerWindow(3, 5, 20);
  // Row 9, column 30 is not where OpenWindow leaves the cursor (row 6, column 21), so its return
  // can be told apart.
  SetCursor(9, 30);
  const auto screen = vpc::ScreenCells();
  bool shown = false;
  vpc::SetIdleHook([&] {
    shown = true;
    // The window covers rows 7 to 18, columns 24 to 63.
    EXPECT_EQ(vpc::CellAt(7, 24), (vpc::Cell{0xC9, static_cast<uint8_t>(InfoAttr)}));
    EXPECT_EQ(vpc::CellAt(18, 63), (vpc::Cell{0xBC, static_cast<uint8_t>(InfoAttr)}));
    EXPECT_TRUE(Shows(7, 36, "\xCD Help - Main \xCD"));
    EXPECT_TRUE(Shows(8, 26, "         Keyboard Actions :         "));
    // The heading fills 36 columns, 26 to 61, and leaves one column of the interior on each side
    // in InfoAttr.
    EXPECT_EQ(vpc::CellAt(8, 26).attr, InfoTitleAttr);
    EXPECT_EQ(vpc::CellAt(8, 61).attr, InfoTitleAttr);
    EXPECT_EQ(vpc::CellAt(8, 25).attr, InfoAttr);
    EXPECT_EQ(vpc::CellAt(8, 62).attr, InfoAttr);
    EXPECT_EQ(Chars(9, 24, 63), "\xCC" + std::string(38, '\xCD') + "\xB9");
    EXPECT_TRUE(Shows(10, 27, "Number  : Change method of search."));
    EXPECT_TRUE(Shows(12, 27, "\x11\xD9      : Accept method of search."));
    EXPECT_TRUE(Shows(14, 27, "Esc     : Go Back to your program."));
    EXPECT_TRUE(Shows(16, 27, "F10     : Removes TSR from memory."));
    EXPECT_EQ(vpc::CellAt(16, 27).attr, InfoAttr);
    for (int row : {11, 13, 15, 17}) EXPECT_EQ(Chars(row, 25, 62), std::string(38, ' '));
    EXPECT_TRUE(Shows(18, 35, "\xCD Press ANY Key \xCD"));
    EXPECT_FALSE(vpc::CursorVisible());
    vpc::PushKey('x');
  });
  ShowMainHelp();
  // The hook's checks count only if it ran.
  EXPECT_TRUE(shown);
  EXPECT_EQ(vpc::ScreenCells(), screen);
  EXPECT_TRUE(vpc::CursorVisible());
  EXPECT_EQ(vpc::CursorRow(), 9);
  EXPECT_EQ(vpc::CursorCol(), 30);
  EXPECT_EQ(WindowLevel, 1);
}

TEST(Help, SelectHelpShowsItsKeysOnConsecutiveRows) {
  OpenCallerWindow(3, 5, 20);
  bool shown = false;
  vpc::SetIdleHook([&] {
    shown = true;
    // Rows 7 to 16, columns 24 to 63.
    EXPECT_EQ(vpc::CellAt(16, 24).ch, 0xC8);
    EXPECT_TRUE(Shows(7, 35, "\xCD Help - Select \xCD"));
    EXPECT_TRUE(Shows(8, 26, "         Keyboard Actions :         "));
    EXPECT_EQ(vpc::CellAt(9, 24).ch, 0xCC);
    EXPECT_TRUE(Shows(10, 27, "N       : Find NEXT match."));
    EXPECT_TRUE(Shows(11, 27, "P       : Find PREVIOUS match."));
    EXPECT_TRUE(Shows(12, 27, "S       : SKIP search."));
    EXPECT_TRUE(Shows(13, 27, "\x11\xD9      : Accept Selection."));
    EXPECT_TRUE(Shows(14, 27, "Esc     : Go Back to Main Menu."));
    EXPECT_TRUE(Shows(16, 35, "\xCD Press ANY Key \xCD"));
    vpc::PushKey(13);
  });
  ShowSelectHelp();
  EXPECT_TRUE(shown);
}

TEST(Help, SelectHelpWithRotatorKeysAddsThemBelowTheSelectionsKeys) {
  OpenCallerWindow(3, 5, 20);
  const auto screen = vpc::ScreenCells();
  bool shown = false;
  vpc::SetIdleHook([&] {
    shown = true;
    // Rows 7 to 18, columns 24 to 63.
    EXPECT_EQ(vpc::CellAt(18, 24).ch, 0xC8);
    EXPECT_TRUE(Shows(7, 35, "\xCD Help - Select \xCD"));
    EXPECT_TRUE(Shows(10, 27, "N       : Find NEXT match."));
    EXPECT_TRUE(Shows(14, 27, "Esc     : Go Back to Main Menu."));
    EXPECT_EQ(Chars(15, 25, 62), std::string(38, ' '));
    EXPECT_TRUE(Shows(16, 27, "Result S: Turn antenna SHORT path."));
    EXPECT_TRUE(Shows(17, 27, "Result L: Turn antenna LONG path. "));
    EXPECT_EQ(vpc::CellAt(17, 62).ch, ' ');
    EXPECT_TRUE(Shows(18, 35, "\xCD Press ANY Key \xCD"));
    vpc::PushKey(13);
  });
  ShowSelectHelp(true);
  EXPECT_TRUE(shown);
  EXPECT_EQ(vpc::ScreenCells(), screen);
}

TEST(Help, AFunctionKeyClosesHelpAndItsCodeIsTheCallersNextKey) {
  for (Help help : {Help::Main, Help::Select, Help::SelectWithRotator}) {
    SCOPED_TRACE(static_cast<int>(help));
    OpenCallerWindow(3, 5, 20);
    const auto screen = vpc::ScreenCells();
    vpc::PushExtendedKey(0x44);  // F10
    Show(help);
    EXPECT_EQ(vpc::ScreenCells(), screen);
    EXPECT_EQ(WindowLevel, 1);
    EXPECT_EQ(pc::ReadKey(), 0x44);
  }
}

}  // namespace
