// The terminal host's loop: start-up boxes on the alternate screen, then the relay between
// the user's terminal and the shell's pseudo-terminal, and the pop-up on the hot key.
#include "terminal/host.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/text.h"
#include "pc/machine.h"
#include "startup/hot_key.h"
#include "startup/program.h"
#include "terminal/cell_mapping.h"
#include "terminal/key_decoder.h"
#include "terminal/output_boundary.h"
#include "terminal/overlay.h"
#include "terminal/pty.h"
#include "terminal/renderer.h"
#include "terminal/resident_socket.h"
#include "terminal/tracker_thread.h"
#include "terminal/tty.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

constexpr char kResidentId[8] = {'V', 'E', 'L', 'T', 'R', 'A', 'N', 'O'};
// The pop-up's windows reach row 18 and column 63 (40 in the 40-column modes).
constexpr int kPopUpRows = 18;
constexpr int kPopUpCols = 64;
constexpr int kPopUpColsNarrow = 40;
// The services' alert starts at 1056 Hz; the window stack's error bar sounds 100 Hz.
constexpr uint16_t kAlertHertz = 1056;
constexpr uint16_t kErrorBarHertz = 100;
constexpr size_t kReadSize = 64 * 1024;
// How long the relay lets the tracker wait for output that came in small amounts.
constexpr int kTrackerKickMs = 10;
// How long the relay holds back the shell's unfinished character or sequence when no more
// output comes.
constexpr int kHoldMs = 20;
// On the way out: the most of the shell's unread output relayed, and how long the
// terminal may take to take it.
constexpr size_t kLastOutputBound = 1 << 20;
constexpr int kLastOutputMs = 1000;

struct Host {
  int in = STDIN_FILENO;
  int out = STDOUT_FILENO;
  int rows = 25, cols = 80;  // the terminal now
  bool narrow = false;
  Palette palette = Palette::Color;
  uint16_t visible_cursor_type = 0x0607;

  Frame base;        // what lies under the PC screen: blank at start-up, then the shell's screen
  PcScreen loaded;   // video memory as it was loaded from base
  Frame last;        // what the terminal shows
  bool have_last = false;
  bool last_is_base = false;  // the last frame drawn is base itself (not copied)
  bool shell_cursor = false;  // the pop-up is over: the cursor is the shell's
  bool drawing = false;       // the terminal is in the modes for drawing, not the shell's
  bool resident = false;      // relaying the shell
  size_t tones_seen = 0;

  KeyDecoder decoder;
  std::deque<DecodedKey> keys;  // decoded and not yet given to the emulated PC
  int signal_pipe[2] = {-1, -1};

  PtyChild child;
  bool child_exited = false;
  std::unique_ptr<TrackerThread> tracker;
  ResidentSocket socket;
  uint16_t number = 0;
  std::string to_shell;  // typed bytes waiting for the pseudo-terminal
  OutputBoundary boundary;                          // the shell's output not yet whole
  std::chrono::steady_clock::time_point hold_until;  // when a held tail goes out anyway
};

Host* host = nullptr;
// Set by the handler before it writes the pipe: a signal that came after poll returned
// (its handler runs on the way out of poll or of a later call) is not in poll's result.
volatile sig_atomic_t signal_came = 0;
constexpr int kHandledSignals[] = {SIGWINCH, SIGCHLD, SIGTERM, SIGHUP, SIGINT};

void OnSignal(int sig) {
  const unsigned char b = static_cast<unsigned char>(sig);
  const int saved = errno;
  signal_came = 1;
  if (host) (void)!write(host->signal_pipe[1], &b, 1);
  errno = saved;
}

// Writes everything, the two pieces in one write where they fit (one wake-up of the
// terminal, not two), waiting while the terminal cannot take more (until the deadline, when
// there is one); false when the terminal failed or the time ran out.
bool WriteAll(int fd, std::string_view first, std::string_view second,
              const std::chrono::steady_clock::time_point* deadline = nullptr) {
  while (!first.empty() || !second.empty()) {
    iovec pieces[2];
    int count = 0;
    for (std::string_view piece : {first, second})
      if (!piece.empty()) pieces[count++] = {const_cast<char*>(piece.data()), piece.size()};
    const ssize_t n = writev(fd, pieces, count);
    if (n > 0) {
      const size_t from_first = std::min(first.size(), static_cast<size_t>(n));
      first.remove_prefix(from_first);
      second.remove_prefix(static_cast<size_t>(n) - from_first);
    } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (deadline && std::chrono::steady_clock::now() >= *deadline) return false;
      pollfd p{fd, POLLOUT, 0};
      poll(&p, 1, 100);
    } else {
      return false;
    }
  }
  return true;
}

