/*
 * Runs three kinds of timers from one Update per frame: countdowns to a wall-clock end time,
 * repeating loop timers, and engine timers that add up frame time. Countdowns go by the device
 * clock, so time spent suspended counts for them; the other two stand still without focus and,
 * when unscaled, skip frames longer than a second. Loop and engine timers are queued when added or
 * removed, and their pass applies the queues before it advances anything. Countdowns change at
 * once, but slots removed during a pass are freed only when it ends.
 */
#include "framework/runtime/TimeModule.h"

#include <algorithm>
#include <climits>
#include <string>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/runtime/WallClock.h"

namespace GameFrame {

namespace {
std::string NotFound(const char* operation, int id) {
  return std::string(operation) + "，未找到对应ID[" + std::to_string(id) + "]的数据类";
}
// Whole milliseconds left, truncated toward zero, held within 32 bits.
int64_t MillisecondsLeft(double endTime, double now) {
  const double left = endTime - now;
  // Converting a double outside the 64-bit range is undefined, so values close to the limit of
  // about 9.22e18 are cut off before the cast.
  if (left >= 9.0e18) return INT64_MAX;
  if (left <= -9.0e18) return INT64_MIN;
  return static_cast<int64_t>(left);
}
// Thirty days are 2,592,000,000 ms, more than an int holds, and are reported as 2,147,483,647.
int ClampToInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A missing, empty or non-bool argument reads as false; any_cast on a pointer returns null for
// another type instead of throwing.
bool FirstBool(const MsgArgs* args) {
  if (!args || args->empty()) return false;
  const bool* b = std::any_cast<bool>(&(*args)[0]);
  return b && *b;
}
}  // namespace

// --- records ---

void TimeModule::TimerRecord::AddTimes(float elapsed, float realElapsed) {
  // focus_ is one flag shared by the loop and engine timers, so losing focus stops them together.
  if (Paused || !focus_) return;
  float step;
  if (UseTimeScale) {
    step = elapsed;
  } else {
    // A long unscaled frame is time spent suspended or in a hitch: not counted.
    if (realElapsed > 1.0f) return;
    step = realElapsed;
  }
  StepElapsed += step;
  TotalTime += step;
}

void TimeModule::TimerRecord::Check() {
  if (StepElapsed >= static_cast<float>(LoopSteepTime)) {
    // Starts again from 0 and drops the overshoot: with a step of 1 s, a timer that reaches 1.4 s
    // fires once and does not keep the 0.4 s. The reset comes before the callback, which is given
    // the nominal step and not the time measured.
    StepElapsed = 0;
    if (LoopCallback) LoopCallback(LoopSteepTime);
  }
}

void TimeModule::TimerRecord::GamePause() {
  if (!UseGamePause) return;
  // Hands over the whole seconds of the unfinished step and starts the step again: at 2.7 s the
  // callback gets 2, and the 0.7 s is dropped.
  const int partial = static_cast<int>(StepElapsed);
  StepElapsed = 0;
  if (LoopCallback) LoopCallback(partial);
}

void TimeModule::EngineTimerRecord::AddTimer(float frameElapsed, float frameRealElapsed) {
  // A completed timer stays in its slot until the next pass, and must not fire again in the
  // meantime.
  if (isComplete || !focus_) return;
  if (useTimeScale) {
    elapsed += frameElapsed;
  } else {
    if (frameRealElapsed > 1.0f) return;
    elapsed += frameRealElapsed;
  }
  // Called before the completion test with the total so far, so the last value can be larger than
  // the duration.
  if (onUpdate) onUpdate(elapsed);
  // Fires at most once per frame. A loop keeps the remainder, unlike the loop timers above: a 1 s
  // loop that reaches 2.5 s fires, keeps 1.5 s and fires again on its next counted frame.
  if (elapsed >= duration) {
    if (onComplete) onComplete();
    if (isLoop)
      elapsed -= duration;
    else
      isComplete = true;
  }
}

// Adds up the time passed in and calls the handler once it reaches maxTime, then starts from 0
// without the overshoot. The unit is the caller's: seconds for second ticks, milliseconds for
// millisecond ticks.
void TimeModule::EveryHandleRecord::Call(int id, int remaining, float elapsed) {
  curTime += elapsed;
  if (curTime >= static_cast<float>(maxTime)) {
    if (handle) handle(id, remaining);
    curTime = 0;
  }
}

// --- module ---

void TimeModule::Init(const ModuleArgs&) {
  countdowns_.Clear();
  retiredCountdowns_.clear();
  loops_.Clear();
  loopsToAdd_.clear();
  loopsToRemove_.clear();
  engineTimers_.Clear();
  secondTimers_.Clear();
  engineToAdd_.clear();
  secondToAdd_.clear();
  engineRemoveRequests_.clear();
  engineRemoveSet_.clear();
  idCounter_ = 0;
  // A beat of 0 lies far behind the current Unix time, so the first pass after this counts as a
  // due second and sets the beat to the present.
  secondBeat_ = 0;
  FinishInit();
}

void TimeModule::Start() {
  // The handler captures this module, so the token is kept for Shutdown to remove the listener.
  pauseToken_ = MsgDispatcher::AddEventListener("GF_NewGamePause", [this](const MsgArgs* a) { OnGamePause(a); });
  focusToken_ = MsgDispatcher::AddEventListener("GF_GameFocus", [](const MsgArgs* a) { OnGameFocus(a); });
}

void TimeModule::Shutdown() {
  if (pauseToken_) MsgDispatcher::RemoveEventListener("GF_NewGamePause", pauseToken_);
  if (focusToken_) MsgDispatcher::RemoveEventListener("GF_GameFocus", focusToken_);
  // Zero marks a listener as not registered, so a second Shutdown does not remove it again.
  pauseToken_ = focusToken_ = 0;
  countdowns_.Clear();
  retiredCountdowns_.clear();
  loops_.Clear();
  loopsToRemove_.clear();
  engineTimers_.Clear();
  secondTimers_.Clear();
  idCounter_ = 0;
  secondBeat_ = 0;
  IsInitialized = false;
}

// Unix time in milliseconds, with a fraction. The local reading and the epoch carry the same zone
// offset, which cancels out in the subtraction.
double TimeModule::GetNowTime() {
  const int64_t ticks = WallClock::Current().LocalNow().Ticks() - TimeHelper::Epoch().Ticks();
  // Whole milliseconds and the fraction apart: the tick count itself is past
  // what a double holds exactly.
  const int64_t ms = ticks / DateTime::TicksPerMillisecond;
  return static_cast<double>(ms) +
         static_cast<double>(ticks % DateTime::TicksPerMillisecond) / DateTime::TicksPerMillisecond;
}

int64_t TimeModule::GetNowTimeInt() { return static_cast<int64_t>(GetNowTime() / 1000.0); }

// --- countdowns ---

int TimeModule::SetCountDown(int seconds, CompleteHandler onComplete, EveryHandle onSecond) {
  // Without a completion handler nothing is stored, even if a tick handler was given, and -1 is
  // returned in place of an id.
  if (!onComplete) return -1;
  const int id = NextId();
  Countdown c;
  c.onComplete = std::move(onComplete);
  // 64-bit: seconds x 1000 in 32 bits wrapped for countdowns of about 25 days and more.
  c.endTime = GetNowTime() + static_cast<double>(int64_t(seconds) * 1000);
  if (onSecond) {
    c.hasSecondTick = true;
    c.secondTick.handle = std::move(onSecond);
  }
  countdowns_.Insert(id, std::move(c));
  return id;
}

int TimeModule::SetCountDownByMillisecond(int milliseconds, CompleteHandler onComplete, EveryHandle onFrame) {
  if (!onComplete) return -1;
  const int id = NextId();
  Countdown c;
  c.onComplete = std::move(onComplete);
  // The end is a fixed point on the wall clock, so a device clock set forward brings it closer.
  c.endTime = GetNowTime() + static_cast<double>(milliseconds);
  if (onFrame) {
    c.hasMillisecondTick = true;
    c.millisecondTick.handle = std::move(onFrame);
  }
  countdowns_.Insert(id, std::move(c));
  return id;
}

void TimeModule::RemoveTime(int id) {
  const int64_t slot = countdowns_.Retire(id);
  if (slot < 0) return;
  // During a pass the record may be the one whose handler is running, and the snapshot still names
  // its slot. Freeing waits until the pass is over, so that the handler is not destroyed under its
  // own call and the slot is not reused.
  if (inPass_ > 0)
    retiredCountdowns_.push_back(static_cast<uint32_t>(slot));
  else
    countdowns_.Release(static_cast<uint32_t>(slot));
}

void TimeModule::ReleaseRetired() {
  for (uint32_t s : retiredCountdowns_) countdowns_.Release(s);
  retiredCountdowns_.clear();
}

// Works in the order completions, second ticks, millisecond ticks. Countdowns that end are removed
// before ticks are collected, so a finished countdown gets its completion call but no last tick in
// that frame.
void TimeModule::CountdownPass(double now) {
  auto& slots = countdowns_.Slots();

  // Completions. The snapshot holds (slot, id): slots removed during the pass
  // are freed only after it, so a slot still holding its id is the same record.
  if (!countdowns_.Empty()) {
    // A countdown added by a completion handler is not in this snapshot, so its end is first
    // tested in the next frame.
    snapshot_.clear();
    completed_.clear();
    for (uint32_t s = 0; s < slots.size(); ++s)
      if (slots[s].alive) snapshot_.emplace_back(s, slots[s].id);
    for (auto [s, id] : snapshot_) {
      auto& slot = slots[s];
      if (!slot.alive || slot.id != id) continue;  // removed by an earlier handler
      if (now >= slot.rec.endTime) {
        // Only noted here and removed after the loop, so a finished countdown still counts as
        // alive while the completion handlers run.
        completed_.push_back(id);
        if (slot.rec.onComplete) slot.rec.onComplete(id);
      }
    }
    for (int id : completed_) RemoveTime(id);
  }

  // Second ticks, on one module-wide beat.
  if (now - secondBeat_ >= 1000.0) {
    if (!countdowns_.Empty()) {
      snapshot_.clear();
      for (uint32_t s = 0; s < slots.size(); ++s)
        if (slots[s].alive && slots[s].rec.hasSecondTick) snapshot_.emplace_back(s, slots[s].id);
      // The real time since the last beat, for example 1.016 for 1016 ms. The beat is shared, so a
      // countdown set 400 ms before it gets its first call after those 400 ms, with the whole beat
      // as its elapsed time.
      const float beat = static_cast<float>((now - secondBeat_) / 1000.0);
      for (auto [s, id] : snapshot_) {
        auto& slot = slots[s];
        // A record removed by an earlier tick in this pass still gets its call, with nothing remaining.
        const int remaining = slot.alive ? ClampToInt(MillisecondsLeft(slot.rec.endTime, now) / 1000) : 0;
        // The remaining time is cut to whole seconds: 2500 ms left is reported as 2.
        slot.rec.secondTick.Call(id, remaining, beat);
      }
    }
    // Set to the present and not moved on by 1000, so a gap of 5 s gives one tick and not five.
    secondBeat_ = now;
  }

  // Millisecond ticks, on every frame in which time moved.
  if (now > millisecondBeat_) {
    if (!countdowns_.Empty()) {
      snapshot_.clear();
      for (uint32_t s = 0; s < slots.size(); ++s)
        if (slots[s].alive && slots[s].rec.hasMillisecondTick) snapshot_.emplace_back(s, slots[s].id);
      // In milliseconds, where the beat above is in seconds.
      const float step = static_cast<float>(now - millisecondBeat_);
      for (auto [s, id] : snapshot_) {
        auto& slot = slots[s];
        const int remaining = slot.alive ? ClampToInt(MillisecondsLeft(slot.rec.endTime, now)) : 0;
        slot.rec.millisecondTick.Call(id, remaining, step);
      }
    }
    millisecondBeat_ = now;
  }
}

// --- loop timers ---

int TimeModule::AddLoopTimer(int stepSeconds, bool useGamePause, LoopHandler callback, bool play, bool useTimeScale) {
  const int id = NextId();
  TimerRecord r;
  r.id = id;
  r.LoopSteepTime = stepSeconds;
  r.UseGamePause = useGamePause;
  r.UseTimeScale = useTimeScale;
  r.LoopCallback = std::move(callback);
  // The timer becomes active in the next loop pass. Until then pausing, resetting or reading it by
  // id finds nothing and logs a warning.
  loopsToAdd_.push_back(std::move(r));
  // Counts the active timers, without the one just queued.
  CLog::Log("当前循环计时器个数：" + std::to_string(loops_.Count()));
  return id;
}

void TimeModule::RemoveLoopTimer(int id, LoopHandler onRemoved) {
  // Added in this frame and not active yet: drop it now, or it would become
  // active after the removal had been applied and fire for an owner that left.
  auto pending = std::find_if(loopsToAdd_.begin(), loopsToAdd_.end(), [id](const TimerRecord& r) { return r.id == id; });
  if (pending != loopsToAdd_.end()) {
    loopsToAdd_.erase(pending);
    // A timer that never became active has no time to report, so onRemoved is not called.
    return;
  }
  loopsToRemove_.push_back(id);
  // Called at once with the whole seconds of the unfinished step, although the record itself stays
  // until the next loop pass.
  if (TimerRecord* r = loops_.Find(id); r && onRemoved) onRemoved(static_cast<int>(r->StepElapsed));
}

void TimeModule::PlayLoopTimer(int id) {
  if (TimerRecord* r = loops_.Find(id))
    r->Pause(false);
  else
    CLog::Warning("PlayLoopTimer错误，未找到对应ID[" + std::to_string(id) + "]的数据类");
}

void TimeModule::PauseLoopTimer(int id, LoopHandler onPaused) {
  TimerRecord* r = loops_.Find(id);
  if (!r) {
    CLog::Warning(NotFound("PauseLoopTimer", id));
    return;
  }
  r->Pause(true);
  if (onPaused) onPaused(static_cast<int>(r->StepElapsed));
}

void TimeModule::ResetLoopTimer(int id, bool resetTotal) {
  if (TimerRecord* r = loops_.Find(id))
    r->ResetTimer(resetTotal);
  else
    CLog::Warning(NotFound("ResetLoopTimer", id));
}

int TimeModule::GetLoopTimerValue(int id) {
  // Whole seconds over all steps together, where the handlers of remove and pause get just the
  // current step.
  if (TimerRecord* r = loops_.Find(id)) return static_cast<int>(r->TotalTime);
  CLog::Warning(NotFound("GetLoopTimerValue", id));
  return 0;
}

// Applies removals, then additions, then advances the timers. A timer added since the last pass is
// therefore credited with this whole frame.
void TimeModule::LoopTimerPass(float elapsed, float realElapsed) {
  for (int id : loopsToRemove_) {
    if (TimerRecord* r = loops_.Find(id)) {
      r->Destroy();
      const int64_t s = loops_.Retire(id);
      loops_.Release(static_cast<uint32_t>(s));
    } else {
      // Reached for an unknown id, and for one removed twice before the pass.
      CLog::Warning(NotFound("RemoveLoopTimer", id));
    }
  }
  loopsToRemove_.clear();
  for (TimerRecord& r : loopsToAdd_) {
    const int id = r.id;
    loops_.Insert(id, std::move(r));
  }
  loopsToAdd_.clear();

  // All timers advance before the first callback runs, so a callback that reads another timer's
  // value sees this frame already counted.
  auto& slots = loops_.Slots();
  for (auto& slot : slots)
    if (slot.alive) slot.rec.AddTimes(elapsed, realElapsed);
  // Callbacks may only queue additions and removals, so the slots stay put.
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].alive) slots[i].rec.Check();
}

