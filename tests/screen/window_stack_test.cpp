#include "screen/window_stack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "pc/machine.h"
#include "screen/colors.h"
#include "screen/frame_styles.h"
#include "screen/text_screen.h"
#include "virtual_pc/virtual_pc.h"

namespace {

// Neither value occurs in the background, whose attributes are 0 to 7, so BoundsOf can find a
// window by them.
constexpr int16_t kBody = 0x1E;
constexpr int16_t kFrame = 0x4F;

// Edges are 1-based and inclusive, in the order top, left, bottom, right, while OpenWindow takes a
// height and a width: 5, 20, 12, 40 covers {5, 20, 16, 59}.
struct Rect {
  int top, left, bottom, right;
  bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "rows " << r.top << "-" << r.bottom << ", columns " << r.left << "-" << r.right;
}

// The smallest rectangle holding every cell in one of two attributes (none: all zero).
Rect BoundsOf(uint8_t attrA, uint8_t attrB) {
  Rect r{0, 0, 0, 0};
  bool any = false;
  for (int row = 1; row <= vpc::Rows(); ++row)
    for (int col = 1; col <= vpc::Cols(); ++col) {
      const uint8_t a = vpc::CellAt(row, col).attr;
      if (a != attrA && a != attrB) continue;
      // The first match sets the four edges; from the initial zeros, std::min would keep top and
      // left at 0.
      if (!any) r = {row, col, row, col};
      any = true;
      r.top = std::min(r.top, row);
      r.bottom = std::max(r.bottom, row);
      r.left = std::min(r.left, col);
      r.right = std::max(r.right, col);
    }
  return r;
}

// Characters of columns first..last of a row.
std::string Chars(uint8_t row, uint8_t first, uint8_t last) {
  std::string s;
  for (int c = first; c <= last; ++c) s += static_cast<char>(vpc::CellAt(row, c).ch);
  return s;
}

// A fresh machine with a screen full of distinct cells, the console at power-on, the
// stack reset and windows opening without the effect.
class WindowStackTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }

  // Static and separate from SetUp, so that a test can start again on another machine, as the
  // error bar test does for 40 columns.
  static void Start(const vpc::Setup& setup) {
    vpc::Reset(setup);
    DetectScreen();
    ChooseColors();
    ResetConsole();
    // Neighbouring cells differ, so a block put back one cell off is noticed.
    for (uint8_t r = 1; r <= vpc::Rows(); ++r)
      for (uint8_t c = 1; c <= vpc::Cols(); ++c)
        vpc::PutCell(
            r, c,
            {static_cast<uint8_t>('A' + (r * 7 + c) % 26), static_cast<uint8_t>((r + 3 * c) % 8)});
    SetCursor(3, 7);
    ResetWindows(0x07);
  }
};

TEST_F(WindowStackTest, ResetWindowsMakesTheWholeScreenTheFixedBaseRecord) {
  // The settings are made wrong first, so the values checked below can come only from
  // ResetWindows.
  SetConsoleSnowCheck(!SnowCheck);
  SetWindowMode(ModeExplode);
  SetCursor(9, 33);
  ResetWindows(0x2A);
  EXPECT_EQ(WindowLevel, 0);
  EXPECT_EQ(NewWindowMode, 0);
  EXPECT_EQ(ConsoleSnowCheck(), SnowCheck);
  const TextWindow& w = CurrentWindow;
  EXPECT_EQ(w.top, 1);
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.bottom, 25);
  EXPECT_EQ(w.right, 80);
  EXPECT_EQ(w.height, 25);
  EXPECT_EQ(w.width, 80);
  EXPECT_EQ(w.mode, ModeFixed);
  EXPECT_EQ(w.style, 0);
  EXPECT_EQ(w.cursorRow, 9);
  EXPECT_EQ(w.cursorCol, 33);
  EXPECT_EQ(WindowStack[0].interiorAttr, 0x2A);
  EXPECT_EQ(ConsoleAttr(), 0x2A);
  EXPECT_EQ(ConsoleWindowTop(), 1);
  EXPECT_EQ(ConsoleWindowLeft(), 1);
  EXPECT_EQ(ConsoleWindowBottom(), 25);
  EXPECT_EQ(ConsoleWindowRight(), 80);
}

