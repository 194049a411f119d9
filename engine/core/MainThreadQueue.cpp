#include "engine/core/MainThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/EdgeGuard.h"

namespace engine {

namespace {

struct Waiting {
  int64_t frame;    // due from this frame on
  double realtime;  // and from this real time on
  MainThreadQueue::Task task;
};

struct QueueState {
  std::mutex mutex;  // guards `waiting`
  std::vector<Waiting> waiting;  // in posting order
  std::atomic<int64_t> frame{0};
  std::atomic<double> realtime{0.0};
};

QueueState& S() {
  static QueueState* s = new QueueState();  // never destroyed: threads may post during exit
  return *s;
}

void Add(int64_t frame, double realtime, MainThreadQueue::Task task) {
  if (!task) return;
  QueueState& s = S();
  std::lock_guard lock(s.mutex);
  s.waiting.push_back({frame, realtime, std::move(task)});
}

}  // namespace

void MainThreadQueue::Post(Task task) { PostAfterFrames(1, std::move(task)); }

void MainThreadQueue::PostAfterFrames(int frames, Task task) {
  Add(Frame() + std::max(frames, 1), 0.0, std::move(task));
}

void MainThreadQueue::PostAtFrame(int64_t frame, Task task) {
  Add(std::max(frame, Frame() + 1), 0.0, std::move(task));
}

void MainThreadQueue::PostAfterRealSeconds(double seconds, Task task) {
  Add(Frame() + 1, Realtime() + std::max(seconds, 0.0), std::move(task));
}

int64_t MainThreadQueue::Frame() { return S().frame.load(std::memory_order_acquire); }
double MainThreadQueue::Realtime() { return S().realtime.load(std::memory_order_acquire); }

size_t MainThreadQueue::Pending() {
  QueueState& s = S();
  std::lock_guard lock(s.mutex);
  return s.waiting.size();
}

void MainThreadQueue::RunDue(int64_t frame, double realtime) {
  QueueState& s = S();
  s.realtime.store(realtime, std::memory_order_release);
  s.frame.store(frame, std::memory_order_release);
  std::vector<Waiting> due;
  {
    std::lock_guard lock(s.mutex);
    if (s.waiting.empty()) return;
    auto split = std::stable_partition(s.waiting.begin(), s.waiting.end(), [&](const Waiting& p) {
      return p.frame <= frame && p.realtime <= realtime;
    });
    due.assign(std::make_move_iterator(s.waiting.begin()), std::make_move_iterator(split));
    s.waiting.erase(s.waiting.begin(), split);
  }
  // Posts made by these functions wait at least for the next frame.
  for (auto& p : due) GuardedCall("a posted function", p.task);
}

void MainThreadQueue::Reset() {
  QueueState& s = S();
  std::vector<Waiting> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.waiting);
    s.frame.store(0, std::memory_order_release);
    s.realtime.store(0.0, std::memory_order_release);
  }
  // Destroyed outside the lock: a task's captures may post or log as they go.
}

}  // namespace engine
