#include "terminal/host_pc_hooks.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "pc/machine.h"
#include "startup/hot_key.h"
#include "terminal/host_keys.h"
#include "terminal/host_leave.h"
#include "terminal/host_popup.h"
#include "terminal/host_signals.h"
#include "virtual_pc/tsr_model.h"
#include "virtual_pc/virtual_pc.h"

namespace term {

namespace {

// Gives one decoded key to the emulated PC; false for keys the PC has none of.
bool PushToPc(const DecodedKey& k) {
  switch (k.kind) {
    case DecodedKey::Kind::Char:
      vpc::PushKey(k.code);
      return true;
    case DecodedKey::Kind::Extended:
      vpc::PushExtendedKey(k.code);
      return true;
    case DecodedKey::Kind::Alt: {
      const uint8_t scan = ScanCodeOfLetter(k.letter);
      if (scan == 0) return false;
      vpc::PushKeystroke(
          vpc::Keystroke{scan, 0, scan, static_cast<uint8_t>(8 | (k.shift ? 2 : 0))});
      return true;
    }
    case DecodedKey::Kind::Other:
      return false;
  }
  return false;
}

// Answers a query that came while the program runs its boxes or its pop-up; a remove
// request unloads it once the pop-up is over, as F10 would.
void AnswerQuery(Host& h) {
  if (h.socket.Serve(kResidentId, h.number) == SocketRequest::Remove) pc::RequestUnload(h.number);
}

// Waits for input, signals or a query; fills h.keys.
void WaitForInput(Host& h) {
  std::vector<pollfd> fds = {{h.in, POLLIN, 0}, {h.signal_pipe[0], POLLIN, 0}};
  h.socket.AddPollFds(fds);
  const int r = poll(fds.data(), fds.size(), KeysDueInMs(h));
  std::vector<DecodedKey> got;
  TakeDueKeys(h, got);
  for (DecodedKey& k : got) h.keys.push_back(std::move(k));
  if (r <= 0) return;
  if (fds[1].revents & POLLIN) {
    if (HandleSignals(h)) RedrawAfterResize(h);
    if (h.resident && h.child_exited) EndWithShell(h);
  }
  if (SocketReady(fds, 2)) AnswerQuery(h);
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
    char buf[4096];
    const ssize_t n = read(h.in, buf, sizeof buf);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) Terminate(h, 128 + SIGHUP);
    // A size change signalled before these keys came is seen before them.
    if (SignalCame() && HandleSignals(h)) RedrawAfterResize(h);
    if (h.resident && h.child_exited) EndWithShell(h);
    if (n > 0) {
      got.clear();
      DecodeTyped(h, buf, static_cast<size_t>(n), got);
      for (DecodedKey& k : got) h.keys.push_back(std::move(k));
    }
  }
}

// The PC reads a key and none is waiting: show the screen, then wait for the terminal.
void OnIdle(Host& h) {
  Render(h);
  RingBells(h);
  for (;;) {
    while (!h.keys.empty()) {
      const DecodedKey k = std::move(h.keys.front());
      h.keys.pop_front();
      if (PushToPc(k)) return;
    }
    WaitForInput(h);
  }
}

// Whether a delay is the services' own clock tick, which needs no real waiting here.
bool IsServiceTick() {
  const vpc::ResidentState& st = vpc::Resident();
  return st.resident && !st.pop_up_running && (st.pop_up_requested || st.unload_pending);
}

// A delay of the program: show the screen, then wait that long for real.
void OnDelay(Host& h, uint16_t ms) {
  if (IsServiceTick() || h.unseen) return;
  Render(h);
  RingBells(h);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          until - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) return;
    std::vector<pollfd> fds = {{h.signal_pipe[0], POLLIN, 0}};
    h.socket.AddPollFds(fds);
    if (poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      if (HandleSignals(h)) RedrawAfterResize(h);
      if (h.resident && h.child_exited) EndWithShell(h);
    }
    if (SocketReady(fds, 1)) AnswerQuery(h);
  }
}

int16_t OnMultiplex(const char id[8], uint16_t& number) {
  const char* path = std::getenv(kSocketVariable);
  return AskResidentCopy(path ? path : "", id, number);
}

}  // namespace

void InstallPcHooks(Host& h) {
  vpc::SetDelayHook([&h](uint16_t ms) { OnDelay(h, ms); });
  vpc::SetIdleHook([&h] { OnIdle(h); });
  vpc::SetMultiplexHook(OnMultiplex);
}

}  // namespace term