bool WriteAll(int fd, const char* data, size_t length,
              const std::chrono::steady_clock::time_point* deadline = nullptr) {
  return WriteAll(fd, std::string_view(data, length), std::string_view(), deadline);
}

void WriteAll(int fd, std::string_view s) { WriteAll(fd, s.data(), s.size()); }

// The emulated PC's screen and cursor now.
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

// The frame the terminal shows now, or null when it is not known.
const Frame* LastFrame() {
  Host& h = *host;
  if (!h.have_last) return nullptr;
  return h.last_is_base ? &h.base : &h.last;
}

// Gives back the frames that only the pop-up and the start-up boxes draw with: at large
// sizes they are a good part of what the resident program holds.
void ReleaseFrames() {
  Host& h = *host;
  h.base = Frame();
  h.last = Frame();
  h.loaded = PcScreen();
  h.have_last = h.last_is_base = false;
}

// Sends the terminal the cells that changed since the last frame. Over the shell's screen,
// the terminal is set for drawing before the pop-up's first frame and given the shell's
// modes back after its last (nothing else writes to it meanwhile: the shell waits).
void Render() {
  Host& h = *host;
  Frame next = Overlay(h.base, h.loaded, CurrentPcScreen(), h.palette);
  if (h.shell_cursor) {
    next.cursor_row = h.base.cursor_row;
    next.cursor_col = h.base.cursor_col;
    next.cursor_visible = h.base.cursor_visible;
  }
  std::string diff = RenderDiff(LastFrame(), next);
  if (h.resident) {
    const bool start = !h.drawing && !diff.empty();
    const bool end = (h.drawing || start) && h.shell_cursor;
    if (start || end) {
      h.tracker->WithTracker([&](ScreenTracker& t) {
        if (start) diff = t.ModesForDrawing() + diff;
        if (end) diff += t.ModesOfShell(next.cursor_row, next.cursor_col);
      });
    }
    h.drawing = (h.drawing || start) && !end;
  }
  if (!diff.empty()) WriteAll(h.out, diff);
  h.last = std::move(next);
  h.have_last = true;
  h.last_is_base = false;
}

// The alert and the error bar ring the terminal's bell once each; other tones are silent.
void RingBells() {
  const std::vector<vpc::Tone>& tones = vpc::Tones();
  for (size_t i = host->tones_seen; i < tones.size(); ++i)
    if (tones[i].hertz == kAlertHertz || tones[i].hertz == kErrorBarHertz) WriteAll(host->out, "\a");
  host->tones_seen = tones.size();
}

// The shell's output as read: all of it to the tracker, and to the terminal up to the last
// whole character or sequence (the rest is held for the next read, or a short while).
void RelayOutput(const char* bytes, size_t length) {
  Host& h = *host;
  const bool was_holding = h.boundary.Holding();
  const OutputBoundary::Release r = h.boundary.Take(bytes, length);
  WriteAll(h.out, r.held, r.now);
  h.tracker->Push(r.held.data(), r.held.size());
  h.tracker->Push(r.now.data(), r.now.size());
  if (h.boundary.Holding() && (!was_holding || !r.held.empty()))
    h.hold_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldMs);
}

// The held tail, to the terminal and the tracker alike.
void RelayHeld() {
  Host& h = *host;
  const std::string_view tail = h.boundary.Flush();
  WriteAll(h.out, tail);
  h.tracker->Push(tail.data(), tail.size());
}

// Milliseconds until a held tail goes out; -1 when none is held.
int HoldTimeout() {
  if (!host->boundary.Holding()) return -1;
  const auto left = host->hold_until - std::chrono::steady_clock::now();
  return static_cast<int>(std::max<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0));
}

// Writes the held tail once its time is up.
void FlushHeldWhenDue() {
  if (host->boundary.Holding() && HoldTimeout() == 0) RelayHeld();
}

