#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "framework/ServiceRegistration.h"
#include "framework/ui/windows/BaseUI.h"
#include "game/play/board/LevelScreens.h"
#include "game/play/level/GameModeController.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class WbjPlayerControl;

// The HUD over the board: the level caption, coins and no-ads time, pause,
// shop and no-ads buttons, the three props with their counts, the daily
// lucky bag, the collection progress and the hat counter; in the side mode
// the emoji bubbles over the cars.
class GameUI : public GameFrame::BaseUI, public ILevelHud {
 public:
  static constexpr int32_t kRefreshProp = 1004, kRemoveProp = 1005, kSortProp = 1006;
  static constexpr engine::Vector2 kSlotWithLuckyBag{223.2f, 167.4f};
  static constexpr engine::Vector2 kSlotPlain{248.0f, 186.0f};

  GameUI();

  // Called again by the level flow when the HUD is open at a level's start.
  void OnShow();
  // No flag, or true: the top bar plays in; false: the level's first move.
  void SetInitState(std::optional<bool> flag = std::nullopt);
  void UpdateCollectionProgress(int32_t remaining, int32_t total) override;
  // Down to the lowest of the top bar's counters (the tips' row), and up to the prop bar's top.
  ScreenBand BoardBand() const override;
  // The props' screen effects show over the HUD.
  engine::Transform* EffectParent() override;
  void Restart_Click(bool force);
  // 0: all three props; a prop id: that one; anything else: nothing.
  void RefreshConsumableItemShow(int32_t id);

  void Awake() override;
  void Refresh() override { OnShow(); }
  void OpenLater() override;
  void Dispose() override;

  // The side mode's bubbles: an angry face that shrinks away, or the success
  // face following a car through the exit; one bubble per car, reused.
  void ShowGameEmoji(WbjPlayerControl* car);
  void ShowEmojiFollow(WbjPlayerControl* car);
  void HideEmojiFollow();
  // Bubbles over cars now, and bubbles free for the next car.
  size_t AssignedEmojiCount() const { return bubbles_.size(); }
  size_t FreeEmojiCount() const { return freeBubbles_.size(); }
  engine::GameObject* EmojiOf(const WbjPlayerControl* car) const;

  bool IsDailyChallenge() const { return gameMode_ == Wbj_MineGameModel::WbjChallengeModel; }
  bool HasStart() const { return hasStart_; }
  // The outlet the coin counter widget takes over.
  engine::Text* CoinText() const { return txtCoin_; }

 private:
  struct Prop {
    int32_t id;
    const char *usable, *grey, *count, *countBg, *add, *slot;
  };
  static const Prop kProps[3];

  engine::GameObject* Part(const char* name) const;
  engine::Text* TextOf(const char* name) const;
  void PropPressed(int32_t id);
  void GreyPropPressed(int32_t id, engine::GameObject* button);
  void UpdatePropBtn();
  void UpdateRefreshCarColor();
  void LayoutBottomBar();
  void ClockTick();
  void RefreshCoin();
  void FlyHat(engine::Vector3 world);
  void ListenEmoji();
  // The car's bubble, else a free one, else a new copy of the template; null without the template.
  engine::GameObject* TakeEmoji(WbjPlayerControl* car, const char* sprite);
  void ReturnEmoji(engine::GameObject* bubble);

  Wbj_MineGameModel gameMode_ = Wbj_MineGameModel::None;
  bool hasStart_ = false;
  int32_t luckyBagOnlineTime_ = 0;  // seconds
  bool luckyBagNeedRefresh_ = true;
  int snowEffectId_ = -1;
  engine::Text* txtCoin_ = nullptr;
  engine::Ref<engine::GameObject> flyingHat_;  // made on the first hat flight
  struct EmojiBubble {
    engine::Ref<WbjPlayerControl> car;
    engine::Ref<engine::GameObject> bubble;
  };
  std::vector<EmojiBubble> bubbles_;
  std::vector<engine::Ref<engine::GameObject>> freeBubbles_;
  // Bubbles finish after the HUD may be gone: their callbacks hold this weakly.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  ScreenListeners listeners_;
  // The passenger queue reaches the HUD through it while the window exists.
  GameFrame::ServiceRegistration hudReg_;
};