TEST_F(WindowStackTest, SetWindowModeDropsBit5) {
  SetWindowMode(0x30);
  EXPECT_EQ(NewWindowMode, 0x10);
  SetWindowMode(0xFF);
  EXPECT_EQ(NewWindowMode, 0xDF);
}

TEST_F(WindowStackTest, CloseGivesBackExactlyTheCellsAndTheCursorOfEachLevel) {
  const auto original = vpc::ScreenCells();
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);
  EXPECT_EQ(vpc::CursorRow(), 6);
  EXPECT_EQ(vpc::CursorCol(), 21);
  WriteAt(8, 25, 0x70, "inside the first window");
  WriteAt(2, 2, 0x70, "OUT");  // outside every window: stays
  SetCursor(10, 30);
  // Taken with the second window about to open: it holds the first window's text, so closing must
  // restore that and not the original screen.
  const auto underSecond = vpc::ScreenCells();

  OpenWindow(7, 24, 12, 40, 0x51, 0x51, 2);
  EXPECT_EQ(WindowLevel, 2);
  WriteAt(12, 30, 0x07, "inside the second");
  SetCursor(15, 40);
  CloseWindow();
  EXPECT_EQ(WindowLevel, 1);
  EXPECT_EQ(vpc::ScreenCells(), underSecond);
  EXPECT_EQ(vpc::CursorRow(), 10);
  EXPECT_EQ(vpc::CursorCol(), 30);
  // The record of level 1 is current again, and with it the console attribute and the area inside
  // the frame, whose left column is 20 + 1.
  EXPECT_EQ(CurrentWindow.top, 5);
  EXPECT_EQ(ConsoleAttr(), kBody);
  EXPECT_EQ(ConsoleWindowLeft(), 21);

  CloseWindow();
  EXPECT_EQ(WindowLevel, 0);
  EXPECT_EQ(vpc::CursorRow(), 3);
  EXPECT_EQ(vpc::CursorCol(), 7);
  EXPECT_EQ(Chars(2, 2, 4), "OUT");
  auto now = vpc::ScreenCells();
  // Row 2, column 2 is cell 80 + 1 of the row-by-row list. The three cells written outside the
  // windows are set back, and the rest must already match.
  for (int c = 0; c < 3; ++c) now[80 + 1 + c] = original[80 + 1 + c];
  EXPECT_EQ(now, original);
}

TEST_F(WindowStackTest, AWindowIsTheConsoleAreaWithItsAttrAndCursor) {
  struct Case {
    FrameStyle style;
    Rect console;
    uint8_t cursorRow, cursorCol;
  };
  // With a frame, the console area leaves out one cell on each edge: rows 4 to 9 become 5 to 8,
  // columns 10 to 29 become 11 to 28.
  const Case cases[] = {
      {3, {5, 11, 8, 28}, 5, 11},  // the interior
      {0, {4, 10, 9, 29}, 4, 10},  // the whole rectangle, cursor in its corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.style));
    ResetWindows(0x07);
    OpenWindow(4, 10, 6, 20, 0x12F, kFrame, c.style);
    EXPECT_EQ(ConsoleAttr(), 0x2F);  // the low byte
    EXPECT_EQ((Rect{ConsoleWindowTop(), ConsoleWindowLeft(), ConsoleWindowBottom(),
                    ConsoleWindowRight()}),
              c.console);
    EXPECT_EQ(vpc::CursorRow(), c.cursorRow);
    EXPECT_EQ(vpc::CursorCol(), c.cursorCol);
    CloseWindow();
  }
  // Style 0 clears the whole rectangle in the interior attribute.
  ResetWindows(0x07);
  OpenWindow(4, 10, 6, 20, 0x2F, kFrame, 0);
  EXPECT_EQ(BoundsOf(0x2F, 0x2F), (Rect{4, 10, 9, 29}));
  EXPECT_EQ(vpc::CellAt(4, 10), (vpc::Cell{' ', 0x2F}));
}

