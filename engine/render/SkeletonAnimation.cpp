/*
 * Plays named animations on numbered tracks by advancing time and raising events; it moves no
 * bones. SkeletonData supplies durations, Make() turns one into an entry, and Start() puts that
 * entry on a track. Update() then advances the entry, reports completed loops and starts queued
 * entries that are due. Event handlers may change the tracks, so much of the ordering here keeps
 * state consistent before they run. The component feeds frame time into this and uses track 0.
 */
#include "engine/render/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

SkeletonData& SkeletonData::AddAnimation(std::string name, float duration) {
  // Clamping at 0 keeps -1 free to mean an unknown animation in Duration().
  animations_.insert_or_assign(std::move(name), std::max(0.0f, duration));
  return *this;
}

float SkeletonData::Duration(std::string_view name) const {
  auto it = animations_.find(name);
  return it == animations_.end() ? -1.0f : it->second;
}

std::vector<std::string> SkeletonData::AnimationNames() const {
  std::vector<std::string> out;
  for (auto& [n, d] : animations_) out.push_back(n);
  return out;
}

SkeletonData& SkeletonData::AddSkin(std::string name) {
  if (!HasSkin(name)) skins_.push_back(std::move(name));
  return *this;
}

bool SkeletonData::HasSkin(std::string_view name) const {
  return std::find(skins_.begin(), skins_.end(), name) != skins_.end();
}

float TrackEntry::AnimationTime() const {
  // Also keeps a zero duration out of fmod. At 2.5 seconds of a 1 second animation, a loop gives
  // 0.5 and a single play holds at 1.
  if (duration <= 0) return 0;
  if (loop) return std::fmod(trackTime, duration);
  return std::min(trackTime, duration);
}

TrackEntryPtr SkeletonAnimationState::Make(int track, std::string_view animation, bool loop) {
  if (!data_ || !data_->HasAnimation(animation)) {
    Log::Error("Animation not found: " + std::string(animation));
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->animation = std::string(animation);
  // The duration is copied, so later changes to the data do not affect this entry.
  e->duration = data_->Duration(animation);
  e->loop = loop;
  e->trackIndex = track;
  return e;
}

void SkeletonAnimationState::End(TrackEntryPtr e) {
  if (!e) return;
  e->end.Invoke(*e);
  end.Invoke(*e);
}

void SkeletonAnimationState::Start(Track& t, TrackEntryPtr e) {
  TrackEntryPtr old = std::move(t.current);
  // The new entry is in place before any event, so a handler that asks for the current entry gets
  // it. The old entry's end comes before the new one's start.
  t.current = e;
  End(old);
  e->start.Invoke(*e);
  start.Invoke(*e);
}

TrackEntryPtr SkeletonAnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
  TrackEntryPtr e = Make(track, animation, loop);
  if (!e) return nullptr;
  Track& t = tracks_[track];
  // Moved out first, so a handler can queue entries without disturbing this loop. Queued entries
  // get an end event though they did not start.
  auto queued = std::move(t.queue);
  t.queue.clear();
  for (auto& q : queued) End(q);
  // Looked up again because an end handler may have cleared the track.
  Start(tracks_[track], e);
  return e;
}

TrackEntryPtr SkeletonAnimationState::AddAnimation(int track, std::string_view animation, bool loop, float delay) {
  TrackEntryPtr e = Make(track, animation, loop);
  if (!e) return nullptr;
  Track& t = tracks_[track];
  TrackEntryPtr last = t.queue.empty() ? t.current : t.queue.back();
  if (!last) {
    e->delay = std::max(0.0f, delay);
    if (e->delay <= 0) {
      Start(t, e);
      return e;
    }
    t.queue.push_back(e);
    return e;
  }
  // A positive delay counts from the previous entry's start. Otherwise it counts from its end:
  // duration 2 with delay -0.5 gives 1.5, and -3 gives 0.
  e->delay = delay > 0 ? delay : std::max(0.0f, last->duration + delay);
  t.queue.push_back(e);
  return e;
}

