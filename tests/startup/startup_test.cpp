#include <gtest/gtest.h>

#include <string>

#include "geo/home_location.h"
#include "startup/hot_key.h"
#include "startup/settings.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramTest;

constexpr const char* kFailure1 = "Strange error...Unable to install.";
constexpr const char* kFailure2 = "Check Manual for possible cause.";

class StartUpTest : public ProgramTest {
 protected:
  // Captures what the screen shows while the first timed box waits.
  void CaptureBoxes() {
    vpc::SetDelayHook([this](uint16_t ms) {
      // The threshold takes in the 2000 ms message boxes and also the 6000 ms banner, so the size
      // of boxes_ shows how many timed boxes appeared.
      if (ms >= 2000) boxes_.push_back({ms, At(12, 21, 38) + "|" + At(13, 21, 38)});
    });
  }
  struct Box {
    uint16_t ms;
    std::string lines;
  };
  std::vector<Box> boxes_;
};

TEST_F(StartUpTest, NoWordsAsksAndNDeclines) {
  std::string warning;
  AtKeyWaits({[&] {
    warning = vpc::Dump(8, 22, 8, 35);
    // The x leaves the question open, so the program waits again and the second step can answer
    // it.
    Type("x");  // ignored without a beep
  }, [&] { Type("n"); }});
  EXPECT_EQ(Start(""), 1);
  EXPECT_FALSE(vpc::Resident().resident);
  EXPECT_EQ(vpc::Resident().stay_resident_calls, 0u);
  EXPECT_NE(warning.find(" WARNING! "), std::string::npos);
  EXPECT_NE(warning.find("Calculations centered on"), std::string::npos);
  EXPECT_NE(warning.find(" Kansas City, Misouri. "), std::string::npos);
  EXPECT_NE(warning.find("calculations for your location."), std::string::npos);
  EXPECT_NE(warning.find(" Continue to install? <Y/N> "), std::string::npos);
  EXPECT_EQ(At(8, 22, 35), std::string(35, ' ')) << "the box is closed again";
}

TEST_F(StartUpTest, NoWordsAndYInstallsTheDefaults) {
  std::string banner;
  vpc::SetDelayHook([&](uint16_t ms) {
    if (ms == 6000) banner = vpc::Dump(7, 20, 9, 40);
  });
  uint64_t before = 0;
  AtKeyWaits({[&] {
    // Virtual time is read while the question waits, so the difference checked below includes the
    // 6000 ms banner.
    before = vpc::NowMs();
    Type("Y");
  }});
  EXPECT_EQ(Start(""), 0);
  const vpc::ResidentState& st = vpc::Resident();
  EXPECT_TRUE(st.resident);
  EXPECT_EQ(st.scan_code, 0x30);
  EXPECT_EQ(st.shift_mask, 0x0A);
  EXPECT_DOUBLE_EQ(HomeLatitude, 39.0);
  EXPECT_DOUBLE_EQ(HomeLongitude, 94.66);
  EXPECT_NE(banner.find("Press ALT-LeftShift-B to Pop-Up."), std::string::npos) << banner;
  EXPECT_NE(banner.find("VELTRANO.EXE   Ver 1.0"), std::string::npos) << banner;
  EXPECT_GE(vpc::NowMs() - before, 6000u);
  EXPECT_GT(st.paragraphs, 0u);
}

// One command line and its expected outcome. When exit_code is 1 the remaining fields are not
// compared, so those rows hold zeros.
struct WordsCase {
  const char* words;
  int exit_code;
  double latitude;
  double longitude;
  uint8_t scan;
  uint8_t mask;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << '"' << c.words << '"'; }

class StartUpWords : public StartUpTest, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(StartUpWords, SettleHomeAndHotKeyOrFail) {
  const WordsCase& c = GetParam();
  CaptureBoxes();
  EXPECT_EQ(Start(c.words), c.exit_code);
  const vpc::ResidentState& st = vpc::Resident();
  if (c.exit_code == 0) {
    EXPECT_TRUE(st.resident);
    EXPECT_DOUBLE_EQ(HomeLatitude, c.latitude);
    EXPECT_DOUBLE_EQ(HomeLongitude, c.longitude);
    EXPECT_EQ(st.scan_code, c.scan);
    EXPECT_EQ(st.shift_mask, c.mask);
  } else {
    EXPECT_FALSE(st.resident);
    // ASSERT stops the test here if no box was seen, since boxes_[0] would then be out of range.
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].ms, 2000);
    EXPECT_NE(boxes_[0].lines.find(kFailure1), std::string::npos) << boxes_[0].lines;
    EXPECT_NE(boxes_[0].lines.find(kFailure2), std::string::npos) << boxes_[0].lines;
  }
}

