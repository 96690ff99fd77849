// The whole pop-up on the emulated PC, driven by random keys. Checked at every key wait
// and after every delay: nothing in the 1 MB image changes outside page 0's screen but the
// cursor fields of the BIOS data area; the window stack holds one or two windows; no cell
// outside the main window changes except where the help window or the error bar lie. After
// each pop-up (and the removal notice after F10) the screen, the cursor and the whole image
// are as before the hot key.
//
// Input: display, home and date, cursor row, cursor column, then key tokens:
//   00 c  extended key c (F10 is 00 44)
//   FD    the next 16 tokens arrive at once (typed ahead)
//   FE    the hot key again (swallowed while the pop-up runs)
//   FF    the pop-up ends here; the hot key opens it again for the tokens after
//   other a plain character code
// When a pop-up's tokens run out, Esc and Enter alternate until it ends (at most 64 keys);
// keys typed ahead and left when it ends are read by the interrupted program.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pc/machine.h"
#include "screen/window_stack.h"
#include "startup/program.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace {

struct Display {
  vpc::Profile profile;
  uint8_t mode;
  uint8_t rows;
};
constexpr Display kDisplays[] = {
    {vpc::Profile::Vga, 3, 25}, {vpc::Profile::Mda, 7, 25},      {vpc::Profile::Vga, 1, 25},
    {vpc::Profile::Cga, 3, 25}, {vpc::Profile::Cga, 1, 25},      {vpc::Profile::EgaColor, 3, 43},
    {vpc::Profile::Vga, 3, 50}, {vpc::Profile::EgaMono, 7, 25},     {vpc::Profile::Cga, 2, 25},
    {vpc::Profile::Vga, 0, 25},
};

// Start-up words and the hot key they give.
struct Home {
  const char* words;
  uint8_t scan;
  uint8_t shifts;
};
constexpr Home kHomes[] = {
    {"XYZ", 0x30, 0x0A},                     // the defaults: Kansas City, Alt-LeftShift-B
    {"LA-33.87 LO-151.21 LSR LE7", 0x08, 0x09},
    {"la89.9999 lo1e-9 lsn le0", 0x0B, 0x08},
    {"LA31 LO87", 0x30, 0x0A},               // the first K4 row: home equals the DX place
    {"LA-31 LO-93", 0x30, 0x0A},             // its antipode
    {"/LA1e-60 /LO-179.999999", 0x30, 0x0A},
};

// Dates of the pop-ups: solstices, equinoxes, a leap day, the ends of a year.
struct Day {
  uint16_t year;
  uint8_t month, day;
};
constexpr Day kDays[] = {{2026, 6, 21}, {2026, 12, 21}, {2026, 3, 20}, {2026, 9, 23},
                         {2000, 1, 1},  {2024, 2, 29},  {2099, 12, 31}};

constexpr int kTailKeys = 64;
constexpr int kBurst = 16;
constexpr int kMaxPopUps = 4;
constexpr uint32_t kBiosCursorFirst = 0x450;  // 0040:0050 cursor positions .. 0040:0061 type
constexpr uint32_t kBiosCursorEnd = 0x462;

struct Rect {
  int top = 0, left = 0, bottom = -1, right = -1;
  bool Contains(int r, int c) const { return r >= top && r <= bottom && c >= left && c <= right; }
};

// One run: the input, where it is, and the state to compare with.
struct Run {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t next = 0;     // next token of the current pop-up
  size_t end = 0;      // end of the current pop-up's tokens
  int tailKeys = 0;
  int keyWaits = 0;
  int popUp = 0;
  bool watching = false;
  uint8_t rows = 25, cols = 80;
  uint32_t screenStart = 0, screenEnd = 0;  // page 0 in the image
  const Home* home = nullptr;
  Rect main, help, errorBar, notice;
  std::string keys;  // what was fed, for a failure report
};
Run g;
std::vector<uint8_t> g_image(0x100000);  // the image before the hot key

// The checks are the bench, not code under test: no coverage feedback from them.
#define NO_COVERAGE __attribute__((no_sanitize("coverage")))

std::string CellText(const vpc::Cell& c) {
  char s[32];
  std::snprintf(s, sizeof s, "%02X/%02X", c.ch, c.attr);
  return s;
}

// Reports a broken rule with what led there, then stops so that the fuzzer keeps the input.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr,
               "pop-up: %s\n  pop-up %d, key wait %d, WindowLevel %d, keys fed: %s\n"
               "  screen now:\n%s",
               what.c_str(), g.popUp, g.keyWaits, WindowLevel, g.keys.c_str(),
               vpc::Dump(1, 1, g.rows, g.cols, false).c_str());
  std::abort();
}

