#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

struct HundredRaceConfig;
class HundredRaceHeadItem;

// SettingConfig's pot of the hundred-player race (0 without settings).
int64_t HundredRacePot();

// The hundred-player race: nine platforms with the heads of the racers on
// the one reached, their jump to the next after a won level and the fall of
// those left behind, and a first-time guide. Argument 0: RaceState.
class HundredRaceUI : public GameFrame::BaseUI {
 public:
  enum RaceState : int32_t { guide = 0, racing = 1, Win = 2, Fail = 3 };
  static constexpr int kPlatforms = 9;
  static constexpr int kSlots = 10;
  static constexpr int kPlayerSlot = 9;

  HundredRaceUI();
  ~HundredRaceUI() override;
  void Awake() override;
  void Dispose() override;

  void PlaceHeads();
  engine::Routine PlayPlatformJump(const HundredRaceConfig* previous, int jumpers);
  void ShowGuideStep();
  void UpdateCountDown();

  // A slot around a platform (1-9) in the heads holder's space, and its scale.
  engine::Vector3 SlotPosition(int platform, int slot) const;
  engine::Vector3 SlotScale(int platform, int slot) const;

  RaceState state = racing;
  int curPlatform = 1;
  int lastPlatform = 0;
  int guideStep = 1;
  int displayedPass = 0;
  int displayedLeft = 0;
  // The heads standing where they were placed; jumpers and fallen heads leave it.
  std::vector<HundredRaceHeadItem*> heads;

 private:
  engine::Transform* Platform(int platform) const;
  HundredRaceHeadItem* NewHead(bool isPlayer);
  void Count(const char* textName, int from, int to, int total);
  void StartGuideTimer();

  int total_ = 0;
  std::vector<engine::Ref<engine::Transform>> platforms_;
  std::vector<std::unique_ptr<HundredRaceHeadItem>> allHeads_;
  int platform6Index_ = 0;
  engine::TweenerPtr<float> guideTimer_;
  ScreenListeners listeners_;
};
