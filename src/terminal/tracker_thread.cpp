// The tracker's thread and its queue.
#include "terminal/tracker_thread.h"

namespace term {

TrackerThread::TrackerThread(int rows, int cols, size_t hard_bound) : tracker_(rows, cols), hard_bound_(hard_bound) {
  thread_ = std::thread([this] { Run(); });
}

TrackerThread::~TrackerThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void TrackerThread::Push(const char* bytes, size_t length) {
  if (length == 0) return;
  bool wake = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (backlog_ + length > hard_bound_) {
      // Too far behind: drop what waits (keeping the last size change) rather than wait.
      int rows = 0, cols = 0;
      for (const Item& item : queue_) {
        backlog_ -= item.bytes.size();
        if (item.rows > 0) {
          rows = item.rows;
          cols = item.cols;
        }
      }
      queue_.clear();
      if (rows > 0) {
        queue_.emplace_back();
        queue_.back().rows = rows;
        queue_.back().cols = cols;
      }
      dropped_ = stale_ = true;
    }
    if (queue_.empty() || queue_.back().bytes.size() >= kBatch) queue_.emplace_back();
    queue_.back().bytes.append(bytes, length);
    backlog_ += length;
    if (!woken_ && backlog_ >= kWakeAt) wake = woken_ = true;
  }
  if (wake) work_.notify_one();
}

bool TrackerThread::Waiting() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !woken_ && !queue_.empty();
}

void TrackerThread::Kick() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (woken_ || queue_.empty()) return;
    woken_ = true;
  }
  work_.notify_one();
}

void TrackerThread::PushResize(int rows, int cols) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Item item;
    item.rows = rows;
    item.cols = cols;
    queue_.push_back(std::move(item));
    woken_ = true;
  }
  work_.notify_one();
}

size_t TrackerThread::Backlog() {
  std::lock_guard<std::mutex> lock(mutex_);
  return backlog_;
}

void TrackerThread::WithTracker(const std::function<void(ScreenTracker&)>& fn) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!queue_.empty() && !woken_) {
    woken_ = true;
    work_.notify_one();
  }
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  fn(tracker_);
}

void TrackerThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  uint64_t resets_at_drop = 0;
  for (;;) {
    work_.wait(lock, [this] { return stop_ || (woken_ && !queue_.empty()); });
    if (stop_) return;
    if (dropped_) {
      // Everything parsed so far came before the drop: a full reset after it is news.
      dropped_ = false;
      resets_at_drop = tracker_.FullResets();
    }
    Item item = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    if (item.rows > 0) tracker_.Resize(item.rows, item.cols);
    tracker_.Feed(item.bytes.data(), item.bytes.size());
    lock.lock();
    busy_ = false;
    backlog_ -= item.bytes.size();
    if (stale_ && !dropped_ && tracker_.FullResets() > resets_at_drop) stale_ = false;
    if (queue_.empty()) {
      woken_ = false;
      idle_.notify_all();
    }
  }
}

}  // namespace term
