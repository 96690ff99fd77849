// The real VELTRANO.EXE in DOSBox: start-up, the pop-up over another program's screen,
// a lookup, Esc, F10 removal, and the resident kernel's hot key and DOS-busy rules.
// The driver raises the hot key with the make code 02h (the key "1"), the only one a
// program can make DOSBox's keyboard controller deliver, so these tests install with LE1.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "dos_session_test.h"

namespace {

using dos_test::CommandResult;
using dos_test::DosSession;
using dos_test::MemoryBlock;
using dos_test::Record;

// BIOS shift bits: 8 for Alt plus 2 for the left Shift.
constexpr uint8_t kAltLeftShift = 0x0A;
constexpr uint16_t kAltOne = 0x7800;  // what the BIOS makes of Alt + 1
// Vectors in the order the driver lists them.
constexpr size_t kTimer = 0, kKeyboard = 1, kBiosKeys = 2, kUserTick = 3, kIdle = 4, kMultiplex = 5;

class DosProgramTest : public dos_test::DosSessionTest {
 protected:
  const CommandResult& At(size_t index) { return session[index]; }
};

// Text of a main-window row (the window's top frame row is screen row 5), trailing
// blanks dropped: the interior columns 21 to 58.
std::string WindowRow(const Record& r, int offset) {
  std::string text = r.Text(5 + offset, 21, 38);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether a row holds this text somewhere.
bool RowHas(const Record& r, int row, const std::string& text) {
  return r.Row(row).find(text) != std::string::npos;
}

// Blocks owned by a program named VELTRANO (its own block names it).
std::vector<MemoryBlock> VeltranoBlocks(const CommandResult& mcb) {
  uint16_t psp = 0;
  // A program's own block begins with its PSP, one paragraph after the memory control block. Owner
  // equal to segment + 1 therefore picks that block out from others the program owns, such as its
  // environment.
  for (const MemoryBlock& b : mcb.blocks)
    if (b.name == "VELTRANO" && b.owner == b.segment + 1) psp = b.owner;
  std::vector<MemoryBlock> owned;
  // Owner 0 marks free memory, so going on without a PSP would list the free blocks as the
  // program's.
  if (psp == 0) return owned;
  for (const MemoryBlock& b : mcb.blocks)
    if (b.owner == psp) owned.push_back(b);
  return owned;
}

// Free paragraphs, memory control blocks included.
unsigned FreeParagraphs(const CommandResult& mcb) {
  unsigned total = 0;
  // The extra 1 is the block's control block, which makes the total independent of how free memory
  // is split: one block of 100 paragraphs counts 101, and so do blocks of 40 and 59.
  for (const MemoryBlock& b : mcb.blocks)
    if (b.owner == 0) total += b.paragraphs + 1u;
  return total;
}

// Paragraphs the image keeps resident: the PSP and the image up to the end of the resident
// code, and of the maths in software for the program that finds no x87: symbols of the ELF
// file the build leaves beside the program.
unsigned ImageParagraphs() {
  const std::map<std::string, unsigned> symbols = dos_test::ImageSymbols();
  const auto end = symbols.find(symbols.count("__no_coprocessor") == 1 ? "__software_paragraphs"
                                                                       : "__resident_paragraphs");
  return end == symbols.end() ? 0 : 16 + end->second;
}

// Where the code segment begins in the image, from the header's CS.
unsigned CodeParagraph() {
  std::ifstream exe(dos_test::ProgramDir() + "/VELTRANO.EXE", std::ios::binary);
  std::string header(28, '\0');
  exe.read(header.data(), 28);
  return static_cast<unsigned>(static_cast<uint8_t>(header[0x16]) |
                               static_cast<uint8_t>(header[0x17]) << 8);
}

// The two records may come from different commands, which is needed when a pop-up is requested in
// one command and appears in a later one.
void ExpectSameScreen(const Record& after, const Record& before) {
  EXPECT_TRUE(after.SameScreen(before)) << "now:\n" << after.Dump() << "before:\n" << before.Dump();
}

TEST_F(DosProgramTest, WordsInstallWithTheBannerKeepingOnlyTheImageResident) {
  session.Command("SCREEN");
  const size_t vectorsBefore = session.Command("VECTORS");
  const size_t run = session.Run("la39 /LO94.66 LE1");
  const size_t mcb = session.Command("MCB");
  const size_t vectorsAfter = session.Command("VECTORS");
  Execute();

  const CommandResult& r = At(run);
  EXPECT_EQ(r.ExitCode(), 0);
  EXPECT_TRUE(r.StayedResident());
  ASSERT_EQ(r.Count('S'), 1u) << session.Log();
  const Record& banner = r.Nth('S', 1);
  EXPECT_TRUE(RowHas(banner, 8, "VELTRANO.EXE   Ver 1.0")) << banner.Dump();
  EXPECT_TRUE(RowHas(banner, 14, "Press ALT-LeftShift-1 to Pop-Up.")) << banner.Dump();
  ExpectSameScreen(r.End(), r.Begin());

  // One block: the program's own, exactly the image; the environment was given back.
  const std::vector<MemoryBlock> owned = VeltranoBlocks(At(mcb));
  ASSERT_EQ(owned.size(), 1u) << session.Log();
  EXPECT_EQ(owned[0].paragraphs, ImageParagraphs());

  const std::vector<uint32_t>& before = At(vectorsBefore).vectors;
  const std::vector<uint32_t>& after = At(vectorsAfter).vectors;
  ASSERT_EQ(before.size(), 6u);
  ASSERT_EQ(after.size(), 6u);
  for (size_t v : {kTimer, kKeyboard, kIdle, kMultiplex}) {
    EXPECT_NE(after[v], before[v]) << "vector #" << v;
    EXPECT_EQ(after[v] >> 16, owned[0].owner + 0x10u + CodeParagraph())
        << "vector #" << v << " points into the code";
  }
  EXPECT_EQ(after[kBiosKeys], before[kBiosKeys]);
  EXPECT_EQ(after[kUserTick], before[kUserTick]);
}

TEST_F(DosProgramTest, WithoutWordsTheWarningAsksNEndsWithExitCodeOneAndYInstalls) {
  session.Command("SCREEN");
  const size_t declined = session.Run("", "n");
  // Listed between the two runs, so it shows what the declined start left behind before the
  // accepted one takes memory.
  const size_t nothing = session.Command("MCB");
  const size_t accepted = session.Run("", "xy");
  const size_t installed = session.Command("MCB");
  Execute();

  const CommandResult& no = At(declined);
  ASSERT_EQ(no.Count('W'), 1u) << session.Log();
  const Record& warning = no.Nth('W', 1);
  EXPECT_TRUE(RowHas(warning, 8, " WARNING! ")) << warning.Dump();
  EXPECT_TRUE(RowHas(warning, 10, "Calculations centered on")) << warning.Dump();
  EXPECT_TRUE(RowHas(warning, 11, " Kansas City, Misouri. ")) << warning.Dump();
  EXPECT_TRUE(RowHas(warning, 15, " Continue to install? <Y/N> ")) << warning.Dump();
  EXPECT_EQ(no.ExitCode(), 1);
  EXPECT_FALSE(no.StayedResident());
  ExpectSameScreen(no.End(), no.Begin());
  EXPECT_TRUE(VeltranoBlocks(At(nothing)).empty());

  // X is ignored (a second wait on the same box); Y installs with the defaults.
  const CommandResult& yes = At(accepted);
  ASSERT_EQ(yes.Count('W'), 2u) << session.Log();
  EXPECT_TRUE(yes.Nth('W', 2).SameScreen(yes.Nth('W', 1)));
  ASSERT_EQ(yes.Count('S'), 1u) << session.Log();
  // The default hot key is B, which the driver doesn't raise, so this test ends with the memory
  // check and never pops the window up.
  EXPECT_TRUE(RowHas(yes.Nth('S', 1), 14, "Press ALT-LeftShift-B to Pop-Up.")) << yes.Nth('S', 1).Dump();
  EXPECT_EQ(yes.ExitCode(), 0);
  EXPECT_TRUE(yes.StayedResident());
  EXPECT_EQ(VeltranoBlocks(At(installed)).size(), 1u);
}

TEST_F(DosProgramTest, InvalidWordsShowTheFailureBoxAndEndWithExitCodeOne) {
  // LE1 installs by itself in other tests, so "LE1 LSX" shows that one bad word refuses the whole
  // line.
  const char* const cases[] = {"LA0", "LA39N", "LO", "LE1 LSX", "LE!", "LE"};
  session.Command("SCREEN");
  std::vector<size_t> runs;
  // The runs share one session with no removal between them. This works only because a refused
  // start leaves nothing resident; otherwise the next run would be a second copy, which is another
  // case.
  for (const char* words : cases) runs.push_back(session.Run(words));
  const size_t mcb = session.Command("MCB");
  Execute();

  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(cases[i]);
    const CommandResult& r = At(runs[i]);
    ASSERT_EQ(r.Count('S'), 1u) << session.Log();
    const Record& box = r.Nth('S', 1);
    EXPECT_TRUE(RowHas(box, 12, "Strange error...Unable to install.")) << box.Dump();
    EXPECT_TRUE(RowHas(box, 13, "Check Manual for possible cause.")) << box.Dump();
    EXPECT_EQ(r.ExitCode(), 1);
    EXPECT_FALSE(r.StayedResident());
    ExpectSameScreen(r.End(), r.Begin());
  }
  EXPECT_TRUE(VeltranoBlocks(At(mcb)).empty());
}

TEST_F(DosProgramTest, ASecondCopyIsRefusedWithExitCodeOne) {
  session.Command("SCREEN");
  const size_t first = session.Run("LE1");
  const size_t second = session.Run("LA10 LE2");
  const size_t mcb = session.Command("MCB");
  Execute();

  EXPECT_TRUE(At(first).StayedResident());
  const CommandResult& r = At(second);
  ASSERT_EQ(r.Count('S'), 1u) << session.Log();
  // The box for invalid words also writes on row 12 and ends with exit code 1, so it is this text
  // that tells the two refusals apart.
  EXPECT_TRUE(RowHas(r.Nth('S', 1), 12, "VELTRANO.EXE already installed.")) << r.Nth('S', 1).Dump();
  EXPECT_EQ(r.ExitCode(), 1);
  EXPECT_FALSE(r.StayedResident());
  ExpectSameScreen(r.End(), r.Begin());
  EXPECT_EQ(VeltranoBlocks(At(mcb)).size(), 1u);
}

TEST_F(DosProgramTest, ThePopUpOverKnownTextLooksUpK4AndEscRestoresEveryCellAndTheCursor) {
  session.Command("SCREEN");
  // The Sun-DX and Sun-My times depend on the date, and a fixed one keeps the expected figures
  // from changing with the day of the run.
  session.Command("DATE 2025 6 21");
  session.Run("LA39 LO94.66 LE1");
  const size_t hot = session.Hot(kAltLeftShift, "1\rk4\r\r \r\\e");
  Execute();

  const CommandResult& r = At(hot);
  EXPECT_EQ(r.KeysLeft(), 0);
  EXPECT_EQ(r.Count('X'), 0u);
  // The nine keys are 1, Enter, K, 4, Enter, Enter, blank, Enter and Esc. Wait number n shows the
  // screen before key n is taken, so the result is at wait 7 and the menu is back at wait 9, where
  // Esc closes it.
  ASSERT_EQ(r.Count('W'), 9u) << session.Log();
  const Record& before = r.Begin();

  const Record& menu = r.Nth('W', 1);
  EXPECT_EQ(WindowRow(menu, 4), " Search Heading by:  1. Prefix") << menu.Dump();
  EXPECT_EQ(WindowRow(menu, 5), "                     2. Country");
  // Row 9 is window row 4, and column 41 is the blank just before "1. Prefix". 70h is reverse
  // video, so the first choice is the highlighted one.
  EXPECT_EQ(menu.Attr(9, 41), 0x70);
  EXPECT_EQ(menu.cursorRow, 13);
  EXPECT_EQ(menu.cursorCol, 38);
  // Outside the 12 x 40 window at row 5, column 20, the other program's screen stays.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) {
      const bool inWindow = row >= 5 && row <= 16 && col >= 20 && col <= 59;
      if (inWindow) continue;
      // ASSERT stops at the first cell that differs; a damaged screen could otherwise report a
      // failure for each of the 1520 cells outside the window.
      ASSERT_EQ(menu.Text(row, col, 1), before.Text(row, col, 1)) << row << "," << col;
      ASSERT_EQ(menu.Attr(row, col), before.Attr(row, col)) << row << "," << col;
    }

