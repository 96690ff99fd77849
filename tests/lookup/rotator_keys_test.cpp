#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/station_options.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramTest;

constexpr uint16_t kAlertStart = 1056;  // the services' alert begins here

// The result screen of a lookup, with a rotator hook that records the azimuths it is
// asked for and answers as told.
class RotatorKeysTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Install();
  }

  void ConnectRotator(bool answers) {
    RotatorAvailable = true;
    vpc::SetRotatorHook([this, answers](uint16_t azimuth) {
      turns_.push_back(azimuth);
      return answers;
    });
  }

  // Shows the result of the menu keys, presses key there, and records whether the alert
  // sounded after the key and what the next screen asks.
  void PressOnResult(const std::string& menuKeys, const std::string& key) {
    AtKeyWaits({[&] {
                  resultRow_ = WinRow(10);
                  tonesBefore_ = vpc::Tones().size();
                  Type(key);
                },
                [&] {
                  for (size_t i = tonesBefore_; i < vpc::Tones().size(); ++i)
                    if (vpc::Tones()[i].hertz == kAlertStart) alerted_ = true;
                  nextPrompt_ = WinRow(4);
                  Type("\r\x1B");  // cancel the next query, leave the menu
                }});
    PopUp(menuKeys);
  }

  std::vector<uint16_t> turns_;
  std::string resultRow_;
  size_t tonesBefore_ = 0;
  bool alerted_ = false;
  std::string nextPrompt_;
};

TEST_F(RotatorKeysTest, SAndLTurnToTheShortAndTheLongPath) {
  struct Case {
    const char* key;
    std::vector<uint16_t> turns;
  };
  for (const Case& c : {Case{"S", {140}}, Case{"L", {320}}, Case{"s", {140}}, Case{"l", {320}},
                        Case{"X", {}}, Case{"\r", {}}}) {
    SCOPED_TRACE(c.key);
    turns_.clear();
    alerted_ = false;
    ConnectRotator(true);
    PressOnResult("1\rK4\r\r", c.key);
    EXPECT_EQ(resultRow_, " Press ANY Key :");
    EXPECT_EQ(turns_, c.turns);
    EXPECT_FALSE(alerted_);
    EXPECT_EQ(nextPrompt_, " Enter PREFIX to find :") << "the key also ends the result screen";
  }
}

TEST_F(RotatorKeysTest, WithoutARotatorSIsJustAnyKey) {
  vpc::SetRotatorHook([this](uint16_t azimuth) {
    turns_.push_back(azimuth);
    return true;
  });
  PressOnResult("1\rK4\r\r", "S");
  EXPECT_TRUE(turns_.empty());
  EXPECT_FALSE(alerted_);
  EXPECT_EQ(nextPrompt_, " Enter PREFIX to find :");
}

TEST_F(RotatorKeysTest, AFailedTurnSoundsTheAlertAndThePopUpGoesOn) {
  ConnectRotator(false);
  PressOnResult("1\rK4\r\r", "L");
  EXPECT_EQ(turns_, std::vector<uint16_t>{320});
  EXPECT_TRUE(alerted_);
  EXPECT_EQ(nextPrompt_, " Enter PREFIX to find :");
}

TEST_F(RotatorKeysTest, TheMachinesDefaultRotatorFails) {
  RotatorAvailable = true;  // switched on, but the machine has no rotator
  PressOnResult("1\rK4\r\r", "S");
  EXPECT_TRUE(alerted_);
  EXPECT_EQ(nextPrompt_, " Enter PREFIX to find :");
}

TEST_F(RotatorKeysTest, APathWithoutABearingIsNotTurnedTo) {
  ConnectRotator(true);
  PressOnResult("3\r39\r94.66\r", "S");  // the home position itself
  EXPECT_TRUE(turns_.empty());
  EXPECT_TRUE(alerted_);
  EXPECT_EQ(nextPrompt_, " Enter DX latitude  :");
}

TEST_F(RotatorKeysTest, TheSelectionHelpListsTheKeysOnlyWithARotator) {
  for (bool rotator : {false, true}) {
    SCOPED_TRACE(rotator ? "with a rotator" : "without");
    RotatorAvailable = rotator;
    std::string shortKey;
    AtKeyWaits({[] { Type("?"); },
                [&] {
                  // The help opens at row 7, column 24: its key lines from row 10, column 27.
                  shortKey = At(16, 27, 34);
                  Type(" \x1B\x1B");
                }});
    PopUp("1\rK4\r");
    EXPECT_EQ(shortKey == "Result S: Turn antenna SHORT path.", rotator) << shortKey;
  }
}

}  // namespace
