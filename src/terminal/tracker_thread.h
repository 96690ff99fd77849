// The screen tracker on a thread of its own, beside the relay: the relay hands it a copy
// of the shell's output and never waits for it, except when the backlog grows past a bound.
#pragma once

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
  TrackerThread(int rows, int cols);
  ~TrackerThread();
  TrackerThread(const TrackerThread&) = delete;
  TrackerThread& operator=(const TrackerThread&) = delete;

  // Queues a copy of output bytes; returns at once.
  void Push(const char* bytes, size_t length);
  // Queues a size change at this point of the byte stream.
  void PushResize(int rows, int cols);
  // Bytes queued and not yet parsed.
  size_t Backlog();
  // Whether the backlog is past the bound where the relay should pause reading.
  bool Full();
  // A descriptor that becomes readable when a full backlog has drained below half.
  int DrainedFd() const { return drained_pipe_[0]; }
  void ClearDrained();
  // Waits until everything queued is parsed, then runs fn with the tracker (the thread
  // does not touch it meanwhile).
  void WithTracker(const std::function<void(ScreenTracker&)>& fn);

  static constexpr size_t kBound = 1 << 20;

 private:
  void Run();

  ScreenTracker tracker_;
  std::mutex mutex_;
  std::condition_variable work_, idle_;
  struct Item {
    std::string bytes;
    int rows = 0, cols = 0;  // a size change before the bytes (0: none)
  };
  std::deque<Item> queue_;
  size_t backlog_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  bool was_full_ = false;
  int drained_pipe_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace term