// Before drawing over the shell's screen: a sequence the terminal was left inside is ended,
// for the terminal and the tracker alike, so that the drawing does not land in it.
void EndUnfinishedOutput(const std::chrono::steady_clock::time_point* deadline = nullptr) {
  Host& h = *host;
  const std::string_view end = h.boundary.EndUnfinished();
  if (end.empty()) return;
  WriteAll(h.out, end.data(), end.size(), deadline);
  h.tracker->Push(end.data(), end.size());
}

// On the way out by a signal or a hang-up: the pop-up's drawing undone, what the shell wrote
// and is still unread relayed (what is there, within a bound: a shell that keeps writing
// or a terminal that is gone holds nothing up), and the leaving bytes set to undo what a
// program in the shell left set.
void LeaveRelay() {
  Host& h = *host;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLastOutputMs);
  bool writable = true;
  if (h.drawing) {
    std::string bytes = RenderDiff(LastFrame(), h.base);
    h.tracker->WithTracker([&](ScreenTracker& t) { bytes += t.ModesOfShell(h.base.cursor_row, h.base.cursor_col); });
    writable = WriteAll(h.out, bytes.data(), bytes.size(), &deadline);
    h.drawing = false;
  }
  std::vector<char> buf(kReadSize);
  for (size_t relayed = 0; writable && h.child.master >= 0 && relayed < kLastOutputBound;) {
    const ssize_t got = read(h.child.master, buf.data(), std::min(buf.size(), kLastOutputBound - relayed));
    if (got <= 0) break;
    relayed += static_cast<size_t>(got);
    const OutputBoundary::Release r = h.boundary.Take(buf.data(), static_cast<size_t>(got));
    h.tracker->Push(r.held.data(), r.held.size());
    h.tracker->Push(r.now.data(), r.now.size());
    writable = WriteAll(h.out, r.held, r.now, &deadline);
  }
  const std::string_view tail = h.boundary.Flush();
  h.tracker->Push(tail.data(), tail.size());
  if (writable && WriteAll(h.out, tail.data(), tail.size(), &deadline)) EndUnfinishedOutput(&deadline);
  std::string leaving;
  h.tracker->WithTracker([&](ScreenTracker& t) { leaving = t.ModesForExit(); });
  SetLeavingBytes(leaving);
}

// Ends the shell (hang-up, then kill after a grace time) and leaves the terminal as found.
[[noreturn]] void Terminate(int code) {
  Host& h = *host;
  if (h.resident && h.tracker) LeaveRelay();
  if (h.child.pid > 0 && !h.child_exited) {
    if (h.child.master >= 0) close(h.child.master);
    kill(h.child.pid, SIGHUP);
    kill(h.child.pid, SIGCONT);
    for (int i = 0; i < 100; ++i) {
      if (waitpid(h.child.pid, nullptr, WNOHANG) == h.child.pid) break;
      if (i == 99) {
        kill(h.child.pid, SIGKILL);
        waitpid(h.child.pid, nullptr, 0);
      }
      usleep(20000);
    }
  }
  h.socket.Close();
  RestoreTerminal();
  _exit(code);
}

void OnResize() {
  Host& h = *host;
  int rows, cols;
  if (!TerminalSize(h.in, rows, cols)) return;
  h.rows = rows;
  h.cols = cols;
  if (h.resident) {
    ResizePty(h.child.master, rows, cols);
    h.tracker->PushResize(rows, cols);
  }
}

// Handles the signals that came; returns whether the screen needs drawing again whole.
bool HandleSignals() {
  Host& h = *host;
  signal_came = 0;
  unsigned char sigs[64];
  const ssize_t n = read(h.signal_pipe[0], sigs, sizeof sigs);
  bool resized = false;
  for (ssize_t i = 0; i < n; ++i) {
    switch (sigs[i]) {
      case SIGWINCH:
        OnResize();
        resized = true;
        break;
      case SIGCHLD:
        if (h.child.pid > 0 && waitpid(h.child.pid, nullptr, WNOHANG) == h.child.pid) h.child_exited = true;
        break;
      default: Terminate(128 + sigs[i]);  // SIGTERM, SIGHUP, SIGINT
    }
  }
  return resized;
}

