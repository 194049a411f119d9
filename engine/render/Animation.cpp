/*
 * Plays one named clip at a time from per-clip time and playing flags, and turns the shown clip's
 * time into a local position and scale on the object's transform. Play, Stop and Advance go
 * through Pose, which records the rest pose when a moving clip first takes hold and restores it
 * when none is shown. Advance moves time first, raises clipFinished, and only then picks the clip
 * to pose.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Adding an existing name changes only its length and wrap mode, so curves, speed and play time
// set through GetState survive.
void Animation::AddClip(std::string name, float length, AnimationWrapMode wrap) {
  if (default_.empty()) default_ = name;
  for (auto& c : clips_)
    if (c.name == name) {
      c.length = length;
      c.wrapMode = wrap;
      return;
    }
  AnimationClipState clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.wrapMode = wrap;
  clips_.push_back(std::move(clip));
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(clips_, [&](const AnimationClipState& c) { return c.name == name; });
  if (current_ == name) current_.clear();
}

// The pointer refers into clips_, so adding a new clip or removing one can invalidate it.
AnimationClipState* Animation::GetState(std::string_view name) {
  for (auto& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play() { return Play(default_); }

bool Animation::Play(std::string_view name) {
  AnimationClipState* c = GetState(name);
  if (!c) return false;
  for (auto& o : clips_) o.playing = false;
  // Going back to rest clears posed_, so the Pose(c) below records the true rest pose and not the
  // previous clip's offset.
  Pose(nullptr);
  c->time = 0;
  c->playing = true;
  current_ = c->name;
  Pose(c);
  return true;
}

void Animation::Pose(const AnimationClipState* c) {
  Transform* t = transform();
  if (!t) return;
  if (!c || !c->Moves()) {
    if (posed_) {
      t->SetLocalPosition(restPosition_);
      t->SetLocalScale(restScale_);
      posed_ = false;
    }
    return;
  }
  // Recorded once per posed stretch; doing it on each call would pile one frame's offset and scale
  // on top of the last.
  if (!posed_) {
    restPosition_ = t->LocalPosition();
    restScale_ = t->LocalScale();
    posed_ = true;
  }
  float at = c->time;
  if (c->length > 0) {
    if (c->wrapMode == AnimationWrapMode::Loop) {
      at = std::fmod(at, c->length);
    } else if (c->wrapMode == AnimationWrapMode::PingPong) {
      // Folds time into a there-and-back sweep: with length 2, time 3 stays 3 and mirrors to 1,
      // while time 5 wraps to 1.
      at = std::fmod(at, 2 * c->length);
      if (at > c->length) at = 2 * c->length - at;
    } else {
      at = std::min(at, c->length);
    }
  }
  const float k = c->scale.Length() > 0 ? c->scale.Evaluate(at) : 1.0f;
  t->SetLocalScale(restScale_ * k);
  Vector3 p = restPosition_;
  if (c->offsetX.Length() > 0) p.x += c->offsetX.Evaluate(at);
  if (c->offsetY.Length() > 0) p.y += c->offsetY.Evaluate(at);
  t->SetLocalPosition(p);
}

void Animation::Stop() {
  for (auto& c : clips_) {
    c.playing = false;
    c.time = 0;
  }
  Pose(nullptr);
}

void Animation::Stop(std::string_view name) {
  if (AnimationClipState* c = GetState(name)) {
    c->playing = false;
    c->time = 0;
    if (!IsPlaying()) Pose(nullptr);
  }
}

bool Animation::IsPlaying() const {
  for (auto& c : clips_)
    if (c.playing) return true;
  return false;
}

bool Animation::IsPlaying(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name == name) return c.playing;
  return false;
}

void Animation::Start() {
  if (playAutomatically_ && !default_.empty() && !IsPlaying()) Play();
}

void Animation::Update() { Advance(Time::DeltaTime()); }

void Animation::Advance(float dt) {
  for (auto& c : clips_) {
    if (!c.playing || dt <= 0) continue;
    float before = c.time;
    c.time += dt * c.speed;
    std::string name = c.name;
    // A clip without length ends on its first step whatever its wrap mode, which also keeps zero
    // out of the divisions below.
    if (c.length <= 0 || c.wrapMode == AnimationWrapMode::Once) {
      if (c.time >= c.length) {
        c.playing = false;
        c.time = 0;  // a finished clip goes back to its first frame
        clipFinished.Invoke(name);
      }
    } else if (c.wrapMode == AnimationWrapMode::ClampForever) {
      // Time keeps growing past the end here, so only the step that crosses the length raises the
      // event.
      if (before < c.length && c.time >= c.length) clipFinished.Invoke(name);
    } else {
      // Counts the length boundaries crossed: with length 2, going from 1.5 to 6.5 gives 3 - 0 = 3
      // events. A ping-pong clip therefore raises one for each direction.
      int turns = static_cast<int>(std::floor(c.time / c.length)) - static_cast<int>(std::floor(before / c.length));
      for (int i = 0; i < turns; ++i) clipFinished.Invoke(name);
    }
  }
  const AnimationClipState* shown = nullptr;
  for (auto& c : clips_)
    if (c.playing || (c.wrapMode == AnimationWrapMode::ClampForever && c.name == current_)) shown = &c;
  // With nothing to show, posed_ lets this restore the rest pose once and then leaves the
  // transform alone.
  if (shown || posed_) Pose(shown);
}

}  // namespace engine
