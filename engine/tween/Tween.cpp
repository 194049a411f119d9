/*
 * Turns elapsed time into loops, positions and eased fractions, and fires the callbacks on the
 * way. Advance uses up the delay and then hands the total time to GotoElapsed, which also serves
 * jumps and completion and applies values through ApplyAt. A Sequence is a tween whose eased
 * fraction becomes a time on its own timeline, from which it drives its children with
 * GotoFromParent. Children carry a parent_, which keeps them from being played, paused or killed
 * on their own. Callbacks may kill the tween, so killed_ is checked again after many of them.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
// More loop ends than this in one step are not walked one by one.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

Tween::Tween(float duration)
    : duration_(std::max(0.0f, duration)), ease_(TweenDefaults::ease), autoKill_(TweenDefaults::autoKill) {
  loopType_ = TweenDefaults::loopType;
}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  // EaseValue prefers a curve, so an old one has to go for the named ease to take effect.
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  ease_ = ease;
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  curve_.reset();
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  curve_ = std::make_shared<AnimationCurve>(std::move(curve));
  return *this;
}
Tween& Tween::SetDelay(float s) {
  delay_ = std::max(0.0f, s);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and is stored as -1; 0 becomes 1.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetUpdate(UpdateType type, bool ignoreTimeScale) {
  updateType_ = type;
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetAutoKill(bool a) {
  autoKill_ = a;
  return *this;
}
Tween& Tween::SetRelative(bool r) {
  relative_ = r;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetTimeScale(float s) {
  timeScale_ = std::max(0.0f, s);
  return *this;
}
Tween& Tween::SetTarget(const void* key, const Object* watched) {
  targetKey_ = key;
  watched_ = Ref<Object>(const_cast<Object*>(watched));
  watching_ = watched != nullptr;
  return *this;
}

Tween& Tween::OnStart(Callback cb) { onStart_ = std::move(cb); return *this; }
Tween& Tween::OnPlay(Callback cb) { onPlay_ = std::move(cb); return *this; }
Tween& Tween::OnPause(Callback cb) { onPause_ = std::move(cb); return *this; }
Tween& Tween::OnUpdate(Callback cb) { onUpdate_ = std::move(cb); return *this; }
Tween& Tween::OnStepComplete(Callback cb) { onStepComplete_ = std::move(cb); return *this; }
Tween& Tween::OnComplete(Callback cb) { onComplete_ = std::move(cb); return *this; }
Tween& Tween::OnKill(Callback cb) { onKill_ = std::move(cb); return *this; }
Tween& Tween::OnRewind(Callback cb) { onRewind_ = std::move(cb); return *this; }

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  return loops_ < 0 ? -1.0f : duration_ * loops_;
}

float Tween::Elapsed(bool includeLoops) const {
  return includeLoops ? completedLoops_ * duration_ + position_ : position_;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  float d = includeLoops ? Duration(true) : duration_;
  // Endless tweens report -1 as their full duration, so one loop is the measure: 3 seconds into
  // 2-second loops gives 1.5, capped to 1.
  if (d < 0) d = duration_;
  return d > 0 ? std::min(1.0f, Elapsed(includeLoops) / d) : (complete_ ? 1.0f : 0.0f);
}

float Tween::EaseValue(float f) const {
  if (curve_) return curve_->Evaluate(f);
  return Easing::Evaluate(ease_ == Ease::Unset ? TweenDefaults::ease : ease_, f, overshoot_, period_);
}

void Tween::Play() {
  if (killed_ || parent_ || playing_) return;
  playing_ = true;
  // The first OnPlay is left to Advance, so it comes with the first step and not with this call.
  if (playedOnce_) Fire(onPlay_);
}

void Tween::Pause() {
  if (killed_ || parent_ || !playing_) return;
  playing_ = false;
  Fire(onPause_);
}

void Tween::Restart(bool includeDelay) {
  if (killed_) return;
  // Rewind clears playing_, so the flag is set after it; OnRewind therefore fires before OnPlay.
  Rewind(includeDelay);
  playing_ = true;
  Fire(onPlay_);
}

// A tween that never started has applied nothing, so only its delay and play state are reset.
// Without includeDelay, a delay already waited out is not waited again.
void Tween::Rewind(bool includeDelay) {
  if (killed_) return;
  if (started_) {
    completedLoops_ = 0;
    position_ = 0;
    complete_ = false;
    // Lets a sequence put its items back to the start before the first position is applied.
    OnRewound();
    ApplyAt(0, 0.0f);
  }
  if (includeDelay) {
    delayElapsed_ = 0;
    delayDone_ = delay_ <= 0;
  }
  playing_ = false;
  Fire(onRewind_);
}

// Skips whatever is left of the delay. With a finite count it jumps to the end of all loops: 3
// loops of 2 seconds go to 6. An endless tween has no such end, so it stops at the end of its
// running loop.
void Tween::Complete() {
  if (killed_ || complete_) return;
  delayDone_ = true;
  delayElapsed_ = delay_;
  if (loops_ < 0) {
    // Endless: finish the running loop.
    if (!started_) GotoElapsed(0, false);
    ApplyAt(completedLoops_, duration_);
    position_ = duration_;
    complete_ = true;
    Fire(onComplete_);
    if (autoKill_ && !parent_) KillInternal();
    return;
  }
  GotoElapsed(duration_ * loops_, true);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (parent_) {
    Log::Warning("A tween inside a sequence is killed with its sequence only");
    return;
  }
  if (complete && !complete_) {
    bool keep = autoKill_;
    autoKill_ = false;  // the kill below calls OnKill once
    Complete();
    autoKill_ = keep;
    // A callback fired by Complete may have killed the tween already.
    if (killed_) return;
  }
  KillInternal();
}

// Has no parent check, so a sequence can end its children through it. killed_ is set before any
// callback, so a Kill from inside OnKill returns at once. OnKilled comes first, so a sequence's
// children fire their OnKill before the sequence does.
void Tween::KillInternal() {
  if (killed_) return;
  killed_ = true;
  playing_ = false;
  OnKilled();
  Fire(onKill_);
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  delayDone_ = true;
  delayElapsed_ = delay_;
  // The time counts from after the delay and over all loops. Step, update and complete callbacks
  // stay silent, but reaching the end can still auto-kill, hence the check below.
  GotoElapsed(std::max(0.0f, seconds), false);
  if (!killed_) playing_ = andPlay && !complete_;
}

void Tween::Advance(float dt) {
  if (killed_ || complete_ || !playing_) return;
  if (!parent_ && TargetGone()) {
    KillInternal();
    return;
  }
  if (!playedOnce_) {
    playedOnce_ = true;
    Fire(onPlay_);
    if (killed_ || !playing_) return;
  }
  // The scale applies to the delay as well as to the tween itself.
  dt *= timeScale_;
  if (!delayDone_) {
    delayElapsed_ += dt;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay is carried into the tween: with a delay of 0.5, 0.4 already waited and
    // a step of 0.2, the tween starts 0.1 in.
    dt = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
    delayDone_ = true;
  }
  GotoElapsed(Elapsed(true) + dt, true);
}

// The local time counts from the item's start and includes the child's delay. With a delay of 1,
// local 3 is 2 seconds into the child; local 0.5 leaves an unstarted child alone and sends a
// started one back to its beginning.
void Tween::GotoFromParent(float local) {
  float e = local - delay_;
  if (e < 0) {
    if (started_) GotoElapsed(0, true);
    return;
  }
  GotoElapsed(e, true);
}

// A zero duration counts as the end of the loop. Odd Yoyo loops run backwards: 0.5 seconds into
// loop 1 of 2-second loops is 0.25, turned into 0.75.
void Tween::ApplyAt(int loopIndex, float position) {
  float f = duration_ > 0 ? position / duration_ : 1.0f;
  if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) f = 1.0f - f;
  ApplyFraction(f, loopIndex);
}

// The total is absolute, which lets one routine serve steps, jumps and going back. Startup runs
// once, on the first call. For 3 loops of 2 seconds, a total of 5 gives 2 finished loops and
// position 1.
void Tween::GotoElapsed(float total, bool callbacks) {
  if (killed_) return;
  if (!started_) {
    started_ = true;
    Startup();
    if (callbacks) Fire(onStart_);
    if (killed_) return;
  }
  if (total < 0) total = 0;
  int newLoops;
  float newPos;
  bool done = false;
  // Nothing can be divided by a zero duration, so the tween is done at once; an endless one counts
  // as a single loop.
  if (duration_ <= 0) {
    newLoops = loops_ < 0 ? 1 : loops_;
    newPos = 0;
    done = true;
  } else if (loops_ >= 0 && total >= duration_ * loops_) {
    newLoops = loops_;
    newPos = duration_;
    done = true;
  } else {
    newLoops = static_cast<int>(std::floor(total / duration_));
    newPos = total - newLoops * duration_;
    if (loops_ >= 0 && newLoops >= loops_) {  // rounding at the very end
      newLoops = loops_;
      newPos = duration_;
      done = true;
    }
  }

  if (newLoops > completedLoops_) {
    int walked = 0;
    // Each loop that ends in this step shows its end, then the next begins.
    while (completedLoops_ < newLoops) {
      // Past the limit only the last loop's end is applied, but the loop count and OnStepComplete
      // still go through each one: 100 ends in one step apply the first 64 and the last.
      if (walked++ < kMaxLoopsPerStep || completedLoops_ == newLoops - 1) ApplyAt(completedLoops_, duration_);
      ++completedLoops_;
      if (callbacks) Fire(onStepComplete_);
      if (killed_) return;
      // After the final end there is no restart, which would undo the end state. Yoyo goes on
      // backwards from where it stands, so it needs none either.
      bool last = done && completedLoops_ == newLoops;
      if (!last && loopType_ != LoopType::Yoyo) OnLoopRestart();
    }
  } else if (newLoops < completedLoops_) {
    // Going back fires no OnStepComplete; the position is applied below.
    completedLoops_ = newLoops;
    OnRewound();
  }

  position_ = done ? duration_ : newPos;
  if (done) {
    completedLoops_ = newLoops;
  } else {
    ApplyAt(completedLoops_, newPos);
    // Moving back from the end reopens the tween, so it can complete again.
    if (complete_) complete_ = false;
  }
  if (callbacks) Fire(onUpdate_);
  if (killed_) return;
  if (done && !complete_) {
    complete_ = true;
    if (callbacks) Fire(onComplete_);
    // A child survives its own completion, because the sequence may still rewind or loop it.
    if (autoKill_ && !parent_ && !killed_) KillInternal();
  }
}

// ---- Sequence ----

Sequence::Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

bool Sequence::Adopt(const TweenPtr& t) {
  if (!t || t.get() == this) return false;
  if (t->parent_ || t->killed_ || t->started_) {
    Log::Warning("A tween that is nested, killed or already running cannot join a sequence");
    return false;
  }
  if (t->loops_ < 0) {
    Log::Warning("An endless tween inside a sequence plays one loop");
    // With -1 loops LengthOf would subtract a duration, and the sequence needs a finite length.
    t->loops_ = 1;
  }
  t->parent_ = this;
  // Set directly, because Play refuses a tween that has a parent.
  t->playing_ = true;
  return true;
}

// A delay of 0.5 and 2 loops of 1 second take 2.5. It is measured when the tween is placed, so
// later changes to the child do not resize its item.
float Sequence::LengthOf(const Tween& t) { return t.delay_ + t.duration_ * static_cast<float>(t.loops_); }

void Sequence::Place(Item it) {
  it.start = std::max(0.0f, it.start);
  items_.push_back(std::move(it));
  // GotoLocal relies on items being ordered by start. The stable sort keeps equal starts in the
  // order they were added, so their callbacks fire in that order.
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
  Recompute();
}

void Sequence::Recompute() {
  end_ = 0;
  for (const Item& it : items_) end_ = std::max(end_, it.start + it.length);
  SetDurationInternal(end_);
}

void Sequence::Shift(float by) {
  for (Item& it : items_) it.start += by;
  Recompute();
}

// After appending A (2 s) and B (1 s), joining C (3 s) starts it with B at 2, and the sequence
// then ends at 5.
Sequence& Sequence::Append(TweenPtr t) { return Insert(end_, std::move(t)); }
Sequence& Sequence::Join(TweenPtr t) { return Insert(lastStart_, std::move(t)); }

Sequence& Sequence::Insert(float at, TweenPtr t) {
  if (!Adopt(t)) return *this;
  Item it;
  it.start = std::max(0.0f, at);
  it.length = LengthOf(*t);
  it.tween = std::move(t);
  lastStart_ = it.start;
  Place(std::move(it));
  return *this;
}

Sequence& Sequence::Prepend(TweenPtr t) {
  if (!Adopt(t)) return *this;
  // The existing items move before the new one is placed, so it is not shifted itself.
  Shift(LengthOf(*t));
  Item it;
  it.length = LengthOf(*t);
  it.tween = std::move(t);
  lastStart_ = 0;
  Place(std::move(it));
  return *this;
}

Sequence& Sequence::AppendInterval(float s) {
  Item it;
  it.start = end_;
  it.length = std::max(0.0f, s);
  // A Join after an interval starts together with that interval.
  lastStart_ = it.start;
  Place(std::move(it));
  return *this;
}

Sequence& Sequence::PrependInterval(float s) {
  s = std::max(0.0f, s);
  Shift(s);
  Item it;
  it.length = s;
  Place(std::move(it));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, Callback cb) {
  Item it;
  it.start = std::max(0.0f, at);
  it.callback = std::move(cb);
  // Tells a callback from an interval, since neither has a tween. lastStart_ is left alone, so a
  // Join after a callback still pairs with the tween or interval before it.
  it.isCallback = true;
  Place(std::move(it));
  return *this;
}
Sequence& Sequence::AppendCallback(Callback cb) { return InsertCallback(end_, std::move(cb)); }
Sequence& Sequence::JoinCallback(Callback cb) { return InsertCallback(lastStart_, std::move(cb)); }
Sequence& Sequence::PrependCallback(Callback cb) { return InsertCallback(0, std::move(cb)); }

// The ease bends the whole timeline, not the single children. The loop index is not needed, as
// ApplyAt has already turned the fraction round for Yoyo.
void Sequence::ApplyFraction(float fraction, int) { GotoLocal(EaseValue(fraction) * end_); }

// Going forwards, items are visited from first to last, and going backwards from last to first, so
// where tweens share a value the one nearer the direction of travel writes last. The reached flag
// marks the items already entered.
void Sequence::GotoLocal(float local) {
  float prev = local_;
  local_ = local;
  if (local >= prev) {
    for (Item& it : items_) {
      if (local < it.start) continue;
      if (it.isCallback) {
        if (!it.reached) {
          it.reached = true;
          Fire(it.callback);
          if (!IsActive()) return;
        }
        continue;
      }
      if (!it.tween) continue;  // an interval
      // A child that had already finished at the previous position is left alone, or it would
      // overwrite later tweens on the same value. With start 1 and length 2, a previous time of
      // 3.5 skips it, while going from 2.5 to 4 still moves it to its end.
      bool done = it.reached && prev >= it.start + it.length && it.tween->complete_;
      it.reached = true;
      if (!done) it.tween->GotoFromParent(local - it.start);
      if (!IsActive()) return;
    }
  } else {
    for (size_t i = items_.size(); i-- > 0;) {
      Item& it = items_[i];
      if (!it.reached) continue;
      if (it.isCallback) {
        // A callback also fires when crossed backwards, and clearing the flag lets it fire again
        // on the next way forwards.
        if (local < it.start) {
          it.reached = false;
          Fire(it.callback);
          if (!IsActive()) return;
        }
        continue;
      }
      if (!it.tween) continue;
      // Before the item's start the time is held at 0, so the child shows its beginning before it
      // is marked as not reached.
      it.tween->GotoFromParent(std::max(0.0f, local - it.start));
      if (local < it.start) it.reached = false;
    }
  }
}

void Sequence::OnLoopRestart() {
  // Back to the timeline's start without replaying callbacks backwards.
  for (size_t i = items_.size(); i-- > 0;) {
    Item& it = items_[i];
    // Going from last to first means that, where tweens share a value, the earliest one's starting
    // value is what remains.
    if (it.tween && it.reached) it.tween->GotoFromParent(0);
    it.reached = false;
  }
  local_ = 0;
}

void Sequence::OnRewound() { OnLoopRestart(); }

void Sequence::OnKilled() {
  for (Item& it : items_)
    if (it.tween) it.tween->KillInternal();
}

}  // namespace engine
