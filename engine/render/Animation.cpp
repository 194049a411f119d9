#include "engine/render/Animation.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void Animation::AddClip(std::string name, float length, AnimationWrapMode wrap) {
  if (default_.empty()) default_ = name;
  for (auto& c : clips_)
    if (c.name == name) {
      c.length = length;
      c.wrapMode = wrap;
      return;
    }
  clips_.push_back({std::move(name), length, wrap});
}

void Animation::RemoveClip(std::string_view name) {
  std::erase_if(clips_, [&](const AnimationClipState& c) { return c.name == name; });
  if (current_ == name) current_.clear();
}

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
  c->time = 0;
  c->playing = true;
  current_ = c->name;
  return true;
}

void Animation::Stop() {
  for (auto& c : clips_) {
    c.playing = false;
    c.time = 0;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationClipState* c = GetState(name)) {
    c->playing = false;
    c->time = 0;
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
    if (c.length <= 0 || c.wrapMode == AnimationWrapMode::Once) {
      if (c.time >= c.length) {
        c.playing = false;
        c.time = 0;  // a finished clip goes back to its first frame
        clipFinished.Invoke(name);
      }
    } else if (c.wrapMode == AnimationWrapMode::ClampForever) {
      if (before < c.length && c.time >= c.length) clipFinished.Invoke(name);
    } else {
      int turns = static_cast<int>(std::floor(c.time / c.length)) - static_cast<int>(std::floor(before / c.length));
      for (int i = 0; i < turns; ++i) clipFinished.Invoke(name);
    }
  }
}

}  // namespace engine