TEST_F(WindowStackTest, OnAnotherDisplayPageTheConsoleWindowStays) {
  SetConsoleWindow(2, 3, 4, 5);
  pc::WriteByte(0x40, 0x62, 1);
  // The attribute is still taken over; only the console window is left alone.
  OpenWindow(4, 10, 6, 20, kBody, kFrame, 3);
  EXPECT_EQ(ConsoleAttr(), kBody);
  EXPECT_EQ(
      (Rect{ConsoleWindowTop(), ConsoleWindowLeft(), ConsoleWindowBottom(), ConsoleWindowRight()}),
      (Rect{2, 3, 4, 5}));
}

TEST_F(WindowStackTest, WithoutTheEffectTheWindowIsDrawnAtOnceInSilence) {
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);
  EXPECT_TRUE(vpc::Tones().empty());
  EXPECT_EQ(vpc::NowMs(), 0u);
  EXPECT_EQ(BoundsOf(kBody, kFrame), (Rect{5, 20, 16, 59}));
}

TEST_F(WindowStackTest, AFixedWindowSavesNothingAndCannotBeClosed) {
  SetWindowMode(ModeFixed);
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);
  EXPECT_EQ(WindowLevel, 1);
  const auto screen = vpc::ScreenCells();
  // The key must be queued first, because the refusal waits for one before CloseWindow returns.
  vpc::PushKey(' ');
  CloseWindow();  // refused with the bar
  EXPECT_EQ(WindowLevel, 1);
  EXPECT_EQ(vpc::ScreenCells(), screen);
  EXPECT_EQ(vpc::Tones().back().hertz, 100);
}

// The rectangle drawn at each step of the effect, seen at the pause after the step.
struct ExplodeCase {
  // Picks ExplodeDelay: 18 for FCh and F8h, otherwise 12 in these cases.
  uint8_t model;
  // Drops the pause after each step, though ExplodeDelay keeps its value.
  bool snow;
  uint16_t stepDelayMs;  // 0: no pause after the steps
};

// "FC" or "FCSnow": the model byte, and whether snow is checked.
std::string CaseName(const ExplodeCase& c) {
  static const char kHex[] = "0123456789ABCDEF";
  return std::string{kHex[c.model >> 4], kHex[c.model & 15]} + (c.snow ? "Snow" : "");
}
void PrintTo(const ExplodeCase& c, std::ostream* os) { *os << CaseName(c); }

class ExplodeTest : public WindowStackTest, public ::testing::WithParamInterface<ExplodeCase> {};

