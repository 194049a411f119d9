#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/windows/BaseUI.h"
#include "game/ui/widgets/ScreenHelpers.h"

struct PiggyBankConfig;
struct GameProductConfig;
namespace engine {
class Color;
}

// The piggy bank: the gold saved in the bank of the player's level (one of
// five, each with its own pictures, colour and title material), the amount
// from which it can be bought and its price. The window only starts the
// purchase; the delivery pays the bank out and moves it to the next level,
// which the window then shows (or closes after the last).
class PiggyBankUI : public GameFrame::BaseUI {
 public:
  PiggyBankUI();
  ~PiggyBankUI() override;
  void Awake() override;
  void Dispose() override;

  // The look of a bank level: the description's colour (none: unchanged) and the title's material name.
  struct LevelLook {
    bool hasColour = false;
    float r = 0, g = 0, b = 0;
    std::string material;
  };
  static LevelLook LookOf(int32_t level);
  // The buy point's marker position along the bar: x of (canBuy / max - 0.5) x width; 0 without a maximum.
  static float MarkerX(int32_t canBuyPoint, int32_t maxSavePoint, float barWidth);

  std::shared_ptr<const PiggyBankConfig> piggyBankConfig;
  const GameProductConfig* gameProductConfig = nullptr;

 private:
  // Grey otherwise: the bank must be buyable and its row, capacity and product known.
  bool CanBuy() const;
  bool TakeLevel();
  void RefreshLevelVisuals();
  void RefreshPrice();
  void RefreshProgress();
  void Buy();
  ScreenListeners listeners_;
};
