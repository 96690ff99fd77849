#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "pc/machine.h"
#include "screen/text_screen.h"
#include "virtual_pc/virtual_pc.h"

namespace {

constexpr uint8_t kRow = 5;
constexpr uint8_t kLeft = 10;
constexpr uint8_t kRight = 49;  // 40 columns

// Keys as a string: every byte is a key code, and "\0" followed by a byte is an
// extended key (0, then that code).
void PushKeys(const std::string& keys) {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '\0' && i + 1 < keys.size()) {
      vpc::PushExtendedKey(static_cast<uint8_t>(keys[++i]));
    } else {
      vpc::PushKey(static_cast<uint8_t>(keys[i]));
    }
  }
}

std::string Str(const TextRef& t) { return std::string(t.Data(), t.Length()); }

// Text of columns kLeft.. of a row, trailing blanks dropped.
std::string EchoOn(uint8_t row) {
  std::string s;
  for (uint8_t c = kLeft; c <= kRight; ++c) s += static_cast<char>(vpc::CellAt(row, c).ch);
  return s.erase(s.find_last_not_of(' ') + 1);
}

class LineEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vpc::Reset();
    DetectScreen();
    ResetConsole();
    SetConsoleAttr(0x1E);
    SetConsoleWindow(kRow, kLeft, kRow + 5, kRight);
  }

  // Types keys into one line read from where the cursor is, screen kept.
  static std::string ReadLineHere(const std::string& keys) {
    PushKeys(keys);
    Text<kConsoleLineLimit> line;
    ConsoleReadLine(line);
    return Str(line);
  }
};

