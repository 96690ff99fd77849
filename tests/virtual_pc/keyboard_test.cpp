/*
 * Exercises the simulated keyboard queue: the Push calls fill it, pc::ReadKey drains it one code
 * at a time, and pc::KeyPressed looks without taking. A read on an empty queue calls the idle hook
 * over and over until a key turns up, and aborts the process if it starves too long. The fixture
 * resets the machine before each test.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "virtual_pc/virtual_pc.h"

namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { vpc::Reset(); }
};

TEST_F(KeyboardTest, ExtendedKeysReadAsZeroThenTheirCode) {
  vpc::PushKey('a');
  vpc::PushExtendedKey(0x44);  // F10
  vpc::PushKey(0x1B);
  // Keystrokes are counted, not codes: these three take four reads.
  EXPECT_EQ(vpc::PendingKeys(), 3u);
  EXPECT_EQ(pc::ReadKey(), 'a');
  EXPECT_EQ(pc::ReadKey(), 0);
  // Halfway through the extended key it is still waiting.
  EXPECT_TRUE(pc::KeyPressed());
  EXPECT_EQ(vpc::PendingKeys(), 2u);
  EXPECT_EQ(pc::ReadKey(), 0x44);
  EXPECT_EQ(pc::ReadKey(), 0x1B);
  EXPECT_FALSE(pc::KeyPressed());
  EXPECT_EQ(vpc::PendingKeys(), 0u);
}

TEST_F(KeyboardTest, KeystrokeWithCharacterReadsAsOneCode) {
  vpc::PushKeystroke(vpc::Keystroke{0x30, 'B', 0, 0x0A});
  vpc::PushText("K4");
  EXPECT_EQ(pc::ReadKey(), 'B');
  EXPECT_EQ(pc::ReadKey(), 'K');
  EXPECT_EQ(pc::ReadKey(), '4');
}

TEST_F(KeyboardTest, IdleHookFeedsAnEmptyQueue) {
  int calls = 0;
  vpc::SetIdleHook([&calls] {
    if (++calls == 3) vpc::PushKey('x');
  });
  EXPECT_FALSE(pc::KeyPressed());  // asking does not call the hook
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(pc::ReadKey(), 'x');
  EXPECT_EQ(calls, 3);
}

TEST_F(KeyboardTest, ResetEmptiesQueueAndDropsHooks) {
  vpc::PushExtendedKey(0x3B);
  // Takes only the leading zero, leaving 3Bh pending when the reset comes.
  EXPECT_EQ(pc::ReadKey(), 0);
  int calls = 0;
  vpc::SetIdleHook([&calls] { ++calls; });
  vpc::Reset();
  EXPECT_FALSE(pc::KeyPressed());
  vpc::PushKey('q');
  // No extended half is left over from before the reset.
  EXPECT_EQ(pc::ReadKey(), 'q');
  EXPECT_EQ(calls, 0);
}

using KeyboardDeathTest = KeyboardTest;

TEST_F(KeyboardDeathTest, StarvingReadAbortsInsteadOfHanging) {
  // This style starts the test program afresh for each death check instead of only forking it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        vpc::Reset();
        pc::ReadKey();
      },
      "keyboard starved");
  EXPECT_DEATH(
      {
        vpc::Reset();
        vpc::SetIdleHook([] {});
        pc::ReadKey();
      },
      "keyboard starved");
}

TEST_F(KeyboardTest, StarvationCountStartsAgainAfterEachKey) {
  // Each read starves for 999 rounds of the hook: never enough to abort.
  int rounds = 0;
  // rounds runs on across reads, so keys come on calls 1000, 2000 and so on, and the five reads
  // see 4995 fruitless calls in all.
  vpc::SetIdleHook([&rounds] {
    if (++rounds % 1000 == 0) vpc::PushKey('k');
  });
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pc::ReadKey(), 'k');
}

}  // namespace