void TimeModule::OnGamePause(const MsgArgs* args) {
  // Only the start of a pause hands out partial steps; a false argument, as on resuming, does
  // nothing.
  if (!FirstBool(args)) return;
  for (auto& slot : loops_.Slots())
    if (slot.alive) slot.rec.GamePause();
}

void TimeModule::OnGameFocus(const MsgArgs* args) {
  if (!args || args->empty()) return;
  // An argument of another type leaves the flag as it was.
  if (const bool* b = std::any_cast<bool>(&(*args)[0])) focus_ = *b;
}

// --- engine-time timers ---

int TimeModule::AddEngineTimer(float duration, bool useTimeScale, std::function<void()> onComplete,
                               std::function<void(float)> onUpdate, std::function<void()> onEverySecond) {
  const int id = NextId();
  EngineTimerRecord main;
  main.id = id;
  main.duration = duration;
  main.useTimeScale = useTimeScale;
  main.onComplete = std::move(onComplete);
  main.onUpdate = std::move(onUpdate);
  engineToAdd_.push_back(std::move(main));
  if (onEverySecond) {
    EngineTimerRecord second;
    // Shares the main timer's id, so a single RemoveEngineTimer call takes out both records.
    second.id = id;
    second.duration = 1.0f;
    second.useTimeScale = useTimeScale;
    second.isLoop = true;
    second.onComplete = std::move(onEverySecond);
    secondToAdd_.push_back(std::move(second));
  }
  return id;
}

