/*
 * Runs the pop-up from opening its window to closing it: MainMenuPopUp alternates between the menu
 * and LookupDx until a key sets QuitRequested. Keys go through ActOnChoiceKey, which leaves its
 * results in ChoiceKey, QuitRequested and the global SearchMethod for the loops to test. Title and
 * highlight are placed relative to CurrentWindow, so the window must be open before they are
 * drawn.
 */
#include "startup/main_menu.h"

#include "console/console.h"
#include "console/whole_key.h"
#include "geo/sun.h"
#include "lookup/entry_fields.h"
#include "lookup/lookup_dx.h"
#include "pc/machine.h"
#include "screen/colors.h"
#include "screen/help.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "startup/settings.h"
#include "tsr/tsr_services.h"

namespace {

constexpr int16_t kBarAttr = 0x70;  // black on light grey in every scheme
constexpr uint8_t kBarColumn = 21;
// The 14 characters of a menu label starting at column 22, plus the column before them.
constexpr uint8_t kBarWidth = 15;

char ChoiceKey;
bool QuitRequested;

// Modes 0 to 3 are the BIOS's 40- and 80-column text modes, 7 the monochrome one.
bool IsTextMode(int16_t mode) { return (mode >= 0 && mode <= 3) || mode == 7; }

void WriteTitleRows() {
  Text45 title("       ");
  title.Append(ProgramFileName);
  title.Append(TextSpan(" - "));
  title.Append(ProgramVersion);
  title.Append(TextSpan("       "));
  WriteCentered(static_cast<uint8_t>(CurrentWindow.top + 1), CurrentWindow.left,
                CurrentWindow.right, TitleAttr, title);
  Text45 maker(" ");
  maker.Append(MakerLine);
  WriteCentered(static_cast<uint8_t>(CurrentWindow.top + 2), CurrentWindow.left,
                CurrentWindow.right, TitleAttr, maker);
}

void WriteMenuRows() {
  WriteInWindow(4, 2, "Search Heading by:");
  WriteInWindow(4, 22, "1. Prefix     ");
  WriteInWindow(5, 22, "2. Country    ");
  WriteInWindow(6, 22, "3. Lat/Long   ");
  WriteInWindow(8, 2, "Enter Choice :");
  WriteInWindow(10, 2, "Options = #, \x11\xD9, Esc, F10, ?");
}

// Acts on one key of the menu's key cycle.
void ActOnChoiceKey() {
  ChoiceKey = static_cast<char>(pc::ReadKey());
  switch (ChoiceKey) {
    case '1':
    case '2':
    case '3':
      SearchMethod = static_cast<uint8_t>(ChoiceKey - '0');
      break;
    case '?':
      ShowMainHelp();
      break;
    case static_cast<char>(kKeyEsc):
      QuitRequested = true;
      break;
    // An extended key arrives as 0 and then a second code, which has to be taken here or the next
    // read would get it.
    case 0:
      if (pc::KeyPressed()) {
        ChoiceKey = static_cast<char>(pc::ReadKey());
        if (ChoiceKey == static_cast<char>(kKeyF10)) {
          RequestUnload(ResidentNumber);
          QuitRequested = true;
        }
      }
      ChoiceKey = 0;  // the second half of an extended key is never taken for a letter
      break;
    default:
      break;
  }
  if (ChoiceKey >= '1' && ChoiceKey <= '3') {
    char echo[1] = {ChoiceKey};
    WriteInWindow(kChoiceRow, kChoiceColumn, TextSpan(echo, 1));
  }
  // Repeated after every key because it also returns the cursor to the choice field.
  HighlightMethod(SearchMethod);
}

}  // namespace

void HighlightMethod(uint8_t method) {
  // Clearing every row first means the former choice need not be remembered. With the window's top
  // at 5, method 2 is then painted on row 10.
  for (uint8_t i = 1; i <= MethodCount; ++i)
    SetRectAttr(static_cast<uint8_t>(CurrentWindow.top + 3 + i),
                static_cast<uint8_t>(CurrentWindow.left + kBarColumn), 1, kBarWidth, NormalAttr);
  SetRectAttr(static_cast<uint8_t>(CurrentWindow.top + 3 + method),
              static_cast<uint8_t>(CurrentWindow.left + kBarColumn), 1, kBarWidth, kBarAttr);
  SetCursor(static_cast<uint8_t>(CurrentWindow.top + kChoiceRow),
            static_cast<uint8_t>(CurrentWindow.left + kChoiceColumn));
}

void MainMenuPopUp() {
  ChooseColors();
  uint8_t left = MainWindowLeft;
  // A 40-column screen holds the 40-wide window only from column 1.
  if (VideoMode == 0 || VideoMode == 1) left = 1;
  if (!IsTextMode(VideoMode)) return;
  UpdateSunForToday();
  ResetWindows(ConsoleAttr());
  SetWindowMode(ModeExplode);
  OpenWindow(MainWindowTop, left, MainWindowHeight, MainWindowWidth, NormalAttr, NormalAttr, 3);
  DrawDivider(3);
  DrawDivider(9);
  WriteTitleRows();
  // The loop ends only with this set, so without the reset the next pop-up would close after one
  // key.
  QuitRequested = false;
  for (;;) {
    ClearWorkArea();
    WriteMenuRows();
    HighlightMethod(SearchMethod);
    // Reads before testing, since ChoiceKey still holds Enter when LookupDx returns.
    do {
      ActOnChoiceKey();
    } while (ChoiceKey != static_cast<char>(kKeyEnter) && !QuitRequested);
    if (QuitRequested) break;
    LookupDx();
  }
  CloseWindow();
}
