/*
 * Checks the text screen routines on a VGA without snow checking: writing, centring, filling,
 * saving and restoring cells, and the cursor. Each test starts from a screen of one known cell, so
 * a dump that includes the neighbours shows both what was written and what was left alone. Rows
 * and columns count from 1, while video memory and the BIOS count from 0, and the tests that look
 * at raw offsets or registers show the conversion.
 */
#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "virtual_pc/virtual_pc.h"

namespace {

// A VGA colour screen, 80 x 25, snow checking off.
class TextScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::Reset();
    DetectScreen();
    ASSERT_FALSE(SnowCheck);
    // A background that shows what was overwritten: '.' in attribute 4Fh everywhere.
    for (uint8_t r = 1; r <= 25; ++r)
      for (uint8_t c = 1; c <= 80; ++c) vpc::PutCell(r, c, {'.', 0x4F});
  }
  static TextSpan Span(const std::string& s) {
    return TextSpan(s.data(), static_cast<uint16_t>(s.size()));
  }
};

TEST_F(TextScreenTest, WriteAtStoresCharactersInTheAttribute) {
  WriteAt(3, 10, 0x1E, "K4X");
  EXPECT_EQ(vpc::Dump(3, 9, 1, 5, true), ".[4F]K[1E]4[1E]X[1E].[4F]");
  // Only the low byte of the attribute is stored.
  WriteAt(4, 1, 0x170, "A");
  EXPECT_EQ(vpc::CellAt(4, 1), (vpc::Cell{'A', 0x70}));
}

TEST_F(TextScreenTest, KeepAttrChangesOnlyCharacters) {
  vpc::PutCell(5, 6, {'.', 0x1E});
  // The middle cell has another attribute, so a single attribute written over the three would
  // show.
  WriteAt(5, 5, KeepAttr, "abc");
  EXPECT_EQ(vpc::Dump(5, 5, 1, 3, true), "a[4F]b[1E]c[4F]");
  FillRect(6, 1, 2, 3, KeepAttr, '#');
  EXPECT_EQ(vpc::Dump(6, 1, 3, 4, true),
            "#[4F]#[4F]#[4F].[4F]\n#[4F]#[4F]#[4F].[4F]\n.[4F].[4F].[4F].[4F]");
}

