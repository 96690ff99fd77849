// The screen tracker on a thread of its own, beside the relay: the relay hands it a copy of
// the shell's output and never waits for it. The thread parses the copy in large batches,
// where the tracker's shortcuts leave out what was scrolled away or drawn over again. If
// the copy still piles up past a hard bound (output that no shortcut applies to, faster
// than libvterm parses it), the pile is dropped and the tracker is stale: it no longer
// knows the screen, until a full reset (RIS) puts the screen in a known state again.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "terminal/screen_tracker.h"

namespace term {

class TrackerThread {
 public:
  // hard_bound: the backlog past which the copy is dropped.
  explicit TrackerThread(int rows, int cols, size_t hard_bound = kHardBound);
  ~TrackerThread();
  TrackerThread(const TrackerThread&) = delete;
  TrackerThread& operator=(const TrackerThread&) = delete;

  // Queues a copy of output bytes; returns at once, whatever the backlog. The thread is
  // woken when a batch worth parsing has gathered (or by Kick), so that a flood is parsed
  // in large pieces and the relay seldom pays for a wake-up.
  void Push(const char* bytes, size_t length);
  // Whether queued bytes wait for a Kick.
  bool Waiting();
  // Wakes the thread for whatever is queued.
  void Kick();
  // Queues a size change at this point of the byte stream.
  void PushResize(int rows, int cols);
  // Bytes queued and not yet parsed.
  size_t Backlog();
  // Whether bytes were dropped since the last full reset: the tracked screen may be wrong.
  bool Stale() const { return stale_; }
  // Waits until everything queued is parsed, then runs fn with the tracker (the thread
  // does not touch it meanwhile).
  void WithTracker(const std::function<void(ScreenTracker&)>& fn);

  // The most bytes parsed in one go: the tracker's shortcuts look this far.
  static constexpr size_t kBatch = 1 << 20;
  static constexpr size_t kHardBound = 16 << 20;
  // The backlog at which Push wakes the thread itself.
  static constexpr size_t kWakeAt = 128 << 10;

 private:
  void Run();

  ScreenTracker tracker_;
  const size_t hard_bound_;
  std::mutex mutex_;
  std::condition_variable work_, idle_;
  struct Item {
    std::string bytes;
    int rows = 0, cols = 0;  // a size change before the bytes (0: none)
  };
  std::deque<Item> queue_;
  size_t backlog_ = 0;       // queued bytes, and those of the batch being parsed
  bool busy_ = false;
  bool woken_ = false;       // the thread was told of what is queued
  bool stop_ = false;
  bool dropped_ = false;     // bytes were dropped; the thread learns it with its next batch
  std::atomic<bool> stale_{false};
  std::thread thread_;
};

}  // namespace term