// After a size change while a box or the pop-up shows: the screen under it at the new size,
// drawn again whole.
void RedrawAfterResize() {
  Host& h = *host;
  if (h.resident) {
    h.tracker->WithTracker([&](ScreenTracker& t) { h.base = t.Snapshot(); });
  } else {
    h.base = Frame(h.rows, h.cols);
  }
  h.have_last = h.last_is_base = false;
  Render();
}

// Gives one decoded key to the emulated PC; false for keys the PC has none of.
bool PushToPc(const DecodedKey& k) {
  switch (k.kind) {
    case DecodedKey::Kind::Char: vpc::PushKey(k.code); return true;
    case DecodedKey::Kind::Extended: vpc::PushExtendedKey(k.code); return true;
    case DecodedKey::Kind::Alt: {
      const uint8_t scan = ScanCodeOfLetter(k.letter);
      if (scan == 0) return false;
      vpc::PushKeystroke(vpc::Keystroke{scan, 0, scan, static_cast<uint8_t>(8 | (k.shift ? 2 : 0))});
      return true;
    }
    case DecodedKey::Kind::Other: return false;
  }
  return false;
}

// Waits for input, signals or a query; fills host->keys. timeout_ms -1: no limit.
// Returns false when the time ran out with nothing read.
bool WaitForInput(int timeout_ms) {
  Host& h = *host;
  pollfd fds[3] = {{h.in, POLLIN, 0}, {h.signal_pipe[0], POLLIN, 0}, {h.socket.Fd(), POLLIN, 0}};
  const nfds_t count = h.socket.Fd() >= 0 ? 3 : 2;
  const int r = poll(fds, count, timeout_ms);
  if (r < 0) return true;
  if (r == 0) return false;
  if (fds[1].revents & POLLIN) {
    if (HandleSignals()) RedrawAfterResize();
  }
  if (count == 3 && (fds[2].revents & POLLIN)) h.socket.AnswerOne(kResidentId, h.number);
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[4096];
    const ssize_t n = read(h.in, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) Terminate(128 + SIGHUP);
    // A size change signalled before these keys came is seen before them.
    if (signal_came && HandleSignals()) RedrawAfterResize();
    if (n > 0) {
      std::vector<DecodedKey> got;
      DecodeKeys(h.decoder, buf, static_cast<size_t>(n), got);
      for (DecodedKey& k : got) h.keys.push_back(std::move(k));
    }
  }
  return true;
}

// The PC reads a key and none is waiting: show the screen, then wait for the terminal.
void OnIdle() {
  Host& h = *host;
  Render();
  RingBells();
  for (;;) {
    while (!h.keys.empty()) {
      const DecodedKey k = std::move(h.keys.front());
      h.keys.pop_front();
      if (PushToPc(k)) return;
    }
    if (!WaitForInput(HasPendingKeys(h.decoder) ? kEscTimeoutMs : -1)) {
      std::vector<DecodedKey> got;
      FlushPendingKeys(h.decoder, got);
      for (DecodedKey& k : got) h.keys.push_back(std::move(k));
    }
  }
}

// Whether a delay is the services' own clock tick, which needs no real waiting here.
bool IsServiceTick() {
  const vpc::ResidentState& st = vpc::Resident();
  return st.resident && !st.pop_up_running && (st.pop_up_requested || st.unload_pending);
}

// A delay of the program: show the screen, then wait that long for real.
void OnDelay(uint16_t ms) {
  if (IsServiceTick()) return;
  Render();
  RingBells();
  Host& h = *host;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return;
    pollfd fds[2] = {{h.signal_pipe[0], POLLIN, 0}, {h.socket.Fd(), POLLIN, 0}};
    const nfds_t count = h.socket.Fd() >= 0 ? 2 : 1;
    if (poll(fds, count, static_cast<int>(left)) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      if (HandleSignals()) RedrawAfterResize();
    }
    if (count == 2 && (fds[1].revents & POLLIN)) h.socket.AnswerOne(kResidentId, h.number);
  }
}

int16_t OnMultiplex(const char id[8], uint16_t& number) {
  const char* path = std::getenv(kSocketVariable);
  return AskResidentCopy(path ? path : "", id, number);
}

