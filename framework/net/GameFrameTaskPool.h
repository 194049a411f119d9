#pragma once
#include <cstdint>
#include <functional>
#include <iterator>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/boot/GameFrameEventArgs.h"
#include "framework/boot/GameFrameException.h"

namespace GameFrame {

enum class TaskStatus : uint8_t { Todo = 0, Doing = 1, Done = 2 };

// What an agent answers when asked to start a task.
enum class StartTaskStatus : uint8_t { Done = 0, CanResume = 1, HasToWait = 2, UnknownError = 3 };

struct TaskInfo {
  TaskInfo(int32_t serialId, int32_t priority, TaskStatus status, std::string description)
      : SerialId(serialId), Priority(priority), Status(status), Description(std::move(description)) {}
  int32_t SerialId;
  int32_t Priority;
  TaskStatus Status;
  std::string Description;
};

// Base of the pool's tasks. Concrete task types number their tasks from 1 with a counter of their own.
class TaskBase {
 public:
  // kind 0 start, 1 success, 2 failure; the record is valid only during the call.
  using ResultCallBackType = std::function<void(int kind, GameFrameEventArgs& args)>;

  virtual ~TaskBase() = default;

  int32_t SerialId() const { return serialId_; }
  int32_t Priority() const { return priority_; }
  void SetPriority(int32_t p) { priority_ = p; }
  bool Done() const { return done_; }
  void SetDone(bool d) { done_ = d; }
  const ResultCallBackType& ResultCallBack() const { return resultCallBack_; }

  virtual std::string Description() const { return {}; }
  virtual void Clear() {
    serialId_ = 0;
    priority_ = 0;
    done_ = false;
    resultCallBack_ = nullptr;
  }

 protected:
  void Initialize(int32_t serialId, int32_t priority, ResultCallBackType callback) {
    serialId_ = serialId;
    priority_ = priority;
    resultCallBack_ = std::move(callback);
    done_ = false;
  }

 private:
  int32_t serialId_ = 0;
  int32_t priority_ = 0;
  bool done_ = false;
  ResultCallBackType resultCallBack_;
};

// Does the work of one task at a time and reports completion through the task's done flag.
template <class T>
class ITaskAgent {
 public:
  virtual ~ITaskAgent() = default;
  // Seconds of scaled time spent idle in the free list.
  virtual float FreeWaitTimes() const = 0;
  virtual void SetFreeWaitTimes(float seconds) = 0;
  // The running task, or null.
  virtual T* Task() const = 0;
  virtual void Initialize() = 0;
  virtual StartTaskStatus Start(T* task) = 0;
  virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
  // Abandons the current task's work and forgets the task.
  virtual void Reset() = 0;
  virtual void Shutdown() = 0;
};

// Queues tasks by priority and hands them to free agents, one task per agent.
// No I/O, no events, never blocks; the owner calls Update once a frame.
// Agents' callbacks may add or remove tasks while the pool is updating: the
// pool looks entries up again after every call that can reach a callback.
// Main thread only.
template <class T>
class GameFrameTaskPool {
 public:
  using Agent = ITaskAgent<T>;
  static constexpr float kAgentIdleSeconds = 300.0f;

  GameFrameTaskPool() = default;
  GameFrameTaskPool(const GameFrameTaskPool&) = delete;
  GameFrameTaskPool& operator=(const GameFrameTaskPool&) = delete;
  ~GameFrameTaskPool() = default;

  int32_t Capacity() const { return capacity_; }
  void SetCapacity(int32_t c) { capacity_ = c; }
  bool Paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }

  int32_t FreeAgentCount() const { return static_cast<int32_t>(free_.size()); }
  int32_t WorkingAgentCount() const { return static_cast<int32_t>(working_.size()); }
  int32_t TotalAgentCount() const { return FreeAgentCount() + WorkingAgentCount(); }
  int32_t WaitingTaskCount() const { return static_cast<int32_t>(waiting_.size()); }

  void AddAgent(std::unique_ptr<Agent> agent) {
    if (!agent) throw GameFrameException("Task agent is invalid.");
    agent->Initialize();
    free_.push_back(std::move(agent));
  }

  void AddTask(std::unique_ptr<T> task) {
    if (!task) return;
    Enqueue(std::move(task));
  }

