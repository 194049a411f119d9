/*
 * Runs coroutines step by step on the caller's thread. A co_await goes through await_transform,
 * which records in the RoutineState what is waited for; RunPass later asks Ready about each record
 * and resumes those whose wait is over. Start moves the coroutine frame from the Routine into its
 * state, and Finish destroys it. Finished states stay in the list until Compact, so that a pass
 * can walk it while routines start and stop others.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/EdgeGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

Routine RoutinePromise::get_return_object() {
  return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// Rethrows to learn the type, logs it and swallows it, so a failing routine ends alone and nothing
// is thrown out of resume(). The state is marked done, which frees anyone waiting for this
// routine.
void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine failed: ") + e.what());
  } catch (...) {
    Log::Error("routine failed: unknown exception");
  }
  if (state) state->done = true;
}

namespace {
RoutineScheduler& Scheduler() { return Engine::Current()->Routines(); }

// Stamps the frame and pass in which the wait begins and drops what the last wait held, so old
// captures, children and operations are released. Callers must fill in their own fields after this
// call, or it would clear them.
RoutinePromise::Awaiter Begin(RoutineState* s, WaitKind kind) {
  s->wait = kind;
  s->waitFrame = Time::FrameCount();
  s->waitPass = Scheduler().PassId();
  s->condition = nullptr;
  s->child.reset();
  s->operation.reset();
  return {};
}
}  // namespace

RoutinePromise::Awaiter RoutinePromise::await_transform(NextFrame) { return Begin(state, WaitKind::NextFrame); }
RoutinePromise::Awaiter RoutinePromise::await_transform(EndOfFrame) { return Begin(state, WaitKind::EndOfFrame); }
RoutinePromise::Awaiter RoutinePromise::await_transform(WaitSeconds w) {
  auto a = Begin(state, WaitKind::ScaledTime);
  // A deadline, not a countdown: 1.5 seconds asked at scaled time 10.0 ends in the first later
  // frame where that clock has reached 11.5.
  state->until = Time::ScaledTime() + w.seconds;
  return a;
}
RoutinePromise::Awaiter RoutinePromise::await_transform(WaitRealSeconds w) {
  auto a = Begin(state, WaitKind::RealTime);
  state->until = Time::RealtimeSinceStartup() + w.seconds;
  return a;
}
RoutinePromise::Awaiter RoutinePromise::await_transform(WaitUntil w) {
  auto a = Begin(state, WaitKind::Condition);
  state->condition = std::move(w.condition);
  state->invert = false;
  return a;
}
RoutinePromise::Awaiter RoutinePromise::await_transform(WaitWhile w) {
  auto a = Begin(state, WaitKind::Condition);
  state->condition = std::move(w.condition);
  state->invert = true;
  return a;
}
RoutinePromise::LimitedAwaiter RoutinePromise::await_transform(WaitUntilOrTimeout w) {
  Begin(state, WaitKind::ConditionOrTimeout);
  state->condition = std::move(w.condition);
  state->until = Time::RealtimeSinceStartup() + w.realSeconds;
  state->timedOut = false;
  return {state};
}
WaitEnd RoutinePromise::LimitedAwaiter::await_resume() const noexcept {
  return state->timedOut ? WaitEnd::Timeout : WaitEnd::Condition;
}
// Start runs the child at once, up to its first wait. A child that ends within that step leaves a
// handle that is no longer running, and the parent goes on without suspending. Sharing the host id
// lets StopHost end both.
RoutinePromise::Awaiter RoutinePromise::await_transform(Routine&& child) {
  RoutineHandle h = Scheduler().Start(std::move(child), state->hostId);
  return await_transform(h);
}
RoutinePromise::Awaiter RoutinePromise::await_transform(const RoutineHandle& handle) {
  if (!handle.IsRunning()) return {true};
  auto a = Begin(state, WaitKind::Routine);
  state->child = handle.State();
  return a;
}
RoutinePromise::Awaiter RoutinePromise::await_transform(const AsyncOperationPtr& op) {
  if (!op || op->IsDone()) return {true};
  auto a = Begin(state, WaitKind::Operation);
  state->operation = op;
  return a;
}

// Only a suspended coroutine may be destroyed, so a frame whose code is still on the stack is left
// alone.
RoutineState::~RoutineState() {
  if (handle && !running) handle.destroy();
}

}  // namespace detail

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

// Runs the body up to its first wait before returning, so the handle may already be finished. Ids
// start at 1; an empty handle reports 0.
RoutineHandle RoutineScheduler::Start(Routine routine, uint64_t hostId) {
  if (!routine.Valid()) return {};
  auto s = std::make_shared<detail::RoutineState>();
  s->handle = routine.Release();
  // Must come before Resume: the await hooks write the wait through this pointer.
  s->handle.promise().state = s.get();
  s->id = ++lastId_;
  s->hostId = hostId;
  routines_.push_back(s);
  byHost_[hostId].push_back(s);
  Resume(s);
  return RoutineHandle(s);
}

// Calls nest when a routine starts another, so the previous current_ is put back afterwards. The
// caller must hold its own shared_ptr for the length of the call.
void RoutineScheduler::Resume(const std::shared_ptr<detail::RoutineState>& s) {
  detail::RoutineState* previous = current_;
  current_ = s.get();
  s->running = true;
  s->wait = detail::WaitKind::None;
  s->handle.resume();
  s->running = false;
  current_ = previous;
  // Covers a normal return. A routine that stopped itself while running was only marked then; now
  // that it is suspended, the Finish below can destroy its frame.
  if (s->handle.done()) s->done = true;
  if (s->Finished()) Finish(*s);
}

// May run twice for one routine, first while it runs and again once it suspends. It leaves the
// list itself untouched, because a pass may be walking it.
void RoutineScheduler::Finish(detail::RoutineState& s) {
  if (s.handle && !s.running) {
    s.handle.destroy();
    s.handle = nullptr;
  }
  s.condition = nullptr;
  s.child.reset();
  s.operation.reset();
  needsCompact_ = true;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  auto& s = handle.State();
  if (!s || s->Finished()) return;
  s->stopped = true;
  Finish(*s);  // a running routine is destroyed once it suspends
}

void RoutineScheduler::StopHost(uint64_t hostId) {
  // The host's list is taken out of the map first: destroying a frame runs the destructors of its
  // locals, and these may start or stop routines and so change byHost_.
  auto it = byHost_.find(hostId);
  if (it == byHost_.end()) return;
  auto list = std::move(it->second);
  byHost_.erase(it);
  for (auto& w : list)
    if (auto s = w.lock()) Stop(RoutineHandle(s));
}

void RoutineScheduler::StopAll() {
  auto all = routines_;
  for (auto& s : all) Stop(RoutineHandle(s));
  routines_.clear();
  byHost_.clear();
}

bool RoutineScheduler::Ready(const detail::RoutineState& s, bool endOfFrame) const {
  // Keeps a routine to one step per pass. A wait begun during pass 7 is first looked at in pass 8,
  // even if its child or operation is over sooner.
  if (s.waitPass >= passId_) return false;  // began waiting in this very pass
  using detail::WaitKind;
  // No frame test here, so a wait begun earlier in a frame can end in that same frame's closing
  // pass.
  if (endOfFrame) return s.wait == WaitKind::EndOfFrame;
  if (s.wait == WaitKind::EndOfFrame) return false;
  int64_t frame = Time::FrameCount();
  switch (s.wait) {
    case WaitKind::NextFrame: return frame > s.waitFrame;
    case WaitKind::ScaledTime: return frame > s.waitFrame && Time::ScaledTime() >= s.until;
    case WaitKind::RealTime: return frame > s.waitFrame && Time::RealtimeSinceStartup() >= s.until;
    // With invert false (WaitUntil) a true condition ends the wait; with invert true (WaitWhile) a
    // false one does.
    case WaitKind::Condition: return frame > s.waitFrame && (s.condition() != s.invert);
    case WaitKind::ConditionOrTimeout:
      if (frame <= s.waitFrame) return false;
      // Tested before the clock, so the condition wins when both hold in one frame.
      if (s.condition && s.condition()) return true;
      s.timedOut = Time::RealtimeSinceStartup() >= s.until;
      return s.timedOut;
    case WaitKind::Routine: return !s.child || s.child->Finished();
    case WaitKind::Operation: return !s.operation || s.operation->IsDone();
    default: return false;
  }
}

void RoutineScheduler::RunPass(bool endOfFrame) {
  ++passId_;
  // Fixed before the loop: routines started during the pass are appended behind it and wait for
  // the next one. Indexes are used because appending may move the vector's storage.
  size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineState* raw = routines_[i].get();
    // The running test keeps a pass made from inside a routine's own code from resuming that
    // routine again.
    if (raw->Finished() || raw->running) continue;
    bool ready = false;
    try {
      ready = Ready(*raw, endOfFrame);
    } catch (...) {  // a wait condition threw: the routine ends, the others go on
      LogEdgeException("a routine's wait condition");
      Stop(RoutineHandle(routines_[i]));
      continue;
    }
    if (!ready) continue;
    // A copy, not a reference into the vector, which may reallocate while the routine runs.
    std::shared_ptr<detail::RoutineState> keep = routines_[i];
    Resume(keep);
  }
  if (needsCompact_) Compact();
}

// Also drops hosts with no routine left, so byHost_ does not grow with every host ever used.
void RoutineScheduler::Compact() {
  needsCompact_ = false;
  std::erase_if(routines_, [](const auto& s) { return s->Finished(); });
  for (auto it = byHost_.begin(); it != byHost_.end();) {
    std::erase_if(it->second, [](const auto& w) {
      auto s = w.lock();
      return !s || s->Finished();
    });
    it = it->second.empty() ? byHost_.erase(it) : std::next(it);
  }
}

}  // namespace engine
