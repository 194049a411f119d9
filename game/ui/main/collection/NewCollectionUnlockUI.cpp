/*
 * Shows the picture of the collection entry being unlocked and, when closed, lets the pop-up queue
 * go on. Awake prepares the ad area and the next button; OpenLater then looks up the entry and
 * closes the window itself if there is none. The second window just looks up its controls.
 */
#include "game/ui/main/collection/NewCollectionUnlockUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/InsertControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"

NewCollectionUnlockUI::NewCollectionUnlockUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void NewCollectionUnlockUI::Awake() {
  if (!InsertControl::I()->IsOpenImmersiveAD()) ScreenParts::Show(Get("ImmersiveAD"), false);
  ScreenParts::OnClick(Get("btnNext"), [this] { CloseSelf(); });
}

void NewCollectionUnlockUI::OpenLater() {
  LevelDatamanager* record = LevelControl::I()->LevelRecord();
  // -1 stands for no entry, and a missing level record is folded into it, so both end in the error
  // branch below.
  const int32_t id = record ? record->CurUnlockingCollectionId() : -1;
  std::shared_ptr<const CollectionConfig> row = record && id != -1 ? record->GetCollectionConfig(id) : nullptr;
  if (!row) {
    // Nothing to show: the pop-up goes and the queue moves on.
    GameFrame::CLog::Error("解锁中的收集配置不存在", id);
    CloseSelf();
    return;
  }
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("Icon"), row->icon, row->Altas);
}

// The ad node is given back before the base class disposes the window. The queue is advanced last,
// once this pop-up is done with.
void NewCollectionUnlockUI::Dispose() {
  ScreenKit::RecycleImmersiveAd(Get("ImmersiveAD"));
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}

ActivityUI::ActivityUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ActivityUI::Awake() {
  // Looked up as the window's controls; the test window gives them no action.
  for (const char* name : {"layoutGroup", "testBtn", "trafficBtn", "friendBtn", "testDes", "trafficDes"}) (void)Get(name);
}
