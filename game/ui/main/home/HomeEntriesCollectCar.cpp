/*
 * Shows how far the current collect level is filled and animates newly won cars. RefreshCollectCar
 * either writes the resting state or starts the PlayCarCollectPulse routine, which beats the car
 * three times and calls StartClimb on the first beat. A finished climb moves to the next level,
 * and if that level is reached the reward icon flies away and StartClimb runs again. displayLevel_
 * and displayCount_ hold what is on screen meanwhile, and a non-null climb_ or pulse_ keeps a
 * second refresh from starting the show anew.
 */
#include "game/ui/main/home/HomeEntries.h"

// The collect-car slider: its progress, and after a won level the car's
// pulses, the count's climb and the reward icon's fly-away.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/ActiveRewardControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/collectcar/CollectRewardIcon.h"

namespace {

// The first three are chosen by car size, 1, 2 or anything else; the last plays on each beat of
// the car.
constexpr int kCollectEffectSmall = 30, kCollectEffectMedium = 31, kCollectEffectLarge = 32, kCollectPulseEffect = 33;

}  // namespace

// Also undoes the fly-away, which leaves the icon 100 higher and transparent: the height returns
// to the fixed 4 and the alpha to 1.
void HomeEntries::SetCollectRewardIcon(int32_t level) {
  if (engine::GameObject* icon = Find("img_rewardIcon")) {
    engine::Vector3 p = icon->transform()->LocalPosition();
    icon->transform()->SetLocalPosition({p.x, 4, p.z});
  }
  if (rewardFade_) rewardFade_->SetAlpha(1);
  ActiveRewardControl* reward = ActiveRewardControl::I();
  ShowCollectReward(ScreenParts::ImageOf(home_, "img_rewardIcon"), TextOf("txt_rewardCount"),
                    reward->GetActiveRewardConfig(level), reward->CollectCarSize());
}

void HomeEntries::ShowCollectCount(int32_t count, int32_t level) {
  // Guards the division below. With 3 of 4 cars the slider stands at 0.75, and a count above the
  // maximum is held at 1 while the text still shows the real numbers.
  const int32_t max = ActiveRewardControl::I()->GetMaxCollectCarCount(level);
  // A level that needs no cars reads full.
  if (collectSlider_) collectSlider_->SetValueWithoutNotify(max > 0 ? std::clamp(static_cast<float>(count) / max, 0.0f, 1.0f) : 1.0f);
  ScreenParts::SetText(TextOf("txt_collectCarProgress"), std::to_string(count) + "/" + std::to_string(max));
}

void HomeEntries::RefreshCollectCar() {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  IHomeEntryStates& states = IHomeEntryStates::Current();
  if (!states.CollectCarStarted()) {
    const bool reached = states.Gate(HomeFeature::CollectCar).levelReached;
    // Before collecting starts there is no progress to write, so only the locked or unlocked look
    // is set, by level alone.
    ScreenParts::Show(Find("CollectCarLocked"), !reached);
    ScreenParts::Show(Find("CollectCarUnlocked"), reached);
    return;
  }
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(home_, "img_car"), CollectCarSprite(reward->CollectCarSize()),
                                    "PublickIcon", false);
  ScreenParts::Show(Find("CollectCarSlider"), true);
  if (!reward->canFlyCarEffect) {
    // Stops a climb still running, whose next step would overwrite the resting progress written
    // below.
    KillCollectTweens();
    SetCollectRewardIcon(-1);
    std::string text;
    const float value = reward->GetCurrentLevelCollectProgress(text);
    if (collectSlider_) collectSlider_->SetValueWithoutNotify(value);
    ScreenParts::SetText(TextOf("txt_collectCarProgress"), text);
    return;
  }
  if (climb_ || pulse_) return;  // already playing this arrival
  const int32_t size = reward->CollectCarSize();
  if (auto* effects = ModuleHelp::EffectModule())
    effects->Show(size == 1 ? kCollectEffectSmall : size == 2 ? kCollectEffectMedium : kCollectEffectLarge, home_.transform.Get());
  // The show begins at the last stored count and level; StartClimb later reads the count to reach.
  displayCount_ = reward->lastCollectCarCount;
  displayLevel_ = reward->lastCollectLevel;
  ShowCollectCount(displayCount_, displayLevel_);
  SetCollectRewardIcon(displayLevel_);
  if (auto* updates = GameFrame::UpdateManager::Instance()) updates->StartRoutine(PlayCarCollectPulse(home_.weak_from_this(), this));
}