  const Record& match = r.Nth('W', 6);  // after 1, Enter, K, 4, Enter
  EXPECT_EQ(WindowRow(match, 5), " Prefix  = K4") << match.Dump();
  EXPECT_EQ(WindowRow(match, 6), " Country = ALABAMA");

  const Record& result = r.Nth('W', 7);
  EXPECT_EQ(WindowRow(result, 4), " Prefix: K4       ALABAMA") << result.Dump();
  EXPECT_EQ(WindowRow(result, 5), " Short : 140 Deg. 702 Miles.");
  // The long path leaves in the opposite direction, 140 + 180 = 320 degrees, and both distances
  // add up to one trip round the globe: 702 + 24173 = 24875 miles.
  EXPECT_EQ(WindowRow(result, 6), " Long  : 320 Deg. 24173 Miles.");
  // The date from DOS, and the same figures as the emulated PC's on that date.
  EXPECT_EQ(WindowRow(result, 7), " Sun-DX: 10.49z   0.49z");
  EXPECT_EQ(WindowRow(result, 8), " Sun-My: 10.58z   1.42z");
  EXPECT_EQ(WindowRow(result, 10), " Press ANY Key :");

  EXPECT_EQ(WindowRow(r.Nth('W', 9), 4), " Search Heading by:  1. Prefix");
  ExpectSameScreen(r.End(), before);
  // The interrupted program (the driver) finds its x87 registers and control word, its
  // PSP, DTA and Ctrl-Break flag as it left them.
  EXPECT_EQ(r.Result("state"), "fpu=kept psp=kept dta=kept break=kept");
}

