#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/boot/GameFrameModule.h"
#include "framework/boot/MsgDispatcher.h"

namespace GameFrame {

namespace timedetail {

// Records by id, visited in slot order; a freed slot is reused by the next
// insertion (most recently freed first), so the order stays insertion order
// until something is removed. Lookups by id go through the index. Slots live
// in a deque so that an insertion made by a running callback never moves the
// record that holds it.
template <class R>
class SlotTable {
 public:
  struct Slot {
    R rec{};
    int id = 0;
    bool alive = false;
  };

  R* Find(int id) {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : &slots_[it->second].rec;
  }
  uint32_t Insert(int id, R rec) {
    uint32_t s;
    if (!free_.empty()) {
      s = free_.back();
      free_.pop_back();
    } else {
      s = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[s].rec = std::move(rec);
    slots_[s].id = id;
    slots_[s].alive = true;
    index_[id] = s;
    ++count_;
    return s;
  }
  // Marks the record gone and returns its slot, or -1. The slot keeps its
  // contents until Release: a callback stored there may be running.
  int64_t Retire(int id) {
    auto it = index_.find(id);
    if (it == index_.end()) return -1;
    const uint32_t s = it->second;
    index_.erase(it);
    slots_[s].alive = false;
    --count_;
    return s;
  }
  void Release(uint32_t s) {
    slots_[s].rec = R{};
    free_.push_back(s);
  }
  void Clear() {
    slots_.clear();
    free_.clear();
    index_.clear();
    count_ = 0;
  }
  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::deque<Slot>& Slots() { return slots_; }

 private:
  std::deque<Slot> slots_;
  std::vector<uint32_t> free_;
  std::unordered_map<int, uint32_t> index_;
  size_t count_ = 0;
};

}  // namespace timedetail

// Countdowns on the wall clock, loop timers and engine-time timers, all with
// ids from one counter and all run from Update. Countdowns keep running while
// the game is paused, unfocused or slowed; loop and engine-time timers stop
// while the application has no focus. Main thread only.
class TimeModule : public GameFrameModule {
 public:
  using CompleteHandler = std::function<void(int id)>;
  // `remaining`: whole seconds for SetCountDown, milliseconds for SetCountDownByMillisecond.
  using EveryHandle = std::function<void(int id, int remaining)>;
  using LoopHandler = std::function<void(int seconds)>;

  // One loop timer.
  struct TimerRecord {
    int32_t id = 0;
    int32_t LoopSteepTime = 0;  // seconds per step
    bool UseGamePause = false;  // hands over the partial step when the game pauses
    bool UseTimeScale = false;  // scaled frame time, else unscaled
    LoopHandler LoopCallback;
    float StepElapsed = 0;  // seconds since the last firing or reset
    bool Paused = false;
    float TotalTime = 0;  // seconds since creation or the last full reset

    void AddTimes(float elapsed, float realElapsed);
    void Check();
    void GamePause();
    void ResetTimer(bool resetTotal) {
      StepElapsed = 0;
      if (resetTotal) TotalTime = 0;
    }
    void Pause(bool paused) { Paused = paused; }
    void Destroy() { LoopCallback = nullptr; }
  };

  // One engine-time timer, or the once-a-second companion of one.
  struct EngineTimerRecord {
    int32_t id = 0;
    float duration = 0;  // seconds
    float elapsed = 0;   // seconds
    bool useTimeScale = false;
    bool isLoop = false;
    bool isComplete = false;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;  // receives `elapsed`

    // One frame step with the frame's scaled and unscaled seconds.
    void AddTimer(float frameElapsed, float frameRealElapsed);
  };

  // The tick callback of one countdown.
  struct EveryHandleRecord {
    EveryHandle handle;
    int32_t maxTime = 1;
    float curTime = 0;
    void Call(int id, int remaining, float elapsed);
  };

  int Priority() const override { return 60; }
  void Init(const ModuleArgs& args) override;
  void Start() override;
  void Update(float elapsed, float realElapsed) override;
  void Shutdown() override;

