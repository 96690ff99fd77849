/*
 * Shows the start-up messages through the shared box functions: two notices that close by
 * themselves after two seconds, and a question that holds start-up until it is answered.
 */
#include "startup/startup_boxes.h"

#include "console/whole_key.h"
#include "screen/colors.h"
#include "screen/text_screen.h"
#include "screen/window_stack.h"
#include "startup/message_box.h"

void ShowAlreadyInstalled() {
  // The empty second line is skipped, so three rows hold the frame and one line.
  ShowTimedBox(11, 3, 40, BoxColors::Normal, "VELTRANO.EXE already installed.", "", 2000);
}

void ShowInstallFailure() {
  ShowTimedBox(11, 4, 40, BoxColors::Normal, "Strange error...Unable to install.",
               "Check Manual for possible cause.", 2000);
}

bool AskToInstallWithDefaults() {
  OpenMessageBox(8, 22, 8, 35, BoxColors::Normal);
  WriteFrameTitle(TitlePosition::Top, " WARNING! ");
  WriteBoxLine(2, "Calculations centered on", KeepAttr);
  WriteBoxLine(3, " Kansas City, Misouri. ", TitleAttr);
  WriteBoxLine(4, "See manual on how to change", KeepAttr);
  WriteBoxLine(5, "calculations for your location.", KeepAttr);
  WriteFrameTitle(TitlePosition::Bottom, " Continue to install? <Y/N> ");
  uint16_t answer = 0;
  // Small letters are folded to capitals, so 'y' counts as 'Y'; other keys, Enter and Esc
  // included, just bring another read.
  while (answer != 'Y' && answer != 'N') {
    answer = ReadWholeKey();  // an extended key is consumed whole, never read as a letter
    if (answer >= 'a' && answer <= 'z') answer = static_cast<uint16_t>(answer - 'a' + 'A');
  }
  CloseMessageBox();
  return answer == 'Y';
}
