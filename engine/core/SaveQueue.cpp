#include "engine/core/SaveQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

enum class Kind { Write, Remove, Move, Append, Job };

struct Op {
  Kind kind = Kind::Write;
  std::string path;
  std::vector<uint8_t> bytes;
  std::string text;  // Append
  std::string from;  // Move
  std::function<void()> job;
  std::vector<SaveQueue::Done> dones;
  uint64_t seq = 0;  // of the path's entry in `known`
  bool merged = false;
  std::chrono::steady_clock::time_point handed;  // to the writer
};

// How long a write handed to the writer waits for a later one of the same
// file to take its place, unless someone waits for the queue: records saved
// again a few frames on (a first launch, a level start) reach the disk once.
// The wait runs from the oldest ask a write took the place of, so a file saved
// every frame still reaches the disk that often.
constexpr std::chrono::milliseconds kSettle{30};

struct Finished {
  std::vector<SaveQueue::Done> dones;
  FileWriteResult result;
};

FileWriteResult RunOp(Op& op) {
  switch (op.kind) {
    case Kind::Write:
      return WriteFileDurably(op.path, op.bytes);
    case Kind::Remove:
      return RemoveFileDurably(op.path);
    case Kind::Move:
      return MoveFileDurably(op.from, op.path);
    case Kind::Append: {
      std::ofstream out(op.path, std::ios::app | std::ios::binary);
      if (out) out << op.text;
      if (!out) Log::Warning("cannot append to " + op.path);
      return {};
    }
    case Kind::Job:
      if (op.job) op.job();
      return {};
  }
  return {};
}

class Queue {
 public:
  void Ask(Op op) {
    if (!Engine::Current()) {
      FileWriteResult r = RunOp(op);
      if (op.kind == Kind::Write || op.kind == Kind::Remove || op.kind == Kind::Move) ++writesMade_;
      for (auto& d : op.dones)
        if (d) d(r);
      return;
    }
    std::unique_lock<std::mutex> l(lock_);
    // Outside a frame nothing ends it: the work is done before the caller goes on.
    struct WaitOutsideFrames {
      Queue& q;
      std::unique_lock<std::mutex>& l;
      ~WaitOutsideFrames() {
        if (q.frameDepth_ > 0) return;
        l.unlock();
        q.Flush();
      }
    } wait{*this, l};
    if (op.kind == Kind::Job) {
      slot_.clear();
      frame_.push_back(std::move(op));
      return;
    }
    if (op.kind == Kind::Move) {
      // The files on either side of a move keep their order with it.
      slot_.clear();
      Known& k = known_[op.path];
      k.seq = ++lastSeq_;
      k.gone = false;
      k.bytes = std::move(op.bytes);
      op.bytes.clear();
      op.seq = k.seq;
      ++waiting_;
      frame_.push_back(std::move(op));
      return;
    }
    if (op.kind == Kind::Write || op.kind == Kind::Remove) {
      Known& k = known_[op.path];
      k.seq = ++lastSeq_;
      k.gone = op.kind == Kind::Remove;
      k.bytes = op.bytes;
      op.seq = k.seq;
      if (auto it = slot_.find(op.path); it != slot_.end()) {
        // The earlier ask of this frame gives way: its callers hear this one's result.
        Op& earlier = frame_[it->second];
        earlier.merged = true;
        op.dones.insert(op.dones.begin(), std::make_move_iterator(earlier.dones.begin()),
                        std::make_move_iterator(earlier.dones.end()));
        earlier.dones.clear();
      }
      slot_[op.path] = frame_.size();
    }
    ++waiting_;
    frame_.push_back(std::move(op));
  }

  void BeginFrame() {
    std::lock_guard<std::mutex> l(lock_);
    ++frameDepth_;
  }

  void EndFrame() {
    {
      std::lock_guard<std::mutex> l(lock_);
      if (frameDepth_ > 0) --frameDepth_;
      HandOff();
    }
    Tell();
  }

  void Flush() {
    {
      std::unique_lock<std::mutex> l(lock_);
      HandOff();
      ++flushing_;
      wake_.notify_all();
      idle_.wait(l, [&] { return work_.empty() && !busy_; });
      --flushing_;
    }
    Tell();
  }

  std::optional<std::optional<std::vector<uint8_t>>> Pending(const std::string& path) {
    std::lock_guard<std::mutex> l(lock_);
    auto it = known_.find(path);
    if (it == known_.end()) return std::nullopt;
    if (it->second.gone) return std::optional<std::vector<uint8_t>>();
    return std::optional<std::vector<uint8_t>>(it->second.bytes);
  }

  size_t Waiting() {
    std::lock_guard<std::mutex> l(lock_);
    return waiting_;
  }

  uint64_t WritesMade() const { return writesMade_.load(); }

 private:
  struct Known {
    uint64_t seq = 0;
    bool gone = false;
    std::vector<uint8_t> bytes;
  };

  // The frame's asks go to the writer, under the lock.
  void HandOff() {
    bool handed = false;
    const auto now = std::chrono::steady_clock::now();
    for (Op& op : frame_) {
      if (op.merged) {
        --waiting_;
        continue;
      }
      op.handed = now;
      work_.push_back(std::move(op));
      handed = true;
    }
    frame_.clear();
    slot_.clear();
    if (handed) {
      if (!writer_.joinable()) writer_ = std::thread([this] { Run(); });
      wake_.notify_all();
    }
  }