// The first column is left + floor((width - length) / 2). For 13 characters in 80 that is 1 + 33 =
// 34. For 11 in 10 it is 5 + floor(-1 / 2) = 4; rounding towards zero would give 5.
TEST_F(TextScreenTest, WriteCenteredUsesFloorDivision) {
  struct Case {
    uint8_t left, right;
    std::string text;
    uint8_t first;  // expected first column
  };
  const Case cases[] = {
      {1, 80, "Search Heading", 34},  // 14 characters: 33 spare each side
      {1, 80, "Search Headin", 34},   // 13 characters: 34..46, the odd column on the right
      {5, 14, "Sorry, none", 4},      // 11 characters in 10 columns start left of leftCol
      {10, 19, "abcd", 13},          {10, 10, "x", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Repaints row 8: the g that "Search Heading" left in column 47 would fail the check after the
    // 13-character case.
    SetUp();
    WriteCentered(8, c.left, c.right, 0x70, Span(c.text));
    const uint8_t n = static_cast<uint8_t>(c.text.size());
    EXPECT_EQ(vpc::Dump(8, c.first, 1, n), c.text);
    EXPECT_EQ(vpc::CellAt(8, static_cast<uint8_t>(c.first - 1)).ch, '.');
    EXPECT_EQ(vpc::CellAt(8, static_cast<uint8_t>(c.first + n)).ch, '.');
  }
}

TEST_F(TextScreenTest, CenteredWiderThanTheScreenStartsInTheRowAbove) {
  const std::string wide(82, 'w');
  WriteCentered(10, 1, 80, 0x07, Span(wide));  // first column 0: the last cell of row 9
  // The 82 cells split as 1 in row 9, 80 in row 10 and 1 in row 11.
  EXPECT_EQ(vpc::Dump(9, 79, 1, 2), ".w");
  EXPECT_EQ(vpc::Dump(10, 1, 1, 80), std::string(80, 'w'));
  EXPECT_EQ(vpc::Dump(11, 1, 1, 2), "w.");
}

TEST_F(TextScreenTest, StringsWrapIntoTheNextRow) {
  WriteAt(3, 79, 0x1E, "ABCD");
  EXPECT_EQ(vpc::Dump(3, 78, 1, 3), ".AB");
  EXPECT_EQ(vpc::Dump(4, 1, 1, 3), "CD.");
  EXPECT_EQ(vpc::CellAt(4, 2).attr, 0x1E);
}

TEST_F(TextScreenTest, RowLengthIsReadAtEveryCall) {
  const uint8_t* video = vpc::Memory() + vpc::Linear(0xB800, 0);
  pc::WriteWord(0x40, 0x4A, 40);
  WriteAt(2, 1, 0x07, "P");
  // A cell takes two bytes, so row 2 starts at byte 80 with 40 columns and at byte 160 with 80.
  EXPECT_EQ(video[40 * 2], 'P');
  pc::WriteWord(0x40, 0x4A, 80);
  WriteAt(2, 1, 0x07, "Q");
  EXPECT_EQ(video[80 * 2], 'Q');
  pc::WriteWord(0x40, 0x4A, 40);
  FillRect(3, 2, 1, 1, 0x07, 'R');
  EXPECT_EQ(video[(2 * 40 + 1) * 2], 'R');
  // The screen facts stay as detected.
  EXPECT_EQ(ScreenCols, 80);
}

TEST_F(TextScreenTest, EmptyTextsAndEmptyRectanglesTouchNothing) {
  const std::vector<vpc::Cell> before = vpc::ScreenCells();
  // An equal screen could hide a rewrite of the same cells; the access count would show it.
  const uint64_t accesses = vpc::Interrupts().accesses_enabled;
  WriteAt(1, 1, 0x07, TextSpan());
  WriteCentered(1, 1, 80, 0x07, TextSpan());
  uint8_t buffer[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  for (uint8_t rows : {uint8_t{0}, uint8_t{3}}) {
    // Pairs 0 rows with 3 columns, then 3 rows with 0 columns, so each dimension is empty once.
    const uint8_t cols = rows == 0 ? 3 : 0;
    FillRect(2, 2, rows, cols, 0x07, 'x');
    FillRect(2, 2, rows, cols, KeepAttr, 'x');
    SetRectAttr(2, 2, rows, cols, 0x07);
    SaveRect(2, 2, rows, cols, buffer);
    RestoreRect(2, 2, rows, cols, buffer);
  }
  SetRectAttr(2, 2, 3, 3, KeepAttr);  // a negative attribute does nothing at all
  EXPECT_EQ(vpc::ScreenCells(), before);
  EXPECT_EQ(vpc::Interrupts().accesses_enabled, accesses);
  EXPECT_EQ(buffer[0], 0xAA);
}

TEST_F(TextScreenTest, FillRectAndSetRectAttr) {
  FillRect(2, 3, 2, 3, 0x1E, ' ');
  // Overlaps the fill in row 3 and goes past it into row 4, where the dots stay and only their
  // attribute changes.
  SetRectAttr(3, 4, 2, 2, 0x70);
  EXPECT_EQ(vpc::Dump(2, 2, 4, 5, true),
            ".[4F] [1E] [1E] [1E].[4F]\n"
            ".[4F] [1E] [70] [70].[4F]\n"
            ".[4F].[4F].[70].[70].[4F]\n"
            ".[4F].[4F].[4F].[4F].[4F]");
}

TEST_F(TextScreenTest, SaveAndRestoreRoundTrip) {
  vpc::PutText(5, 10, "\xC9\xCD\xBB", 0x1E);
  vpc::PutText(6, 10, "\xBA\x11\xD9", 0x61);
  // Room for 2 x 3 cells and a guard that must stay untouched.
  std::vector<uint8_t> buffer(2 * 3 * 2 + 1, 0xEE);
  SaveRect(5, 10, 2, 3, buffer.data());
  // A saved block runs row by row, character before attribute.
  EXPECT_EQ(buffer, (std::vector<uint8_t>{0xC9, 0x1E, 0xCD, 0x1E, 0xBB, 0x1E, 0xBA, 0x61, 0x11,
                                          0x61, 0xD9, 0x61, 0xEE}));
  FillRect(5, 10, 2, 3, 0x07, ' ');
  RestoreRect(5, 10, 2, 3, buffer.data());
  EXPECT_EQ(vpc::Dump(5, 9, 2, 5, true), ".[4F]╔[1E]═[1E]╗[1E].[4F]\n.[4F]║[61]◄[61]┘[61].[4F]");
  // The block can be put back elsewhere.
  RestoreRect(20, 1, 2, 3, buffer.data());
  EXPECT_EQ(vpc::Dump(20, 1, 2, 3), "╔═╗\n║◄┘");
}

TEST_F(TextScreenTest, DrawingNeverMovesTheCursor) {
  SetCursor(7, 9);
  WriteAt(1, 1, 0x07, "text");
  FillRect(1, 1, 3, 3, 0x07, 'x');
  EXPECT_EQ(CursorRow(), 7);
  EXPECT_EQ(CursorCol(), 9);
}

TEST_F(TextScreenTest, CursorThroughTheBiosOfTheActivePage) {
  SetCursor(1, 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CursorCol(), 1);
  SetCursor(25, 80);
  EXPECT_EQ(vpc::CursorRow(), 25);
  EXPECT_EQ(vpc::CursorCol(), 80);
  const vpc::BiosCall& call = vpc::BiosCalls().back();
  EXPECT_EQ(call.interrupt, 0x10);
  EXPECT_EQ(call.ax >> 8, 0x02);
  // The BIOS position counts from 0: row 24 is 18h, column 79 is 4Fh.
  EXPECT_EQ(call.dx, 0x184F);

  // Page 2 active: the cursor words of page 2 are set and read; page 0 keeps its own.
  pc::WriteByte(0x40, 0x62, 2);
  SetCursor(3, 4);
  EXPECT_EQ(vpc::BiosCalls().back().bx >> 8, 2);
  // The BIOS data area has one word for each page from offset 50h, so page 2 is at 50h + 2 * 2 =
  // 54h.
  EXPECT_EQ(pc::ReadWord(0x40, 0x54), 0x0203);
  EXPECT_EQ(pc::ReadWord(0x40, 0x50), 0x184F);
  EXPECT_EQ(CursorRow(), 3);
  EXPECT_EQ(CursorCol(), 4);
}

TEST_F(TextScreenTest, HideAndShowKeepTheCursorSize) {
  pc::WriteWord(0x40, 0x60, 0x4607);  // start line 06h with bit 6 set
  HideCursor();
  EXPECT_EQ(vpc::CursorType(), 0x2607);
  EXPECT_FALSE(vpc::CursorVisible());
  const vpc::BiosCall& call = vpc::BiosCalls().back();
  EXPECT_EQ(call.ax >> 8, 0x01);
  EXPECT_EQ(call.cx, 0x2607);
  ShowCursor();
  EXPECT_EQ(vpc::CursorType(), 0x0607);  // bits 5 and 6 clear
  EXPECT_TRUE(vpc::CursorVisible());
  HideCursor();
  // A second hide must not lose the size or toggle the bit back.
  HideCursor();
  ShowCursor();
  EXPECT_EQ(vpc::CursorType(), 0x0607);
}

}  // namespace
