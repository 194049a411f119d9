#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A skeleton's named animations and their durations (seconds). The bones
// and images are art outside this engine.
class SkeletonData {
 public:
  explicit SkeletonData(std::string name = {}) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  SkeletonData& AddAnimation(std::string name, float duration);
  bool HasAnimation(std::string_view name) const { return animations_.count(std::string(name)) > 0; }
  // -1 for an unknown animation.
  float Duration(std::string_view name) const;
  std::vector<std::string> AnimationNames() const;
  SkeletonData& AddSkin(std::string name);
  bool HasSkin(std::string_view name) const;

 private:
  std::string name_;
  std::map<std::string, float, std::less<>> animations_;
  std::vector<std::string> skins_{"default"};
};

// One animation playing (or queued) on a track.
class TrackEntry {
 public:
  std::string animation;
  float duration = 0;
  bool loop = false;
  float timeScale = 1.0f;
  float trackTime = 0;  // seconds played, loops included
  float delay = 0;      // queued: seconds of the previous entry before this one starts
  int trackIndex = 0;
  // Called at the end of each loop (once for a non-looping one), when the
  // entry is replaced or cleared, and when it starts.
  Event<TrackEntry&> complete;
  Event<TrackEntry&> end;
  Event<TrackEntry&> start;
  bool IsComplete() const { return duration <= 0 || trackTime >= duration; }
  // Position within the current loop.
  float AnimationTime() const;
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// The tracks of a skeleton: each plays one entry and may queue more.
class SkeletonAnimationState {
 public:
  explicit SkeletonAnimationState(std::shared_ptr<SkeletonData> data = nullptr) : data_(std::move(data)) {}
  void SetData(std::shared_ptr<SkeletonData> data) { data_ = std::move(data); }

  // Replaces what the track plays; empty (and logged) for an unknown animation.
  TrackEntryPtr SetAnimation(int track, std::string_view animation, bool loop);
  // Queues after the track's last entry; a delay of 0 or less counts from
  // that entry's end (so 0 starts when it completes).
  TrackEntryPtr AddAnimation(int track, std::string_view animation, bool loop, float delay);
  TrackEntryPtr GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }

  void Update(float dt);

  // For every entry, after its own events.
  Event<TrackEntry&> complete;
  Event<TrackEntry&> end;
  Event<TrackEntry&> start;

 private:
  struct Track {
    TrackEntryPtr current;
    std::vector<TrackEntryPtr> queue;
    float idle = 0;  // seconds with nothing playing, for a delayed first entry
  };
  TrackEntryPtr Make(int track, std::string_view animation, bool loop);
  void Start(Track& t, TrackEntryPtr e);
  void End(TrackEntryPtr e);
  std::shared_ptr<SkeletonData> data_;
  std::map<int, Track> tracks_;
  float timeScale_ = 1.0f;
};

// A skeletal-animation component: a skeleton, its state and an animation
// that starts on enable. Time runs in the engine's Update.
class SkeletonAnimation : public Behaviour {
 public:
  std::shared_ptr<SkeletonData> Data() const { return data_; }
  void SetData(std::shared_ptr<SkeletonData> d);
  SkeletonAnimationState& AnimationState() { return state_; }
  // Plays on track 0 when set (and on enable), looping as `loop`.
  const std::string& AnimationName() const { return animationName_; }
  void SetAnimationName(std::string name);
  bool Loop() const { return loop_; }
  void SetLoop(bool l) { loop_ = l; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s; }
  const std::string& Skin() const { return skin_; }
  bool SetSkin(std::string_view skin);
  bool UnscaledTime() const { return unscaled_; }
  void SetUnscaledTime(bool on) { unscaled_ = on; }

  void OnEnable() override;
  void Update() override;

 private:
  std::shared_ptr<SkeletonData> data_;
  SkeletonAnimationState state_;
  std::string animationName_;
  std::string skin_ = "default";
  bool loop_ = true;
  float timeScale_ = 1.0f;
  bool unscaled_ = false;
};

}  // namespace engine
