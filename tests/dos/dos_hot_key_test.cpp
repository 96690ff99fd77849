// The pop-up key of the real VELTRANO.EXE pressed as a user presses it: Alt, a Shift key
// and B go down in DOSBox's window, so DOS gets them from DOSBox's keyboard with their own
// scan codes and shift bits. The chord of the key the banner names opens the main menu over
// the screen, and Esc gives the screen back; any other chord reaches DOS as Alt + B.
#include <gtest/gtest.h>

#include <cstdio>

#include "dosbox_session.h"
#include "dosbox_window.h"

namespace {

using dos_test::Chord;
using dos_test::CommandResult;
using dos_test::DosSession;
using dos_test::kAltLeft;
using dos_test::kLetterB;
using dos_test::kShiftLeft;
using dos_test::kShiftRight;
using dos_test::Record;
using dos_test::XKey;

constexpr uint16_t kEsc = 0x011B;
constexpr uint16_t kAltB = 0x3000;  // what the BIOS makes of Alt + B, with or without Shift
// Ticks of the driver's fast clock (about 146 a second) a press may take.
constexpr int kPressTicks = 2000;

const Chord kAltLeftShiftB = {kAltLeft, kShiftLeft, kLetterB};
const Chord kAltRightShiftB = {kAltLeft, kShiftRight, kLetterB};
const Chord kAltAloneB = {kAltLeft, kLetterB};

struct Press {
  Chord chord;
  bool opens;
};

struct HotKeyCase {
  const char* name;
  const char* words;
  const char* answer;  // to the warning that comes without words
  const char* banner;  // its line that names the key
  std::vector<Press> presses;
};

// The chords that must not open come first: the last one shows the copy is still there.
// clang-format off
const HotKeyCase kCases[] = {
    {"DefaultKey", "", "y", "Press ALT-LeftShift-B to Pop-Up.", {{kAltLeftShiftB, true}}},
    {"LeftShift", "LSL", "", "Press ALT-LeftShift-B to Pop-Up.",
     {{kAltRightShiftB, false}, {kAltAloneB, false}, {kAltLeftShiftB, true}}},
    {"RightShift", "LSR", "", "Press ALT-RightShift-B to Pop-Up.",
     {{kAltLeftShiftB, false}, {kAltAloneB, false}, {kAltRightShiftB, true}}},
    {"NoShift", "LSN", "", "Press ALT-B to Pop-Up.",
     {{kAltLeftShiftB, false}, {kAltRightShiftB, false}, {kAltAloneB, true}}},
};
// clang-format on

void PrintTo(const HotKeyCase& c, std::ostream* out) { *out << c.name; }

std::string Keys(const Chord& chord) {
  std::string text;
  for (const XKey& key : chord) text += (text.empty() ? "" : "+") + key.name;
  return text;
}

// The BIOS shift bits (0040:0017) a chord holds down.
std::string ShiftBits(const Chord& chord) {
  unsigned bits = 0;
  for (const XKey& key : chord)
    bits |= key.keycode == kAltLeft.keycode      ? 8
            : key.keycode == kShiftLeft.keycode  ? 2
            : key.keycode == kShiftRight.keycode ? 1
                                                 : 0;
  char text[4];
  std::snprintf(text, sizeof text, "%02X", bits);
  return text;
}

void ExpectMainMenu(const CommandResult& r, const std::string& what) {
  ASSERT_EQ(r.Count('W'), 1u) << what << ": no pop-up read a key\n" << r.End().Dump();
  const Record& menu = r.Nth('W', 1);
  EXPECT_EQ(menu.key, kEsc);
  EXPECT_NE(menu.Row(6).find("VELTRANO.EXE - Ver 1.0"), std::string::npos) << what << "\n"
                                                                           << menu.Dump();
  EXPECT_NE(menu.Row(9).find("Search Heading by:  1. Prefix"), std::string::npos) << what << "\n"
                                                                                  << menu.Dump();
  EXPECT_EQ(r.KeysLeft(), 0) << what;
  EXPECT_TRUE(r.leakedKeys.empty()) << what << ": the key was not swallowed";
  EXPECT_EQ(r.Result("state"), "fpu=kept psp=kept dta=kept break=kept") << what;
}

void ExpectKeystroke(const CommandResult& r, const std::string& what) {
  EXPECT_EQ(r.Count('W') + r.Count('X'), 0u) << what << ": a pop-up read keys\n" << r.End().Dump();
  EXPECT_EQ(r.KeysLeft(), 1) << what;
  EXPECT_EQ(r.leakedKeys, std::vector<uint16_t>{kAltB})
      << what << ": the keystroke did not reach DOS as Alt + B";
}

class DosHotKeyTest : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(DosHotKeyTest, OnlyTheKeyTheBannerNamesOpensTheMainMenuAndEscGivesTheScreenBack) {
  const HotKeyCase& c = GetParam();
  std::string why;
  if (!DosSession::Available(&why)) GTEST_FAIL() << why;
  DosSession session;
  session.Command("SCREEN");
  const size_t run = session.Run(c.words, c.answer);
  std::vector<size_t> presses;
  std::vector<Chord> chords;
  for (const Press& p : c.presses) {
    presses.push_back(session.Press("\\e", kPressTicks));
    chords.push_back(p.chord);
  }
  std::string error;
  ASSERT_TRUE(ExecuteInWindow(session, chords, &error)) << error;

  const CommandResult& install = session[run];
  ASSERT_TRUE(install.StayedResident()) << session.Log();
  ASSERT_EQ(install.Count('S'), 1u) << session.Log();
  const Record& banner = install.Nth('S', 1);
  EXPECT_NE(banner.Row(14).find(c.banner), std::string::npos) << banner.Dump();
  for (size_t i = 0; i < presses.size(); ++i) {
    const CommandResult& r = session[presses[i]];
    const std::string what = Keys(c.presses[i].chord) + " with \"" + c.words + "\"";
    EXPECT_EQ(r.Result("shifts"), ShiftBits(c.presses[i].chord))
        << what << ": the shift bits DOS saw";
    if (c.presses[i].opens)
      ExpectMainMenu(r, what);
    else
      ExpectKeystroke(r, what);
    EXPECT_TRUE(r.End().SameScreen(r.Begin())) << what << "\nnow:\n"
                                               << r.End().Dump() << "before:\n"
                                               << r.Begin().Dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, DosHotKeyTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HotKeyCase>& info) {
                           return info.param.name;
                         });

}  // namespace
