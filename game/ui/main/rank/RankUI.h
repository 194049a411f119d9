#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/ui/main/rank/RankItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

class RewardItem;

// The weekly and all-time leaderboards of levels passed: the podium of the
// top three with the weekly chests, the list below it, the player's own row
// and the time until the weekly reset. Argument 0: show the close button
// (home's rank tab opens it without).
class RankUI : public GameFrame::BaseUI {
 public:
  enum class RankTP : int32_t { weekly = 0, Total = 1 };

  RankUI();
  ~RankUI() override;
  void Awake() override;
  void OpenLater() override;
  void Dispose() override;

  void RefreshRankList();
  void RefreshPlayerRow();
  void OnShowTopRankRewards(int32_t rank, engine::Vector3 position);
  void UpdateCountDown();
  void OnWeeklyTab();
  void OnTotalTab();
  // The pass count an entry shows on the tab in view.
  int32_t PassNum(const AIRankData& entry) const;
  // "3d5h", "2h7m" or "0m59s" for that many seconds; none left reads 0m0s.
  static std::string CountDownText(int64_t seconds);
  // The open rank list, or none.
  static RankUI* Open();

  RankItem::Provider dataList;
  std::vector<AIRankData> aiRankData;
  RankTP rankTp = RankTP::weekly;
  RankItemData playerRankData;
  bool hasPlayer = false;
  int32_t showNum = 0;
  bool showClose = true;
  std::vector<std::unique_ptr<TopRankItem>> top;
  std::vector<std::unique_ptr<RewardItem>> rewards;

 private:
  void SwitchTab(RankTP tab);
  void Redraw();
  void HideBubble();
  ScreenListeners listeners_;
};
