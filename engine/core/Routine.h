#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/AsyncOperation.h"

namespace engine {

// What a routine may await:
//   co_await NextFrame{};            resume in the next frame's routine pass
//   co_await EndOfFrame{};           resume after this frame's late update
//   co_await WaitSeconds{1.5f};      scaled time (does not pass at time scale 0)
//   co_await WaitRealSeconds{1.5f};  unscaled time
//   co_await WaitUntil{[]{...}};     checked once a frame
//   co_await WaitWhile{[]{...}};
//   WaitEnd e = co_await WaitUntilOrTimeout{[]{...}, 5.0f};
//                                    the condition (checked once a frame) or
//                                    seconds of real time, whichever comes
//                                    first; it says which ended the wait
//   co_await SomeRoutine();          starts it on the same host and waits for it
//   co_await handle;                 waits for a running routine
//   co_await asyncOperationPtr;      waits until the operation is done
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  float seconds;
};
struct WaitRealSeconds {
  float seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};
// What ended a WaitUntilOrTimeout. When both hold in the same frame, the condition.
enum class WaitEnd { Condition, Timeout };
struct WaitUntilOrTimeout {
  std::function<bool()> condition;
  float realSeconds;  // unscaled: runs on at time scale 0
};

class Routine;
class RoutineHandle;

namespace detail {

enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Condition, ConditionOrTimeout, Routine, Operation };

struct RoutineState;

struct RoutinePromise {
  RoutineState* state = nullptr;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct Awaiter {
    bool ready = false;  // the wait is over already
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };
  Awaiter await_transform(NextFrame);
  Awaiter await_transform(EndOfFrame);
  Awaiter await_transform(WaitSeconds w);
  Awaiter await_transform(WaitRealSeconds w);
  Awaiter await_transform(WaitUntil w);
  Awaiter await_transform(WaitWhile w);
  struct LimitedAwaiter {
    RoutineState* state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    WaitEnd await_resume() const noexcept;
  };
  LimitedAwaiter await_transform(WaitUntilOrTimeout w);
  Awaiter await_transform(Routine&& child);
  Awaiter await_transform(const RoutineHandle& handle);
  Awaiter await_transform(const AsyncOperationPtr& op);
  template <typename Op>
  Awaiter await_transform(const std::shared_ptr<Op>& op) {
    return await_transform(std::static_pointer_cast<AsyncOperation>(op));
  }
};

struct RoutineState {
  std::coroutine_handle<RoutinePromise> handle;
  uint64_t id = 0;
  uint64_t hostId = 0;
  WaitKind wait = WaitKind::None;
  int64_t waitFrame = 0;         // frame in which the wait began
  uint64_t waitPass = 0;         // routine pass in which the wait began
  double until = 0.0;            // for timed waits
  bool invert = false;           // WaitWhile
  mutable bool timedOut = false; // how the last WaitUntilOrTimeout ended
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> child;
  AsyncOperationPtr operation;
  bool running = false;  // its code is on the stack now
  bool done = false;
  bool stopped = false;

  ~RoutineState();
  bool Finished() const { return done || stopped; }
};

}  // namespace detail

// The return type of a routine function: `Routine Blink() { ...; co_await NextFrame{}; }`.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;
  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  bool Valid() const { return static_cast<bool>(handle_); }
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// Names a started routine; empty when it never started.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<detail::RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const { return state_ && !state_->Finished(); }
  bool IsValid() const { return static_cast<bool>(state_); }
  uint64_t Id() const { return state_ ? state_->id : 0; }
  const std::shared_ptr<detail::RoutineState>& State() const { return state_; }

 private:
  std::shared_ptr<detail::RoutineState> state_;
};

}  // namespace engine