// The image outside page 0's screen, less the cursor fields, as it was before the hot key.
NO_COVERAGE void CheckImage(const char* when) {
  const uint8_t* now = vpc::Memory();
  const uint8_t* then = g_image.data();
  const uint32_t ranges[][2] = {{0, kBiosCursorFirst},
                                {kBiosCursorEnd, g.screenStart},
                                {g.screenEnd, static_cast<uint32_t>(g_image.size())}};
  for (const auto& r : ranges) {
    if (std::memcmp(now + r[0], then + r[0], r[1] - r[0]) == 0) continue;
    for (uint32_t a = r[0]; a < r[1]; ++a) {
      if (now[a] == then[a]) continue;
      char s[128];
      std::snprintf(s, sizeof s, "%s: byte %05X of the image changed from %02X to %02X", when, a,
                    then[a], now[a]);
      Fail(s);
    }
  }
}

// Cells outside the places the program may draw now are as before the hot key.
NO_COVERAGE void CheckCells(const char* when) {
  const uint8_t* now = vpc::Memory() + g.screenStart;
  const uint8_t* then = g_image.data() + g.screenStart;
  if (std::memcmp(now, then, g.screenEnd - g.screenStart) == 0) return;
  const bool popUpRunning = vpc::Resident().pop_up_running;
  for (int r = 1; r <= g.rows; ++r)
    for (int c = 1; c <= g.cols; ++c) {
      const size_t i = static_cast<size_t>((r - 1) * g.cols + (c - 1)) * 2;
      if (now[i] == then[i] && now[i + 1] == then[i + 1]) continue;
      if (g.errorBar.Contains(r, c)) continue;
      if (popUpRunning && g.main.Contains(r, c)) continue;
      if (popUpRunning && WindowLevel == 2 && g.help.Contains(r, c)) continue;
      if (!popUpRunning && g.notice.Contains(r, c)) continue;
      char s[160];
      std::snprintf(s, sizeof s, "%s: cell (%d, %d) changed from %02X/%02X to %02X/%02X %s",
                    when, r, c, then[i], then[i + 1], now[i], now[i + 1],
                    popUpRunning ? "outside the main window and the help" : "outside the notice");
      Fail(s);
    }
}

void CheckNow(const char* when) {
  if (WindowLevel > 2) Fail(std::string(when) + ": more than two windows open");
  CheckImage(when);
  CheckCells(when);
}

// The window stack's error bar (attribute F0h, which nothing else uses) means a misuse.
NO_COVERAGE void CheckNoErrorBar() {
  const uint8_t* screen = vpc::Memory() + g.screenStart;
  for (uint32_t i = 1; i < g.screenEnd - g.screenStart; i += 2)
    if (screen[i] == 0xF0) Fail("the window stack's error bar is up: " + vpc::RowText(13));
}

void Note(const char* name) {
  if (!g.keys.empty()) g.keys += ' ';
  g.keys += name;
}

void Feed(const vpc::Keystroke& k, const char* name) {
  Note(name);
  vpc::KeyboardInterrupt(k);
}

// Feeds the next token; false when the pop-up's tokens have run out.
bool FeedToken() {
  if (g.next >= g.end) return false;
  const uint8_t b = g.data[g.next++];
  char name[16];
  if (b == 0x00) {
    if (g.next >= g.end) return true;  // a lone prefix: nothing
    const uint8_t code = g.data[g.next++];
    std::snprintf(name, sizeof name, "x%02X", code);
    Feed(vpc::Keystroke{code, 0, code, 0}, name);
  } else if (b == 0xFE) {
    Feed(vpc::Keystroke{g.home->scan, 0, 0, g.home->shifts}, "HOTKEY");
  } else if (b == 0xFD) {
    Note("{");
    for (int i = 0; i < kBurst && FeedToken(); ++i) {
    }
    Note("}");
  } else {
    std::snprintf(name, sizeof name, "%02X", b);
    Feed(vpc::Keystroke{0, b, 0, 0}, name);
  }
  return true;
}

// The program waits for a key: check, then give it the next token or the tail.
void AtKeyWait() {
  ++g.keyWaits;
  if (!g.watching) Fail("a key was read outside a pop-up");
  if (!vpc::Resident().pop_up_running) Fail("a key was read while no pop-up runs");
  CheckNow("at a key wait");
  if (WindowLevel == 0) Fail("the pop-up waits for a key with no window open");
  CheckNoErrorBar();
  if (FeedToken()) return;
  if (++g.tailKeys > kTailKeys) Fail("the pop-up did not end after Esc and Enter alternately");
  const bool esc = g.tailKeys % 2 == 1;
  Feed(vpc::Keystroke{static_cast<uint8_t>(esc ? 0x01 : 0x1C), static_cast<uint8_t>(esc ? 27 : 13),
                      0, 0},
       esc ? "Esc" : "Enter");
}

void AfterDelay(uint16_t) {
  if (g.watching) CheckNow("after a delay");
}

