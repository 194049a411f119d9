/*
 * Draws a head picture and its frame on an object the owner has already bound with
 * InstantiateNoNewItem, and passes clicks on to onClick, which is read at click time and so may be
 * set later.
 */
#include "game/ui/main/hundredrace/HundredRaceHeadItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/ui/widgets/ScreenHelpers.h"


void HundredRaceHeadItem::Awake() {
  GameFrame::UIExtension::AddClick(GetGameObject(), [this] {
    if (onClick) onClick();
  });
}

void HundredRaceHeadItem::SetData(bool isPlayer) {
  isPlayer_ = isPlayer;
  std::shared_ptr<const HeadConfig> head;
  std::string frame = kPlayerFrame;
  if (isPlayer) {
    head = LevelControl::I()->GetHeadConfig(-1);
  } else {
    const int rows = static_cast<int>(ConfigMgr::Instance().dicHead.size());
    if (rows > 0) head = LevelControl::I()->GetHeadConfig(GameFrame::RandomHelper::Random(1, rows));
    frame = "Home_Bg_Txk0" + std::to_string(GameFrame::RandomHelper::Random(1, 9));
  }
  // The frame comes from the head's atlas too, so without a head neither picture changes;
  // isPlayer_ is already set by then.
  if (!head) return;
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_head"), head->ResName, head->ResAltas);
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_kuang"), frame, head->ResAltas);
}