// Both help screens open as a second window over the main window and give back every cell
// of it when they close.
TEST_F(DosProgramTest, HelpScreensGiveBackEveryCellOfTheWindowBelow) {
  session.Command("SCREEN");
  session.Run("LE1");
  const size_t hot = session.Hot(kAltLeftShift, "? 1\rk4\r? \r \r\\e");
  Execute();

  const CommandResult& r = At(hot);
  EXPECT_EQ(r.KeysLeft(), 0);
  std::vector<const Record*> waits;
  for (const Record& w : r.records)
    if (w.kind == 'W') waits.push_back(&w);
  int helps = 0;
  for (size_t i = 0; i + 2 < waits.size(); ++i) {
    if (waits[i]->key != '?') continue;
    ++helps;
    const Record& below = *waits[i];
    const Record& help = *waits[i + 1];
    EXPECT_FALSE(help.SameScreen(below)) << "no help screen:\n" << help.Dump();
    ExpectSameScreen(*waits[i + 2], below);
  }
  EXPECT_EQ(helps, 2) << session.Log();
  ExpectSameScreen(r.End(), r.Begin());
}

TEST_F(DosProgramTest, F10RemovesTheProgramGivesTheMemoryAndVectorsBackAndKillsTheHotKey) {
  session.Command("SCREEN");
  const size_t vectorsBefore = session.Command("VECTORS");
  const size_t mcbBefore = session.Command("MCB");
  session.Run("LE1");
  const size_t remove = session.Hot(kAltLeftShift, "{F10}");
  const size_t mcbAfter = session.Command("MCB");
  const size_t vectorsAfter = session.Command("VECTORS");
  const size_t again = session.Hot(kAltLeftShift, "\\e", 10);
  Execute();

  const CommandResult& r = At(remove);
  EXPECT_EQ(r.KeysLeft(), 0);
  // Only the last S record is read as the notice, so earlier ones don't disturb the check.
  ASSERT_GE(r.Count('S'), 1u) << session.Log();
  const Record& notice = r.Nth('S', r.Count('S'));
  EXPECT_TRUE(RowHas(notice, 11, "VELTRANO.EXE has been")) << notice.Dump();
  EXPECT_TRUE(RowHas(notice, 12, "removed from memory.")) << notice.Dump();
  ExpectSameScreen(r.End(), r.Begin());

  EXPECT_TRUE(VeltranoBlocks(At(mcbAfter)).empty()) << session.Log();
  // The sums are compared rather than the block lists, so it doesn't matter if free memory is
  // divided differently afterwards.
  EXPECT_EQ(FreeParagraphs(At(mcbAfter)), FreeParagraphs(At(mcbBefore)));
  EXPECT_EQ(At(vectorsAfter).vectors, At(vectorsBefore).vectors);

  const CommandResult& dead = At(again);
  EXPECT_EQ(dead.Count('W'), 0u);
  // With no pop-up to read it, the Esc stays queued, and with no handler to swallow it, the hot
  // key goes through to the BIOS as an ordinary Alt + 1.
  EXPECT_EQ(dead.KeysLeft(), 1);
  EXPECT_EQ(dead.leakedKeys, std::vector<uint16_t>{kAltOne});
  ExpectSameScreen(dead.End(), dead.Begin());
}