void TimeModule::RemoveEngineTimer(int id) {
  auto same = [id](const EngineTimerRecord& r) { return r.id == id; };
  // Timers still waiting to be added are dropped here, since the next pass applies removals before
  // additions and would otherwise activate them.
  engineToAdd_.erase(std::remove_if(engineToAdd_.begin(), engineToAdd_.end(), same), engineToAdd_.end());
  secondToAdd_.erase(std::remove_if(secondToAdd_.begin(), secondToAdd_.end(), same), secondToAdd_.end());
  // An active timer stays until the next engine pass; removed from a callback, it can still run in
  // the current one.
  engineRemoveRequests_.push_back(id);
}

void TimeModule::EngineTimerPass(float elapsed, float realElapsed) {
  // The set may already hold timers that completed in the last pass, so an id requested as well is
  // entered only once.
  for (int id : engineRemoveRequests_)
    if (std::find(engineRemoveSet_.begin(), engineRemoveSet_.end(), id) == engineRemoveSet_.end())
      engineRemoveSet_.push_back(id);
  engineRemoveRequests_.clear();
  for (int id : engineRemoveSet_) {
    if (int64_t s = engineTimers_.Retire(id); s >= 0) engineTimers_.Release(static_cast<uint32_t>(s));
    // Timers without a once-a-second handler have no record here, which shows as a negative slot.
    if (int64_t s = secondTimers_.Retire(id); s >= 0) secondTimers_.Release(static_cast<uint32_t>(s));
  }
  engineRemoveSet_.clear();
  for (EngineTimerRecord& r : engineToAdd_) {
    const int id = r.id;
    engineTimers_.Insert(id, std::move(r));
  }
  engineToAdd_.clear();
  for (EngineTimerRecord& r : secondToAdd_) {
    const int id = r.id;
    secondTimers_.Insert(id, std::move(r));
  }
  secondToAdd_.clear();

  // Callbacks may only queue changes, so both slot arrays stay put.
  for (auto& slot : secondTimers_.Slots())
    if (slot.alive) slot.rec.AddTimer(elapsed, realElapsed);
  // Runs after the once-a-second records, so when both are due in one frame the second is reported
  // before the completion.
  for (auto& slot : engineTimers_.Slots()) {
    if (!slot.alive) continue;
    slot.rec.AddTimer(elapsed, realElapsed);
    // Dropped with its once-a-second record at the start of the next pass.
    if (slot.rec.isComplete && std::find(engineRemoveSet_.begin(), engineRemoveSet_.end(), slot.id) == engineRemoveSet_.end())
      engineRemoveSet_.push_back(slot.id);
  }
}

// --- frame pass ---

void TimeModule::Update(float elapsed, float realElapsed) {
  // Read once, so that the countdown steps of this frame agree on the time however long the
  // handlers take.
  const double now = GetNowTime();
  // A counter and not a flag: if a handler calls Update again, the inner call must not free slots
  // the outer pass still uses.
  ++inPass_;
  struct PassEnd {
    TimeModule* m;
    // Done in a destructor so that the count drops and the slots are freed even when a handler
    // throws.
    ~PassEnd() {
      if (--m->inPass_ == 0) m->ReleaseRetired();
    }
  } passEnd{this};
  CountdownPass(now);
  LoopTimerPass(elapsed, realElapsed);
  EngineTimerPass(elapsed, realElapsed);
}

}  // namespace GameFrame
