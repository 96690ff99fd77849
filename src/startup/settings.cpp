/*
 * Defines the start-up and menu settings as plain globals with their defaults; ResetProgramData
 * repeats several of these values, so change both together.
 */
#include "startup/settings.h"

char HotKeyLetter = 'B';
char ShiftLetter = 'L';
uint8_t HotKeyScanCode = 0;
uint8_t HotKeyShiftMask = 0;

const char ResidentId[8] = {'V', 'E', 'L', 'T', 'R', 'A', 'N', 'O'};
uint16_t ResidentNumber = 0;

uint8_t BackgroundStack[kBackgroundStackSize];

uint8_t SearchMethod = 1;
uint8_t MethodCount = 3;
uint8_t MainWindowTop = 5;
uint8_t MainWindowLeft = 20;
uint8_t MainWindowHeight = 12;
uint8_t MainWindowWidth = 40;
