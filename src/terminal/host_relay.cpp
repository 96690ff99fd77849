#include "terminal/host_relay.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "geo/home_location.h"
#include "startup/settings.h"
#include "terminal/host_keys.h"
#include "terminal/host_leave.h"
#include "terminal/host_output.h"
#include "terminal/host_popup.h"
#include "terminal/host_signals.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminfo.h"
#include "terminal/tty.h"
#include "virtual_pc/tsr_model.h"

namespace term {

namespace {

// How long the relay lets the tracker wait for output that came in small amounts.
constexpr int kTrackerKickMs = 10;
// How long the relay holds back the shell's unfinished character or sequence when no more
// output comes.
constexpr int kHoldMs = 20;

// The shell's output as read: all of it to the tracker, and to the terminal up to the last
// whole character or sequence (the rest is held for the next read, or a short while).
void RelayOutput(Host& h, const char* bytes, size_t length) {
  const bool was_holding = h.boundary.Holding();
  const OutputBoundary::Release r = h.boundary.Take(bytes, length);
  WriteAll(h.out, r.held, r.now);
  h.tracker->Push(r.held.data(), r.held.size());
  h.tracker->Push(r.now.data(), r.now.size());
  if (h.boundary.Holding() && (!was_holding || !r.held.empty()))
    h.hold_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldMs);
}

// The held tail, to the terminal and the tracker alike.
void RelayHeld(Host& h) {
  const std::string_view tail = h.boundary.Flush();
  WriteAll(h.out, tail);
  h.tracker->Push(tail.data(), tail.size());
}

// Milliseconds until a held tail goes out; -1 when none is held.
int HoldTimeout(const Host& h) {
  if (!h.boundary.Holding()) return -1;
  const auto left = h.hold_until - std::chrono::steady_clock::now();
  return static_cast<int>(
      std::max<long long>(std::chrono::ceil<std::chrono::milliseconds>(left).count(), 0));
}

// Writes the held tail once its time is up.
void FlushHeldWhenDue(Host& h) {
  if (h.boundary.Holding() && HoldTimeout(h) == 0) RelayHeld(h);
}

// Typed keys while relaying: everything goes to the shell unchanged except the hot key.
// Returns whether the pop-up came.
bool HandleTyped(Host& h, std::deque<DecodedKey>& typed) {
  bool popped_up = false;
  while (!typed.empty()) {
    DecodedKey k = std::move(typed.front());
    typed.pop_front();
    bool available = false;
    if (h.awaiting_alternate_report && k.kind == DecodedKey::Kind::Other &&
        ParseAlternateScreenReport(k.raw, available)) {
      h.awaiting_alternate_report = false;
      h.drawing.SetAlternateScreen(available);
      continue;
    }
    // Alt as the eighth bit, where the terminal sends it so: the hot key as a character.
    DecodedKey alt;
    if (!IsHotKey(k) && h.eight_bit_meta && EightBitMetaKey(k, h.decoder.utf8, alt) && IsHotKey(alt))
      k = std::move(alt);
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
    PopUp(h, k);
    popped_up = true;
    typed.swap(h.keys);  // what was typed during the pop-up and not read by it
  }
  return popped_up;
}

// Relays until the shell ends; returns the exit code.
int Relay(Host& h) {
  std::vector<char> buf(kReadSize);
  std::vector<pollfd> fds;
  bool shell_closed = false;
  for (;;) {
    // The shell's output is read whenever it comes: the tracker never holds the relay up.
    fds.clear();
    fds.push_back({h.in, POLLIN, 0});
    fds.push_back({h.child.master, static_cast<short>(POLLIN | (h.to_shell.empty() ? 0 : POLLOUT)), 0});
    fds.push_back({h.signal_pipe[0], POLLIN, 0});
    h.socket.AddPollFds(fds);
    // A short wait while the tracker has unparsed output it was not woken for: the shell
    // has gone quiet, so the tracker may parse it now.
    const int timeout = SoonerTimeout(SoonerTimeout(KeysDueInMs(h), HoldTimeout(h)),
                                      h.tracker->Waiting() ? kTrackerKickMs : -1);
    const int r = poll(fds.data(), fds.size(), timeout);
    if (r < 0 && errno != EINTR) break;
    // Keys that waited their time are typed, whatever else woke the relay.
    std::vector<DecodedKey> due;
    TakeDueKeys(h, due);
    if (!due.empty()) {
      std::deque<DecodedKey> typed(due.begin(), due.end());
      if (HandleTyped(h, typed)) continue;  // what poll found may be gone
    }
    if (r == 0) {
      h.tracker->Kick();
      FlushHeldWhenDue(h);
      continue;
    }
    if (r < 0) continue;
    if ((fds[2].revents & POLLIN) && HandleSignals(h) && h.redraw_on_resize) RedrawShellScreen(h);
    if (SocketReady(fds, 3) && h.socket.Serve(kResidentId, h.number) == SocketRequest::Remove)
      RemoveOverShell(h);
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      // One read per wake-up: a read that finds the pseudo-terminal empty waits in the
      // kernel for its buffer work, even when non-blocking.
      const ssize_t got = read(h.child.master, buf.data(), buf.size());
      if (got > 0) {
        RelayOutput(h, buf.data(), static_cast<size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        shell_closed = true;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char in[4096];
      const ssize_t got = read(h.in, in, sizeof in);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) Terminate(h, 128 + SIGHUP);
      // A size change signalled before these keys came is seen before them: the hot key
      // right after it meets the new size.
      if (SignalCame() && HandleSignals(h) && h.redraw_on_resize) RedrawShellScreen(h);
      if (got > 0) {
        std::vector<DecodedKey> keys;
        DecodeTyped(h, in, static_cast<size_t>(got), keys);
        std::deque<DecodedKey> typed(keys.begin(), keys.end());
        HandleTyped(h, typed);
      }
    }
    if (!h.to_shell.empty()) {
      const ssize_t put = write(h.child.master, h.to_shell.data(), h.to_shell.size());
      if (put > 0) h.to_shell.erase(0, static_cast<size_t>(put));
    }
    FlushHeldWhenDue(h);
    if (shell_closed || h.child_exited) break;
  }
  // What the shell wrote last, then its end.
  for (;;) {
    const ssize_t got = read(h.child.master, buf.data(), buf.size());
    if (got <= 0) break;
    RelayOutput(h, buf.data(), static_cast<size_t>(got));
  }
  RelayHeld(h);
  EndUnfinishedOutput(h);
  if (!h.child_exited) waitpid(h.child.pid, &h.child_status, 0);
  h.child_exited = true;
  return ShellExitCode(h);
}

}  // namespace

