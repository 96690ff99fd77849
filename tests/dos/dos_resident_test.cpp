// What the real VELTRANO.EXE keeps of DOS memory once resident, and how deep its stacks go
// on the deepest paths: the start-up with its warning box and banner, a pop-up over another
// program through both help screens and two lookups with their result screens, and the
// removal. crt0 paints both stacks with 0A5h; the driver counts the bytes still painted.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "dos_session_test.h"

namespace {

using dos_test::CommandResult;
using dos_test::DosSession;
using dos_test::ImageSymbols;
using dos_test::MemoryBlock;
using dos_test::ProgramDir;

constexpr uint8_t kAltLeftShift = 0x0A;
// What the program may keep of the 640 KB all programs share: 48 KB, with an x87 and
// without one, when the maths in software stays too (42,832 and 48,256 bytes when last
// measured).
constexpr unsigned kBudgetParagraphs = 48 * 1024 / 16;
// What must stay unused on each stack: interrupt handlers of the BIOS and of other
// resident programs run on it too, and DOSBox's own handlers take almost nothing.
constexpr unsigned kSpareBytes = 512;

// The block DOS keeps for the resident program (its own block names it).
const MemoryBlock* ResidentBlock(const CommandResult& mcb) {
  for (const MemoryBlock& b : mcb.blocks)
    if (b.name == "VELTRANO" && b.owner == b.segment + 1) return &b;
  return nullptr;
}

class DosResidentTest : public dos_test::DosSessionTest {
 protected:
  // An UNTOUCHED command over `bytes` bytes from `first`.
  size_t Untouched(unsigned first, unsigned bytes) {
    char line[64];
    std::snprintf(line, sizeof line, "UNTOUCHED VELTRANO %X %X", first, bytes);
    return session.Command(line);
  }

  int UntouchedBytes(size_t command) {
    const std::string n = session[command].Result("untouched");
    return n.empty() || n.rfind("none", 0) == 0 ? -1 : std::stoi(n);
  }
};

TEST_F(DosResidentTest, KeepsNoMoreThanItsBudget) {
  session.Run("LE1");
  const size_t mcb = session.Command("MCB");
  Execute();

  const MemoryBlock* block = ResidentBlock(session[mcb]);
  ASSERT_NE(block, nullptr) << session.Log();
  std::printf("VELTRANO.EXE keeps %u paragraphs (%u bytes) resident\n", block->paragraphs,
              block->paragraphs * 16u);
  RecordProperty("resident_paragraphs", static_cast<int>(block->paragraphs));
  EXPECT_LE(block->paragraphs, kBudgetParagraphs);
}

TEST_F(DosResidentTest, StacksKeepTheirSpareBytesOnTheDeepestPaths) {
  std::map<std::string, unsigned> symbols = ImageSymbols();
  for (const char* name :
       {"__stack_bottom", "__stack_top", "__background_stack_start", "__background_stack_end"})
    ASSERT_EQ(symbols.count(name), 1u) << name << " not in " << ProgramDir() << "/VELTRANO.EXE.elf";
  const unsigned stackBottom = symbols["__stack_bottom"];
  const unsigned stackBytes = symbols["__stack_top"] - stackBottom;
  const unsigned backgroundBottom = symbols["__background_stack_start"];
  const unsigned backgroundBytes = symbols["__background_stack_end"] - backgroundBottom;

  session.Command("SCREEN");
  session.Command("DATE 2025 6 21");
  // The warning box and the banner; removal asked for by another copy.
  const size_t withDefaults = session.Run("", "Y");
  const size_t startUpStack = Untouched(stackBottom, stackBytes);
  session.Command("UNLOAD 0");
  const size_t unloadStack = Untouched(backgroundBottom, backgroundBytes);
  // Three pop-ups: the main help, K4 with the selection help and its result; GUINEA, next,
  // previous and its result; the position 40, -100 and its result. Then F10.
  const size_t install = session.Run("LE1");
  const size_t popUps[] = {session.Hot(kAltLeftShift, "? 1\rk4\r? \r \r\\e"),
                           session.Hot(kAltLeftShift, "2\rguinea\rnp\r \r\\e"),
                           session.Hot(kAltLeftShift, "3\r40\r-100\r \r\\e")};
  const size_t popUpStack = Untouched(stackBottom, stackBytes);
  const size_t remove = session.Hot(kAltLeftShift, "{F10}");
  const size_t backgroundStack = Untouched(backgroundBottom, backgroundBytes);
  Execute();

  ASSERT_TRUE(session[withDefaults].StayedResident()) << session.Log();
  ASSERT_TRUE(session[install].StayedResident()) << session.Log();
  for (size_t popUp : popUps) {
    EXPECT_EQ(session[popUp].KeysLeft(), 0) << session.Log();
    EXPECT_EQ(session[popUp].Count('X'), 0u) << session.Log();
  }
  EXPECT_EQ(session[remove].KeysLeft(), 0);

  struct Stack {
    const char* name;
    size_t command;
    unsigned bytes;
  };
  for (const Stack& s :
       {Stack{"start-up stack: warning box, banner", startUpStack, stackBytes},
        Stack{"background stack: removal", unloadStack, backgroundBytes},
        Stack{"start-up stack: banner, pop-ups", popUpStack, stackBytes},
        Stack{"background stack: pop-ups, removal", backgroundStack, backgroundBytes}}) {
    const int left = UntouchedBytes(s.command);
    ASSERT_GE(left, 0) << s.name << "\n" << session.Log();
    std::printf("%s: %u of %u bytes used\n", s.name, s.bytes - left, s.bytes);
    EXPECT_GE(static_cast<unsigned>(left), kSpareBytes) << s.name;
  }
}

}  // namespace
