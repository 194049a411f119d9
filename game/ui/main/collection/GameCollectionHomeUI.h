#pragma once
#include <cstdint>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

// The home window of the game-collection layout: a button for this game's
// next level and one that hands over to the second game, with the gold,
// shop, offer and settings buttons.
class GameCollectionHomeUI : public GameFrame::BaseUI {
 public:
  static constexpr int32_t kValentineProduct = 900030;
  static constexpr int32_t kNewComerProduct = 900001;

  GameCollectionHomeUI();
  void Awake() override;
  void Dispose() override;

  // Stores the no-ads end time and the gold for the second game and switches to it.
  void HandOver();

 private:
  void RefreshGold();
  void RefreshNewComer();
  void RefreshNoAD();
  void RefreshValentine();
  void OnRefreshStore(const GameFrame::MsgArgs* args);
  void OnDateUpdate(const GameFrame::MsgArgs* args);
  ScreenListeners listeners_;
};
