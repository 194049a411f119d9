#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Work that finishes on a later frame (scene loads, asset loads, web
// requests). Routines can await it; `completed` fires once, on the main
// thread; a handler added after completion is called at once.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : progress_; }
  int Priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }
  bool AllowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool v) { allowSceneActivation_ = v; }

  Event<AsyncOperation&>::Token OnCompleted(std::function<void(AsyncOperation&)> handler) {
    if (done_) {
      handler(*this);
      return 0;
    }
    return completed_.Add(std::move(handler));
  }
  void RemoveCompleted(Event<AsyncOperation&>::Token t) { completed_.Remove(t); }

  // For the producer of the result.
  void SetProgress(float p) { progress_ = p; }
  void Complete() {
    if (done_) return;
    done_ = true;
    progress_ = 1.0f;
    completed_.Invoke(*this);
    completed_.Clear();
  }

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  int priority_ = 0;
  bool allowSceneActivation_ = true;
  Event<AsyncOperation&> completed_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
