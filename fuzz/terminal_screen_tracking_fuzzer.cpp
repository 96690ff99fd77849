// The terminal host's screen tracking and pop-up drawing over random shell output, control
// sequences included, as host.cpp relays it: the shell's output cut by the OutputBoundary,
// the tracker given the relayed bytes in chunks of its own, size changes, and pop-ups drawn
// by the host's own PopUpDrawing from the tracked screen onto a second tracker that plays
// the user's terminal (so that the drawing's bytes are read by the scanner and libvterm
// too). Checked: nothing crashes or hangs (libvterm 0.1.4 does on some forms, which the
// tracker must keep from it); every byte of the shell's output reaches the terminal once,
// in order, unchanged; the tracked screen is a well-formed frame of the tracker's size.
// What the screens show is not compared: real terminals are the reference for that.
//
// Input: rows (18..33), columns (40..119), flags (bit 0 monochrome palette, bit 1 the
// terminal has an alternate screen), then ops:
//   0-2  output: length byte n, then n+1 bytes the shell writes
//   3    the same, then the shell goes quiet: the relay lets its held tail go
//   4    repeat: count byte k, length byte n, then n%64+1 bytes, written 4k+2 times
//   5    pop-up: a byte (bits 0-3: the step count; bit 4: the shell went quiet before the
//        hot key), then steps of 6 bytes (kind, then its operands)
//   6    resize: rows byte, columns byte (10..41 x 20..139)
//   7    the tracker's chunk size: one byte (1..255, 0: whole writes)
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/cell_mapping.h"
#include "terminal/frame.h"
#include "terminal/output_boundary.h"
#include "terminal/overlay.h"
#include "terminal/popup_drawing.h"
#include "terminal/screen_tracker.h"

namespace {

using term::Frame;
using term::PcCell;
using term::PcScreen;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "screen tracking: %s\n", what);
  std::abort();
}

// With TRACKING_TRACE set, what each step does goes to stderr, for reading a failure (long
// writes cut short unless it is "all").
void Trace(const char* what, std::string_view bytes = {}) {
  static const char* const on = std::getenv("TRACKING_TRACE");
  if (!on) return;
  std::fprintf(stderr, "%s (%zu):", what, bytes.size());
  if (bytes.size() > 400 && std::string_view(on) != "all") bytes = bytes.substr(0, 400);
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b >= 0x21 && b < 0x7F) std::fprintf(stderr, " %c", b);
    else std::fprintf(stderr, " %02X", b);
  }
  std::fprintf(stderr, "\n");
}

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool Done() const { return at >= size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  std::string Bytes(size_t n) {
    n = std::min(n, size - std::min(at, size));
    std::string s(reinterpret_cast<const char*>(data + at), n);
    at += n;
    return s;
  }
};

constexpr size_t kMaxOutput = 64 << 10;  // the shell's bytes in one run

// A frame as the tracker must give one: its size, the cursor on it, a second half only
// after a wide character, a line size for each row.
void ExpectWellFormed(const Frame& f, int rows, int cols) {
  if (f.rows != rows || f.cols != cols) Fail("the frame is not of the tracker's size");
  if (f.line_sizes.size() != static_cast<size_t>(rows)) Fail("a line size is missing");
  if (f.cursor_row < 0 || f.cursor_row >= rows || f.cursor_col < 0 || f.cursor_col >= cols)
    Fail("the cursor is off the screen");
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int w = f.At(r, c).width;
      if (w < 0 || w > 2) Fail("a cell of no known width");
      if (w == 0 && (c == 0 || f.At(r, c - 1).width != 2)) Fail("a second half with no first");
      if (w == 2 && (c + 1 >= cols || f.At(r, c + 1).width != 0)) Fail("a first half with no second");
    }
}

struct Run {
  Run(int rows, int cols, term::Palette palette)
      : rows(rows), cols(cols), palette(palette), tracker(rows, cols), user(rows, cols) {
    narrow = cols < 80;
    pc_cols = narrow ? 40 : std::min(cols, 255);
    pc_rows = std::min(std::clamp(rows, 25, 255), 16384 / pc_cols);
  }

  int rows, cols;
  term::Palette palette;
  bool narrow = false;
  int pc_rows = 25, pc_cols = 80;
  term::ScreenTracker tracker;
  term::ScreenTracker user;  // the user's terminal: the relayed bytes and the drawing
  term::OutputBoundary boundary;
  term::PopUpDrawing drawing;  // the host's
  size_t chunk = 0;     // the tracker's chunk size (0: whole writes)
  size_t output = 0;
  std::string written;  // the shell's bytes
  std::string relayed;  // what of them the terminal got

  void Track(std::string_view bytes) {
    const size_t step = chunk ? chunk : std::max<size_t>(bytes.size(), 1);
    for (size_t at = 0; at < bytes.size(); at += step)
      tracker.Feed(bytes.data() + at, std::min(step, bytes.size() - at));
  }

  void Relay(std::string_view bytes) {
    Trace("relayed", bytes);
    relayed.append(bytes);
    Track(bytes);
    user.Feed(bytes.data(), bytes.size());
  }

  void Shell(const std::string& bytes) {
    if (bytes.empty() || output + bytes.size() > kMaxOutput) return;
    output += bytes.size();
    written += bytes;
    Trace("shell", bytes);
    const term::OutputBoundary::Release r = boundary.Take(bytes.data(), bytes.size());
    Relay(r.held);
    Relay(r.now);
  }

