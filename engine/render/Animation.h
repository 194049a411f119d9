#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AnimationWrapMode { Once, Loop, PingPong, ClampForever };

// One named clip of the simple animation component.
struct AnimationClipState {
  std::string name;
  float length = 1.0f;
  AnimationWrapMode wrapMode = AnimationWrapMode::Once;
  float speed = 1.0f;
  float time = 0;  // seconds into the clip
  bool playing = false;
  float NormalizedTime() const { return length > 0 ? time / length : 1.0f; }
  // What the clip moves, over its seconds: a factor on the rest scale and
  // offsets from the rest position. A curve without keys moves nothing.
  AnimationCurve scale, offsetX, offsetY;
  bool Moves() const { return scale.Length() > 0 || offsetX.Length() > 0 || offsetY.Length() > 0; }
};

// Plays named clips one at a time (the simple, controller-less animation
// component). A clip is a name and a length; the front end may show the name.
class Animation : public Behaviour {
 public:
  // A clip of that name and length; its curves are set through GetState.
  void AddClip(std::string name, float length, AnimationWrapMode wrap = AnimationWrapMode::Once);
  void RemoveClip(std::string_view name);
  int GetClipCount() const { return static_cast<int>(clips_.size()); }
  AnimationClipState* GetState(std::string_view name);
  // The clip played by Play(), and when the component starts with PlayAutomatically.
  const std::string& DefaultClip() const { return default_; }
  void SetDefaultClip(std::string name) { default_ = std::move(name); }
  bool PlayAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool on) { playAutomatically_ = on; }

  // From the clip's start; an unknown clip plays nothing and returns false.
  bool Play();
  bool Play(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  const std::string& CurrentClip() const { return current_; }

  void Advance(float dt);
  // A clip played to its end (each turn of a looping one).
  Event<const std::string&> clipFinished;

  void Start() override;
  void Update() override;

 private:
  // Shows a moving clip at its time; puts the object back at rest when none plays.
  void Pose(const AnimationClipState* c);

  std::vector<AnimationClipState> clips_;
  bool posed_ = false;  // a clip has moved the object since it was last at rest
  Vector3 restPosition_, restScale_;
  std::string default_;
  std::string current_;
  bool playAutomatically_ = true;
};

}  // namespace engine
