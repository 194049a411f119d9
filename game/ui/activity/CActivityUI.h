#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

class RewardItem;
struct VChallengeLevelConfig;

// One gift box of the holiday track, bound to a box the template made: its
// icon by index and state, the levels it needs, the "ready" loop, the
// claimed mark and the bubble of its rewards.
class ActPassLevelItem : public GameFrame::BaseItem {
 public:
  static const char* Icon(int index, bool claimed);  // null past the fourth box

  void Awake() override;
  void Dispose() override;
  void SetData(int32_t activityId, int index);
  void Refresh() override;
  // 0 not earned, 1 ready, 2 claimed (as the activity keeps it).
  int32_t State() const;
  int32_t Row() const { return index_ + 1; }

  std::vector<std::unique_ptr<RewardItem>> bubble;

 private:
  void OnClick();
  void HideBubble();
  void DisposeBubble();
  int32_t activityId_ = 0;
  int index_ = 0;
  ScreenListeners listeners_;
};

// One challenge of the holiday: its title and skin, finished or its free
// or video start.
class ActChallengeItem : public GameFrame::BaseItem {
 public:
  void Awake() override;
  void Dispose() override;
  void SetData(const VChallengeLevelConfig& config, int32_t activityId, int index);

  int32_t challengeId = 0;
  int index = 0;

 private:
  void StartChallenge();
  int32_t activityId_ = 0;
  int32_t loadLevelId_ = 0;
};

// The holiday activity window: time left, the gift track and its progress,
// and the two challenges.
class CActivityUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kActivityId = 2001001;

  CActivityUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  // The track's value: the passed share plus the bonus of the passed count.
  static float Progress(float passedShare, int32_t passed);
  void UpdateDate();

  std::vector<std::unique_ptr<ActPassLevelItem>> boxes;
  std::vector<std::unique_ptr<ActChallengeItem>> challenges;
  std::optional<int64_t> endMs;

 private:
  ScreenListeners listeners_;
};

// Announces the holiday before it starts, counting down to its start.
class CActivityWarmUpUI : public GameFrame::BaseUI {
 public:
  CActivityWarmUpUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;
  void UpdateDate();

  std::optional<int64_t> startMs;

 private:
  ScreenListeners listeners_;
};
