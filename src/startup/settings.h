// Settings and texts that the resident program carries from start-up into every pop-up.
#pragma once

#include <cstdint>

#include "base/text.h"

// HotKey: Alt, an optional Shift and a letter or digit.
extern char HotKeyLetter;     // "A".."Z" or "0".."9" (word LE)
extern char ShiftLetter;      // "L" left, "R" right, "N" no Shift (word LS)
extern uint8_t HotKeyScanCode;
extern uint8_t HotKeyShiftMask;

extern const char ResidentId[8];  // handed over as 8 bytes, no length, no terminator
extern uint16_t ResidentNumber;

inline constexpr TextSpan ProgramFileName("VELTRANO.EXE");
inline constexpr TextSpan ProgramVersion("Ver 1.0");
inline constexpr TextSpan MakerLine("(C) 2026 The Veltrano developers");
inline constexpr TextSpan RightsLine("Free for amateur use.");

// The deepest background work measured on DOS, the removal notice, takes about 540 bytes;
// the rest is for the interrupt handlers that run on top of it.
inline constexpr uint16_t kBackgroundStackSize = 1152;
extern uint8_t BackgroundStack[kBackgroundStackSize];

// The main menu's six bytes.
extern uint8_t SearchMethod;  // 1 prefix, 2 country, 3 latitude/longitude
extern uint8_t MethodCount;
extern uint8_t MainWindowTop;
extern uint8_t MainWindowLeft;
extern uint8_t MainWindowHeight;
extern uint8_t MainWindowWidth;
// The choice field of the menu and of the match prompt, an offset inside the main window.
inline constexpr uint8_t kChoiceRow = 8;
inline constexpr uint8_t kChoiceColumn = 18;
