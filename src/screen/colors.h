// The colour scheme, chosen from the video mode at every pop-up.
#pragma once

#include <cstdint>

extern int16_t VideoMode;
extern int16_t NormalAttr;
extern int16_t TitleAttr;
extern int16_t InfoAttr;
extern int16_t InfoTitleAttr;

// (fg + 16 * bg) AND 7Fh: never blinking, background intensity dropped.
uint8_t MakeAttr(uint8_t fg, uint8_t bg);
void ChooseColors();
