#pragma once
#include <cstdint>
#include <memory>

#include "framework/ui/windows/BaseUI.h"
#include "game/shell/skins/SkinData.h"

class ISkin;
namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// One card of the skin mall: the skin's icon, its lock (gold price, level
// progress or "???") and the use and buy buttons. Its object comes from the
// skin control's pool and goes back there: a card keeps nothing of the skin
// it showed before.
class SkinMallItem : public GameFrame::BaseItem {
 public:
  struct Data {
    std::shared_ptr<const ISkin> config;
  };
  void Awake() override;
  void OnRenderer(const Data& row);
  void OnSelect();
  void OnDeSelect();
  // The object belongs to the pool: only the bindings go.
  void Dispose() override;

  int32_t SkinId() const;
  int32_t UnlockType() const;

  Data data;
  // The player's record of the skin (copied when drawn): `status` 0 = not owned.
  GameSkinData gameSkinData;

 private:
  void SetFrame(bool unlocked);
  void UnlockedLook();
  void LockedLook();
  void UseSkin();
  void BuySkin();
  engine::Image* buyImage_ = nullptr;
  engine::RectTransform* iconRect_ = nullptr;
};