TEST_P(ExplodeTest, GrowsInSixStepsWithARisingTone) {
  const ExplodeCase& c = GetParam();
  MachineModel = c.model;
  SnowCheck = c.snow;
  // Start has already reset the stack for the detected machine. The reset is repeated to pass on
  // the changed SnowCheck, and SetWindowMode comes after it because the reset clears the mode.
  ResetWindows(0x07);
  SetWindowMode(ModeExplode);
  std::vector<Rect> steps;
  vpc::SetDelayHook([&](uint16_t ms) {
    // The 100 ms delays belong to the first and last tone, not to a step.
    if (ms == 100) return;
    EXPECT_EQ(ms, c.stepDelayMs);
    const Rect r = BoundsOf(kBody, kFrame);
    steps.push_back(r);
    EXPECT_EQ(vpc::CellAt(r.top, r.left), (vpc::Cell{0xC9, kFrame}));
    EXPECT_EQ(vpc::CellAt(r.bottom, r.right), (vpc::Cell{0xBC, kFrame}));
    EXPECT_EQ(vpc::CellAt(r.top + 1, r.left + 1), (vpc::Cell{' ', kBody}));
  });

  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);

  if (c.stepDelayMs != 0) {
    // The top moves out by one row and the left edge by four columns a step: 35, 31, 27, 23, then
    // 20, as 19 would be outside the window. The fifth step ends at row 15, and the sixth adds row
    // 16.
    const std::vector<Rect> want = {{9, 35, 11, 43}, {8, 31, 12, 47}, {7, 27, 13, 51},
                                    {6, 23, 14, 55}, {5, 20, 15, 59}, {5, 20, 16, 59}};
    EXPECT_EQ(steps, want);
  }
  std::vector<uint16_t> hertz;
  for (const vpc::Tone& t : vpc::Tones()) hertz.push_back(t.hertz);
  // 1000 Hz sounds before the first step, then the pitch rises 100 Hz with each of the six steps.
  EXPECT_EQ(hertz, (std::vector<uint16_t>{1000, 1100, 1200, 1300, 1400, 1500, 1600}));
  EXPECT_EQ(vpc::Tones().front().length_ms, 100u);
  EXPECT_EQ(vpc::Tones().back().length_ms, c.stepDelayMs + 100u);
  EXPECT_FALSE(vpc::ToneSounding());
  EXPECT_EQ(vpc::NowMs(), 200u + 6u * c.stepDelayMs);
  EXPECT_EQ(BoundsOf(kBody, kFrame), (Rect{5, 20, 16, 59}));
  EXPECT_EQ(ExplodeDelay, (c.model == 0xFC || c.model == 0xF8) ? 18 : 12);
}

