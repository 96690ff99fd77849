#include "terminal/tracker_thread.h"

#include <gtest/gtest.h>

#include <string>

namespace term {
namespace {

std::string Text(const Frame& f, int row) {
  std::string out;
  for (int c = 0; c < f.cols; ++c) out += static_cast<char>(f.At(row, c).chars[0]);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

TEST(TrackerThread, ParsesEverythingQueuedBeforeTheTrackerIsUsed) {
  TrackerThread t(5, 20);
  std::string flood;
  for (int i = 0; i < 20000; ++i) flood += "line " + std::to_string(i) + "\r\n";
  for (size_t at = 0; at < flood.size(); at += 4096) t.Push(flood.data() + at, std::min<size_t>(4096, flood.size() - at));
  t.PushResize(6, 30);
  t.Push("tail", 4);
  t.WithTracker([](ScreenTracker& s) {
    const Frame f = s.Snapshot();
    ASSERT_EQ(f.rows, 6);
    EXPECT_EQ(Text(f, 3), "line 19999");
    EXPECT_EQ(Text(f, 4), "tail");
  });
  EXPECT_EQ(t.Backlog(), 0u);
  EXPECT_FALSE(t.Stale());
}

// Size changes queued between output take effect where they came in the stream: the text
// before one wraps at the old width, the text after it is placed by the new.
TEST(TrackerThread, SizeChangesApplyBetweenTheBytesAroundThem) {
  TrackerThread t(5, 20);
  const std::string wraps = "\x1b[1;1H" + std::string(25, 'a');
  t.Push(wraps.data(), wraps.size());
  t.PushResize(8, 40);
  const std::string wide = "\x1b[8;35Hwide", wider = "\x1b[3;55Hwider";
  t.Push(wide.data(), wide.size());
  t.PushResize(8, 60);
  t.Push(wider.data(), wider.size());
  t.WithTracker([](ScreenTracker& s) {
    const Frame f = s.Snapshot();
    ASSERT_EQ(f.cols, 60);
    EXPECT_EQ(Text(f, 0), std::string(20, 'a'));
    EXPECT_EQ(Text(f, 1), "aaaaa");
    EXPECT_EQ(Text(f, 7), std::string(34, ' ') + "wide");
    EXPECT_EQ(Text(f, 2), std::string(54, ' ') + "wider");
  });
  EXPECT_EQ(t.Backlog(), 0u);
}

// Output past the bound is dropped rather than waited for: the tracker says it no longer
// knows the screen, until a full reset, and keeps the last size change.
TEST(TrackerThread, PastTheBoundItIsStaleUntilAFullReset) {
  TrackerThread t(5, 20, 1000);
  t.PushResize(6, 30);
  const std::string big(1500, 'x');
  t.Push(big.data(), big.size());
  EXPECT_TRUE(t.Stale());
  const std::string before_reset = "\x1b[Hnot yet";
  t.Push(before_reset.data(), before_reset.size());
  t.WithTracker([](ScreenTracker& s) { EXPECT_EQ(s.Snapshot().rows, 6); });
  EXPECT_TRUE(t.Stale());
  const std::string reset = "\x1b" "cfresh";
  t.Push(reset.data(), reset.size());
  t.WithTracker([](ScreenTracker& s) { EXPECT_EQ(Text(s.Snapshot(), 0), "fresh"); });
  EXPECT_FALSE(t.Stale());
}

}  // namespace
}  // namespace term