// Unknown words are skipped, but a known word with a bad value fails the whole start. A repeated
// word overrides the earlier one, so "LA10 LA20" gives 20. One leading slash is accepted, while
// "//LA20" is ignored and leaves latitude 39. The mask is Alt (8) plus the chosen shift: L gives
// 0x0A, R 0x09 and N 0x08.
INSTANTIATE_TEST_SUITE_P(
    Words, StartUpWords,
    ::testing::Values(WordsCase{"la39.5 /LO-2.25", 0, 39.5, -2.25, 0x30, 0x0A},
                      WordsCase{"LA0", 1, 0, 0, 0, 0}, WordsCase{"LA", 1, 0, 0, 0, 0},
                      WordsCase{"LA39N", 1, 0, 0, 0, 0}, WordsCase{"LO39.", 1, 0, 0, 0, 0},
                      WordsCase{"LA100", 0, 100, 94.66, 0x30, 0x0A},
                      WordsCase{"LEb", 0, 39, 94.66, 0x30, 0x0A},
                      WordsCase{"LE5", 0, 39, 94.66, 0x06, 0x0A},
                      WordsCase{"LE!", 1, 0, 0, 0, 0}, WordsCase{"LE", 1, 0, 0, 0, 0},
                      WordsCase{"LEzz", 0, 39, 94.66, 0x2C, 0x0A},
                      WordsCase{"LSR", 0, 39, 94.66, 0x30, 0x09},
                      WordsCase{"lsn", 0, 39, 94.66, 0x30, 0x08},
                      WordsCase{"LSX", 1, 0, 0, 0, 0}, WordsCase{"LS", 1, 0, 0, 0, 0},
                      WordsCase{"XYZ L LX5", 0, 39, 94.66, 0x30, 0x0A},
                      WordsCase{"//LA20", 0, 39, 94.66, 0x30, 0x0A},
                      WordsCase{"LA10 LA20", 0, 20, 94.66, 0x30, 0x0A},
                      WordsCase{"  LA-33.5   LO-151.2  LE0 LSN ", 0, -33.5, -151.2, 0x0B, 0x08}));

TEST_F(StartUpTest, AWordIsCutTo45CharactersBeforeItIsRead) {
  // 45 characters: "LA" + 43 digits and a point; the 46th character would spoil the number.
  std::string number = "1." + std::string(41, '5');
  // The prefix, "1." and 41 fives make 2 + 2 + 41 = 45 characters, so the X is cut off. Had it
  // been read, the start would fail as "LA39N" does.
  ASSERT_EQ(Start("LA" + number + "X"), 0);
  EXPECT_NEAR(HomeLatitude, 1.5555, 1e-3);
}

TEST_F(StartUpTest, ASecondCopyIsRefusedWhateverTheWords) {
  Install();
  // Set after Install so that the first copy's banner is not counted among the boxes.
  CaptureBoxes();
  // Both words are bad by themselves, so the "already installed" box shows that the check for a
  // resident copy takes precedence over them.
  EXPECT_EQ(Start("LA0 LSX"), 1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].lines.find("VELTRANO.EXE already installed."), std::string::npos)
      << boxes_[0].lines;
  EXPECT_TRUE(vpc::Resident().resident) << "the first copy stays";
}

TEST_F(StartUpTest, ServicesThatCannotInstallGiveTheFailureBoxAndExitCodeZero) {
  vpc::SetStayResidentFails(true);
  CaptureBoxes();
  // Unlike rejected words, which give 1, a refused stay-resident call still ends with 0. The
  // single captured box means no banner was shown.
  EXPECT_EQ(Start("XYZ"), 0);
  EXPECT_FALSE(vpc::Resident().resident);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].lines.find(kFailure1), std::string::npos);
}

TEST_F(StartUpTest, BoxesGiveBackTheScreenUnderThem) {
  PaintUserScreen(20, 11);
  std::vector<vpc::Cell> before = vpc::ScreenCells();
  EXPECT_EQ(Start("LSX"), 1);
  EXPECT_EQ(vpc::ScreenCells(), before);
  EXPECT_EQ(vpc::CursorRow(), 20);
  EXPECT_EQ(vpc::CursorCol(), 11);
  EXPECT_TRUE(vpc::CursorVisible());
}

TEST(HotKeyTables, LettersAndDigits) {
  // The digits follow the keyboard row, with 0 after 9, so their codes run from 0x02 to 0x0B.
  const std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  const uint8_t codes[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26,
                           0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D,
                           0x15, 0x2C, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B};
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(ScanCodeOfLetter(keys[i]), codes[i]) << keys[i];
  EXPECT_EQ(ScanCodeOfLetter('!'), 0);
  // The lookup knows capitals only, so the caller has to convert case first; "LEb" still selects B
  // at start-up.
  EXPECT_EQ(ScanCodeOfLetter('b'), 0);
  EXPECT_EQ(ShiftMaskOfLetter('L'), 2);
  EXPECT_EQ(ShiftMaskOfLetter('R'), 1);
  // N and an unknown letter both give 0, so this result alone cannot tell "LSN", which installs,
  // from "LSX", which is rejected.
  EXPECT_EQ(ShiftMaskOfLetter('N'), 0);
  EXPECT_EQ(ShiftMaskOfLetter('X'), 0);
}

}  // namespace
