// The x87 search's decisions: whether FNINIT was answered, and whether the x87 is a 387.
#include "dos/coprocessor.h"

#include <gtest/gtest.h>

namespace {

TEST(Coprocessor, FoundOnlyWhenBothWordsShowFninitsDefaults) {
  const struct {
    const char* what;
    uint16_t status, control;
    bool found;
  } cases[] = {
      {"387 and later", 0x0000, 0x037F, true},
      {"8087: the interrupt mask bit reads as set", 0x0000, 0x03FF, true},
      {"condition codes in the status word's high byte", 0x4000, 0x037F, true},
      {"none: both words as they were before the probe", 0x5A5A, 0x5A5A, false},
      {"none: a bus that reads all ones", 0xFFFF, 0xFFFF, false},
      {"none: a bus that reads zeros fools the status word alone", 0x0000, 0x0000, false},
      {"an exception flag left set", 0x0001, 0x037F, false},
      {"rounding not to nearest", 0x0000, 0x0F7F, false},
      {"precision not extended", 0x0000, 0x027F, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CoprocessorAnswered(c.status, c.control), c.found) << c.what;
}

// The answer of FCOMPP on -infinity and +infinity: only a 387 or later (affine infinities)
// has FSIN, FCOS and FPREM1, which the helpers use.
TEST(Coprocessor, UsedOnlyWhenMinusInfinityComparesBelowPlusInfinity) {
  const struct {
    const char* what;
    uint16_t status;
    bool used;
  } cases[] = {
      {"387: below (C0)", 0x0100, true},
      {"387 with the stack top field and busy bit set", 0xB900, true},
      {"8087 or 287, projective: equal (C3)", 0x4000, false},
      {"unordered (C0, C2, C3)", 0x4500, false},
      {"above: no x87 answers so", 0x0000, false},
  };
  for (const auto& c : cases) EXPECT_EQ(CoprocessorIs387(c.status), c.used) << c.what;
}

}  // namespace