  // -1 and nothing created without `onComplete`.
  int SetCountDown(int seconds, CompleteHandler onComplete, EveryHandle onSecond = nullptr);
  int SetCountDownByMillisecond(int milliseconds, CompleteHandler onComplete, EveryHandle onFrame = nullptr);
  void RemoveTime(int id);
  // Milliseconds since 1970-01-01 08:00:00 on the local wall clock, zones ignored.
  static double GetNowTime();
  // Whole seconds of the same clock; 64-bit, as the 32-bit form runs out in 2038.
  static int64_t GetNowTimeInt();

  // Active from the next frame pass on. `play` is accepted for the callers
  // that pass it; a new timer always runs.
  int AddLoopTimer(int stepSeconds, bool useGamePause, LoopHandler callback, bool play = true,
                   bool useTimeScale = false);
  // Dropped at the next pass; `onRemoved` gets the partial step at once when
  // the timer is active. A timer still waiting to become active is dropped
  // with it, so its callback never runs.
  void RemoveLoopTimer(int id, LoopHandler onRemoved = nullptr);
  void PlayLoopTimer(int id);
  void PauseLoopTimer(int id, LoopHandler onPaused = nullptr);
  void ResetLoopTimer(int id, bool resetTotal);
  int GetLoopTimerValue(int id);

  int AddEngineTimer(float duration, bool useTimeScale, std::function<void()> onComplete = nullptr,
                     std::function<void(float)> onUpdate = nullptr, std::function<void()> onEverySecond = nullptr);
  // Both records are dropped at the next pass; a timer still waiting to
  // become active is dropped at once.
  void RemoveEngineTimer(int id);

  // Shared by every instance; false stops loop and engine-time timers.
  static bool HasFocus() { return focus_; }

  size_t CountdownCount() const { return countdowns_.Count(); }
  size_t LoopTimerCount() const { return loops_.Count(); }
  size_t EngineTimerCount() const { return engineTimers_.Count(); }

 private:
  struct Countdown {
    CompleteHandler onComplete;
    double endTime = 0;  // milliseconds on the module clock
    bool hasSecondTick = false;
    bool hasMillisecondTick = false;
    EveryHandleRecord secondTick;
    EveryHandleRecord millisecondTick;
  };

  int NextId() { return ++idCounter_; }
  void CountdownPass(double now);
  void LoopTimerPass(float elapsed, float realElapsed);
  void EngineTimerPass(float elapsed, float realElapsed);
  void ReleaseRetired();
  void OnGamePause(const MsgArgs* args);
  static void OnGameFocus(const MsgArgs* args);

 public:
  // Forgets the focus seen last (a restart starts focused).
  static void ResetState() { focus_ = true; }

 private:

  int32_t idCounter_ = 0;
  static inline bool focus_ = true;

  timedetail::SlotTable<Countdown> countdowns_;
  double secondBeat_ = 0;       // module clock of the last second-tick pass
  double millisecondBeat_ = 0;  // module clock of the last millisecond-tick pass
  // Slots of countdowns removed during a pass, freed when it ends.
  std::vector<uint32_t> retiredCountdowns_;
  int inPass_ = 0;

  timedetail::SlotTable<TimerRecord> loops_;
  std::vector<TimerRecord> loopsToAdd_;
  std::vector<int> loopsToRemove_;

  timedetail::SlotTable<EngineTimerRecord> engineTimers_;
  timedetail::SlotTable<EngineTimerRecord> secondTimers_;
  std::vector<EngineTimerRecord> engineToAdd_;
  std::vector<EngineTimerRecord> secondToAdd_;
  std::vector<int> engineRemoveRequests_;
  std::vector<int> engineRemoveSet_;

  // Reused every frame so that a pass allocates nothing.
  std::vector<std::pair<uint32_t, int>> snapshot_;
  std::vector<int> completed_;

  MsgDispatcher::Token pauseToken_ = 0;
  MsgDispatcher::Token focusToken_ = 0;
};

}  // namespace GameFrame
