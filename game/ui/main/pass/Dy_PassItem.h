#pragma once
#include <cstdint>

#include "framework/ui/widgets/DynamicListProvider.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/TrafficPermitActivity.h"

// One level row of the pass: level L shows, and claims, the rewards of
// level L + 1, which become claimable once the pass level is above L.
class Dy_PassItem : public GameFrame::DynamicBaseItem {
 public:
  using Provider = GameFrame::DynamicListProvider<PubtrafficPermitConfig>;

  void OnCreate(GameFrame::IDynamicListProvider* provider) override;
  void OnRenderer(int index) override;
  void Awake() override;

  void RefreshRow();
  void OnFreeClaimClick();
  void OnPremiumClaimClick();
  void OnFreeDetailClick();
  void OnPremiumDetailClick();

  int32_t Level() const { return level_; }
  bool freeClaimed = false, freeClaimable = false, freeIsPackage = false;
  bool premiumClaimed = false, premiumBought = false, premiumClaimable = false, premiumIsPackage = false;
  bool premiumShown = false;  // the premium reward read as an item and a count

 private:
  void ShowDetail(int32_t packageItemId, const char* icon);

  Provider* provider_ = nullptr;
  const PubtrafficPermitConfig* levelConfig_ = nullptr;
  const PubtrafficPermitConfig* rewardConfig_ = nullptr;
  TrafficPermitChildActivity* childActivity_ = nullptr;
  TrafficPermitItemData itemData_;
  int32_t level_ = 0;
  int32_t freeItem_ = 0, premiumItem_ = 0;
};
