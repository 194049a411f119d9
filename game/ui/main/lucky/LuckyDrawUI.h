#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/lucky/LuckyItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

struct LuckyRewardConfig;

// The lucky wheel: one sector per row, spun by a free or level-earned spin
// or by a video to the prize drawn by weight, which it grants and shows
// once the wheel stops.
class LuckyDrawUI : public GameFrame::BaseUI {
 public:
  static constexpr float kSpinSeconds = 3.0f;

  LuckyDrawUI();
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  virtual void BuildSectors();
  virtual void OnVideoResult(bool success);
  virtual void Spin(bool free);

  void RefreshState();
  void OnFreeClick();
  void OnSpinEnd();
  // The wheel's end angle for the prize at `index` after `turns` whole turns.
  float EndAngle(int index, int turns) const { return -(Angle * static_cast<float>(index) + static_cast<float>(turns) * 360.0f); }

  int LuckyItemNum = 8;
  float Angle = 45.0f;
  int selectIdx = -1;
  float endAngle = 0;  // degrees, of the running or last spin
  bool isCanClick = false;
  bool spinIsFree = false;
  const LuckyRewardConfig* prize = nullptr;
  std::vector<std::unique_ptr<LuckyItem>> items;

 private:
  void PlayLight(const char* clip);
  ScreenListeners listeners_;
  engine::TweenPtr spin_;
};