TEST_F(DosProgramTest, TheHotKeyNeedsExactlyItsShiftBitsAndIsSwallowed) {
  session.Command("SCREEN");
  session.Run("LE1");
  const size_t altOnly = session.Hot(0x08, "\\e", 10);
  // 0Eh is Alt 8, Ctrl 4 and left Shift 2: the required bits are all there, and the extra Ctrl
  // alone must refuse the key.
  const size_t withCtrl = session.Hot(0x0E, "\\e", 10);
  // The exact combination comes last, which also shows that the two misses left the hot key
  // working.
  const size_t exact = session.Hot(kAltLeftShift, "\\e");
  Execute();

  EXPECT_EQ(At(altOnly).Count('W'), 0u);
  EXPECT_EQ(At(altOnly).KeysLeft(), 1);
  EXPECT_EQ(At(altOnly).leakedKeys, std::vector<uint16_t>{kAltOne});
  EXPECT_EQ(At(withCtrl).Count('W'), 0u);
  EXPECT_EQ(At(withCtrl).KeysLeft(), 1);

  // The pop-up reads Esc and closes; the hot key itself never reaches the BIOS.
  const CommandResult& r = At(exact);
  EXPECT_EQ(r.Count('W'), 1u) << session.Log();
  EXPECT_TRUE(r.leakedKeys.empty());
  ExpectSameScreen(r.End(), r.Begin());
}