INSTANTIATE_TEST_SUITE_P(Models, ExplodeTest,
                         ::testing::Values(ExplodeCase{0xFC, false, 18},
                                           ExplodeCase{0xF8, false, 18},
                                           ExplodeCase{0xFF, false, 12},
                                           ExplodeCase{0xFA, false, 12}, ExplodeCase{0xFC, true, 0},
                                           ExplodeCase{0xFF, true, 0}),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(WindowStackTest, TheEffectOfASquareishWindowStepsOneColumnAtATime) {
  SetWindowMode(ModeExplode);
  std::vector<Rect> steps;
  vpc::SetDelayHook([&](uint16_t ms) {
    if (ms != 100) steps.push_back(BoundsOf(kBody, kFrame));
  });
  OpenWindow(3, 3, 5, 4, kBody, kFrame, 2);  // step 4 div 5 + 1 = 1
  // Two steps are enough: 3 columns wide and 4 rows high, then the full 4 by 5.
  const std::vector<Rect> want = {{3, 3, 6, 5}, {3, 3, 7, 6}};
  EXPECT_EQ(steps, want);
}

TEST_F(WindowStackTest, TheEffectOnAWindowUnderTwoRowsOrColumnsDrawsNothing) {
  SetWindowMode(ModeExplode);
  const auto screen = vpc::ScreenCells();
  for (auto [h, w] : {std::pair{0, 10}, {1, 10}, {5, 1}, {5, 0}}) {
    OpenWindow(5, 20, static_cast<uint8_t>(h), static_cast<uint8_t>(w), kBody, kFrame, 3);
    // Such a window still takes a level, so it is closed before the next opens. A refused call
    // would sound the 100 Hz tone, which the empty tone list excludes.
    CloseWindow();
  }
  EXPECT_EQ(vpc::ScreenCells(), screen);
  EXPECT_TRUE(vpc::Tones().empty());
}

// The frame sets, positions 0 to 14, as hex codes.
const char* const kFrameSets[] = {
    "20 20 20 20 20 20 20 20 20 20 20 20 20 20 20", "DA C4 BF B3 B3 C0 C4 D9 C3 C4 B4 C2 B3 C1 C5",
    "C9 CD BB BA BA C8 CD BC CC CD B9 CB BA CA CE", "D5 CD B8 B3 B3 D4 CD BE C6 CD B5 D1 B3 CF D8",
    "D6 C4 B7 BA BA D3 C4 BD C7 C4 B6 D2 BA D0 D7", "DB DB DB DB DB DB DB DB DB C4 DB DB B3 DB C5",
    "DB DF DB DB DB DB DC DB DB C4 DB DF B3 DC C5", "DE DF DD DE DD DE DC DD DE C4 DD DF B3 DC C5",
    "DC DC DC DD DE DF DF DF DD C4 DE DC B3 DF C5", "B0 B0 B0 B0 B0 B0 B0 B0 B0 C4 B0 B0 B3 B0 C5",
    "B1 B1 B1 B1 B1 B1 B1 B1 B1 C4 B1 B1 B3 B1 C5", "B2 B2 B2 B2 B2 B2 B2 B2 B2 C4 B2 B2 B3 B2 C5",
    "FA FA FA FA FA FA FA FA FA FA FA FA FA FA FA", "F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9 F9",
};

TEST_F(WindowStackTest, EachStyleDrawsItsFramePiecesAndDivider) {
  for (FrameStyle style = 1; style <= kLastFrameStyle; ++style) {
    SCOPED_TRACE(testing::Message() << "style " << int(style));
    uint8_t s[15];
    // A code and its blank take three characters, so position i starts at 3 * i. The list has no
    // entry for style 0, hence style - 1.
    for (int i = 0; i < 15; ++i)
      s[i] = static_cast<uint8_t>(
          std::stoi(std::string(kFrameSets[style - 1] + 3 * i, 2), nullptr, 16));
    ResetWindows(0x07);
    OpenWindow(2, 2, 5, 4, kBody, kFrame, style);  // rows 2-6, columns 2-5
    DrawDivider(2);
    // Positions 0 to 7 make the frame and 8 to 10 the divider row. The rest aren't drawn here, so
    // two of them are read through FrameSet below.
    const std::string want[] = {
        {char(s[0]), char(s[1]), char(s[1]), char(s[2])},  {char(s[3]), ' ', ' ', char(s[4])},
        {char(s[8]), char(s[9]), char(s[9]), char(s[10])}, {char(s[3]), ' ', ' ', char(s[4])},
        {char(s[5]), char(s[6]), char(s[6]), char(s[7])},
    };
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Chars(2 + r, 2, 5), want[r]) << "row " << 2 + r;
    EXPECT_EQ(vpc::CellAt(4, 2).attr, kFrame);
    EXPECT_EQ(vpc::CellAt(4, 3).attr, kFrame);
    EXPECT_EQ(vpc::CellAt(3, 3).attr, kBody);
    EXPECT_EQ(FrameSet(style)[14], s[14]);  // the vertical pieces are in the set too
    EXPECT_EQ(FrameSet(style)[11], s[11]);
    CloseWindow();
  }
}

TEST_F(WindowStackTest, DrawFrameOfTwoRowsOrColumnsAndBelow) {
  auto before = vpc::ScreenCells();
  // Under two rows or columns, or with an unknown style, the call must not draw at all.
  DrawFrame(5, 5, 1, 6, kBody, kFrame, 3);
  DrawFrame(5, 5, 6, 1, kBody, kFrame, 3);
  DrawFrame(5, 5, 0, 6, kBody, kFrame, 0);
  DrawFrame(5, 5, 6, 6, kBody, kFrame, 15);  // no such style
  EXPECT_EQ(vpc::ScreenCells(), before);

  DrawFrame(5, 5, 2, 4, kBody, kFrame, 3);
  EXPECT_EQ(Chars(5, 5, 8), "\xC9\xCD\xCD\xBB");
  EXPECT_EQ(Chars(6, 5, 8), "\xC8\xCD\xCD\xBC");
  EXPECT_EQ(BoundsOf(kBody, kFrame), (Rect{5, 5, 6, 8}));

  DrawFrame(10, 5, 3, 2, kBody, kFrame, 3);
  EXPECT_EQ(Chars(10, 5, 6), "\xC9\xBB");
  EXPECT_EQ(Chars(11, 5, 6), "\xBA\xBA");
  EXPECT_EQ(Chars(12, 5, 6), "\xC8\xBC");
}