// Whether a decoded key is the resident copy's hot key. A terminal cannot tell left from
// right Shift: any Shift stands for the one the hot key names.
bool IsHotKey(const DecodedKey& k) {
  const vpc::ResidentState& st = vpc::Resident();
  if (k.kind != DecodedKey::Kind::Alt || !st.resident || !st.hot_key_active) return false;
  const uint8_t shift_bits = (st.shift_mask & 3) ? (st.shift_mask & 3) : 2;
  const uint8_t shifts = static_cast<uint8_t>(8 | (k.shift ? shift_bits : 0));
  return ScanCodeOfLetter(k.letter) == st.scan_code && shifts == st.shift_mask;
}

// Puts the cursor of the emulated PC where the shell's is, shown or hidden as there.
void SetPcCursor(int row, int col, bool visible) {
  pc::Registers r;
  r.ax = 0x0200;
  r.dx = static_cast<uint16_t>((std::min(row, 254) << 8) | std::min(col, 254));
  pc::VideoBios(r);
  pc::Registers t;
  t.ax = 0x0100;
  t.cx = visible ? host->visible_cursor_type : 0x2000;
  pc::VideoBios(t);
}

// The hot key: the shell's screen into video memory, the pop-up, and the screen back. A
// tail of the shell's output held back stays held until the pop-up is over: the terminal
// is between characters and sequences while it draws.
void PopUp(const DecodedKey& key) {
  Host& h = *host;
  EndUnfinishedOutput();
  bool stale = false;
  h.tracker->WithTracker([&](ScreenTracker& t) {
    h.base = t.Snapshot();
    stale = h.tracker->Stale();
  });
  h.tracker->ReleaseRoom();
  const int need_cols = h.narrow ? kPopUpColsNarrow : kPopUpCols;
  // Too small for the window, or the screen is not known for certain (the tracker dropped
  // output it could not keep up with): the screen stays as it is.
  if (stale || h.base.rows < kPopUpRows || h.base.cols < need_cols) {
    WriteAll(h.out, "\a");
    ReleaseFrames();
    return;
  }
  const PcScreen image = LoadedImage(h.base, vpc::Rows(), vpc::Cols(), h.palette);
  for (int r = 0; r < image.rows; ++r)
    for (int c = 0; c < image.cols; ++c) {
      const PcCell& cell = image.At(r, c);
      vpc::PutCell(static_cast<uint8_t>(r + 1), static_cast<uint8_t>(c + 1), vpc::Cell{cell.ch, cell.attr});
    }
  SetPcCursor(h.base.cursor_row, h.base.cursor_col, h.base.cursor_visible);
  h.loaded = CurrentPcScreen();
  h.have_last = h.last_is_base = true;
  h.shell_cursor = false;
  const uint8_t scan = ScanCodeOfLetter(key.letter);
  vpc::KeyboardInterrupt(vpc::Keystroke{scan, 0, scan, vpc::Resident().shift_mask});
  vpc::RunServices();
  h.shell_cursor = true;
  Render();
  RingBells();
  while (pc::KeyPressed()) pc::ReadKey();
  if (!vpc::Resident().resident || !vpc::Resident().hot_key_active) h.socket.Close();
  ReleaseFrames();
  // A tail held over the pop-up goes first when the shell's output comes again, or a
  // short while from now.
  if (h.boundary.Holding()) h.hold_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldMs);
}

// Typed keys while relaying: everything goes to the shell unchanged except the hot key.
void HandleTyped(std::deque<DecodedKey>& typed) {
  Host& h = *host;
  while (!typed.empty()) {
    DecodedKey k = std::move(typed.front());
    typed.pop_front();
    if (!IsHotKey(k)) {
      h.to_shell += k.raw;
      continue;
    }
    for (DecodedKey& rest : typed) h.keys.push_back(std::move(rest));
    typed.clear();
    // What was typed before the hot key reaches the shell before it is suspended.
    while (!h.to_shell.empty()) {
      const ssize_t put = write(h.child.master, h.to_shell.data(), h.to_shell.size());
      if (put <= 0) break;
      h.to_shell.erase(0, static_cast<size_t>(put));
    }
    PopUp(k);
    typed.swap(h.keys);  // what was typed during the pop-up and not read by it
  }
}

