// Random command tails end to end through start-up on the emulated PC: the exit code is 0
// or 1, and the settings and the outcome are those that the word grammar implies.
//
// Input: one byte of circumstances, then the command tail (at most 127 bytes).
//   bits 0-2: 0-4 nothing else resident, 5 another program's copy resident, 6 our own copy
//             already resident, 7 the services unable to keep the program
//   bits 3-4: display: VGA mode 3, MDA mode 7, VGA mode 1 (40 columns), CGA mode 3
//   bit 5:    the warning box first gets keys that must be ignored
//   bit 6:    the warning box is answered N (else Y)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "geo/home_location.h"
#include "reference_number.h"
#include "startup/program.h"
#include "startup/settings.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace {

constexpr size_t kMaxTail = 127;  // a DOS command tail
constexpr size_t kMaxWord = 45;   // words are cut to this before they are examined

// The settings as the words leave them, by an independent reading of the grammar.
struct Expected {
  bool words = false;  // the tail holds a word
  reference::Reading latitude;
  reference::Reading longitude;
  bool latitudeSet = false;
  bool longitudeSet = false;
  char hotKeyLetter = 'B';
  char shiftLetter = 'L';
};

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Applies one word: cut, capitals, one optional '/', then LA, LO, LE or LS.
void ApplyWord(std::string word, Expected& e) {
  if (word.size() > kMaxWord) word.resize(kMaxWord);
  for (char& c : word) c = Capital(c);
  std::string_view w = word;
  if (!w.empty() && w[0] == '/') w.remove_prefix(1);
  if (w.size() < 2 || w[0] != 'L') return;
  const std::string_view rest = w.substr(2);
  const char third = rest.empty() ? '\0' : rest[0];
  switch (w[1]) {
    case 'A':
      e.latitude = reference::Read(rest);
      e.latitudeSet = true;
      break;
    case 'O':
      e.longitude = reference::Read(rest);
      e.longitudeSet = true;
      break;
    case 'E':
      e.hotKeyLetter = third;
      break;
    case 'S':
      e.shiftLetter = third;
      break;
    default:
      break;
  }
}

Expected ReadWords(std::string_view tail) {
  Expected e;
  size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && IsSeparator(tail[i])) ++i;
    const size_t start = i;
    while (i < tail.size() && !IsSeparator(tail[i])) ++i;
    if (i > start) {
      e.words = true;
      ApplyWord(std::string(tail.substr(start, i - start)), e);
    }
  }
  return e;
}

// Make codes of the PC keyboard, row by row as the keys lie.
uint8_t MakeCode(char key) {
  static const std::string_view rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const uint8_t firstCode[] = {0x02, 0x10, 0x1E, 0x2C};
  for (int r = 0; r < 4; ++r) {
    const size_t at = rows[r].find(key);
    if (at != std::string_view::npos) return static_cast<uint8_t>(firstCode[r] + at);
  }
  return 0;
}

bool IsKeyLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

struct Display {
  vpc::Profile profile;
  uint8_t mode;
};
constexpr Display kDisplays[] = {
    {vpc::Profile::Vga, 3}, {vpc::Profile::Mda, 7}, {vpc::Profile::Vga, 1}, {vpc::Profile::Cga, 3}};

std::string g_report;  // what the run did, for a failure report

// Reports a broken expectation with the run's circumstances and stops.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "command words: %s\n%s\n", what.c_str(), g_report.c_str());
  std::abort();
}