void EndUnfinishedOutput(Host& h, const std::chrono::steady_clock::time_point* deadline) {
  const std::string_view end = h.boundary.EndUnfinished();
  if (end.empty()) return;
  WriteAll(h.out, end.data(), end.size(), deadline);
  h.tracker->Push(end.data(), end.size());
}

void RestartHold(Host& h) {
  if (h.boundary.Holding())
    h.hold_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHoldMs);
}

int RunResident(Host& h) {
  std::vector<std::pair<std::string, std::string>> env;
  std::string error;
  bool temporary = false;
  const std::string dir = SocketDirectory(error, temporary);
  if (!dir.empty() && h.socket.Listen(dir, error, temporary)) {
    env.emplace_back(kSocketVariable, h.socket.Path());
  } else if (temporary) {
    rmdir(dir.c_str());
  }
  h.socket.SetStatus(ResidentStatus{HomeLatitude, HomeLongitude, HotKeyLetter, ShiftLetter, 0});
  h.number = vpc::Resident().number;
  // What the terminal showed before cannot be known: it scrolls up into the terminal's
  // history, and the shell starts on a blank screen that the tracker knows cell for cell.
  // The terminal is asked whether it has an alternate screen too: its answer, when it
  // gives one, overrides its terminfo entry's.
  h.drawing.SetAlternateScreen(terminfo::HasAlternateScreen());
  h.awaiting_alternate_report = true;
  WriteAll(h.out, "\x1b[0m\x1b[" + std::to_string(h.rows) + ";1H" +
                      std::string(static_cast<size_t>(h.rows), '\n') + "\x1b[H\x1b[2J" +
                      std::string(kAlternateScreenQuery));
  ReleaseFrames(h);
  // The tracker's thread blocks the signals: their handler runs on this thread only, by
  // the time the call that was under way when one came returns.
  const sigset_t before = BlockHandledSignals();
  h.tracker = std::make_unique<TrackerThread>(h.rows, h.cols);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  h.resident = true;
  if (!h.options.shell_screen_text.empty())
    RelayOutput(h, h.options.shell_screen_text.data(), h.options.shell_screen_text.size());
  const std::string shell = UserShell();
  if (!StartOnPty({shell}, env, h.rows, h.cols, &SavedSettings(), h.child, error)) {
    h.socket.Close();
    RestoreTerminal();
    std::fprintf(stderr, "veltrano: %s\n", error.c_str());
    return 1;
  }
  const int code = Relay(h);
  std::string leaving;
  h.tracker->WithTracker([&](ScreenTracker& t) { leaving = t.ModesForExit(); });
  SetLeavingBytes(leaving);
  h.socket.Close();
  close(h.child.master);
  RestoreTerminal();
  return code;
}

}  // namespace term