// Relays until the shell ends; returns the exit code.
int Relay() {
  Host& h = *host;
  std::vector<char> buf(kReadSize);
  bool shell_closed = false;
  for (;;) {
    // The shell's output is read whenever it comes: the tracker never holds the relay up.
    pollfd fds[4];
    nfds_t n = 0;
    fds[n++] = {h.in, POLLIN, 0};
    fds[n++] = {h.child.master, static_cast<short>(POLLIN | (h.to_shell.empty() ? 0 : POLLOUT)), 0};
    fds[n++] = {h.signal_pipe[0], POLLIN, 0};
    const bool listening = h.socket.Fd() >= 0;
    if (listening) fds[n++] = {h.socket.Fd(), POLLIN, 0};
    // A short wait while the tracker has unparsed output it was not woken for: the shell
    // has gone quiet, so the tracker may parse it now.
    int timeout = HasPendingKeys(h.decoder) ? kEscTimeoutMs : h.tracker->Waiting() ? kTrackerKickMs : -1;
    const int hold = HoldTimeout();
    if (hold >= 0 && (timeout < 0 || hold < timeout)) timeout = hold;
    const int r = poll(fds, n, timeout);
    if (r < 0 && errno != EINTR) break;
    if (r == 0) {
      h.tracker->Kick();
      FlushHeldWhenDue();
      if (!HasPendingKeys(h.decoder)) continue;
      std::vector<DecodedKey> got;
      FlushPendingKeys(h.decoder, got);
      std::deque<DecodedKey> typed(got.begin(), got.end());
      HandleTyped(typed);
      continue;
    }
    if (r < 0) continue;
    if (fds[2].revents & POLLIN) HandleSignals();
    if (listening && (fds[3].revents & POLLIN)) h.socket.AnswerOne(kResidentId, h.number);
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      // One read per wake-up: a read that finds the pseudo-terminal empty waits in the
      // kernel for its buffer work, even when non-blocking.
      const ssize_t got = read(h.child.master, buf.data(), buf.size());
      if (got > 0) {
        RelayOutput(buf.data(), static_cast<size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        shell_closed = true;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char in[4096];
      const ssize_t got = read(h.in, in, sizeof in);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) Terminate(128 + SIGHUP);
      // A size change signalled before these keys came is seen before them: the hot key
      // right after it meets the new size.
      if (signal_came) HandleSignals();
      if (got > 0) {
        std::vector<DecodedKey> keys;
        DecodeKeys(h.decoder, in, static_cast<size_t>(got), keys);
        std::deque<DecodedKey> typed(keys.begin(), keys.end());
        HandleTyped(typed);
      }
    }
    if (!h.to_shell.empty()) {
      const ssize_t put = write(h.child.master, h.to_shell.data(), h.to_shell.size());
      if (put > 0) h.to_shell.erase(0, static_cast<size_t>(put));
    }
    FlushHeldWhenDue();
    if (shell_closed || h.child_exited) break;
  }
  // What the shell wrote last, then its end.
  for (;;) {
    const ssize_t got = read(h.child.master, buf.data(), buf.size());
    if (got <= 0) break;
    RelayOutput(buf.data(), static_cast<size_t>(got));
  }
  RelayHeld();
  EndUnfinishedOutput();
  if (!h.child_exited) waitpid(h.child.pid, nullptr, 0);
  h.child_exited = true;
  return 0;
}

// Staying resident: the shell on a pseudo-terminal, the socket for other copies, the relay.
int RunResident() {
  Host& h = *host;
  std::vector<std::pair<std::string, std::string>> env;
  std::string error;
  const std::string dir = SocketDirectory(error);
  if (!dir.empty() && h.socket.Listen(dir, error)) env.emplace_back(kSocketVariable, h.socket.Path());
  h.number = vpc::Resident().number;
  // What the terminal showed before cannot be known: it scrolls up into the terminal's
  // history, and the shell starts on a blank screen that the tracker knows cell for cell.
  WriteAll(h.out, "\x1b[0m\x1b[" + std::to_string(h.rows) + ";1H" + std::string(static_cast<size_t>(h.rows), '\n') +
                      "\x1b[H\x1b[2J");
  ReleaseFrames();
  // The tracker's thread blocks the signals: their handler runs on this thread only, by
  // the time the call that was under way when one came returns.
  sigset_t handled, before;
  sigemptyset(&handled);
  for (int sig : kHandledSignals) sigaddset(&handled, sig);
  pthread_sigmask(SIG_BLOCK, &handled, &before);
  h.tracker = std::make_unique<TrackerThread>(h.rows, h.cols);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  h.resident = true;
  const std::string shell = UserShell();
  if (!StartOnPty({shell}, env, h.rows, h.cols, &SavedSettings(), h.child, error)) {
    h.socket.Close();
    RestoreTerminal();
    std::fprintf(stderr, "veltrano: %s\n", error.c_str());
    return 1;
  }
  const int code = Relay();
  std::string leaving;
  h.tracker->WithTracker([&](ScreenTracker& t) { leaving = t.ModesForExit(); });
  SetLeavingBytes(leaving);
  h.socket.Close();
  close(h.child.master);
  RestoreTerminal();
  return code;
}

