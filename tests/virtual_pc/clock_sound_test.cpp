/*
 * Drives the simulated clock with pc::Delay and checks what hangs on it, the delay hook and the
 * log of speaker tones, and separately the calendar date. In these tests time moves by the
 * requested delays alone, so tone starts and lengths come out as exact millisecond counts. The
 * fixture resets the machine before each test, which puts the clock back to 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pc/machine.h"
#include "virtual_pc/virtual_pc.h"

namespace {

class ClockSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { vpc::Reset(); }
};

TEST_F(ClockSoundTest, DelaysAdvanceTheClockAndCallTheHook) {
  std::vector<uint16_t> seen;
  // Adding the clock to the argument reveals the order: 100 + 100 = 200 once the clock has moved,
  // but 100 + 0 if the hook ran first.
  vpc::SetDelayHook(
      [&seen](uint16_t ms) { seen.push_back(static_cast<uint16_t>(ms + vpc::NowMs())); });
  pc::Delay(100);
  pc::Delay(12);
  EXPECT_EQ(vpc::NowMs(), 112u);
  // The hook runs after the clock has moved.
  EXPECT_EQ(seen, (std::vector<uint16_t>{200, 124}));
}

TEST_F(ClockSoundTest, ToneLogHasStartsAndLengths) {
  pc::Delay(5);
  pc::SoundOn(1000);
  pc::Delay(12);
  pc::SoundOn(1100);  // a new frequency ends the first tone
  pc::Delay(12);
  pc::SoundOn(1100);  // the same frequency goes on
  pc::Delay(6);
  pc::SoundOff();
  pc::Delay(100);
  pc::SoundOn(500);
  pc::Delay(30);
  EXPECT_TRUE(vpc::ToneSounding());
  const std::vector<vpc::Tone>& tones = vpc::Tones();
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_EQ(tones[0].hertz, 1000);
  EXPECT_EQ(tones[0].start_ms, 5u);
  EXPECT_EQ(tones[0].length_ms, 12u);
  EXPECT_EQ(tones[1].hertz, 1100);
  EXPECT_EQ(tones[1].start_ms, 17u);
  // From 17 to 35: the repeated 1100 adds its 6 ms to the 12 before it.
  EXPECT_EQ(tones[1].length_ms, 18u);
  EXPECT_EQ(tones[2].hertz, 500);
  EXPECT_EQ(tones[2].start_ms, 135u);
  EXPECT_EQ(tones[2].length_ms, 30u);  // still sounding: up to now
  pc::SoundOff();
  // Stopping silence adds no entry to the log.
  pc::SoundOff();
  EXPECT_FALSE(vpc::ToneSounding());
  EXPECT_EQ(vpc::Tones().size(), 3u);
}

TEST_F(ClockSoundTest, DateComesFromTheSetup) {
  vpc::Reset(vpc::Setup{.year = 1991, .month = 3, .day = 7});
  pc::Date d = pc::LocalDate();
  EXPECT_EQ(d.year, 1991);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 7);
  vpc::SetDate(2000, 12, 31);
  d = pc::LocalDate();
  EXPECT_EQ(d.year, 2000);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 31);
}

TEST_F(ClockSoundTest, ResetClearsClockTonesAndHook) {
  int calls = 0;
  vpc::SetDelayHook([&calls](uint16_t) { ++calls; });
  pc::SoundOn(800);
  pc::Delay(50);
  vpc::Reset();
  pc::Delay(1);
  EXPECT_EQ(calls, 1);  // only the delay before the reset
  EXPECT_EQ(vpc::NowMs(), 1u);
  EXPECT_TRUE(vpc::Tones().empty());
  EXPECT_FALSE(vpc::ToneSounding());
}

}  // namespace
