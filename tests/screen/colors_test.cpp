/*
 * Checks how a text attribute is packed from two colours, and which four attributes ChooseColors
 * sets for the video mode in force when it is called. The mode is set on the virtual machine
 * first; the attributes are globals, so what one call leaves there is what the next call starts
 * from.
 */
#include "screen/colors.h"

#include <gtest/gtest.h>

#include "virtual_pc/virtual_pc.h"

namespace {

// Background 14 is 1110b, of which the low three bits, 6, reach the high digit: foreground 1 on it
// gives 61h.
TEST(MakeAttr, DropsBlinkAndBackgroundIntensity) {
  EXPECT_EQ(MakeAttr(1, 14), 0x61);  // not E1h
  EXPECT_EQ(MakeAttr(14, 1), 0x1E);
  EXPECT_EQ(MakeAttr(15, 15), 0x7F);
  EXPECT_EQ(MakeAttr(0, 0), 0x00);
}

struct Scheme {
  int16_t normal, title, info, info_title;
};

constexpr Scheme kMono{0x07, 0x70, 0x07, 0x70};
constexpr Scheme kColour{0x1E, 0x61, 0x51, 0x15};

void ExpectScheme(const Scheme& s) {
  EXPECT_EQ(NormalAttr, s.normal);
  EXPECT_EQ(TitleAttr, s.title);
  EXPECT_EQ(InfoAttr, s.info);
  EXPECT_EQ(InfoTitleAttr, s.info_title);
}

TEST(ChooseColors, FollowsTheVideoModeOfTheMoment) {
  struct Case {
    uint8_t mode;
    Scheme scheme;
  };
  const Case cases[] = {{0, kMono}, {1, kColour}, {2, kMono}, {3, kColour}, {7, kMono}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int{c.mode});
    vpc::Reset(vpc::Setup{.profile = vpc::Profile::Vga, .mode = c.mode});
    // Start from the other scheme so that every field must change.
    NormalAttr = TitleAttr = InfoAttr = InfoTitleAttr = 0x42;
    ChooseColors();
    EXPECT_EQ(VideoMode, c.mode);
    ExpectScheme(c.scheme);
  }
}

TEST(ChooseColors, GraphicsModesKeepTheScheme) {
  vpc::Reset(vpc::Setup{.profile = vpc::Profile::Vga, .mode = 3});
  ChooseColors();
  for (uint8_t mode : {uint8_t{4}, uint8_t{6}, uint8_t{0x13}}) {
    SCOPED_TRACE(testing::Message() << "mode " << int{mode});
    vpc::SetVideoMode(mode);
    ChooseColors();
    EXPECT_EQ(VideoMode, mode);
    ExpectScheme(kColour);
  }
  // Starting from mono shows that mode 4 keeps what was there and does not pick colour.
  vpc::SetVideoMode(7);
  ChooseColors();
  vpc::SetVideoMode(4);
  ChooseColors();
  ExpectScheme(kMono);
}

}  // namespace
