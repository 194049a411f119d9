#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/items/RewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
struct GameItemConfig;

// One reward row: the item's icon and "X" + its count, or a skin's icon
// while the skin is still locked. Rows of the shop and offer windows derive
// from it and override SetIcon and RefreshItem.
class RewardItem : public GameFrame::BaseItem {
 public:
  static constexpr const char* kIconAtlas = "PublickIcon";
  static constexpr int32_t kSkinType2 = 3;

  void SetData(const RewardData& data, bool autoSetIconSize);
  void Show();
  virtual void RefreshItem();
  virtual void SetIcon();
  void SetTextColor(float r, float g, float b, float a);
  // A reward bubble's rows: disposes those `rows` held, then shows each
  // reward in a copy of `tpl` under `content` (nothing without either).
  static void FillRows(std::vector<std::unique_ptr<RewardItem>>& rows, engine::GameObject* tpl,
                       engine::GameObject* content, const std::vector<RewardData>& rewards);

  void InitializeComponent() override;
  void Awake() override;
  void InitializeSkin() override {}
  void Dispose() override;

  RewardData Data;
  const GameItemConfig* gameItemConfig = nullptr;  // the item's row; null for an unknown item
  bool AutoSetIconSize = false;
  std::function<void(RewardItem&)> onClick;

 protected:
  // The skin the reward grants; 0 for an ordinary item.
  int32_t SkinId() const;
  engine::Image* icon_ = nullptr;
  engine::Text* count_ = nullptr;
};
