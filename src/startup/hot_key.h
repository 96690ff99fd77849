// The pop-up key as the keyboard reports it.
#pragma once

#include <cstdint>

// Set-1 make code of a letter A-Z or digit 0-9; 0 for any other character.
uint8_t ScanCodeOfLetter(char letter);
// Shift-state bits: "L" 2 (left Shift), "R" 1 (right Shift), anything else 0.
uint8_t ShiftMaskOfLetter(char letter);
