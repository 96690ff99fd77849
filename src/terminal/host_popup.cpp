#include "terminal/host_popup.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "pc/machine.h"
#include "startup/hot_key.h"
#include "terminal/host_output.h"
#include "terminal/host_relay.h"
#include "terminal/renderer.h"
#include "terminal/screen_callsign.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

// The pop-up's windows reach row 18 and column 63 (40 in the 40-column modes).
constexpr int kPopUpRows = 18;
constexpr int kPopUpCols = 64;
constexpr int kPopUpColsNarrow = 40;
// The services' alert starts at 1056 Hz; the window stack's error bar sounds 100 Hz.
constexpr uint16_t kAlertHertz = 1056;
constexpr uint16_t kErrorBarHertz = 100;

// Puts the cursor of the emulated PC where the shell's is, shown or hidden as there.
void SetPcCursor(const Host& h, int row, int col, bool visible) {
  pc::Registers r;
  r.ax = 0x0200;
  r.dx = static_cast<uint16_t>((std::min(row, 254) << 8) | std::min(col, 254));
  pc::VideoBios(r);
  pc::Registers t;
  t.ax = 0x0100;
  t.cx = visible ? h.visible_cursor_type : 0x2000;
  pc::VideoBios(t);
}

}  // namespace

PcScreen CurrentPcScreen() {
  PcScreen s;
  s.rows = vpc::Rows();
  s.cols = vpc::Cols();
  const std::vector<vpc::Cell> cells = vpc::ScreenCells();
  s.cells.reserve(cells.size());
  for (const vpc::Cell& c : cells) s.cells.push_back(PcCell{c.ch, c.attr});
  s.cells.resize(static_cast<size_t>(s.rows) * s.cols);
  s.cursor_row = std::max(vpc::CursorRow() - 1, 0);
  s.cursor_col = std::max(vpc::CursorCol() - 1, 0);
  s.cursor_visible = vpc::CursorVisible();
  return s;
}

const Frame* LastFrame(const Host& h) {
  if (!h.have_last) return nullptr;
  return h.last_is_base ? &h.base : &h.last;
}

void ReleaseFrames(Host& h) {
  h.base = Frame();
  h.last = Frame();
  h.loaded = PcScreen();
  h.have_last = h.last_is_base = false;
}

// Nothing else writes to the terminal while the pop-up draws: the shell waits.
void Render(Host& h) {
  Frame next = Overlay(h.base, h.loaded, CurrentPcScreen(), h.palette);
  if (h.shell_cursor) {
    next.cursor_row = h.base.cursor_row;
    next.cursor_col = h.base.cursor_col;
    next.cursor_visible = h.base.cursor_visible;
  }
  std::string bytes;
  if (h.resident) {
    h.tracker->WithTracker(
        [&](ScreenTracker& t) { bytes = h.drawing.Draw(t, LastFrame(h), next, h.shell_cursor); });
  } else {
    bytes = RenderDiff(LastFrame(h), next, h.drawing.Coding());
  }
  if (!bytes.empty()) WriteAll(h.out, bytes);
  h.last = std::move(next);
  h.have_last = true;
  h.last_is_base = false;
}

void RingBells(Host& h) {
  const std::vector<vpc::Tone>& tones = vpc::Tones();
  for (size_t i = h.tones_seen; i < tones.size(); ++i)
    if (tones[i].hertz == kAlertHertz || tones[i].hertz == kErrorBarHertz) WriteAll(h.out, "\a");
  h.tones_seen = tones.size();
}

void RedrawAfterResize(Host& h) {
  if (h.resident) {
    h.tracker->WithTracker([&](ScreenTracker& t) { h.base = t.Snapshot(); });
  } else {
    h.base = Frame(h.rows, h.cols);
  }
  h.have_last = h.last_is_base = false;
  Render(h);
}

void RedrawShellScreen(Host& h) {
  h.redraw_on_resize = false;
  EndUnfinishedOutput(h);
  std::string bytes;
  h.tracker->WithTracker([&](ScreenTracker& t) {
    const Frame screen = t.Snapshot();
    bytes = t.ModesForDrawing() + RenderDiff(nullptr, screen, h.drawing.Coding()) +
            t.ModesOfShell(screen.cursor_row, screen.cursor_col);
  });
  WriteAll(h.out, bytes);
}

