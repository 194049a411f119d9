#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"
#include "framework/runtime/WallClock.h"

// The pacing of interstitials, the banner and the immersive ads, and the
// rating prompt after the rating level. Its switches are online parameters
// (an absent or empty one keeps the default):
//   "InsertSwitch"       "1"/"0"  interstitials on (default on)
//   "InsertMinLevel"     level    the first level that may show one (default 3)
//   "InsertInterval"     seconds  the least time between two (default 60)
//   "InsertVictoryOnly"  "1"/"0"  only victory interstitials, "Fail" refused (default off)
//   "BannerSwitch"       "1"/"0"  the banner on (default on)
//   "PopBannerLevel"     level    the first level with a banner (default 5)
//   "ImmersiveSwitch"    "1"/"0"  immersive ads in windows (default on)
class InsertControl : public GameFrame::ControlBase<InsertControl>, public GameFrame::IControl {
 public:
  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  void OnDispose() override {}

  // Reads the online switches again.
  void RefreshOnlineParams();

  // Shows an interstitial for the placement when pacing allows; true when one was shown.
  bool ShowInsert(const std::string& place, int32_t n);
  // Shows the banner when it is switched on and the level has reached its first level.
  void CheckShowBanner();
  void HideBanner(bool a, bool b);
  bool IsBannerShown() const { return bannerShown_; }
  // After the rating level: the rating prompt, through its gate.
  void ShowEvalita();
  // The gate's last answer; none before it was asked.
  std::optional<bool> EvaluateAnswer() const { return evaluateAnswer_; }

  // Interstitials, banners or videos reach this player.
  bool HasAD() const;
  bool IsOpenInsert() const { return isOpenInsert_; }
  bool IsOpenBanner() const { return isOpenBanner_; }
  bool IsOpenImmersiveAD() const { return isOpenImmersiveAD_; }
  int32_t MinLevel() const { return minLevel_; }
  int32_t IntervalSeconds() const { return interval_; }
  bool VictoryOnly() const { return victoryOnly_; }
  int32_t PopBannerLevel() const { return popBannerLevel_; }

 private:
  bool isOpenInsert_ = true;
  int32_t minLevel_ = 3;
  int32_t interval_ = 60;
  bool victoryOnly_ = false;
  bool isOpenBanner_ = true;
  int32_t popBannerLevel_ = 5;
  bool isOpenImmersiveAD_ = true;
  bool bannerShown_ = false;
  std::optional<bool> evaluateAnswer_;
  // The wall-clock time of the last interstitial shown.
  std::optional<GameFrame::DateTime> lastInsert_;
};