// Whether the terminal shows colour: not with NO_COLOR, nor on terminals known to be
// monochrome.
bool TerminalHasColor() {
  const char* no_color = std::getenv("NO_COLOR");
  if (no_color && *no_color) return false;
  const char* t = std::getenv("TERM");
  if (!t || !*t) return false;
  const std::string name = t;
  if (name == "dumb" || name == "vt100" || name == "vt102" || name == "vt220") return false;
  return !(name.size() > 2 && (name.compare(name.size() - 2, 2, "-m") == 0 ||
                               (name.size() > 5 && name.compare(name.size() - 5, 5, "-mono") == 0)));
}

}  // namespace

int RunHost(int argc, char** argv) {
  static Host h;
  host = &h;
  if (!isatty(h.in) || !isatty(h.out)) {
    std::fprintf(stderr, "veltrano: needs a terminal\n");
    return 1;
  }
  if (!TerminalSize(h.out, h.rows, h.cols)) {
    h.rows = 25;
    h.cols = 80;
  }
  // Large blocks (frames, the tracked screens, the tracker's buffers) go back to the system
  // when freed, rather than staying in the heap at a threshold that grows with them.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  if (pipe2(h.signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  signal(SIGPIPE, SIG_IGN);
  for (int sig : kHandledSignals) {
    struct sigaction sa{};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(sig, &sa, nullptr);
  }

  // The screen facts from the terminal: a VGA-class PC, colour or monochrome, 80 or 40 columns.
  const bool color = TerminalHasColor();
  h.narrow = h.cols < 80;
  vpc::Setup setup;
  setup.profile = vpc::Profile::Vga;
  setup.mode = h.narrow ? (color ? 1 : 0) : (color ? 3 : 7);
  setup.cols = static_cast<uint8_t>(h.narrow ? 40 : std::min(h.cols, 255));
  int pc_rows = std::clamp(h.rows, 25, 255);
  pc_rows = std::min(pc_rows, 16384 / setup.cols);
  setup.rows = static_cast<uint8_t>(pc_rows);
  const pc::Date today = [] {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return pc::Date{static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
                    static_cast<uint8_t>(local.tm_mday)};
  }();
  setup.year = today.year;
  setup.month = today.month;
  setup.day = today.day;
  vpc::Reset(setup);
  h.palette = color ? Palette::Color : Palette::Mono;
  h.visible_cursor_type = vpc::CursorType();
  vpc::SetDelayHook(OnDelay);
  vpc::SetIdleHook(OnIdle);
  vpc::SetMultiplexHook(OnMultiplex);

  if (!EnterRawMode(h.in)) {
    std::fprintf(stderr, "veltrano: cannot set up the terminal\n");
    return 1;
  }
  // Start-up boxes on the alternate screen: the user's screen comes back untouched.
  SetLeavingBytes("\x1b[0m\x1b[?25h\x1b[?1049l");
  WriteAll(h.out, "\x1b[?1049h\x1b[0m\x1b[H\x1b[2J");
  h.base = Frame(h.rows, h.cols);
  h.loaded = CurrentPcScreen();
  h.have_last = h.last_is_base = true;

  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  const int code = VeltranoMain(TextSpan(tail.data(), static_cast<uint16_t>(std::min<size_t>(tail.size(), 0xFFFF))));
  Render();
  RingBells();
  WriteAll(h.out, "\x1b[0m\x1b[?25h\x1b[?1049l");
  SetLeavingBytes("\x1b[0m\x1b[?25h");
  if (!vpc::Resident().resident) {
    RestoreTerminal();
    return code;
  }
  return RunResident();
}

}  // namespace term