// A terminal cannot tell left from right Shift: any Shift stands for the one the hot key
// names.
bool IsHotKey(const DecodedKey& k) {
  const vpc::ResidentState& st = vpc::Resident();
  if (k.kind != DecodedKey::Kind::Alt || !st.resident || !st.hot_key_active) return false;
  const uint8_t shift_bits = (st.shift_mask & 3) ? (st.shift_mask & 3) : 2;
  const uint8_t shifts = static_cast<uint8_t>(8 | (k.shift ? shift_bits : 0));
  return ScanCodeOfLetter(k.letter) == st.scan_code && shifts == st.shift_mask;
}

namespace {

// The resident program runs over the shell's screen: started by `start`, then the services
// run until nothing is pending. A tail of the shell's output held back stays held until it
// is over: the terminal is between characters and sequences while it draws.
// False, with nothing run, where the screen cannot take the window.
bool RunOverShell(Host& h, const std::function<void()>& start) {
  EndUnfinishedOutput(h);
  bool stale = false;
  bool over_alternate = false;
  h.tracker->WithTracker([&](ScreenTracker& t) {
    h.base = t.Snapshot();
    stale = h.tracker->Stale();
    over_alternate = h.drawing.UsesAlternateScreen(t);
  });
  h.tracker->ReleaseRoom();
  // The screen not known for certain (the tracker dropped output it could not keep up
  // with): on the alternate screen the window goes over a plain background, and the
  // terminal keeps the shell's screen.
  if (stale && over_alternate) {
    Frame plain(h.base.rows, h.base.cols);
    plain.cursor_row = h.base.cursor_row;
    plain.cursor_col = h.base.cursor_col;
    plain.cursor_visible = h.base.cursor_visible;
    h.base = std::move(plain);
    stale = false;
  }
  const int need_cols = h.narrow ? kPopUpColsNarrow : kPopUpCols;
  // Too small for the window, or the screen is not known for certain over the shell's
  // cells: the screen stays as it is.
  if (stale || h.base.rows < kPopUpRows || h.base.cols < need_cols) {
    ReleaseFrames(h);
    return false;
  }
  const PcScreen image = LoadedImage(h.base, vpc::Rows(), vpc::Cols(), h.palette);
  for (int r = 0; r < image.rows; ++r)
    for (int c = 0; c < image.cols; ++c) {
      const PcCell& cell = image.At(r, c);
      vpc::PutCell(static_cast<uint8_t>(r + 1), static_cast<uint8_t>(c + 1),
                   vpc::Cell{cell.ch, cell.attr});
    }
  SetPcCursor(h, h.base.cursor_row, h.base.cursor_col, h.base.cursor_visible);
  h.loaded = CurrentPcScreen();
  h.have_last = h.last_is_base = true;
  h.shell_cursor = false;
  start();
  vpc::RunServices();
  h.shell_cursor = true;
  Render(h);
  RingBells(h);
  while (pc::KeyPressed()) pc::ReadKey();
  if (!vpc::Resident().resident || !vpc::Resident().hot_key_active) h.socket.Close();
  ReleaseFrames(h);
  // A size change the terminal made while the window showed may reach Veltrano only now:
  // drawn back at the size it had, the screen may keep pieces of the window.
  h.redraw_on_resize = !over_alternate;
  // A tail held over the pop-up goes first when the shell's output comes again, or a
  // short while from now.
  RestartHold(h);
  return true;
}

}  // namespace

void PopUp(Host& h, const DecodedKey& key) {
  const bool shown = RunOverShell(h, [&] {
    OfferCallsignOnScreen(h.base);
    const uint8_t scan = ScanCodeOfLetter(key.letter);
    vpc::KeyboardInterrupt(vpc::Keystroke{scan, 0, scan, vpc::Resident().shift_mask});
  });
  if (!shown) WriteAll(h.out, "\a");
}

void RemoveOverShell(Host& h) {
  if (!vpc::Resident().resident || !vpc::Resident().hot_key_active) return;
  if (RunOverShell(h, [&] { pc::RequestUnload(h.number); })) return;
  // Where the notice cannot be shown, the program is removed all the same, unseen.
  h.unseen = true;
  pc::RequestUnload(h.number);
  vpc::RunServices();
  h.unseen = false;
  while (pc::KeyPressed()) pc::ReadKey();
  h.socket.Close();
}

}  // namespace term