void Expect(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

std::string Number(double v) {
  char s[64];
  std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}

std::string Letter(char c) {
  char s[16];
  if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F)
    std::snprintf(s, sizeof s, "'%c'", c);
  else
    std::snprintf(s, sizeof s, "\\%03o", static_cast<unsigned char>(c));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 + kMaxTail) return -1;
  const uint8_t flags = data[0];
  const std::string tail(reinterpret_cast<const char*>(data + 1), size - 1);
  const int others = flags & 7;
  const bool ownCopyResident = others == 6;
  const bool servicesFail = others == 7;
  const Display display = kDisplays[(flags >> 3) & 3];
  const bool noiseFirst = (flags & 0x20) != 0;
  const bool answerNo = (flags & 0x40) != 0;
  g_report = "  tail " + reference::Quoted(tail) + ", circumstances " + std::to_string(flags);

  vpc::Reset(vpc::Setup{display.profile, display.mode});
  ResetProgramData();
  if (others == 5) vpc::AddResidentCopy("OTHERTSR", 0);
  if (ownCopyResident) vpc::AddResidentCopy("VELTRANO", 3);
  if (servicesFail) vpc::SetStayResidentFails(true);
  int keyWaits = 0;
  vpc::SetIdleHook([&] {
    if (++keyWaits > 1) Fail("start-up waited for a key again after its answer");
    if (noiseFirst) {
      // Extended keys whose codes are those of Y, N, y and n, and a letter.
      for (uint8_t code : {0x59, 0x4E, 0x79, 0x6E}) vpc::PushExtendedKey(code);
      vpc::PushKey('q');
    }
    vpc::PushKey(answerNo ? 'n' : 'Y');
  });
  const std::vector<vpc::Cell> screenBefore = vpc::ScreenCells();

  const int exitCode = VeltranoMain(TextSpan(tail.data(), static_cast<uint16_t>(tail.size())));
  const vpc::ResidentState& resident = vpc::Resident();
  g_report += "\n  exit code " + std::to_string(exitCode) + ", resident " +
              std::to_string(resident.resident) + ", HomeLatitude " + Number(HomeLatitude) +
              ", HomeLongitude " + Number(HomeLongitude) + ", HotKeyLetter " +
              Letter(HotKeyLetter) + ", ShiftLetter " + Letter(ShiftLetter);

  Expect(exitCode == 0 || exitCode == 1, "exit code other than 0 or 1");
  Expect(vpc::ScreenCells() == screenBefore, "the screen differs after start-up");
  Expect(vpc::PendingKeys() == 0, "keys were left unread");

  if (ownCopyResident) {
    Expect(exitCode == 1 && !resident.resident && resident.stay_resident_calls == 0,
           "a second copy was not refused");
    Expect(keyWaits == 0, "the command line was looked at with a copy resident");
    Expect(HomeLatitude == 39.0 && HomeLongitude == 94.66 && HotKeyLetter == 'B' &&
               ShiftLetter == 'L',
           "settings changed although a copy is resident");
    return 0;
  }

  const Expected e = ReadWords(tail);
  Expect(keyWaits == (e.words ? 0 : 1), e.words ? "the warning box opened although words were given"
                                                : "no warning box without words");
  if (!e.words && answerNo) {
    Expect(exitCode == 1 && !resident.resident && resident.stay_resident_calls == 0,
           "declining the defaults did not end the program with 1");
    return 0;
  }

  // The settings the words leave, within what ReadNumber's contract allows.
  if (e.latitudeSet)
    Expect(reference::Allows(e.latitude, HomeLatitude),
           "HomeLatitude is not the number of the LA word (expected " + Number(e.latitude.value) +
               ")");
  else
    Expect(HomeLatitude == 39.0, "HomeLatitude changed without an LA word");
  if (e.longitudeSet)
    Expect(reference::Allows(e.longitude, HomeLongitude),
           "HomeLongitude is not the number of the LO word (expected " +
               Number(e.longitude.value) + ")");
  else
    Expect(HomeLongitude == 94.66, "HomeLongitude changed without an LO word");
  Expect(HotKeyLetter == e.hotKeyLetter, "HotKeyLetter is not " + Letter(e.hotKeyLetter));
  Expect(ShiftLetter == e.shiftLetter, "ShiftLetter is not " + Letter(e.shiftLetter));

  // The outcome follows from the settings: the first failing check refuses with 1.
  const bool valid = HomeLatitude != 0.0 && HomeLongitude != 0.0 &&
                     (ShiftLetter == 'L' || ShiftLetter == 'R' || ShiftLetter == 'N') &&
                     IsKeyLetter(HotKeyLetter);
  if (!valid) {
    Expect(exitCode == 1 && !resident.resident && resident.stay_resident_calls == 0,
           "an invalid setting did not end the program with 1");
    return 0;
  }
  const uint8_t scan = MakeCode(e.hotKeyLetter);
  const uint8_t shifts = static_cast<uint8_t>(
      0x08 | (e.shiftLetter == 'L' ? 0x02 : e.shiftLetter == 'R' ? 0x01 : 0x00));
  Expect(resident.stay_resident_calls == 1, "valid settings did not ask to stay resident once");
  Expect(exitCode == 0, "valid settings did not end with exit code 0");
  Expect(resident.resident != servicesFail,
         servicesFail ? "resident although the services failed" : "valid settings not resident");
  Expect(HotKeyScanCode == scan && HotKeyShiftMask == (shifts & 0x03),
         "HotKeyScanCode/HotKeyShiftMask are not the key's make code and shift bits");
  if (!servicesFail)
    Expect(resident.scan_code == scan && resident.shift_mask == shifts,
           "the services were given another hot key");
  return 0;
}
