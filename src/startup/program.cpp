#include "startup/program.h"

#include "geo/home_location.h"
#include "screen/text_screen.h"
#include "startup/command_line.h"
#include "startup/hot_key.h"
#include "startup/main_menu.h"
#include "startup/settings.h"
#include "startup/startup_boxes.h"
#include "startup/station_options.h"
#include "startup/status_notice.h"
#include "tsr/tsr_services.h"

namespace {

constexpr int kExitResident = 0;
constexpr int kExitRefused = 1;

bool IsHotKeyLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsShiftLetter(char c) { return c == 'L' || c == 'R' || c == 'N'; }

// Paragraphs to keep resident: the whole loaded image, since nothing comes from the heap.
uint16_t ResidentParagraphs() { return pc::ProgramParagraphs(); }

int StartUp(TextSpan commandTail) {
  // Comes first, so a second copy neither asks a question nor reads its words.
  if (FindResidentCopy(ResidentId, ResidentNumber) == CopyIsResident) {
    ShowAlreadyInstalled();
    ReleaseMultiplexStub();
    return kExitRefused;
  }
  if (!HasCommandWords(commandTail)) {
    if (!AskToInstallWithDefaults()) return kExitRefused;
  } else {
    ReadCommandWords(commandTail);
  }
  // A coordinate of exactly 0.0 counts as not set.
  if (HomeLatitude == 0.0 || HomeLongitude == 0.0 || !IsShiftLetter(ShiftLetter) ||
      !IsHotKeyLetter(HotKeyLetter)) {
    ShowInstallFailure();
    return kExitRefused;
  }
  // Both codes are derived only now, from letters that have passed the check, and StayResident
  // needs them below.
  HotKeyScanCode = ScanCodeOfLetter(HotKeyLetter);
  HotKeyShiftMask = ShiftMaskOfLetter(ShiftLetter);
  SetServiceEntry(PopUpEntrySlot, MainMenuPopUp);
  SetServiceEntry(StatusEntrySlot, ResidentStatusNotice);
  // The stack grows downwards, so its last byte is handed over.
  SetServiceStacks(nullptr, BackgroundStack + kBackgroundStackSize - 1);
  if (StayResident(HotKeyScanCode, static_cast<uint8_t>(HotKeyShiftMask + AltShiftBit), PopUpOnHotKeyOnly,
                   ResidentParagraphs()) != 0) {
    ShowInstallFailure();  // the services could not keep the program: still exit code 0
  }
  return kExitResident;
}

}  // namespace

void ResetProgramData() {
  HomeLatitude = 39.0;
  HomeLongitude = 94.66;
  HotKeyLetter = 'B';
  ShiftLetter = 'L';
  HotKeyScanCode = 0;
  HotKeyShiftMask = 0;
  ResidentNumber = 0;
  SearchMethod = 1;
  DistanceInKm = false;
  CallsignSearch = false;
  RotatorAvailable = false;
}

int VeltranoMain(TextSpan commandTail) {
  InitServices();
  DetectScreen();
  return StartUp(commandTail);
}