TEST_F(WindowStackTest, DividerAndTitlesOfTheCurrentWindow) {
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);
  DrawDivider(2);
  EXPECT_EQ(Chars(7, 20, 59), "\xCC" + std::string(38, '\xCD') + "\xB9");
  EXPECT_EQ(BoundsOf(kFrame, kFrame), (Rect{5, 20, 16, 59}));
  EXPECT_EQ(vpc::CellAt(7, 40).attr, kFrame);

  SetRectAttr(5, 30, 1, 20, 0x3C);  // a title takes the attributes already there
  WriteFrameTitle(TitlePosition::Top, " Help - Main ");
  // With its two end pieces the title is 15 wide: (40 - 15) / 2 = 12, so it starts at 20 + 12 =
  // 32.
  EXPECT_EQ(Chars(5, 32, 46), "\xCD Help - Main \xCD");
  EXPECT_EQ(vpc::CellAt(5, 33).attr, 0x3C);
  WriteFrameTitle(TitlePosition::Bottom, " Press ANY Key ");
  EXPECT_EQ(Chars(16, 31, 47), "\xCD Press ANY Key \xCD");
  EXPECT_EQ(vpc::CellAt(16, 32).attr, kFrame);
  const std::string wide(44, '*');
  WriteFrameTitle(TitlePosition::Bottom, TextSpan(wide.data(), 44));
  // With end pieces, 46 wide in 40 gives an offset of -3, column 17, and the text follows from 18.
  EXPECT_EQ(Chars(16, 18, 61), std::string(44, '*'));  // too long: starts left of the window
}

TEST_F(WindowStackTest, ADividerOnAWindowWithoutFrameDrawsNothing) {
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 0);
  const auto screen = vpc::ScreenCells();
  DrawDivider(2);
  EXPECT_EQ(vpc::ScreenCells(), screen);
}

TEST_F(WindowStackTest, AWindowAbove1000CellsSavesOnlyTheRowsThatFit) {
  OpenWindow(5, 20, 12, 40, kBody, kFrame, 3);
  const auto underBig = vpc::ScreenCells();
  OpenWindow(1, 1, 25, 80, 0x70, 0x70, 3);  // 2000 cells: 12 rows of 80 fit
  EXPECT_EQ(CurrentWindow.savedHeight, 12);
  CloseWindow();
  const auto now = vpc::ScreenCells();
  // Rows 1 to 12 are the first 960 cells, and only these come back, although the level is given up
  // as usual.
  EXPECT_TRUE(std::equal(now.begin(), now.begin() + 12 * 80, underBig.begin()));
  EXPECT_EQ(vpc::CellAt(13, 1), (vpc::Cell{0xBA, 0x70}));  // the rest keeps the window
  EXPECT_EQ(WindowLevel, 1);
}

// The error bar: seen while it waits for its key, then gone with the key.
struct BarCase {
  const char* name;
  uint8_t mode;  // 3: 80 columns, 1: 40 columns
  bool tooMany;  // a third window, or closing with none open
  bool extendedKey;
  // Columns of the whole bar and of the text in it, which starts and ends two columns inside the
  // bar.
  int barLeft, barRight, textLeft, textRight;
  const char* text;
};

