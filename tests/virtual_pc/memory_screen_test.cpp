/*
 * Checks the simulated memory, the status port at 3DAh, the interrupt bookkeeping, the code page
 * 437 conversions and the text dump. Accesses go through pc::, and vpc:: then shows what they left
 * in cells and counters. There is no fixture here, so a test that touches the machine must call
 * vpc::Reset itself; the code page test only converts values and needs none.
 */
#include <gtest/gtest.h>

#include <string>

#include "pc/machine.h"
#include "virtual_pc/virtual_pc.h"

namespace {

TEST(Memory, SegmentOffsetAddressing) {
  vpc::Reset();
  pc::WriteByte(0xB800, 0x0010, 0x41);
  // B800h * 16 + 10h and B801h * 16 + 0 both give B8010h.
  EXPECT_EQ(pc::ReadByte(0xB801, 0x0000), 0x41);  // same linear address
  EXPECT_EQ(vpc::Linear(0xFFFF, 0x0010), 0u);     // past 1 MB wraps as on an 8086
  pc::WriteWord(0x2000, 0x0004, 0xBEEF);
  EXPECT_EQ(pc::ReadByte(0x2000, 0x0004), 0xEF);
  EXPECT_EQ(pc::ReadByte(0x2000, 0x0005), 0xBE);
  // A word at offset FFFFh wraps within its segment.
  pc::WriteWord(0x3000, 0xFFFF, 0x1234);
  // Low byte at 3FFFFh, high byte back at 30000h rather than on at 40000h.
  EXPECT_EQ(pc::ReadByte(0x3000, 0xFFFF), 0x34);
  EXPECT_EQ(pc::ReadByte(0x3000, 0x0000), 0x12);
  EXPECT_EQ(pc::ReadWord(0x3000, 0xFFFF), 0x1234);
}

TEST(Memory, ResetClearsEverything) {
  vpc::Reset();
  pc::WriteByte(0x1000, 0, 0x99);
  vpc::PutCell(1, 1, {'X', 0x1E});
  pc::DisableInterrupts();
  pc::ReadByte(0xB800, 0);
  vpc::ScriptStatusPort({0x00});
  pc::ReadPort(0x3DA);
  vpc::Reset();
  EXPECT_EQ(pc::ReadByte(0x1000, 0), 0);
  EXPECT_EQ(vpc::CellAt(1, 1), (vpc::Cell{' ', 0x07}));
  EXPECT_EQ(vpc::Interrupts().disables, 0u);
  EXPECT_FALSE(vpc::Interrupts().disabled_now);
  EXPECT_EQ(vpc::Interrupts().accesses_disabled, 0u);
  // Must come before the port read below, which would raise the count.
  EXPECT_EQ(vpc::StatusPortReads(), 0u);
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x09);
  EXPECT_TRUE(vpc::BiosCalls().empty());
}

TEST(StatusPort, FollowsTheScriptThenShowsVerticalRetrace) {
  vpc::Reset();
  vpc::ScriptStatusPort({0x00, 0x01, 0x08});
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x00);
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x01);
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x08);
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x09);
  EXPECT_EQ(pc::ReadPort(0x3DA), 0x09);
  EXPECT_EQ(vpc::StatusPortReads(), 5u);
}

TEST(Interrupts, VideoAccessesAreCountedByInterruptState) {
  vpc::Reset();
  pc::ReadByte(0xB800, 0);
  pc::DisableInterrupts();
  pc::WriteWord(0xB800, 2, 0x0741);
  pc::WriteByte(0xB000, 0, 'x');
  pc::WriteByte(0x0040, 0x17, 0);  // not video memory
  pc::EnableInterrupts();
  const vpc::InterruptRecord& r = vpc::Interrupts();
  EXPECT_EQ(r.disables, 1u);
  EXPECT_EQ(r.enables, 1u);
  EXPECT_EQ(r.accesses_enabled, 1u);
  // The word write counts as one access, so one word and one byte make 2.
  EXPECT_EQ(r.accesses_disabled, 2u);
}

TEST(Cp437, GlyphsOfTheWholeTable) {
  EXPECT_EQ(vpc::Cp437ToUtf8(0x11), "◄");
  EXPECT_EQ(vpc::Cp437ToUtf8(0xD9), "┘");
  EXPECT_EQ(vpc::Cp437ToUtf8(0xC9), "╔");
  EXPECT_EQ(vpc::Cp437ToUtf8(0xB0), "░");
  EXPECT_EQ(vpc::Cp437ToUtf8(0xE1), "ß");
  EXPECT_EQ(vpc::Cp437ToUtf8(0xF8), "°");
  EXPECT_EQ(vpc::Cp437ToUtf8(0x7F), "⌂");
  EXPECT_EQ(vpc::Cp437ToUtf8('A'), "A");
  EXPECT_EQ(vpc::Cp437ToUtf8(0x00), " ");
  // Every byte other than 00h and 20h shows a glyph of its own, and maps back to itself.
  for (int ch = 1; ch < 256; ++ch) {
    const std::string glyph = vpc::Cp437ToUtf8(static_cast<uint8_t>(ch));
    uint32_t cp = 0;
    const unsigned char lead = static_cast<unsigned char>(glyph[0]);
    // The lead byte tells the length: below 80h one byte, below E0h two, otherwise three. For ◄,
    // E2 97 84 gives 2000h | 5C0h | 4 = 25C4h.
    if (lead < 0x80)
      cp = lead;
    else if (lead < 0xE0)
      cp = ((lead & 0x1Fu) << 6) | (glyph[1] & 0x3Fu);
    else
      cp = ((lead & 0x0Fu) << 12) | ((glyph[1] & 0x3Fu) << 6) | (glyph[2] & 0x3Fu);
    EXPECT_EQ(vpc::Cp437FromUnicode(cp), ch) << "byte " << ch;
  }
  EXPECT_EQ(vpc::Cp437FromUnicode(U'☺'), 0x01);
  EXPECT_EQ(vpc::Cp437FromUnicode(U'€'), -1);
  // 00h is drawn as a space, and a space maps back to 20h, so the loop leaves 0 out and it is
  // checked here.
  EXPECT_EQ(vpc::Cp437FromUnicode(0), 0);
}

TEST(Dump, RectanglesAsGlyphsWithAttributes) {
  vpc::Reset();
  vpc::PutText(2, 79, "ab\xC4\xC4", 0x1E);  // wraps into row 3
  EXPECT_EQ(vpc::Dump(2, 78, 1, 3), " ab");
  // The text fills only columns 1 and 2 of row 3, so its columns 79 and 80 still show the blank
  // and attribute 07h from the reset.
  EXPECT_EQ(vpc::Dump(2, 79, 2, 2, true), "a[1E]b[1E]\n [07] [07]");
  EXPECT_EQ(vpc::RowText(3).substr(0, 7), "── ");  // two 3-byte glyphs, then blanks
  EXPECT_EQ(vpc::Dump(1, 1, 0, 5), "");
  EXPECT_EQ(vpc::ScreenCells().size(), 80u * 25u);
}

}  // namespace