TEST_F(DosProgramTest, AfterRemovalTheProgramInstallsAgainWithAnotherShiftKey) {
  session.Command("SCREEN");
  session.Run("LE1 LSR");
  const size_t leftShift = session.Hot(kAltLeftShift, "\\e", 10);
  // 09h is Alt 8 plus right Shift 1, the pair that LSR selects; the press with the left Shift
  // before it must do nothing.
  const size_t rightShift = session.Hot(0x09, "{F10}");
  // This run can install only if F10 has really removed the first copy; otherwise it would be
  // refused as already installed. LSN then asks for Alt without a Shift key.
  const size_t again = session.Run("LE1 LSN");
  const size_t altAlone = session.Hot(0x08, "\\e");
  Execute();

  EXPECT_EQ(At(leftShift).Count('W'), 0u);
  EXPECT_EQ(At(rightShift).Count('W'), 1u) << session.Log();
  EXPECT_TRUE(RowHas(At(again).Nth('S', 1), 14, "Press ALT-1 to Pop-Up.")) << At(again).Nth('S', 1).Dump();
  EXPECT_TRUE(At(again).StayedResident());
  EXPECT_EQ(At(altAlone).Count('W'), 1u) << session.Log();
  ExpectSameScreen(At(altAlone).End(), At(altAlone).Begin());
}

TEST_F(DosProgramTest, WhileInDosIsSetThePopUpWaitsAndComesOnceDosIsFree) {
  session.Command("SCREEN");
  session.Run("LE1");
  session.Command("INDOS 1");
  // The 4 stays below the eight ticks after which a waiting pop-up is dropped; the next test
  // passes 30 to go beyond them.
  const size_t busy = session.Hot(kAltLeftShift, "\\e", 4);
  session.Command("INDOS 0");
  // The hot key isn't pressed again. The request is still pending in the resident copy, and the
  // Esc left from the busy command closes the window once it appears.
  const size_t free = session.Command("TICKS 8");
  Execute();

  EXPECT_EQ(At(busy).Count('W'), 0u);
  EXPECT_EQ(At(busy).KeysLeft(), 1);
  ASSERT_EQ(At(free).Count('W'), 1u) << session.Log();
  EXPECT_EQ(WindowRow(At(free).Nth('W', 1), 4), " Search Heading by:  1. Prefix");
  // The pop-up opens in a later command than the one that asked for it, so the screen is compared
  // with the start of the earlier command.
  ExpectSameScreen(At(free).End(), At(busy).Begin());
}