// Fills the screen with varied characters and attributes and puts the cursor at (row, col).
void PaintScreen(uint8_t row, uint8_t col) {
  for (uint8_t r = 1; r <= vpc::Rows(); ++r)
    for (uint8_t c = 1; c <= vpc::Cols(); ++c)
      vpc::PutCell(r, c, vpc::Cell{static_cast<uint8_t>(0x21 + (r * 7 + c * 3) % 0xDE),
                                   static_cast<uint8_t>((r * 5 + c) % 0x7F + 1)});
  uint8_t* m = vpc::Memory();
  m[0x450] = static_cast<uint8_t>(col - 1);
  m[0x451] = static_cast<uint8_t>(row - 1);
  if (row % 3 == 0) m[0x461] |= 0x20;  // now and then the program keeps its cursor hidden
}

Rect RectOf(int top, int left, int height, int width) {
  return Rect{top, left, top + height - 1, left + width - 1};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  auto byteAt = [&](size_t i) -> uint8_t { return i < size ? data[i] : 0; };
  const Display& display = kDisplays[byteAt(0) % std::size(kDisplays)];
  const Home& home = kHomes[byteAt(1) % std::size(kHomes)];
  const Day& day = kDays[byteAt(1) / std::size(kHomes) % std::size(kDays)];

  vpc::Reset(vpc::Setup{display.profile, display.mode, display.rows, 0, day.year, day.month,
                        day.day});
  ResetProgramData();
  g = Run{};
  g.data = data;
  g.size = size;
  g.home = &home;
  vpc::SetIdleHook(AtKeyWait);
  vpc::SetDelayHook(AfterDelay);
  const std::string words = home.words;
  if (VeltranoMain(TextSpan(words.data(), static_cast<uint16_t>(words.size()))) != 0 ||
      !vpc::Resident().resident)
    Fail("start-up with " + words + " did not go resident");

  g.rows = vpc::Rows();
  g.cols = vpc::Cols();
  g.screenStart = vpc::Linear(vpc::ScreenSegment(), 0);
  g.screenEnd = g.screenStart + static_cast<uint32_t>(g.rows) * g.cols * 2;
  const bool narrow = g.cols == 40;
  g.main = RectOf(5, narrow ? 1 : 20, 12, 40);
  g.help = RectOf(7, narrow ? 1 : 24, 12, 40);  // the main help; the selection help is inside
  const int widest = 17 + 16;                   // "Too many Windows!" and its margins
  g.errorBar = RectOf(12, (g.cols - widest) / 2 + 1, 3, widest);
  g.notice = RectOf(10, narrow ? 1 : 20, 4, 40);
  PaintScreen(static_cast<uint8_t>(1 + byteAt(2) % g.rows), static_cast<uint8_t>(1 + byteAt(3) % g.cols));

  g.next = 4;
  for (g.popUp = 1; g.popUp <= kMaxPopUps && vpc::Resident().resident; ++g.popUp) {
    g.end = g.next;
    while (g.end < size && data[g.end] != 0xFF) ++g.end;
    g.tailKeys = 0;
    g.keyWaits = 0;
    const uint8_t* m = vpc::Memory();
    std::memcpy(g_image.data(), m, g_image.size());
    const uint8_t cursorRow = vpc::CursorRow(), cursorCol = vpc::CursorCol();
    const uint16_t cursorType = vpc::CursorType();

    g.watching = true;
    Note("HOTKEY");
    if (!vpc::KeyboardInterrupt(vpc::Keystroke{home.scan, 0, 0, home.shifts}))
      Fail("the hot key was not taken");
    vpc::RunServices();
    g.watching = false;

    const vpc::ResidentState& st = vpc::Resident();
    if (st.pop_up_requested || st.pop_up_running || st.unload_pending)
      Fail("the services did not finish the pop-up");
    if (g.keyWaits == 0) Fail("the pop-up read no key");
    const std::vector<vpc::Cell> after = vpc::ScreenCells();
    for (size_t i = 0; i < after.size(); ++i) {
      const uint8_t* then = g_image.data() + g.screenStart + 2 * i;
      if (after[i] != vpc::Cell{then[0], then[1]})
        Fail("after the pop-up: cell (" + std::to_string(i / g.cols + 1) + ", " +
             std::to_string(i % g.cols + 1) + ") is " + CellText(after[i]) + ", was " +
             CellText(vpc::Cell{then[0], then[1]}));
    }
    if (vpc::CursorRow() != cursorRow || vpc::CursorCol() != cursorCol)
      Fail("after the pop-up: the cursor is not where it was");
    if (vpc::CursorType() != cursorType) Fail("after the pop-up: the cursor type changed");
    if (std::memcmp(vpc::Memory(), g_image.data(), g_image.size()) != 0) {
      g.screenStart = g.screenEnd = 0x100000;
      CheckImage("after the pop-up");
    }
    // Keys typed ahead beyond the pop-up's end belong to the interrupted program.
    while (vpc::PendingKeys() > 0) pc::ReadKey();
    g.next = g.end < size ? g.end + 1 : g.end;
    Note("|");
  }
  vpc::SetIdleHook(nullptr);
  vpc::SetDelayHook(nullptr);
  return 0;
}
