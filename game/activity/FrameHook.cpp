/*
 * Runs a function every frame for as long as its owner keeps the hook started.
 */
#include "game/activity/FrameHook.h"

#include "engine/core/Time.h"
#include "framework/runtime/UpdateManager.h"

void FrameHook::Start(std::function<void(float, float)> fn) {
  // Already started: swapping the function avoids a second handle, which would call it twice a
  // frame.
  if (target_) {
    *target_ = std::move(fn);
    return;
  }
  target_ = std::make_shared<std::function<void(float, float)>>(std::move(fn));
  std::weak_ptr<std::function<void(float, float)>> weak = target_;
  GameFrame::UpdateManager::AddHandle(GameFrame::UpdateHandle([weak] {
    // The lock keeps the function alive during the call, even if it stops its own hook.
    if (auto f = weak.lock()) (*f)(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
  }));
}