  void Quiet() { Relay(boundary.Flush()); }

  // Before drawing: what the terminal was left inside is ended, for it and the tracker.
  void EndUnfinished() {
    const std::string_view end = boundary.EndUnfinished();
    Track(end);
    user.Feed(end.data(), end.size());
  }

  void Resize(int r, int c) {
    Trace(("resize " + std::to_string(r) + "x" + std::to_string(c)).c_str());
    rows = r;
    cols = c;
    tracker.Resize(r, c);
    user.Resize(r, c);
    ExpectWellFormed(tracker.Snapshot(), rows, cols);
  }

  void Draw(const std::string& bytes) {
    Trace("drawn", bytes);
    user.Feed(bytes.data(), bytes.size());
  }

  void Render(const Frame& base, const PcScreen& loaded, const PcScreen& now, bool closing, Frame& last,
              bool& have_last) {
    Frame next = term::Overlay(base, loaded, now, palette);
    if (closing) {
      next.cursor_row = base.cursor_row;
      next.cursor_col = base.cursor_col;
      next.cursor_visible = base.cursor_visible;
    }
    Draw(drawing.Draw(tracker, have_last ? &last : nullptr, next, closing));
    last = std::move(next);
    have_last = true;
  }

  // The hot key: the steps of the pop-up, each one rendered, then video memory as loaded.
  void PopUp(Input& in) {
    const uint8_t how = in.Byte();
    if (how & 16) Quiet();
    EndUnfinished();
    Frame base = tracker.Snapshot();
    ExpectWellFormed(base, rows, cols);
    const int steps = how % 16;
    if (base.rows < 18 || base.cols < (narrow ? 40 : 64)) {  // refused with the bell
      in.Bytes(static_cast<size_t>(steps) * 6);
      return;
    }
    const PcScreen loaded = term::LoadedImage(base, pc_rows, pc_cols, palette);
    PcScreen now = loaded;
    Frame last = base;
    bool have_last = true;
    for (int s = 0; s < steps; ++s) {
      const uint8_t kind = in.Byte(), a = in.Byte(), b = in.Byte(), c = in.Byte(), d = in.Byte(),
                    e = in.Byte();
      const int top = a % now.rows, left = b % now.cols;
      const int bottom = std::min(now.rows - 1, top + c % 12), right = std::min(now.cols - 1, left + d % 48);
      switch (kind % 5) {
        case 0:  // a window of one character and attribute
        case 1:  // a window of changing characters and attributes
          for (int r = top; r <= bottom; ++r)
            for (int col = left; col <= right; ++col) {
              const int i = (r - top) * 7 + (col - left);
              now.cells[static_cast<size_t>(r) * now.cols + col] =
                  kind % 5 == 0 ? PcCell{e, static_cast<uint8_t>(kind)}
                                : PcCell{static_cast<uint8_t>(e + i), static_cast<uint8_t>(kind + i * 17)};
            }
          break;
        case 2:  // a window closes: its cells as loaded
          for (int r = top; r <= bottom; ++r)
            for (int col = left; col <= right; ++col)
              now.cells[static_cast<size_t>(r) * now.cols + col] = loaded.cells[static_cast<size_t>(r) * now.cols + col];
          break;
        case 3:  // the cursor
          now.cursor_row = top;
          now.cursor_col = left;
          now.cursor_visible = (e & 1) != 0;
          break;
        case 4:  // the terminal's size changes while the window is open: drawn again whole
          Resize(10 + a % 32, 20 + b % 120);
          base = tracker.Snapshot();
          have_last = false;
          break;
      }
      Render(base, loaded, now, false, last, have_last);
    }
    Render(base, loaded, loaded, true, last, have_last);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  Input in{data, size};
  const int rows = 18 + in.Byte() % 16;
  const int cols = 40 + in.Byte() % 80;
  const uint8_t flags = in.Byte();
  const term::Palette palette = (flags & 1) ? term::Palette::Mono : term::Palette::Color;
  Run run(rows, cols, palette);
  run.drawing.SetAlternateScreen((flags & 2) != 0);
  while (!in.Done()) {
    const uint8_t op = in.Byte() % 8;
    if (op <= 3) {
      run.Shell(in.Bytes(static_cast<size_t>(in.Byte()) + 1));
      if (op == 3) run.Quiet();
    } else if (op == 4) {
      const int count = in.Byte() * 4 + 2;
      const std::string unit = in.Bytes(in.Byte() % 64 + 1);
      std::string all;
      for (int i = 0; i < count; ++i) all += unit;
      run.Shell(all);
    } else if (op == 5) {
      run.PopUp(in);
    } else if (op == 6) {
      const int r = 10 + in.Byte() % 32;
      const int c = 20 + in.Byte() % 120;
      run.Resize(r, c);
    } else {
      run.chunk = in.Byte();
    }
  }
  run.Quiet();
  if (run.relayed != run.written) Fail("the terminal did not get the shell's bytes as written");
  ExpectWellFormed(run.tracker.Snapshot(), run.rows, run.cols);
  ExpectWellFormed(run.user.Snapshot(), run.rows, run.cols);
  return 0;
}
