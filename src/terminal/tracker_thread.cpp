// The tracker's thread and its queue.
#include "terminal/tracker_thread.h"

#include <fcntl.h>
#include <unistd.h>

namespace term {

TrackerThread::TrackerThread(int rows, int cols) : tracker_(rows, cols) {
  if (pipe2(drained_pipe_, O_CLOEXEC | O_NONBLOCK) != 0) drained_pipe_[0] = drained_pipe_[1] = -1;
  thread_ = std::thread([this] { Run(); });
}

TrackerThread::~TrackerThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
  for (int fd : drained_pipe_)
    if (fd >= 0) close(fd);
}

void TrackerThread::Push(const char* bytes, size_t length) {
  if (length == 0) return;
  bool wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wake = queue_.empty() && !busy_;
    if (queue_.empty() || queue_.back().bytes.size() > (256u << 10)) queue_.emplace_back();
    queue_.back().bytes.append(bytes, length);
    backlog_ += length;
    if (backlog_ >= kBound) was_full_ = true;
  }
  if (wake) work_.notify_one();
}

void TrackerThread::PushResize(int rows, int cols) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Item item;
    item.rows = rows;
    item.cols = cols;
    queue_.push_back(std::move(item));
  }
  work_.notify_one();
}

size_t TrackerThread::Backlog() {
  std::lock_guard<std::mutex> lock(mutex_);
  return backlog_;
}

bool TrackerThread::Full() {
  std::lock_guard<std::mutex> lock(mutex_);
  return backlog_ >= kBound;
}

void TrackerThread::ClearDrained() {
  char buf[16];
  while (read(drained_pipe_[0], buf, sizeof buf) > 0) {
  }
}

void TrackerThread::WithTracker(const std::function<void(ScreenTracker&)>& fn) {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
  fn(tracker_);
}

void TrackerThread::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    Item item = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    if (item.rows > 0) tracker_.Resize(item.rows, item.cols);
    tracker_.Feed(item.bytes.data(), item.bytes.size());
    lock.lock();
    busy_ = false;
    backlog_ -= item.bytes.size();
    if (was_full_ && backlog_ < kBound / 2) {
      was_full_ = false;
      if (drained_pipe_[1] >= 0) (void)!write(drained_pipe_[1], "x", 1);
    }
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace term
