/*
 * Checks the mapping between PC text cells (a code page 437 byte and an attribute byte) and
 * terminal cells in both directions. Tables of inputs and expected results go through
 * TerminalCellOfPc and PcCellOfTerminal, for the colour and the mono palette. The way back is
 * lossy, since a terminal cell can hold characters and colours a PC cell cannot. A last test joins
 * the two and requires each colour attribute without blink to return unchanged.
 */
#include "terminal/cell_mapping.h"

#include <gtest/gtest.h>

#include "frame_printer.h"

namespace term {
namespace {

TEST(CellMapping, Cp437GlyphsShowAsUnicode) {
  EXPECT_EQ(GlyphOfCp437(0x11), U'\u25C4');  // with D9h the picture of the Enter key
  EXPECT_EQ(GlyphOfCp437(0xD9), U'\u2518');
  EXPECT_EQ(GlyphOfCp437(0xC9), U'\u2554');
  EXPECT_EQ(GlyphOfCp437(0x84), U'\u00E4');
  // Byte 0 has to become a drawable blank, not a NUL.
  EXPECT_EQ(GlyphOfCp437(0x00), U' ');
  EXPECT_EQ(GlyphOfCp437('A'), U'A');
}

struct PcToTerminal {
  uint8_t attr;
  Palette palette;
  Color fg, bg;
  bool bold, reverse, blink;
  uint8_t underline;
};

TEST(CellMapping, PcAttributesAsTerminalAttributes) {
  // Attribute 0x07 maps to the terminal's default colours, not to Indexed(7) on Indexed(0).
  const Color def{};
  // The PC has blue in bit 0 and red in bit 2, the terminal the reverse, so those bits swap: in
  // 0x4E background 4 becomes Indexed(1) and foreground 14 becomes Indexed(11). Bit 7 is blink.
  const PcToTerminal cases[] = {
      {0x07, Palette::Color, def, def, false, false, false, 0},
      {0x1F, Palette::Color, Color::Indexed(15), Color::Indexed(4), false, false, false, 0},
      {0x4E, Palette::Color, Color::Indexed(11), Color::Indexed(1), false, false, false, 0},
      {0x30, Palette::Color, Color::Indexed(0), Color::Indexed(6), false, false, false, 0},
      {0x87, Palette::Color, def, def, false, false, true, 0},
      {0x70, Palette::Mono, def, def, false, true, false, 0},
      {0x0F, Palette::Mono, def, def, true, false, false, 0},
      {0x01, Palette::Mono, def, def, false, false, false, 1},
      {0x09, Palette::Mono, def, def, true, false, false, 1},
      {0x07, Palette::Mono, def, def, false, false, false, 0},
  };
  for (const PcToTerminal& c : cases) {
    // The cast prints the attribute as a number; a uint8_t would stream as a character.
    SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << (c.palette == Palette::Mono ? " mono" : " colour"));
    const Cell cell = TerminalCellOfPc(PcCell{'x', c.attr}, c.palette);
    EXPECT_EQ(cell.chars[0], U'x');
    EXPECT_EQ(cell.fg, c.fg);
    EXPECT_EQ(cell.bg, c.bg);
    EXPECT_EQ(cell.bold, c.bold);
    EXPECT_EQ(cell.reverse, c.reverse);
    EXPECT_EQ(cell.blink, c.blink);
    EXPECT_EQ(cell.underline, c.underline);
  }
  // Kept out of the table because the loop expects the 'x' to remain.
  EXPECT_EQ(TerminalCellOfPc(PcCell{'x', 0x00}, Palette::Mono).chars[0], U' ');  // invisible
}

struct TerminalToPc {
  const char* name;
  Cell cell;
  Palette palette;
  PcCell want;
};

Cell With(char32_t ch, Color fg = {}, Color bg = {}) {
  Cell c;
  c.chars[0] = ch;
  c.fg = fg;
  c.bg = bg;
  return c;
}

TEST(CellMapping, ShellCellsAsClosePcCells) {
  Cell bold_red = With('r', Color::Indexed(1));
  bold_red.bold = true;
  // Unreversed this would be 0x12 (green on blue); swapping the halves gives 0x21.
  Cell reversed = With('v', Color::Indexed(2), Color::Indexed(4));
  reversed.reverse = true;
  Cell wide_second = With(' ');
  // Width 0 marks the column covered by the wide character to its left.
  wide_second.width = 0;
  Cell mono_rev = With('m');
  mono_rev.reverse = true;
  Cell mono_ul = With('u');
  mono_ul.underline = 1;
  // Bold adds 0x08 to the underline attribute 0x01, giving 0x09.
  mono_ul.bold = true;
  // Bold becomes the foreground's intensity bit, but the background has only three bits, so
  // Indexed(12) falls to plain blue, 0x10.
  const TerminalToPc cases[] = {
      {"defaults", With('a'), Palette::Color, {'a', 0x07}},
      {"umlaut", With(U'\u00E4'), Palette::Color, {0x84, 0x07}},
      {"box drawing", With(U'\u2502'), Palette::Color, {0xB3, 0x07}},
      {"not in code page 437", With(U'\u65E5'), Palette::Color, {'?', 0x07}},
      {"second half of a wide character", wide_second, Palette::Color, {' ', 0x07}},
      {"bold red is light red", bold_red, Palette::Color, {'r', 0x0C}},
      {"reverse swaps", reversed, Palette::Color, {'v', 0x21}},
      {"bright background loses brightness", With('b', Color::Indexed(0), Color::Indexed(12)), Palette::Color, {'b', 0x10}},
      {"256-colour red", With(U'c', Color::Indexed(196)), Palette::Color, {'c', 0x04}},
      {"true-colour dark blue", With('t', Color::Rgb(0, 0, 150)), Palette::Color, {'t', 0x01}},
      {"true-colour background", With('t', {}, Color::Rgb(0, 170, 170)), Palette::Color, {'t', 0x37}},
      {"grey ramp", With('g', Color::Indexed(240)), Palette::Color, {'g', 0x08}},
      {"mono reverse", mono_rev, Palette::Mono, {'m', 0x70}},
      {"mono bold underline", mono_ul, Palette::Mono, {'u', 0x09}},
      {"mono ignores colour", With('z', Color::Indexed(1), Color::Indexed(4)), Palette::Mono, {'z', 0x07}},
  };
  for (const TerminalToPc& c : cases) {
    SCOPED_TRACE(c.name);
    const PcCell got = PcCellOfTerminal(c.cell, c.palette);
    EXPECT_EQ(int(got.ch), int(c.want.ch));
    EXPECT_EQ(int(got.attr), int(c.want.attr));
  }
}

TEST(CellMapping, PcColoursRoundTrip) {
  // Stops below 0x80 to leave out blink. Attribute 0x00 must keep its 'x' here, unlike in mono.
  for (int attr = 0; attr < 0x80; ++attr) {
    const PcCell pc{'x', static_cast<uint8_t>(attr)};
    EXPECT_EQ(PcCellOfTerminal(TerminalCellOfPc(pc, Palette::Color), Palette::Color), pc)
        << std::hex << attr;
  }
}

}  // namespace
}  // namespace term
