/*
 * Checks what the simulated PC reports through its BIOS data area, interrupt 10h and interrupt 15h
 * under different adapter profiles. A test starts the machine with vpc::Reset, issues calls with
 * loaded registers, then compares the returned registers, the bytes at segment 40h and the vpc::
 * view of the screen. The machine is one shared state, so a case without its own reset would see
 * the mode, cursor and call log left by the one before.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "virtual_pc/virtual_pc.h"

namespace {

using P = vpc::Profile;

// The mode is only a request: Reset may settle on another, as when Mda asked for mode 3 comes up
// in mode 7.
vpc::Setup On(P profile, uint8_t mode = 3, uint8_t rows = 25) {
  vpc::Setup s;
  s.profile = profile;
  s.mode = mode;
  s.rows = rows;
  return s;
}

// Runs one interrupt 10h call: AH, the high byte of ax, picks the service and AL carries its
// argument. The returned copy still holds the inputs wherever the service wrote nothing, and the
// tests use that to tell an unanswered call.
pc::Registers Video(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  pc::Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  pc::VideoBios(r);
  return r;
}

TEST(BiosData, PowerOnValuesPerProfileAndMode) {
  struct Case {
    vpc::Setup setup;
    uint8_t mode, cols, rows_minus_one;
    uint16_t segment;
  };
  // rows_minus_one is the byte at 40:84, so 43 rows gives 42 on an EGA.
  const Case cases[] = {
      {On(P::Mda, 7), 7, 80, 0, 0xB000},
      {On(P::Mda, 3), 7, 80, 0, 0xB000},  // a monochrome adapter has only mode 7
      {On(P::Cga, 1), 1, 40, 0, 0xB800},
      {On(P::Cga, 3, 43), 3, 80, 0, 0xB800},  // no rows byte below the EGA
      {On(P::EgaColor, 3, 43), 3, 80, 42, 0xB800},
      {On(P::EgaMono, 7, 43), 7, 80, 42, 0xB000},
      {On(P::Vga, 0x13), 0x13, 40, 24, 0xB800},
      {On(P::Vga, 6, 25), 6, 80, 24, 0xB800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "profile " << int(c.setup.profile) << " mode " << int(c.setup.mode));
    vpc::Reset(c.setup);
    EXPECT_EQ(pc::ReadByte(0x40, 0x49), c.mode);
    EXPECT_EQ(pc::ReadWord(0x40, 0x4A), c.cols);
    EXPECT_EQ(pc::ReadByte(0x40, 0x84), c.rows_minus_one);
    EXPECT_EQ(pc::ReadWord(0x40, 0x60), 0x0607);
    EXPECT_EQ(pc::ReadByte(0x40, 0x62), 0);
    EXPECT_EQ(pc::ReadWord(0x40, 0x50), 0);
    EXPECT_EQ(vpc::ScreenSegment(), c.segment);
    EXPECT_EQ(vpc::Cols(), c.cols);
    // The extra parentheses keep the comma inside the braces from splitting the macro argument.
    EXPECT_EQ(vpc::CellAt(1, 1), (vpc::Cell{' ', 0x07}));
  }
}

TEST(BiosData, EgaInfoByteSaysTheEgaIsActive) {
  vpc::Reset(On(P::EgaColor));
  // Bit 3 set would mean that the EGA is inactive, so the test wants it clear.
  EXPECT_EQ(pc::ReadByte(0x40, 0x87) & 0x08, 0);
  vpc::Reset(On(P::EgaMono, 7));
  EXPECT_EQ(pc::ReadByte(0x40, 0x87) & 0x08, 0);
}

TEST(SystemServices, ConfigurationTableOnlyWhereTheBiosHasOne) {
  struct Case {
    P profile;
    bool table;
    uint8_t model;
  };
  const Case cases[] = {
      {P::Mda, false, 0xFF},     {P::Cga, false, 0xFE},        {P::PcJr, false, 0xFD},
      {P::Pc3270, false, 0xFE},  {P::Convertible, true, 0xF9}, {P::ConvertibleLcd, true, 0xF9},
      {P::EgaColor, true, 0xFC}, {P::EgaMono, true, 0xFC},     {P::Mcga, true, 0xFA},
      {P::Vga, true, 0xF8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "profile " << int(c.profile));
    vpc::Reset(On(c.profile));
    pc::Registers r;
    r.ax = 0xC000;
    pc::SystemServices(r);
    // Carry set means the service is not supported; otherwise ES:BX points to the table, whose
    // model byte follows a two-byte length.
    EXPECT_EQ(r.carry, !c.table);
    if (c.table) {
      EXPECT_EQ(pc::ReadByte(r.es, static_cast<uint16_t>(r.bx + 2)), c.model);
    }
    EXPECT_EQ(pc::ReadByte(0xF000, 0xFFFE), c.model);
    // ASSERT stops here on an empty log, since the next lines index its first entry.
    ASSERT_EQ(vpc::BiosCalls().size(), 1u);
    EXPECT_EQ(vpc::BiosCalls()[0].interrupt, 0x15);
    EXPECT_EQ(vpc::BiosCalls()[0].ax, 0xC000);
  }
}

TEST(VideoBios, IdentificationServicesPerProfile) {
  struct Case {
    vpc::Setup setup;
    int combination_bl;  // -1: AX=1A00h not answered
    int ega_bh;          // -1: AH=12h BL=10h leaves BL at 10h
    uint16_t display;    // first word of the AH=15h block, 0: no service
    bool pc3270;
  };
  const Case cases[] = {
      {On(P::Mda, 7), -1, -1, 0, false},
      {On(P::Cga), -1, -1, 0, false},
      {On(P::PcJr), -1, -1, 0, false},
      {On(P::Convertible), -1, -1, 0x5153, false},
      {On(P::ConvertibleLcd), -1, -1, 0x5140, false},
      {On(P::Pc3270), -1, -1, 0, true},
      {On(P::EgaColor), -1, 0, 0, false},
      {On(P::EgaMono, 7), -1, 1, 0, false},
      {On(P::Mcga), 0x0C, -1, 0, false},
      {On(P::Vga), 0x08, 0, 0, false},
      {On(P::Vga, 7), 0x07, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "profile " << int(c.setup.profile) << " mode " << int(c.setup.mode));
    vpc::Reset(c.setup);
    pc::Registers r = Video(0x1A00);
    if (c.combination_bl < 0) {
      EXPECT_EQ(r.al(), 0x00);
    } else {
      EXPECT_EQ(r.al(), 0x1A);
      EXPECT_EQ(r.bl(), c.combination_bl);
    }
    r = Video(0x1200, 0x0010);
    if (c.ega_bh < 0) {
      EXPECT_EQ(r.bl(), 0x10);
    } else {
      EXPECT_NE(r.bl(), 0x10);
      EXPECT_EQ(r.bh(), c.ega_bh);
    }
    r = Video(0x1500);
    if (c.display != 0) {
      EXPECT_EQ(pc::ReadWord(r.es, r.di), c.display);
    } else {
      // Video never loads ES, so 0 here means that no block address came back.
      EXPECT_EQ(r.es, 0);
    }
    r = Video(0x3000);
    EXPECT_EQ(r.cx != 0 || r.dx != 0, c.pc3270);
    if (c.pc3270) {
      EXPECT_NE(pc::ReadByte(r.cx, static_cast<uint16_t>(r.dx + 2)), 0xFF);
    }
    // Calls that got no answer are logged too.
    EXPECT_EQ(vpc::BiosCalls().size(), 4u);
  }
}

TEST(VideoBios, CursorEmulationOnlyWhereVgaOrMcga) {
  vpc::Reset(On(P::Vga));
  pc::Registers r = Video(0x1200, 0x0034);
  EXPECT_EQ(r.al(), 0x12);
  EXPECT_TRUE(vpc::CursorEmulation());
  vpc::Reset(On(P::EgaColor));
  Video(0x1200, 0x0034);
  EXPECT_FALSE(vpc::CursorEmulation());
}

TEST(VideoBios, CursorServicesKeepTheBiosData) {
  vpc::Reset();
  Video(0x0200, 0x0000, 0, 0x0B27);  // page 0, row 11, column 39 (0-based)
  // vpc counts rows and columns from 1: 0Bh is 11 and reads as 12, 27h is 39 and reads as 40.
  EXPECT_EQ(vpc::CursorRow(), 12);
  EXPECT_EQ(vpc::CursorCol(), 40);
  Video(0x0200, 0x0300, 0, 0x0102);  // page 3
  // Each page has a two-byte cursor slot from 40:50 on, so page 3 sits at 50h + 2 * 3 = 56h, with
  // the column in the low byte.
  EXPECT_EQ(pc::ReadWord(0x40, 0x56), 0x0102);
  EXPECT_EQ(vpc::CursorRow(), 12);  // page 0 is active
  Video(0x0503);                    // select page 3
  EXPECT_EQ(vpc::CursorRow(), 2);
  EXPECT_EQ(vpc::CursorCol(), 3);
  // Bit 5 of CH, set in 20h, hides the cursor.
  Video(0x0100, 0, 0x2000);
  EXPECT_EQ(pc::ReadWord(0x40, 0x60), 0x2000);
  EXPECT_FALSE(vpc::CursorVisible());
  pc::Registers r = Video(0x0300, 0x0300);
  EXPECT_EQ(r.dx, 0x0102);
  EXPECT_EQ(r.cx, 0x2000);
  const vpc::BiosCall& first = vpc::BiosCalls().front();
  EXPECT_EQ(first.interrupt, 0x10);
  EXPECT_EQ(first.ax, 0x0200);
  EXPECT_EQ(first.dx, 0x0B27);
}

TEST(VideoBios, SetModeClearsTheScreenUnlessBit7) {
  vpc::Reset();
  vpc::PutText(1, 1, "keep");
  Video(0x0083);  // mode 3, keep memory
  EXPECT_EQ(vpc::Dump(1, 1, 1, 4), "keep");
  Video(0x0001);
  EXPECT_EQ(pc::ReadByte(0x40, 0x49), 1);
  EXPECT_EQ(vpc::Cols(), 40);
  EXPECT_EQ(vpc::Dump(1, 1, 1, 4), "    ");
  pc::Registers r = Video(0x0F00);
  EXPECT_EQ(r.al(), 1);
  EXPECT_EQ(r.ah(), 40);
}

}  // namespace
