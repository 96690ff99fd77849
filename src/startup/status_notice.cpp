/*
 * Builds the notices shown when ResidentStatusNotice, registered by StartUp, is called with a
 * status. The banner is made in two steps: ShowTitleBanner draws the fixed lines, then
 * ShowPopUpKeyBanner adds the key, waits and closes. Whoever calls the first step alone has to
 * close the box.
 */
#include "startup/status_notice.h"

#include "pc/machine.h"
#include "screen/text_screen.h"
#include "startup/message_box.h"
#include "startup/settings.h"

namespace {

constexpr uint8_t kNoticeLeft = 20;

// "Press ALT-LeftShift-B to Pop-Up." for the current HotKey.
void WriteKeyLine() {
  // The longest name, ALT-RightShift-B, takes 16 characters; with 'N' neither Shift part is added,
  // which leaves ALT-B.
  Text20 keyName("ALT-");
  if (ShiftLetter == 'L') keyName.Append(TextSpan("LeftShift-"));
  if (ShiftLetter == 'R') keyName.Append(TextSpan("RightShift-"));
  keyName.Append(HotKeyLetter);
  Text45 line("Press ");
  line.Append(keyName);
  line.Append(TextSpan(" to Pop-Up."));
  // The last row inside the nine-row banner, as row 8 is its bottom frame.
  WriteBoxLine(7, line, KeepAttr);
}

void ShowRemovalNotice() {
  OpenMessageBox(10, kNoticeLeft, 4, 40, BoxColors::Normal);
  Text45 line(" ");
  line.Append(ProgramFileName);
  line.Append(TextSpan(" has been "));
  WriteBoxLine(1, line, KeepAttr);
  WriteBoxLine(2, " removed from memory.", KeepAttr);
  pc::Delay(2000);
  CloseMessageBox();
  // No run-time error can be pending here: removal ends silently.
}

}  // namespace

void ShowTitleBanner() {
  OpenMessageBox(7, kNoticeLeft, 9, 40, BoxColors::Info);
  Text45 title(ProgramFileName);
  title.Append(TextSpan("   "));
  title.Append(ProgramVersion);
  WriteBoxLine(1, title, KeepAttr);
  WriteBoxLine(3, MakerLine, KeepAttr);
  WriteBoxLine(5, RightsLine, KeepAttr);
}

void ShowPopUpKeyBanner() {
  ShowTitleBanner();
  WriteKeyLine();
  pc::Delay(6000);
  CloseMessageBox();
}

void ResidentStatusNotice(uint8_t status) {
  if (status == 0)
    ShowPopUpKeyBanner();
  else
    ShowRemovalNotice();
}
