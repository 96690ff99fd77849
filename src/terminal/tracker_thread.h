// The screen tracker on a thread of its own, beside the relay: the relay hands it a copy of
// the shell's output and never waits for it. The thread parses the copy in large batches,
// where the tracker's shortcuts leave out what was scrolled away or drawn over again. If
// the copy still piles up past a hard bound (output that no shortcut applies to, faster
// than libvterm parses it), the pile is dropped and the tracker is stale: it no longer
// knows the screen, until a full reset (RIS) puts the screen in a known state again.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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
  // Gives back the buffers' room now (a pop-up, which reads no output, needs the memory).
  void ReleaseRoom();
  // Waits until everything queued is parsed, then runs fn with the tracker (the thread
  // does not touch it meanwhile).
  void WithTracker(const std::function<void(ScreenTracker&)>& fn);

  // The backlog at which Push wakes the thread itself.
  static constexpr size_t kWakeAt = 256 << 10;
  static constexpr size_t kHardBound = 16 << 20;
  // What each of the two buffers keeps between floods; a larger one is given back.
  static constexpr size_t kKeep = 512 << 10;
  // After this long without work, all the buffers' room is given back.
  static constexpr std::chrono::milliseconds kQuietRelease{200};

 private:
  // A size change before the byte at an offset of the buffer.
  struct Resize {
    size_t at;
    int rows, cols;
  };
  // Bytes and size changes in stream order.
  struct Buffer {
    std::string bytes;
    std::vector<Resize> resizes;
    bool Empty() const { return bytes.empty() && resizes.empty(); }
    void Clear();
    void Release();  // empties it and gives back its room
  };

  void Run();
  void Parse(const Buffer& batch);

  ScreenTracker tracker_;
  const size_t hard_bound_;
  std::mutex mutex_;
  std::condition_variable work_, idle_;
  // The relay appends to queued_; the thread swaps it with parsing_, whose room is kept,
  // so that a flood costs no allocation and no copy but the one into queued_.
  Buffer queued_, parsing_;
  size_t backlog_ = 0;       // queued bytes, and those of the batch being parsed
  bool busy_ = false;
  bool woken_ = false;       // the thread was told of what is queued
  bool drain_ = false;       // ... and to parse all of it (quiet shell, size change, screen wanted)
  bool stop_ = false;
  bool dropped_ = false;     // bytes were dropped; the thread learns it with its next batch
  std::atomic<bool> stale_{false};
  std::thread thread_;
};

}  // namespace term