// The routine outlives single frames, so the window may close during a wait. self is a raw pointer
// owned by that window, hence the alive check after each wait, before self is touched.
engine::Routine HomeEntries::PlayCarCollectPulse(std::weak_ptr<GameFrame::BaseUI> window, HomeEntries* self) {
  auto alive = [&window] {
    auto w = window.lock();
    return w && !w->m_isDispose;
  };
  engine::GameObject* car = self->Find("img_car");
  if (!car) co_return;
  engine::Transform* t = car->transform();
  self->pulse_ = engine::Tweens::NewSequence();
  // Shrinks and grows back in 0.1 seconds, less than the 0.15 between beats, so one beat ends
  // before the next restarts it.
  self->pulse_->Append(engine::Tweens::Scale(t, engine::Vector3{0.85f, 0.85f, 1}, 0.05f))
      .Append(engine::Tweens::Scale(t, engine::Vector3{1, 1, 1}, 0.05f));
  // Without this the sequence would be freed after its first play and Restart could not replay it.
  // It is paused so that nothing moves before the first beat.
  self->pulse_->SetAutoKill(false);
  self->pulse_->SetTarget(engine::Tweens::Key(t), car);
  self->pulse_->Pause();
  auto hit = [self, t] {
    if (auto* effects = ModuleHelp::EffectModule()) effects->Show(kCollectPulseEffect, t);
    if (self->pulse_) self->pulse_->Restart();
  };
  // Beats fall at about 0.9, 1.05 and 1.2 seconds, in real time.
  co_await engine::WaitRealSeconds{0.9f};
  if (!alive()) co_return;
  hit();
  self->StartClimb();
  co_await engine::WaitRealSeconds{0.15f};
  if (!alive()) co_return;
  hit();
  co_await engine::WaitRealSeconds{0.15f};
  if (!alive()) co_return;
  hit();
  // Freed once its last play ends.
  if (self->pulse_) {
    // Emptying pulse_ must wait until the last beat, which still restarts through it. From then on
    // only climb_ blocks a new arrival.
    engine::SequencePtr last = std::move(self->pulse_);
    last->SetAutoKill(true);
  }
}

// Climbs from displayCount_ to the count for displayLevel_ in one second; a negative count means
// there is nothing to climb to.
void HomeEntries::StartClimb() {
  ActiveRewardControl* reward = ActiveRewardControl::I();
  const int32_t target = reward->GetCurrentLvCollectCarCount(displayLevel_);
  if (target < 0) return;
  auto tween = engine::Tweens::To([this] { return static_cast<float>(displayCount_); },
                                  [this](const float& v) {
                                    // The tween runs in fractions but cars are whole: on the way
                                    // from 2 to 5, a value of 3.6 shows as 4.
                                    displayCount_ = static_cast<int32_t>(std::lround(v));
                                    ShowCollectCount(displayCount_, displayLevel_);
                                  },
                                  static_cast<float>(target), 1.0f);
  if (collectSlider_) tween->SetTarget(engine::Tweens::Key(collectSlider_), collectSlider_->gameObject());
  climb_ = tween;
  tween->OnComplete([this] {
    climb_.reset();
    // Goes on only if the next level is reached and exists. After level 2, a current level of 3
    // with a maximum of 5 continues; a current level of 2 ends the show with the bar where it is.
    ++displayLevel_;
    ActiveRewardControl* r = ActiveRewardControl::I();
    if (r->CurCollectLevel() < displayLevel_ || r->MaxCollectLevel() < displayLevel_) return;
    engine::GameObject* icon = Find("img_rewardIcon");
    if (!icon) return;
    engine::Transform* it = icon->transform();
    flyAway_ = engine::Tweens::NewSequence();
    flyAway_->Append(engine::Tweens::LocalMoveY(it, it->LocalPosition().y + 100, 0.5f));
    if (rewardFade_) flyAway_->Join(engine::Tweens::Fade(rewardFade_, 0.0f, 0.5f));
    flyAway_->SetTarget(engine::Tweens::Key(it), icon);
    flyAway_->OnComplete([this] {
      flyAway_.reset();
      // Zeroed before StartClimb, whose tween starts from this field; otherwise the new level
      // would begin at the old level's count.
      displayCount_ = 0;
      if (collectSlider_) collectSlider_->SetValueWithoutNotify(0);
      ScreenParts::SetText(TextOf("txt_collectCarProgress"), "0/0");
      StartClimb();
      SetCollectRewardIcon(displayLevel_);
    });
  });
}

// Leaves pulse_ alone; that one is released by its routine or killed in Dispose.
void HomeEntries::KillCollectTweens() {
  // Cleared first: a kill runs the tween's callbacks, which must not start another step.
  if (auto c = std::exchange(climb_, nullptr)) c->Kill();
  if (auto f = std::exchange(flyAway_, nullptr)) f->Kill();
}
