// The colour scheme, chosen from the BIOS video mode at every pop-up.
#include "screen/colors.h"

#include "pc/machine.h"

// Before the first ChooseColors in a text mode the scheme is the monochrome one (as mode 7).
int16_t VideoMode = 7;
int16_t NormalAttr = 0x07;
int16_t TitleAttr = 0x70;
int16_t InfoAttr = 0x07;
int16_t InfoTitleAttr = 0x70;

// The attribute of foreground fg on background bg, never blinking.
uint8_t MakeAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>((fg + 16 * bg) & 0x7F); }

// Modes 0, 2, 7: monochrome values; modes 1, 3: colours; any other mode keeps the scheme.
void ChooseColors() {
  VideoMode = pc::ReadByte(0x0040, 0x49);
  switch (VideoMode) {
    case 0:
    case 2:
    case 7:
      NormalAttr = 0x07;
      TitleAttr = 0x70;
      InfoAttr = 0x07;
      InfoTitleAttr = 0x70;
      break;
    case 1:
    case 3:
      NormalAttr = MakeAttr(14, 1);
      TitleAttr = MakeAttr(1, 14);
      InfoAttr = MakeAttr(1, 5);
      InfoTitleAttr = MakeAttr(5, 1);
      break;
    default:
      break;
  }
}
