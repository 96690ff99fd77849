/*
 * Drives the console's echo against the emulated PC and reads the outcome back from video memory,
 * the cursor and the status port count. The fixture puts a small console window on a blank screen,
 * so each write can be judged twice: by the cells inside the window and by the cells around it,
 * which must stay as they were.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/text_screen.h"
#include "virtual_pc/virtual_pc.h"

namespace {

// A fresh machine, the screen facts found, the console at power-on.
class ConsoleWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::Reset();
    DetectScreen();
    ResetConsole();
    // 1Eh differs from the 07h of the blank screen, so an attribute tells whether the echo wrote a
    // cell.
    SetConsoleAttr(0x1E);
    SetConsoleWindow(5, 10, 7, 14);  // 3 rows of 5 columns
  }

  // The cells of the whole screen outside the console window.
  static std::vector<vpc::Cell> Outside() {
    std::vector<vpc::Cell> cells;
    for (uint8_t r = 1; r <= vpc::Rows(); ++r)
      for (uint8_t c = 1; c <= vpc::Cols(); ++c)
        if (r < 5 || r > 7 || c < 10 || c > 14) cells.push_back(vpc::CellAt(r, c));
    return cells;
  }

  static std::string Window() { return vpc::Dump(5, 10, 3, 5); }
};

TEST_F(ConsoleWriteTest, EchoesInTheConsoleAttrAndWrapsAtTheRightEdge) {
  SetCursor(5, 12);
  ConsoleWrite("ABCDEFG");
  // ABC fills columns 12 to 14 of row 5, and DEFG goes on at column 10 of row 6, which leaves the
  // cursor at column 14.
  EXPECT_EQ(Window(), "  ABC\nDEFG \n     ");
  EXPECT_EQ(vpc::CellAt(6, 10), (vpc::Cell{'D', 0x1E}));
  EXPECT_EQ(vpc::CellAt(5, 14), (vpc::Cell{'C', 0x1E}));
  EXPECT_EQ(vpc::CellAt(5, 11).attr, 0x07);  // before the cursor: untouched
  EXPECT_EQ(vpc::CursorRow(), 6);
  EXPECT_EQ(vpc::CursorCol(), 14);
}

TEST_F(ConsoleWriteTest, EndingOnTheRightEdgeMovesTheCursorToTheNextRow) {
  SetCursor(5, 10);
  ConsoleWrite("ABCDE");
  EXPECT_EQ(vpc::CursorRow(), 6);
  EXPECT_EQ(vpc::CursorCol(), 10);
}

TEST_F(ConsoleWriteTest, PastTheBottomRowTextOverwritesThatRowAndNothingOutside) {
  const auto outside = Outside();
  SetCursor(6, 10);
  ConsoleWrite("ABCDEFGHIJKLMNOPQ");
  // A to E fill row 6, F to J fill row 7, K to O overwrite row 7, and P and Q then replace K and
  // L, so the cursor ends at column 12.
  EXPECT_EQ(Window(), "     \nABCDE\nPQMNO");
  EXPECT_EQ(vpc::CursorRow(), 7);
  EXPECT_EQ(vpc::CursorCol(), 12);
  EXPECT_EQ(Outside(), outside);
}

TEST_F(ConsoleWriteTest, ACursorOutsideTheWindowIsBroughtInsideFirst) {
  struct Case {
    uint8_t row, col;
    uint8_t wantRow, wantCol;
  };
  const Case cases[] = {
      {2, 12, 5, 12},   // above: top row
      {20, 12, 7, 12},  // below: bottom row
      {6, 3, 6, 10},    // left of it: first column
      {6, 40, 6, 10},   // right of it: first column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cursor at " << int(c.row) << "," << int(c.col));
    const auto outside = Outside();
    SetCursor(c.row, c.col);
    ConsoleWrite("X");
    EXPECT_EQ(vpc::CellAt(c.wantRow, c.wantCol).ch, 'X');
    EXPECT_EQ(Outside(), outside);
  }
}

TEST_F(ConsoleWriteTest, TheSnowSwitchDecidesHowTheEchoTouchesVideoMemory) {
  for (bool snow : {false, true}) {
    SCOPED_TRACE(snow ? "console snow check on" : "console snow check off");
    SnowCheck = !snow;  // the screen writer's own rule is the opposite one
    SetConsoleSnowCheck(snow);
    // The count runs on over both rounds, so each round compares with its own start.
    const uint64_t readsBefore = vpc::StatusPortReads();
    SetCursor(5, 10);
    ConsoleWrite("AB");
    EXPECT_EQ(vpc::StatusPortReads() > readsBefore, snow);
    EXPECT_EQ(SnowCheck, !snow);  // put back afterwards
  }
}

TEST(Console, ResetConsoleGivesThePowerOnState) {
  vpc::Reset();
  // Each setting is first moved off its power-on value; otherwise a reset that skipped one would
  // go unnoticed.
  SetConsoleAttr(0x4F);
  SetConsoleWindow(2, 3, 4, 5);
  SetConsoleSnowCheck(true);
  ResetConsole();
  EXPECT_EQ(ConsoleAttr(), 0x07);
  EXPECT_EQ(ConsoleWindowTop(), 1);
  EXPECT_EQ(ConsoleWindowLeft(), 1);
  EXPECT_EQ(ConsoleWindowBottom(), 25);
  EXPECT_EQ(ConsoleWindowRight(), 80);
  EXPECT_FALSE(ConsoleSnowCheck());
}

}  // namespace
