#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/windows/BaseUI.h"
#include "game/shell/skins/SkinData.h"
#include "game/ui/main/skins/SkinMallItem.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace engine {
class GameObject;
}

// The skin mall: every car or every environment skin of the skin-mall
// table on one scrolling page, in sections by how a skin is unlocked, with
// the skin in use marked. Picking an owned skin puts it to use; a gold skin
// is bought on its card. Home's skin tab opens it without a close button
// (argument 0 false). The level is paused while it exists.
class SkinMallUI : public GameFrame::BaseUI {
 public:
  enum Section : int32_t { Upper = 0, MiddleUpper, Middle, MiddleDown, Down, kSections };
  static constexpr float skinItemMallHeight = 533;
  static constexpr float skinItemMallPaddingY = 30;

  SkinMallUI();
  ~SkinMallUI() override;
  void Awake() override;
  void OpenLater() override;
  void CloseBefore() override;
  void Dispose() override;

  void ShowPage(SkinTP page);
  void OnSelectUnlockSkinID(int32_t skinId);
  // The section a row of this page goes to; none (kSections) for rows not listed.
  static Section SectionOf(SkinTP page, int32_t skinId, int32_t unlockType);
  // The height of a section's content with n rows of cards (0 without rows).
  static float SectionHeight(size_t cards);

  bool showCloseBtn = true;
  SkinTP skinTP = SkinTP::Car;
  std::array<std::vector<SkinMallItem::Data>, kSections> datas;
  std::array<std::vector<std::unique_ptr<SkinMallItem>>, kSections> items;
  // The cards of the previous build, waiting to go back to the pool.
  std::vector<std::unique_ptr<SkinMallItem>> lastItems;
  std::array<std::string, kSections> titles;
  SkinMallItem* selectData = nullptr;
  std::map<SkinTP, int32_t> keepSkinId;
  // The skin the build marks when its card arrives; 0 none.
  int32_t markSkinId = 0;

 private:
  void BuildPage();
  void OnCardArrived(int32_t build, Section section, int32_t index, engine::GameObject* go);
  void RecycleLast();
  void UseKeptSkins();
  int32_t SkinInUse() const;
  void RefreshGold();
  SkinMallItem* FindCard(int32_t skinId) const;
  // Counts the builds: a card that arrives for an earlier one goes back to the pool.
  int32_t build_ = 0;
  ScreenListeners listeners_;
};

// The skin tab of the game's window helpers opens the mall under this name.
class SkinMall_01UI final : public SkinMallUI {
 public:
  std::string UIPath() const override;
};
