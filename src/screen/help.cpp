// The main and selection help screens.
#include "screen/help.h"

#include "base/text.h"
#include "pc/machine.h"
#include "screen/colors.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"

namespace {

constexpr uint8_t kHelpWidth = 40;
constexpr uint8_t kHelpStyle = 3;
// Placement works with a 24 x 80 screen whatever the screen really has.
constexpr int kPlacementRows = 24;
constexpr int kPlacementCols = 80;

constexpr TextSpan kHeading("         Keyboard Actions :         ");
constexpr TextSpan kPressAnyKey(" Press ANY Key ");

// One key line: its row below the window's top, and its text.
struct HelpLine {
  uint8_t rowOffset;
  TextSpan text;
};

// One help screen's height, title and key lines.
struct HelpScreen {
  uint8_t height;
  TextSpan title;
  const HelpLine* lines;
  uint8_t lineCount;
};

// "\x11\xD9" is the picture of the Enter key.
constexpr HelpLine kMainLines[] = {
    {3, TextSpan("Number  : Change method of search.")},
    {5, TextSpan("\x11\xD9      : Accept method of search.")},
    {7, TextSpan("Esc     : Go Back to your program.")},
    {9, TextSpan("F10     : Removes TSR from memory.")},
};

constexpr HelpLine kSelectLines[] = {
    {3, TextSpan("N       : Find NEXT match.")},
    {4, TextSpan("P       : Find PREVIOUS match.")},
    {5, TextSpan("S       : SKIP search.")},
    {6, TextSpan("\x11\xD9      : Accept Selection.")},
    {7, TextSpan("Esc     : Go Back to Main Menu.")},
};

// The selection's keys with the result screen's rotator keys below them.
constexpr HelpLine kSelectRotatorLines[] = {
    kSelectLines[0],
    kSelectLines[1],
    kSelectLines[2],
    kSelectLines[3],
    kSelectLines[4],
    {9, TextSpan("Result S: Turn antenna SHORT path.")},
    {10, TextSpan("Result L: Turn antenna LONG path.")},
};

constexpr HelpScreen kMainHelp = {12, TextSpan(" Help - Main "), kMainLines, 4};
constexpr HelpScreen kSelectHelp = {10, TextSpan(" Help - Select "), kSelectLines, 5};
constexpr HelpScreen kSelectRotatorHelp = {12, TextSpan(" Help - Select "), kSelectRotatorLines, 7};

// Opens the help window near the current window, lists the keys and waits for one key.
void ShowHelp(const HelpScreen& help) {
  const uint16_t cursorShape = CursorShape();
  HideCursor();
  int row = CurrentWindow.top + 2;
  int col = CurrentWindow.left + 4;
  if (row > kPlacementRows - help.height) row -= 4;
  if (col > kPlacementCols - kHelpWidth) col -= 8;
  if (VideoMode == 0 || VideoMode == 1) col = 1;
  OpenWindow(static_cast<uint8_t>(row), static_cast<uint8_t>(col), help.height, kHelpWidth,
             InfoAttr, InfoAttr, kHelpStyle);

  const TextWindow& w = CurrentWindow;
  WriteFrameTitle(TitlePosition::Top, help.title);
  DrawDivider(2);
  WriteCentered(static_cast<uint8_t>(w.top + 1), w.left, w.right, InfoTitleAttr, kHeading);
  for (uint8_t i = 0; i < help.lineCount; ++i) {
    WriteAt(static_cast<uint8_t>(w.top + help.lines[i].rowOffset), static_cast<uint8_t>(w.left + 3),
            KeepAttr, help.lines[i].text);
  }
  WriteFrameTitle(TitlePosition::Bottom, kPressAnyKey);

  pc::ReadKey();  // one read: an extended key's code stays for the caller
  SetCursorShape(cursorShape);  // shown again, unless the interrupted program had it hidden
  CloseWindow();
}

}  // namespace

// Shows the main menu's help.
void ShowMainHelp() { ShowHelp(kMainHelp); }

// Shows the match selection's help.
void ShowSelectHelp(bool rotatorKeys) { ShowHelp(rotatorKeys ? kSelectRotatorHelp : kSelectHelp); }
