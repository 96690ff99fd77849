// The tracker's thread and its two buffers.
#include "terminal/tracker_thread.h"

#include <utility>

namespace term {

// Empties the buffer; its room is kept unless a flood made it larger than is worth keeping.
void TrackerThread::Buffer::Clear() {
  if (bytes.capacity() > kKeep) std::string().swap(bytes);
  bytes.clear();
  resizes.clear();
}

void TrackerThread::Buffer::Release() {
  std::string().swap(bytes);
  std::vector<Resize>().swap(resizes);
}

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
      backlog_ -= queued_.bytes.size();
      const bool resized = !queued_.resizes.empty();
      const Resize last = resized ? queued_.resizes.back() : Resize{};
      queued_.Clear();
      if (resized) queued_.resizes.push_back(Resize{0, last.rows, last.cols});
      dropped_ = stale_ = true;
    }
    queued_.bytes.append(bytes, length);
    backlog_ += length;
    if (!woken_ && backlog_ >= kWakeAt) wake = woken_ = true;
  }
  if (wake) work_.notify_one();
}

bool TrackerThread::Waiting() {
  std::lock_guard<std::mutex> lock(mutex_);
  return !woken_ && !queued_.Empty();
}

void TrackerThread::Kick() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (drain_ || queued_.Empty()) return;
    woken_ = drain_ = true;
  }
  work_.notify_one();
}

void TrackerThread::PushResize(int rows, int cols) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.resizes.push_back(Resize{queued_.bytes.size(), rows, cols});
    woken_ = drain_ = true;
  }
  work_.notify_one();
}

size_t TrackerThread::Backlog() {
  std::lock_guard<std::mutex> lock(mutex_);
  return backlog_;
}

void TrackerThread::ReleaseRoom() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (busy_) return;  // (the thread's batch is its own until it is done)
  parsing_.Release();
  if (queued_.Empty()) queued_.Release();
}

void TrackerThread::WithTracker(const std::function<void(ScreenTracker&)>& fn) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!queued_.Empty() && !drain_) {
    woken_ = drain_ = true;
    work_.notify_one();
  }
  idle_.wait(lock, [this] { return queued_.Empty() && !busy_; });
  fn(tracker_);
}

// Feeds a batch to the tracker, its size changes where they came.
void TrackerThread::Parse(const Buffer& batch) {
  size_t from = 0;
  for (const Resize& r : batch.resizes) {
    tracker_.Feed(batch.bytes.data() + from, r.at - from);
    tracker_.Resize(r.rows, r.cols);
    from = r.at;
  }
  tracker_.Feed(batch.bytes.data() + from, batch.bytes.size() - from);
}

void TrackerThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  uint64_t resets_at_drop = 0;
  for (;;) {
    const auto ready = [this] { return stop_ || (woken_ && !queued_.Empty()); };
    if (!work_.wait_for(lock, kQuietRelease, ready)) {
      // The shell has gone quiet: the buffers give back the room a flood grew them to.
      parsing_.Release();
      if (queued_.Empty()) queued_.Release();
      work_.wait(lock, ready);
    }
    if (stop_) return;
    if (dropped_) {
      // Everything parsed so far came before the drop: a full reset after it is news.
      dropped_ = false;
      resets_at_drop = tracker_.FullResets();
    }
    std::swap(queued_, parsing_);
    busy_ = true;
    lock.unlock();
    Parse(parsing_);
    lock.lock();
    busy_ = false;
    backlog_ -= parsing_.bytes.size();
    parsing_.Clear();
    if (stale_ && !dropped_ && tracker_.FullResets() > resets_at_drop) stale_ = false;
    if (queued_.Empty()) {
      woken_ = drain_ = false;
      idle_.notify_all();
    } else if (!drain_ && backlog_ < kWakeAt) {
      // Amid a flood: the next batch when a batch's worth has come, not the few bytes that
      // came meanwhile (each round trip would take the lock from the relay again).
      woken_ = false;
    }
  }
}

}  // namespace term