  bool RemoveTask(int32_t serialId) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if ((*it)->SerialId() != serialId) continue;
      std::unique_ptr<T> task = std::move(*it);
      waiting_.erase(it);
      task->Clear();
      return true;
    }
    for (auto it = working_.begin(); it != working_.end(); ++it) {
      if (!it->task || it->task->SerialId() != serialId) continue;
      Recycle(it);
      return true;
    }
    return false;
  }

  void RemoveAllTasks() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& t : waiting) t->Clear();
    while (!working_.empty()) Recycle(working_.begin());
  }

  void ChangeTaskPriority(int32_t serialId, int32_t priority) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
      if ((*it)->SerialId() != serialId) continue;
      if ((*it)->Priority() == priority) return;
      std::unique_ptr<T> task = std::move(*it);
      waiting_.erase(it);
      task->SetPriority(priority);
      Enqueue(std::move(task));
      return;
    }
  }

  bool HaveDownTask(int32_t serialId) const {
    for (const auto& t : waiting_)
      if (t->SerialId() == serialId) return true;
    for (const auto& w : working_)
      if (w.task && w.task->SerialId() == serialId) return true;
    return false;
  }

  std::vector<TaskInfo> GetAllTaskInfos() const {
    std::vector<TaskInfo> out;
    out.reserve(working_.size() + waiting_.size());
    for (const auto& w : working_) {
      if (!w.task) continue;
      out.emplace_back(w.task->SerialId(), w.task->Priority(), w.task->Done() ? TaskStatus::Done : TaskStatus::Doing,
                       w.task->Description());
    }
    for (const auto& t : waiting_) out.emplace_back(t->SerialId(), t->Priority(), TaskStatus::Todo, t->Description());
    return out;
  }

  void Update(float elapseSeconds, float realElapseSeconds) {
    if (paused_) return;
    UpdateRunning(elapseSeconds, realElapseSeconds);
    StartWaiting();
    AgeFreeAgents(elapseSeconds);
  }

  void Shutdown() {
    RemoveAllTasks();
    auto agents = std::move(free_);
    free_.clear();
    for (auto& a : agents) a->Shutdown();
  }

 private:
  struct Working {
    std::unique_ptr<Agent> agent;
    std::unique_ptr<T> task;
  };
  using WorkingList = std::list<Working>;

  // Behind the last task of equal or higher priority, so equals keep their order of arrival.
  void Enqueue(std::unique_ptr<T> task) {
    auto it = waiting_.end();
    while (it != waiting_.begin()) {
      auto prev = std::prev(it);
      if ((*prev)->Priority() >= task->Priority()) break;
      it = prev;
    }
    waiting_.insert(it, std::move(task));
  }

  typename WorkingList::iterator FindWorking(const Agent* agent) {
    for (auto it = working_.begin(); it != working_.end(); ++it)
      if (it->agent.get() == agent) return it;
    return working_.end();
  }

  // Agent back to the end of the free list, its task cleared and dropped.
  void Recycle(typename WorkingList::iterator it) {
    std::unique_ptr<Agent> agent = std::move(it->agent);
    std::unique_ptr<T> task = std::move(it->task);
    working_.erase(it);
    agent->Reset();
    agent->SetFreeWaitTimes(0);
    free_.push_back(std::move(agent));
    if (task) task->Clear();
  }

  void UpdateRunning(float elapseSeconds, float realElapseSeconds) {
    scratch_.clear();
    for (auto& w : working_) scratch_.push_back(w.agent.get());
    for (Agent* agent : scratch_) {
      auto it = FindWorking(agent);
      if (it == working_.end()) continue;  // removed by a callback meanwhile
      if (it->task && it->task->Done())
        Recycle(it);
      else
        agent->Update(elapseSeconds, realElapseSeconds);
    }
  }

  void StartWaiting() {
    auto it = waiting_.begin();
    while (it != waiting_.end() && !free_.empty()) {
      auto next = std::next(it);
      std::optional<int32_t> nextSerial;
      if (next != waiting_.end()) nextSerial = (*next)->SerialId();

      std::unique_ptr<T> owned = std::move(*it);
      waiting_.erase(it);
      T* task = owned.get();
      Agent* agent = free_.front().get();
      working_.push_back(Working{std::move(free_.front()), std::move(owned)});
      free_.pop_front();

      StartTaskStatus status = agent->Start(task);

      // The start event may have reached code that changed the lists.
      auto w = FindWorking(agent);
      it = nextSerial ? FindWaiting(*nextSerial) : waiting_.end();
      if (w == working_.end()) continue;  // removed during its start
      if (status == StartTaskStatus::CanResume) continue;
      if (status == StartTaskStatus::HasToWait) {
        std::unique_ptr<T> back = std::move(w->task);
        std::unique_ptr<Agent> a = std::move(w->agent);
        working_.erase(w);
        a->Reset();
        a->SetFreeWaitTimes(0);
        free_.push_back(std::move(a));
        waiting_.insert(it, std::move(back));  // its old place: before the task that followed it
        continue;
      }
      Recycle(w);  // Done or UnknownError: the task leaves the queue and is cleared
    }
  }

  typename std::list<std::unique_ptr<T>>::iterator FindWaiting(int32_t serialId) {
    for (auto it = waiting_.begin(); it != waiting_.end(); ++it)
      if ((*it)->SerialId() == serialId) return it;
    return waiting_.end();
  }

  void AgeFreeAgents(float elapseSeconds) {
    for (auto it = free_.begin(); it != free_.end();) {
      Agent& a = **it;
      a.SetFreeWaitTimes(a.FreeWaitTimes() + elapseSeconds);
      if (a.FreeWaitTimes() >= kAgentIdleSeconds) {
        std::unique_ptr<Agent> gone = std::move(*it);
        it = free_.erase(it);
        gone->Shutdown();
      } else {
        ++it;
      }
    }
  }

  std::list<std::unique_ptr<Agent>> free_;
  WorkingList working_;
  std::list<std::unique_ptr<T>> waiting_;
  std::vector<Agent*> scratch_;
  int32_t capacity_ = 20;
  bool paused_ = false;
};

}  // namespace GameFrame
