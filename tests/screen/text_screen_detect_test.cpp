/*
 * Runs DetectScreen on a range of simulated machines and compares the globals it sets: video
 * segment, rows, columns, machine model and snow checking. A table drives the main test; two of
 * the single tests then change one byte of memory after the reset to separate the sources of a
 * fact. The record of BIOS calls shows which questions were asked, which the globals alone can't
 * tell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "pc/machine.h"
#include "screen/text_screen.h"
#include "virtual_pc/virtual_pc.h"

namespace {

struct DetectCase {
  const char* name;
  vpc::Setup setup;
  uint16_t segment;
  uint8_t rows;
  uint8_t cols;
  uint8_t model;
  bool snow;
  bool cursor_emulation;
};

// Lets a failing case print its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DetectCase& c) { return os << c.name; }

vpc::Setup On(vpc::Profile profile, uint8_t mode, uint8_t rows = 25) {
  vpc::Setup s;
  s.profile = profile;
  s.mode = mode;
  s.rows = rows;
  return s;
}

using P = vpc::Profile;

// Neither the model byte nor the mode alone settles snow: CgaMode3 and Pc3270 share FEh and mode
// 3, yet only the first is to be checked, and a CGA in the 40-column text modes 0 and 1 isn't.
const DetectCase kCases[] = {
    {"Mda", On(P::Mda, 7), 0xB000, 25, 80, 0xFF, false, false},
    {"CgaMode3", On(P::Cga, 3), 0xB800, 25, 80, 0xFE, true, false},
    {"CgaMode2", On(P::Cga, 2), 0xB800, 25, 80, 0xFE, true, false},
    {"CgaMode0", On(P::Cga, 0), 0xB800, 25, 40, 0xFE, false, false},
    {"CgaMode1", On(P::Cga, 1), 0xB800, 25, 40, 0xFE, false, false},
    {"CgaGraphicsMode4", On(P::Cga, 4), 0xB800, 25, 40, 0xFE, true, false},
    {"CgaGraphicsMode6", On(P::Cga, 6), 0xB800, 25, 80, 0xFE, true, false},
    {"PcJr", On(P::PcJr, 3), 0xB800, 25, 80, 0xFD, false, false},
    {"ConvertibleCrt", On(P::Convertible, 3), 0xB800, 25, 80, 0xF9, true, false},
    {"ConvertibleLcd", On(P::ConvertibleLcd, 3), 0xB800, 25, 80, 0xF9, false, false},
    {"Pc3270", On(P::Pc3270, 3), 0xB800, 25, 80, 0xFE, false, false},
    {"EgaColor25", On(P::EgaColor, 3), 0xB800, 25, 80, 0xFC, false, false},
    {"EgaColor43", On(P::EgaColor, 3, 43), 0xB800, 43, 80, 0xFC, false, false},
    {"EgaColorMode1", On(P::EgaColor, 1), 0xB800, 25, 40, 0xFC, false, false},
    {"EgaMono43", On(P::EgaMono, 7, 43), 0xB000, 43, 80, 0xFC, false, false},
    {"Mcga", On(P::Mcga, 3), 0xB800, 25, 80, 0xFA, false, true},
    {"Vga50", On(P::Vga, 3, 50), 0xB800, 50, 80, 0xF8, false, true},
    {"VgaMode7", On(P::Vga, 7), 0xB000, 25, 80, 0xF8, false, true},
    {"VgaMode13h", On(P::Vga, 0x13), 0xB800, 25, 40, 0xF8, false, true},
};

class DetectScreenTest : public ::testing::TestWithParam<DetectCase> {};

// Whether DetectScreen asked the video BIOS for the cursor-size emulation.
bool AskedForCursorEmulation() {
  const auto& calls = vpc::BiosCalls();
  return std::any_of(calls.begin(), calls.end(), [](const vpc::BiosCall& c) {
    // The function is in AX and its subfunction in BL; BH is masked off, so its contents don't
    // matter.
    return c.interrupt == 0x10 && c.ax == 0x1200 && (c.bx & 0xFF) == 0x34;
  });
}

TEST_P(DetectScreenTest, SetsTheScreenFacts) {
  const DetectCase& c = GetParam();
  vpc::Reset(c.setup);
  DetectScreen();
  EXPECT_EQ(VideoSegment, c.segment);
  EXPECT_EQ(ScreenRows, c.rows);
  EXPECT_EQ(ScreenCols, c.cols);
  EXPECT_EQ(MachineModel, c.model);
  EXPECT_EQ(SnowCheck, c.snow);
  EXPECT_EQ(AskedForCursorEmulation(), c.cursor_emulation);
  EXPECT_EQ(vpc::CursorEmulation(), c.cursor_emulation);
}

INSTANTIATE_TEST_SUITE_P(Profiles, DetectScreenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectScreen, ModelComesFromTheConfigurationTableWhenThereIsOne) {
  vpc::Reset(On(P::Vga, 3));
  // The model byte in ROM now says 12h, so an answer of F8h can come only from the table.
  vpc::Memory()[vpc::Linear(0xF000, 0xFFFE)] = 0x12;
  DetectScreen();
  EXPECT_EQ(MachineModel, 0xF8);

  vpc::Reset(On(P::Cga, 3));
  vpc::Memory()[vpc::Linear(0xF000, 0xFFFE)] = 0xFC;  // an AT whose BIOS lacks the table
  DetectScreen();
  EXPECT_EQ(MachineModel, 0xFC);
  // Model FCh doesn't rule out snow: the adapter is still the CGA.
  EXPECT_TRUE(SnowCheck);
}

TEST(DetectScreen, InactiveEgaChangesNothing) {
  // A colour adapter is active while an EGA sits beside it (0040:0087 bit 3 set).
  vpc::Reset(On(P::EgaColor, 3, 43));
  vpc::Memory()[vpc::Linear(0x40, 0x87)] |= 0x08;
  DetectScreen();
  // The same setup without this bit gives 43 rows and no snow, as in EgaColor43.
  EXPECT_TRUE(SnowCheck);
  EXPECT_EQ(ScreenRows, 25);
}

TEST(DetectScreen, ConvertibleAsksOnlyForItsDisplay) {
  vpc::Reset(On(P::ConvertibleLcd, 3));
  DetectScreen();
  for (const vpc::BiosCall& c : vpc::BiosCalls()) {
    // Calls to other interrupts are outside this rule.
    if (c.interrupt != 0x10) continue;
    EXPECT_EQ(c.ax >> 8, 0x15) << "unexpected video BIOS call AX=" << std::hex << c.ax;
  }
}

}  // namespace