struct KeyCase {
  const char* name;
  std::string earlier;  // a line entered before (its text stays in the buffer), or empty
  std::string keys;     // ends with Enter
  std::string line;     // what comes back
  std::string echo;     // what the row shows
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class LineEditorKeys : public LineEditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(LineEditorKeys, EditsTheLineAndItsEcho) {
  const KeyCase& c = GetParam();
  if (!c.earlier.empty()) {
    SetCursor(kRow + 3, kLeft);
    ReadLineHere(c.earlier + "\r");
    FillRect(kRow, kLeft, 6, 40, 0x07, ' ');
  }
  SetCursor(kRow, kLeft);
  EXPECT_EQ(ReadLineHere(c.keys), c.line);
  EXPECT_EQ(EchoOn(kRow), c.echo);
  EXPECT_EQ(vpc::CursorRow(), kRow + 1);  // Enter: first column of the next row
  EXPECT_EQ(vpc::CursorCol(), kLeft);
  EXPECT_EQ(vpc::PendingKeys(), 0u);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    KeyTable, LineEditorKeys,
    ::testing::Values(
        KeyCase{"PrintableTakenAsTyped", "", "k4 /+-.\r", "k4 /+-.", "k4 /+-."},
        KeyCase{"CodesAbove127Kept", "", "\x84\xE1\xFF\r", "\x84\xE1\xFF", "\x84\xE1\xFF"},
        KeyCase{"OnlyBlanksIsALine", "", "   \r", "   ", ""},
        KeyCase{"EnterAloneIsEmpty", "", "\r", "", ""},
        KeyCase{"BackspaceRemovesTheLast", "", "ABC\bD\r", "ABD", "ABD"},
        KeyCase{"CtrlSRemovesTheLast", "", "ABC\x13\r", "AB", "AB"},
        KeyCase{"BackspaceOnEmptyDoesNothing", "", "\b\bA\r", "A", "A"},
        KeyCase{"EscRemovesAll", "",
                "ABC\x1b"
                "D\r",
                "D", "D"},
        KeyCase{"CtrlARemovesAll", "", "ABC\x01\r", "", ""},
        KeyCase{"CtrlZAndOtherControlsIgnored", "", "A\x1a\t\n\x02\x7B\x1c\x1f\r", "A{", "A{"},
        // Left arrow (4Bh = 'K') and F1 (3Bh = ';'): both halves are taken and dropped.
        KeyCase{"ExtendedKeysIgnoredWhole", "",
                "A\0\x4B\0\x3B"
                "B\0\x44\r"s,
                "AB", "AB"},
        KeyCase{"CtrlDBringsBackOne", "HELLO", "\x04\x04\r", "HE", "HE"},
        KeyCase{"CtrlDAfterTyping", "HELLO", "JO\x04\r", "JOL", "JOL"},
        KeyCase{"CtrlFBringsBackTheRest", "HELLO", "J\x06\r", "JELLO", "JELLO"},
        KeyCase{"CtrlFPastTheEarlierTextDoesNothing", "HI", "ABC\x06\x04\r", "ABC", "ABC"},
        KeyCase{"CtrlFStopsAtTheEarlierLineEnd", "HI", "\x06\r", "HI", "HI"},
        KeyCase{"CtrlDBringsBackWhatBackspaceRemoved", "", "ABC\b\b\x04\r", "AB", "AB"},
        KeyCase{"CtrlFBringsBackWhatEscRemoved", "", "ABC\x1b\x06\r", "ABC", "ABC"},
        KeyCase{"NothingToBringBackOnAFreshBuffer", "", "\x04\x06\r", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditorTest, CtrlFAfterAShorterLineStopsAtItsLineEnd) {
  SetCursor(kRow, kLeft);
  ReadLineHere("HELLO\r");
  ReadLineHere("HI\r");  // the buffer now holds HI, CR, LF, O, CR, LF
  EXPECT_EQ(ReadLineHere("\x06\r"), "HI");
}

TEST_F(LineEditorTest, HoldsAt126CharactersAndIgnoresTheRest) {
  SetCursor(kRow, kLeft);
  std::string keys(130, 'x');
  keys[125] = 'y';
  keys[126] = 'z';  // ignored, as are the ones after it
  EXPECT_EQ(ReadLineHere(keys + "\r"), std::string(125, 'x') + "y");
  // 126 characters echoed over four rows of 40: 40 + 40 + 40 + 6.
  EXPECT_EQ(EchoOn(kRow + 3), "xxxxxy");
  EXPECT_EQ(vpc::CursorRow(), kRow + 4);
  SetCursor(kRow, kLeft);
  // Room is made by Backspace, and the character typed then is taken.
  EXPECT_EQ(ReadLineHere("\x06\bq\r"), std::string(125, 'x') + "q");
}

TEST_F(LineEditorTest, BackspaceAtTheStartOfAWrappedRowGoesBackToTheRowAbove) {
  SetConsoleWindow(kRow, kLeft, kRow + 2, kLeft + 4);  // rows of 5
  SetCursor(kRow, kLeft);
  PushKeys("ABCDEF\b\b");
  vpc::SetIdleHook([] {
    // F blanked at the start of the second row, E at the end of the first.
    EXPECT_EQ(EchoOn(kRow), "ABCD");
    EXPECT_EQ(EchoOn(kRow + 1), "");
    EXPECT_EQ(vpc::CursorRow(), kRow);
    EXPECT_EQ(vpc::CursorCol(), kLeft + 4);
    PushKeys("X\r");
  });
  Text<kConsoleLineLimit> line;
  ConsoleReadLine(line);
  EXPECT_EQ(Str(line), "ABCDX");
  EXPECT_EQ(EchoOn(kRow), "ABCDX");
}

TEST_F(LineEditorTest, EchoIsInTheConsoleAttrAndRemovalBlanksInIt) {
  SetCursor(kRow, kLeft);
  ReadLineHere("AB\b\r");
  EXPECT_EQ(vpc::CellAt(kRow, kLeft), (vpc::Cell{'A', 0x1E}));
  EXPECT_EQ(vpc::CellAt(kRow, kLeft + 1), (vpc::Cell{' ', 0x1E}));
  EXPECT_EQ(vpc::CellAt(kRow, kLeft + 2), (vpc::Cell{' ', 0x07}));
}

TEST_F(LineEditorTest, EnterOnTheBottomRowStaysOnIt) {
  SetCursor(kRow + 5, kLeft + 3);
  ReadLineHere("A\r");
  EXPECT_EQ(vpc::CursorRow(), kRow + 5);
  EXPECT_EQ(vpc::CursorCol(), kLeft);
}

}  // namespace
