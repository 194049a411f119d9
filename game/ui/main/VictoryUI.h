#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "framework/ui/windows/BaseUI.h"

namespace engine {
class Transform;
}
class CoinsDisplay;
class SpendCurrencyDisplay;

// The result window of a won level: the gold won, a strip of multipliers
// that a highlight runs through, the level's extras, the way to the next
// board feature and the collect-car progress. The gold is taken plainly or,
// after a rewarded video, times the highlighted multiplier; it flies into the
// counter, the window closes and "Level_Complete" is sent, once.
class VictoryUI : public GameFrame::BaseUI {
 public:
  static constexpr int kStripStepFrames = 15;
  static constexpr int kEffectId = 1;
  static constexpr float kSliderWidth = 463;
  static constexpr float kSliderHeight = 73;
  static constexpr float kPiggyCountTime = 1.2f;

  VictoryUI();
  void Awake() override;
  void OpenLater() override;
  void CloseBefore() override;
  void Dispose() override;

  // "btnNext" and the video's end.
  void OnNextClick();
  void OnVideoPlayed(bool success);
  // One step of the strip (the per-frame handler calls it on every 15th frame).
  void StripStep();

  int32_t finish_levelid = 0;
  int64_t addMoney = 0;
  int64_t beforeGold = 0;
  bool isPiggyBankShown = true;
  bool isClaimed = false;
  std::vector<int32_t> multipliers;
  int multiplyIndex = 0;
  int64_t multipliedGold = 0;
  int stripHandle = -1;
  int effectId = 0;
  int64_t piggyShownGold = 0;
  // "Level_Complete" has been sent.
  bool IsFinished() const { return finished_; }

 private:
  void SetUpPiggyBank();
  void SetUpStrip();
  void SetUpNextFeature();
  void SetUpCollectCar();
  void GrantGold();
  void Finish();
  void SetHighlight(int index, bool on);
  void RestoreCell(int index);
  void SetText(const char* outlet, const std::string& text);
  void Show(const char* outlet, bool shown);

  std::vector<engine::Ref<engine::Transform>> cells_;
  engine::TweenPtr piggyTween_;
  bool finished_ = false;
};
