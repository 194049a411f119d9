#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/ui/main/home/HomeEntryStates.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
namespace GameFrame {
class BaseUI;
}
class ChildTaskActivity;
class TaskActivity;

// Home's way into every event and offer: one entry per feature (normal, a
// gray twin that tells the unlock level, or hidden), its red dot, its
// countdown ticking with the game clock, and the collect-car slider that
// counts up after a won level. Owned by the home window; everything it
// starts ends with it.
class HomeEntries {
 public:
  explicit HomeEntries(GameFrame::BaseUI& home);
  ~HomeEntries();
  HomeEntries(const HomeEntries&) = delete;
  HomeEntries& operator=(const HomeEntries&) = delete;

  // When the window is created; when it is shown; when it is destroyed.
  void Create();
  void Shown();
  void Dispose();

  void RefreshFeatureEntries();
  void CheckPassActive();
  void UpdateRP_Pass();
  void OnGameClockTick();
  void RefreshPiggyBank();
  void RefreshCollectCar();

  // The collect-car slider's shown level and count while it climbs.
  int32_t DisplayedCollectLevel() const { return displayLevel_; }
  int32_t DisplayedCollectCount() const { return displayCount_; }
  bool CollectCarClimbing() const { return climb_ != nullptr; }

 private:
  engine::GameObject* Find(const char* path) const;
  engine::Text* TextOf(const char* path) const;
  void Wire();
  // Normal (button shown, twin hidden) or locked (the reverse).
  void SetEntry(const char* button, const char* twin, bool normal);
  void ShowUnlockTip(int32_t level);
  int32_t TwinLevel(const std::string& twin);
  void WriteTwinTexts();
  void OnRaceClick();
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  void SetupValentine();
  void SetupWeeklyTask();
  void RefreshSkinDot();
  void RefreshShopDot();
  void RefreshLuckyDot();
  void RefreshHundredRaceDot();
  void RefreshDailyDot();
  void RefreshWeeklyDot();
  void RefreshNewComer();
  void ShowRaceBadge();

  void SetCollectRewardIcon(int32_t level);
  void ShowCollectCount(int32_t count, int32_t level);
  static engine::Routine PlayCarCollectPulse(std::weak_ptr<GameFrame::BaseUI> window, HomeEntries* self);
  void StartClimb();
  void KillCollectTweens();

  GameFrame::BaseUI& home_;
  ScreenListeners listeners_;
  bool disposed_ = false;

  bool piggyBankFull_ = false;
  bool valentineEndRead_ = false;
  int64_t valentineEndMs_ = 0;
  engine::Button* valentineButton_ = nullptr;
  TaskActivity* taskActivity_ = nullptr;
  ChildTaskActivity* weeklyTasks_ = nullptr;
  int raceBadgeTimer_ = 0;

  int32_t displayLevel_ = 0;
  int32_t displayCount_ = 0;
  engine::Slider* collectSlider_ = nullptr;
  engine::CanvasGroup* rewardFade_ = nullptr;
  engine::SequencePtr pulse_;
  std::shared_ptr<engine::Tween> climb_;
  engine::SequencePtr flyAway_;
};