void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class ErrorBarTest : public WindowStackTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ErrorBarTest, CoversRows12To14UntilAKeyComesAndLeavesEverythingAsItWas) {
  const BarCase& c = GetParam();
  vpc::Setup setup;
  setup.mode = c.mode;
  Start(setup);
  if (c.tooMany) {
    // Both windows end by column 35, so they fit on 40 columns too.
    OpenWindow(3, 2, 6, 30, kBody, kFrame, 3);
    OpenWindow(5, 6, 6, 30, kBody, kFrame, 3);
    SetCursor(7, 9);
  }
  const auto screen = vpc::ScreenCells();
  const TextWindow current = CurrentWindow;
  const Rect console{ConsoleWindowTop(), ConsoleWindowLeft(), ConsoleWindowBottom(),
                     ConsoleWindowRight()};
  const uint64_t start = vpc::NowMs();
  bool shown = false;
  vpc::SetIdleHook([&] {
    // The hook can run again at a later idle moment; without this, the keys would be pushed more
    // than once.
    if (shown) return;
    shown = true;
    EXPECT_EQ(BoundsOf(0xF0, 0xF0), (Rect{12, c.barLeft, 14, c.barRight}));
    const std::string text = Chars(13, c.textLeft, c.textRight);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(vpc::CellAt(13, c.textLeft - 1).ch, ' ');
    EXPECT_EQ(vpc::CellAt(13, c.textRight + 1).ch, ' ');
    // The tone has sounded, 100 Hz for 30 ms, before the wait.
    ASSERT_FALSE(vpc::Tones().empty());
    EXPECT_EQ(vpc::Tones().back().hertz, 100);
    EXPECT_EQ(vpc::Tones().back().length_ms, 30u);
    EXPECT_FALSE(vpc::ToneSounding());
    if (c.extendedKey) {
      vpc::PushExtendedKey(0x44);  // F10
    } else {
      vpc::PushKey('x');
    }
    vpc::PushKey('Q');  // the caller's next key
  });

  if (c.tooMany) {
    OpenWindow(9, 10, 6, 30, 0x70, 0x70, 3);
  } else {
    CloseWindow();
  }

  EXPECT_TRUE(shown);
  // Only the tone takes time; the wait for the key adds none on the virtual clock.
  EXPECT_EQ(vpc::NowMs() - start, 30u);
  EXPECT_EQ(vpc::ScreenCells(), screen);
  // With a function key this shows that the code 44h was consumed as well, unlike in the help
  // windows, where it stays for the caller.
  EXPECT_EQ(pc::ReadKey(), 'Q');  // the key was taken whole, nothing more
  EXPECT_EQ(WindowLevel, c.tooMany ? 2 : 0);
  EXPECT_EQ(CurrentWindow.top, current.top);
  EXPECT_EQ(CurrentWindow.left, current.left);
  EXPECT_EQ(vpc::CursorRow(), c.tooMany ? 7 : 3);
  EXPECT_EQ(vpc::CursorCol(), c.tooMany ? 9 : 7);
  EXPECT_EQ(
      (Rect{ConsoleWindowTop(), ConsoleWindowLeft(), ConsoleWindowBottom(), ConsoleWindowRight()}),
      console);
}

// The text is centred on the screen: 29 characters in 80 columns start at 1 + 51 / 2 = 26, in 40
// columns at 1 + 11 / 2 = 6. The bar adds two columns on each side, 24 to 56 and 4 to 36.
INSTANTIATE_TEST_SUITE_P(Misuses, ErrorBarTest,
                         ::testing::Values(BarCase{"ThirdWindowPlainKey", 3, true, false, 24, 56,
                                                   26, 54, "Too many Windows! Press a key"},
                                           BarCase{"ThirdWindowFunctionKey", 3, true, true, 24, 56,
                                                   26, 54, "Too many Windows! Press a key"},
                                           BarCase{"CloseAtLevel0PlainKey", 3, false, false, 25, 56,
                                                   27, 54, "Fixed/Perm Mode! Press a key"},
                                           BarCase{"CloseAtLevel0FunctionKey", 3, false, true, 25,
                                                   56, 27, 54, "Fixed/Perm Mode! Press a key"},
                                           BarCase{"ThirdWindowOn40Columns", 1, true, true, 4, 36,
                                                   6, 34, "Too many Windows! Press a key"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