TEST_F(DosProgramTest, APopUpThatCannotStartWithinEightTicksIsDroppedWithTheAlert) {
  session.Command("SCREEN");
  session.Run("LE1");
  session.Command("INDOS 1");
  const size_t busy = session.Hot(kAltLeftShift, "\\e", 30);
  session.Command("INDOS 0");
  // DOS is free again during these ticks, so a request that was only postponed would show its
  // window here.
  const size_t later = session.Command("TICKS 10");
  Execute();

  EXPECT_EQ(At(busy).Count('W'), 0u);
  // Seven tones of one tick each (the count samples the speaker once a tick).
  EXPECT_GE(At(busy).toneTicks, 6) << session.Log();
  // The range allows one tick either way, because a tone can begin or end between two samples.
  EXPECT_LE(At(busy).toneTicks, 8) << session.Log();
  EXPECT_EQ(At(later).Count('W'), 0u) << session.Log();
  ExpectSameScreen(At(later).End(), At(busy).Begin());
}

TEST_F(DosProgramTest, TheDosIdleInterruptPopsUpWhileDosWaitsForTheConsole) {
  session.Command("SCREEN");
  session.Run("LE1");
  session.Command("INDOS 1");  // as inside DOS's own wait for a console key
  const size_t pending = session.Hot(kAltLeftShift, "\\e", 2);
  // The InDOS flag is still 1, which held the pop-up back in the command before, so it is the idle
  // interrupt that lets it in.
  const size_t idle = session.Command("IDLE");
  session.Command("INDOS 0");
  Execute();

  EXPECT_EQ(At(pending).Count('W'), 0u);
  ASSERT_EQ(At(idle).Count('W'), 1u) << session.Log();
  EXPECT_EQ(At(idle).KeysLeft(), 0);
  ExpectSameScreen(At(idle).End(), At(pending).Begin());
}

TEST_F(DosProgramTest, TheResidentCopyAnswersItsIdAndPassesOtherIdsOn) {
  // Three questions isolate the answer: the same name before and after installation, then a
  // foreign name with the copy resident. FFFF must come back only for the second.
  const size_t before = session.Command("FIND VELTRANO");
  session.Run("LE1");
  const size_t same = session.Command("FIND VELTRANO");
  const size_t other = session.Command("FIND OTHERPRG");
  Execute();

  EXPECT_EQ(At(before).Result("find"), "5453 0");  // nobody answers: this copy is number 0
  EXPECT_EQ(At(same).Result("find"), "FFFF 0");
  EXPECT_EQ(At(other).Result("find"), "5453 1");   // counted and passed on
}

TEST_F(DosProgramTest, AnotherCopyAsksForRemovalByNumber) {
  session.Command("SCREEN");
  session.Run("LE1");
  const size_t wrong = session.Command("UNLOAD 1");
  // A pop-up here proves that the request with the wrong number left the copy working.
  const size_t stillThere = session.Hot(kAltLeftShift, "\\e");
  const size_t right = session.Command("UNLOAD 0");
  const size_t mcb = session.Command("MCB");
  Execute();

  // FIND returns the same 5453 when no copy answers to the name, so number 1 found no taker; the
  // resident copy is number 0.
  EXPECT_EQ(At(wrong).Result("unload"), "5453");
  EXPECT_EQ(At(wrong).Count('S'), 0u);
  EXPECT_EQ(At(stillThere).Count('W'), 1u) << session.Log();
  const CommandResult& r = At(right);
  EXPECT_EQ(r.Result("unload"), "0000");
  ASSERT_GE(r.Count('S'), 1u) << session.Log();
  EXPECT_TRUE(RowHas(r.Nth('S', r.Count('S')), 12, "removed from memory.")) << r.Nth('S', 1).Dump();
  ExpectSameScreen(r.End(), r.Begin());
  EXPECT_TRUE(VeltranoBlocks(At(mcb)).empty());
}

