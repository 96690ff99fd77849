#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/machine.h"
#include "screen/text_screen.h"
#include "virtual_pc/virtual_pc.h"

namespace {

// A colour adapter that snows (CGA, mode 3). Unscripted, the status port always shows
// a vertical retrace; the counts tell how many synchronised accesses an operation made.
class SnowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::Reset(vpc::Setup{.profile = vpc::Profile::Cga, .mode = 3});
    DetectScreen();
    ASSERT_TRUE(SnowCheck);
    ResetCounts();
  }
  void ResetCounts() {
    vpc::ScriptStatusPort({});
    disables_ = vpc::Interrupts().disables;
    enabled_accesses_ = vpc::Interrupts().accesses_enabled;
  }
  uint64_t Syncs() const { return vpc::Interrupts().disables - disables_; }
  void ExpectEveryAccessSynchronised() const {
    EXPECT_EQ(vpc::Interrupts().accesses_enabled, enabled_accesses_);
    EXPECT_EQ(vpc::Interrupts().enables, vpc::Interrupts().disables);
    EXPECT_FALSE(vpc::Interrupts().disabled_now);
  }
  static TextSpan Span(const std::string& s) {
    return TextSpan(s.data(), static_cast<uint16_t>(s.size()));
  }

  uint64_t disables_ = 0;
  uint64_t enabled_accesses_ = 0;
};

TEST_F(SnowTest, StringBurstRules) {
  struct Case {
    size_t length;
    int16_t attr;
    uint64_t syncs;
  };
  const Case cases[] = {
      {144, 0x1E, 1},  // fits the 144-cell burst
      {145, 0x1E, 2},  // first character alone, then the remaining 144 at once
      {146, 0x1E, 3},     {128, KeepAttr, 1},   // the 128-character rule without attributes
      {129, KeepAttr, 2}, {144, KeepAttr, 17},  // 16 single bytes until 128 remain
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " characters, attr " << c.attr);
    SetUp();
    const std::string text(c.length, 'S');
    WriteAt(1, 1, c.attr, Span(text));
    EXPECT_EQ(Syncs(), c.syncs);
    EXPECT_EQ(vpc::StatusPortReads(), c.syncs);
    std::string two_rows = vpc::Dump(1, 1, 2, 80);
    two_rows.erase(80, 1);  // the line break
    EXPECT_EQ(two_rows.substr(0, c.length + 1), text + " ");
    const size_t last = c.length - 1;
    EXPECT_EQ(
        vpc::CellAt(static_cast<uint8_t>(1 + last / 80), static_cast<uint8_t>(1 + last % 80)).attr,
        c.attr >= 0 ? 0x1E : 0x07);
    ExpectEveryAccessSynchronised();
  }
}

TEST_F(SnowTest, OutsideVerticalRetraceEachCellWaitsForAHorizontalRetrace) {
  // First access: inside a horizontal retrace (bit 0), which ends (00h), then the next
  // begins. Second access: a vertical retrace, which takes the rest.
  vpc::ScriptStatusPort({0x01, 0x01, 0x00, 0x00, 0x00, 0x01});
  WriteAt(1, 1, 0x1E, "abc");
  EXPECT_EQ(vpc::StatusPortReads(), 7u);
  EXPECT_EQ(Syncs(), 2u);
  EXPECT_EQ(vpc::Dump(1, 1, 1, 3), "abc");
  ExpectEveryAccessSynchronised();
}

TEST_F(SnowTest, VerticalRetraceDuringTheWaitAllowsTheBurst) {
  vpc::ScriptStatusPort({0x01, 0x01, 0x09});
  WriteAt(1, 1, 0x1E, "abc");
  EXPECT_EQ(vpc::StatusPortReads(), 3u);
  EXPECT_EQ(Syncs(), 1u);
}

TEST_F(SnowTest, FillRectWithAttributeBurstsRowByRow) {
  FillRect(2, 2, 3, 60, 0x1E, '*');
  EXPECT_EQ(Syncs(), 3u);
  // Without a vertical retrace every cell is an access of its own.
  ResetCounts();
  std::vector<uint8_t> script;
  for (int i = 0; i < 6; ++i) script.insert(script.end(), {0x00, 0x01});
  vpc::ScriptStatusPort(script);
  FillRect(10, 1, 2, 3, 0x70, '-');
  EXPECT_EQ(Syncs(), 6u);
  EXPECT_EQ(vpc::StatusPortReads(), 12u);
  EXPECT_EQ(vpc::Dump(10, 1, 2, 4, true), "-[70]-[70]-[70] [07]\n-[70]-[70]-[70] [07]");
  ExpectEveryAccessSynchronised();
}

TEST_F(SnowTest, SingleByteAndCellOperationsNeverBurst) {
  FillRect(2, 2, 2, 5, KeepAttr, '*');
  EXPECT_EQ(Syncs(), 10u);
  ResetCounts();
  SetRectAttr(2, 2, 2, 5, 0x4F);
  EXPECT_EQ(Syncs(), 10u);
  ResetCounts();
  uint8_t buffer[2 * 5 * 2];
  SaveRect(2, 2, 2, 5, buffer);
  EXPECT_EQ(Syncs(), 10u);
  ResetCounts();
  FillRect(2, 2, 2, 5, 0x07, ' ');
  ResetCounts();
  RestoreRect(2, 2, 2, 5, buffer);
  EXPECT_EQ(Syncs(), 10u);
  EXPECT_EQ(vpc::Dump(2, 2, 2, 5, true), "*[4F]*[4F]*[4F]*[4F]*[4F]\n*[4F]*[4F]*[4F]*[4F]*[4F]");
  ExpectEveryAccessSynchronised();
}

TEST(NoSnow, AccessesVideoMemoryDirectly) {
  vpc::Reset(vpc::Setup{.profile = vpc::Profile::Vga, .mode = 3});
  DetectScreen();
  WriteAt(1, 1, 0x1E, "direct");
  FillRect(2, 1, 2, 2, KeepAttr, 'x');
  uint8_t buffer[8];
  SaveRect(2, 1, 2, 2, buffer);
  EXPECT_EQ(vpc::Interrupts().disables, 0u);
  EXPECT_EQ(vpc::StatusPortReads(), 0u);
}

}  // namespace