  void Run() {
    std::unique_lock<std::mutex> l(lock_);
    for (;;) {
      wake_.wait(l, [&] { return stop_ || !work_.empty(); });
      if (work_.empty()) return;
      // A young write waits a moment for a later one of its file, in order with everything behind it.
      const Op& next = work_.front();
      if ((next.kind == Kind::Write || next.kind == Kind::Remove) && !stop_ && flushing_ == 0) {
        const auto due = next.handed + kSettle;
        if (std::chrono::steady_clock::now() < due) {
          wake_.wait_until(l, due, [&] { return stop_ || flushing_ > 0; });
          continue;
        }
      }
      Op op = std::move(work_.front());
      work_.pop_front();
      if (Overtaken(op)) continue;
      busy_ = true;
      l.unlock();
      FileWriteResult r = RunOp(op);
      if (op.kind == Kind::Write || op.kind == Kind::Remove || op.kind == Kind::Move) ++writesMade_;
      l.lock();
      busy_ = false;
      if (op.kind != Kind::Job) --waiting_;
      if (op.seq) {
        // Reads go to the disk again once it holds the last ask.
        auto it = known_.find(op.path);
        if (it != known_.end() && it->second.seq == op.seq) known_.erase(it);
      }
      if (!op.dones.empty()) finished_.push_back({std::move(op.dones), std::move(r)});
      if (work_.empty()) idle_.notify_all();
    }
  }

  // A write the writer has not begun gives way to a later one of the same file
  // queued behind it (the disk was slower than the frames), unless a move or
  // job lies between them; its callers hear the later one's result.
  bool Overtaken(Op& op) {
    if (op.kind != Kind::Write && op.kind != Kind::Remove) return false;
    for (Op& later : work_) {
      if (later.kind == Kind::Move || later.kind == Kind::Job) return false;
      if ((later.kind == Kind::Write || later.kind == Kind::Remove) && later.path == op.path) {
        later.handed = std::min(later.handed, op.handed);
        later.dones.insert(later.dones.begin(), std::make_move_iterator(op.dones.begin()),
                           std::make_move_iterator(op.dones.end()));
        --waiting_;
        return true;
      }
    }
    return false;
  }

  // Callers hear of finished writes on the main thread, outside the lock.
  void Tell() {
    std::vector<Finished> done;
    {
      std::lock_guard<std::mutex> l(lock_);
      done.swap(finished_);
    }
    for (auto& f : done)
      for (auto& d : f.dones)
        if (d) d(f.result);
  }

  std::mutex lock_;
  std::condition_variable wake_, idle_;
  std::vector<Op> frame_;                    // asked this frame, in order
  std::map<std::string, size_t> slot_;       // path -> its op in frame_
  std::deque<Op> work_;                      // handed to the writer
  std::map<std::string, Known> known_;       // what each waiting path will hold
  std::vector<Finished> finished_;
  uint64_t lastSeq_ = 0;
  int frameDepth_ = 0;  // engine frames running (one, or nested steps)
  size_t waiting_ = 0;
  bool busy_ = false, stop_ = false;
  int flushing_ = 0;  // callers waiting for the queue
  std::atomic<uint64_t> writesMade_{0};
  std::thread writer_;
};

// Never destroyed: an engine held in a static may end, and flush, after every
// other static. The engines a program makes and ends itself wait for the
// queue as they end; what is asked after that is written at once.
Queue& Q() {
  alignas(Queue) static unsigned char storage[sizeof(Queue)];
  static Queue* queue = ::new (storage) Queue();
  return *queue;
}

}  // namespace

void SaveQueue::Write(const std::string& path, std::vector<uint8_t> bytes, Done done) {
  Op op;
  op.kind = Kind::Write;
  op.path = path;
  op.bytes = std::move(bytes);
  if (done) op.dones.push_back(std::move(done));
  Q().Ask(std::move(op));
}

void SaveQueue::Remove(const std::string& path, Done done) {
  Op op;
  op.kind = Kind::Remove;
  op.path = path;
  if (done) op.dones.push_back(std::move(done));
  Q().Ask(std::move(op));
}

void SaveQueue::Move(const std::string& from, const std::string& to, std::vector<uint8_t> bytes, Done done) {
  Op op;
  op.kind = Kind::Move;
  op.from = from;
  op.path = to;
  op.bytes = std::move(bytes);
  if (done) op.dones.push_back(std::move(done));
  Q().Ask(std::move(op));
}

void SaveQueue::Append(const std::string& path, std::string bytes) {
  Op op;
  op.kind = Kind::Append;
  op.path = path;
  op.text = std::move(bytes);
  Q().Ask(std::move(op));
}

void SaveQueue::Then(std::function<void()> job) {
  Op op;
  op.kind = Kind::Job;
  op.job = std::move(job);
  Q().Ask(std::move(op));
}

std::optional<std::optional<std::vector<uint8_t>>> SaveQueue::Pending(const std::string& path) {
  return Q().Pending(path);
}

std::optional<std::vector<uint8_t>> SaveQueue::ReadAsSaved(const std::string& path) {
  if (auto pending = Pending(path)) return *pending;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SaveQueue::BeginFrame() { Q().BeginFrame(); }
void SaveQueue::EndFrame() { Q().EndFrame(); }
void SaveQueue::Flush() { Q().Flush(); }
size_t SaveQueue::Waiting() { return Q().Waiting(); }
uint64_t SaveQueue::WritesMade() { return Q().WritesMade(); }

}  // namespace engine