TrackEntryPtr SkeletonAnimationState::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

void SkeletonAnimationState::ClearTrack(int track) {
  auto it = tracks_.find(track);
  if (it == tracks_.end()) return;
  TrackEntryPtr cur = std::move(it->second.current);
  auto queued = std::move(it->second.queue);
  // Erased before the events, so handlers find the track already gone.
  tracks_.erase(it);
  End(cur);
  for (auto& q : queued) End(q);
}

void SkeletonAnimationState::ClearTracks() {
  std::vector<int> ids;
  for (auto& [i, t] : tracks_) ids.push_back(i);
  for (int i : ids) ClearTrack(i);
}

void SkeletonAnimationState::Update(float dt) {
  if (dt <= 0) return;
  // Handlers may add or clear tracks, so the loop walks a copy of the ids and looks each one up.
  std::vector<int> ids;
  for (auto& [i, t] : tracks_) ids.push_back(i);
  for (int id : ids) {
    auto it = tracks_.find(id);
    if (it == tracks_.end()) continue;
    TrackEntryPtr e = it->second.current;
    float step = dt * timeScale_;
    if (e) {
      float before = e->trackTime;
      e->trackTime += step * e->timeScale;
      if (e->duration > 0) {
        // One step can finish several loops: going from 0.9 to 2.1 with duration 1 completes
        // twice. A non-looping entry is capped at one turn, so it completes once.
        int turnsBefore = static_cast<int>(std::floor(before / e->duration));
        int turnsAfter = static_cast<int>(std::floor(e->trackTime / e->duration));
        if (!e->loop) turnsAfter = std::min(turnsAfter, 1);
        for (int i = std::min(turnsBefore, e->loop ? turnsBefore : 1); i < turnsAfter; ++i) {
          e->complete.Invoke(*e);
          complete.Invoke(*e);
        }
      } else if (before == 0) {
        e->complete.Invoke(*e);
        complete.Invoke(*e);
      }
    }
    // A queued entry starts once the one before it has played its delay.
    it = tracks_.find(id);
    if (it == tracks_.end()) continue;
    Track& t = it->second;
    if (!t.current && !t.queue.empty()) t.idle += step;
    // Short entries can start one after another in a single update. The excess carries over: 1.2
    // played against a delay of 1 starts the next at 0.2.
    while (!t.queue.empty()) {
      TrackEntryPtr next = t.queue.front();
      float played = t.current ? t.current->trackTime : t.idle;
      if (played < next->delay) break;
      float over = played - next->delay;
      t.queue.erase(t.queue.begin());
      t.idle = 0;
      Start(t, next);
      next->trackTime = over;
      it = tracks_.find(id);
      if (it == tracks_.end()) break;
    }
  }
}

void SkeletonAnimation::SetData(std::shared_ptr<SkeletonData> d) {
  data_ = std::move(d);
  // Entries already playing go on; the new data serves later lookups.
  state_.SetData(data_);
}

void SkeletonAnimation::SetAnimationName(std::string name) {
  // Kept even without data, so that OnEnable() can start it later.
  animationName_ = std::move(name);
  if (animationName_.empty())
    state_.ClearTrack(0);
  else if (data_)
    state_.SetAnimation(0, animationName_, loop_);
}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
  if (!data_ || !data_->HasSkin(skin)) return false;
  skin_ = std::string(skin);
  return true;
}

void SkeletonAnimation::OnEnable() {
  // An entry still on track 0 is left to continue, so enabling again does not restart it.
  if (!animationName_.empty() && data_ && !state_.GetCurrent(0)) state_.SetAnimation(0, animationName_, loop_);
}

void SkeletonAnimation::Update() {
  // The state's and the entry's own time scales multiply this further.
  state_.Update((unscaled_ ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * timeScale_);
}

}  // namespace engine
