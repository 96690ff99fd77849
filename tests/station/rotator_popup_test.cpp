// The result screen's S and L keys turning a real (dummy) rotator daemon.
#include <gtest/gtest.h>

#include <string>

#include "startup/station_options.h"
#include "station/rotator_client.h"
#include "station/rotctld.h"
#include "support/program_fixture.h"

namespace {

using testing_support::DummyRotator;
using testing_support::ProgramTest;

constexpr uint16_t kAlertStart = 1056;  // the services' alert begins here

class RotatorPopUpTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    Install();
  }

  void ConnectRotator(const station::RotatorSettings& settings) {
    RotatorAvailable = true;
    vpc::SetRotatorHook(
        [settings](uint16_t azimuth) { return station::TurnRotator(settings, azimuth).ok; });
  }

  // A key wait that presses key on the K4 result screen, noting the tones so far.
  Step PressOnResult(const std::string& key) {
    return [this, key] {
      EXPECT_EQ(WinRow(4), " Prefix: K4       ALABAMA");
      tonesBefore_ = vpc::Tones().size();
      Type(key);
    };
  }
  bool AlertedSincePress() const {
    for (size_t i = tonesBefore_; i < vpc::Tones().size(); ++i)
      if (vpc::Tones()[i].hertz == kAlertStart) return true;
    return false;
  }

  size_t tonesBefore_ = 0;
};

TEST_F(RotatorPopUpTest, SAndLTurnTheRotatorToBothPathsOfK4) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start());
  ConnectRotator(rotator.Settings());
  bool turnedBoth = false;
  AtKeyWaits({PressOnResult("S"),
              [&] {
                EXPECT_FALSE(AlertedSincePress());
                EXPECT_EQ(WinRow(4), " Enter PREFIX to find :");
                EXPECT_TRUE(rotator.SettlesAt(140));
                Type("K4\r\r");
              },
              PressOnResult("L"),
              [&] {
                EXPECT_FALSE(AlertedSincePress());
                EXPECT_TRUE(rotator.SettlesAt(320));
                turnedBoth = true;
                Type("\r\x1B");
              }});
  PopUp("1\rK4\r\r");
  EXPECT_TRUE(turnedBoth);
}

TEST_F(RotatorPopUpTest, ASouthStopRotatorGetsTheLongPathInItsRange) {
  DummyRotator rotator;
  ASSERT_TRUE(rotator.Start("min_az=-180,max_az=180"));
  ConnectRotator(rotator.Settings());
  bool turned = false;
  AtKeyWaits({PressOnResult("L"), [&] {
                EXPECT_FALSE(AlertedSincePress());
                EXPECT_TRUE(rotator.SettlesAt(-40));
                turned = true;
                Type("\r\x1B");
              }});
  PopUp("1\rK4\r\r");
  EXPECT_TRUE(turned);
}

TEST_F(RotatorPopUpTest, AnUnreachableRotatorSoundsTheAlertAndThePopUpGoesOn) {
  station::RotatorSettings settings;
  settings.address = station::RotatorAddress{"127.0.0.1", testing_support::UnusedPort()};
  ConnectRotator(settings);
  std::string next;
  AtKeyWaits({PressOnResult("S"), [&] {
                EXPECT_TRUE(AlertedSincePress());
                next = WinRow(4);
                Type("\r\x1B");
              }});
  PopUp("1\rK4\r\r");
  EXPECT_EQ(next, " Enter PREFIX to find :");
}

}  // namespace