TEST_F(DosProgramTest, RemovalWaitsWhileAnotherProgramHasHookedAVectorSince) {
  session.Command("SCREEN");
  session.Run("LE1");
  // With another handler chained in later, restoring the old vector would cut that handler off,
  // and freeing the memory would leave it calling into released code. The program must therefore
  // stay in memory.
  session.Command("HOOK28");
  const size_t remove = session.Hot(kAltLeftShift, "{F10}");
  const size_t mcb = session.Command("MCB");
  const size_t again = session.Hot(kAltLeftShift, "\\e", 10);
  // The hook comes off only after the last check is queued, so it is in place for both the memory
  // listing and the second key press.
  session.Command("UNHOOK28");
  Execute();

  const CommandResult& r = At(remove);
  EXPECT_EQ(r.KeysLeft(), 0);
  EXPECT_EQ(r.Count('S'), 0u) << session.Log();  // no removal notice
  ExpectSameScreen(r.End(), r.Begin());
  EXPECT_EQ(VeltranoBlocks(At(mcb)).size(), 1u);
  // The unload request still switched the hot key off.
  EXPECT_EQ(At(again).Count('W'), 0u);
  EXPECT_EQ(At(again).KeysLeft(), 1);
}

TEST_F(DosProgramTest, ACriticalErrorHoldsThePopUpEvenInTheIdleInterrupt) {
  session.Command("SCREEN");
  session.Run("LE1");
  session.Command("INDOS 1");
  session.Command("CRITERR 1");
  const size_t pending = session.Hot(kAltLeftShift, "\\e", 2);
  // This IDLE and the next differ only in the critical-error flag, with InDOS at 1 for both. The
  // pop-up coming at the second shows that the flag held it and that the request outlived the
  // refusal.
  const size_t held = session.Command("IDLE");
  session.Command("CRITERR 0");
  const size_t idle = session.Command("IDLE");
  session.Command("INDOS 0");
  Execute();

  EXPECT_EQ(At(pending).Count('W'), 0u);
  EXPECT_EQ(At(held).Count('W'), 0u);
  EXPECT_EQ(At(idle).Count('W'), 1u) << session.Log();
}

// The same walk on other display adapters: the colour adapter's snow check (retrace
// synchronised access through port 3DAh), monochrome video memory at B000h, EGA and VGA.
struct Adapter {
  const char* machine;
  uint8_t frameAttr;  // NormalAttr: 1Eh in colour modes, 07h in mode 7
};

// GoogleTest finds this by argument lookup and prints the machine name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const Adapter& adapter, std::ostream* out) { *out << adapter.machine; }

// Has no session member, unlike DosProgramTest: the machine name comes from the parameter, so the
// test body builds the session and checks for DOSBox itself.
class DosAdapterTest : public ::testing::TestWithParam<Adapter> {};

TEST_P(DosAdapterTest, ThePopUpLooksUpK4AndEscRestoresTheScreen) {
  std::string why;
  if (!DosSession::Available(&why)) GTEST_FAIL() << why;
  DosSession session(GetParam().machine);
  session.Command("SCREEN");
  const size_t run = session.Run("LE1");
  const size_t hot = session.Hot(kAltLeftShift, "1\\rk4\\r\\r \\r\\e");
  std::string error;
  ASSERT_TRUE(session.Execute(&error)) << error;

  EXPECT_TRUE(session[run].StayedResident());
  const CommandResult& r = session[hot];
  ASSERT_EQ(r.Count('W'), 9u) << session.Log();
  EXPECT_EQ(r.Count('X'), 0u);
  const Record& menu = r.Nth('W', 1);
  EXPECT_EQ(WindowRow(menu, 4), " Search Heading by:  1. Prefix") << menu.Dump();
  EXPECT_EQ(menu.Attr(5, 20), GetParam().frameAttr);
  EXPECT_EQ(menu.Attr(9, 41), 0x70);
  const Record& result = r.Nth('W', 7);
  EXPECT_EQ(WindowRow(result, 5), " Short : 140 Deg. 702 Miles.") << result.Dump();
  EXPECT_EQ(WindowRow(result, 6), " Long  : 320 Deg. 24173 Miles.");
  ExpectSameScreen(r.End(), r.Begin());
}

INSTANTIATE_TEST_SUITE_P(Machines, DosAdapterTest,
                         ::testing::Values(Adapter{"cga", 0x1E}, Adapter{"hercules", 0x07},
                                           Adapter{"ega", 0x1E}, Adapter{"vgaonly", 0x1E}),
                         [](const ::testing::TestParamInfo<Adapter>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a machine name with a hyphen would need converting.
                           return std::string(info.param.machine);
                         });

}  // namespace
