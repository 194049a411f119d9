#pragma once
#include <map>
#include <memory>

#include "engine/core/Routine.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/level/GameModeController.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/main/shop/IapPacksItem.h"

struct GameProductConfig;

// The loss window: revive by a rewarded video or for coins, or give up. Giving
// up leads on after the window has gone: to the fail window (or the relive
// confirmation) in the level mode, to the activity's fail window, or home
// from the daily challenge.
class ReliveUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kReliveProduct = 10007;
  static constexpr int32_t kDailyReliveProduct = 10009;

  ReliveUI();
  void Awake() override;
  void OpenLater() override;
  void CloseBefore() override;
  void Dispose() override;

  Wbj_MineGameModel gameMode = Wbj_MineGameModel::None;
  const GameProductConfig* reliveProduct = nullptr;  // null: the coin revive is hidden
  bool isRevived = false;
  bool isAdRecycled = false;
  PackOffer packs;

  // The give-up flow, hosted by the update manager: it goes on after the window is gone.
  static engine::Routine CloseFlow(std::weak_ptr<GameFrame::BaseUI> window, Wbj_MineGameModel mode);

 private:
  void OnCoinRelive();
  void OnVideoEnd(bool success);
  void OnGiveUp();
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  void DisposePacks();

  ScreenListeners listeners_;
};
