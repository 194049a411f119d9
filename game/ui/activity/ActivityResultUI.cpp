/*
 * Closes a holiday challenge level, won or lost. The winning window grants its reward while it
 * opens, so the reward does not depend on a press of the next button. The losing window either
 * goes home or, after a watched video, replays the same challenge. Both ask ActControl for the
 * current activity and challenge ids, which must be set before the level starts.
 */
#include "game/ui/activity/ActivityResultUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/ActControl.h"
#include "game/online/ReportMediator.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ISkin.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::MsgDispatcher;

ActivityVictoryUI::ActivityVictoryUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ActivityVictoryUI::Awake() {
  ScreenParts::OnClick(Get("btnNext"), [this] {
    MsgDispatcher::SendMessage("Level_Complete");
    CloseSelf();
  });
  ActControl& act = *ActControl::I();
  const auto [activityId, challengeId] = act.CurrentActivityLevelID();
  std::shared_ptr<const VChallengeLevelConfig> row = FindRow(ConfigMgr::Instance().dicVChallengeLevel, challengeId);
  SkinControl::SkinRow skin = row ? SkinControl::I()->GetSkinConfig(row->rewardSkinID) : nullptr;
  if (row) {
    engine::GameObject* icon = Get("skinIcon");
    GameFrame::UIExtension::SetSprite(icon ? icon->GetComponent<engine::Image>() : nullptr, row->skinDisplayName,
                                      row->skinDisplayAtlas);
    // Skins of type 1 get a square icon; other types, and a missing skin row, get the taller
    // frame.
    if (auto* rt = icon ? dynamic_cast<engine::RectTransform*>(icon->transform()) : nullptr)
      rt->SetSizeDelta(skin && skin->Interface_skin_tp() == 1 ? engine::Vector2{362.3f, 362.3f} : engine::Vector2{362.3f, 462.63f});
  }
  // The skin is granted before the finish is saved: a run ended between the
  // two leaves the challenge open with the skin owned, never the skin lost.
  if (skin) {
    const int32_t item = skin->Interface_itemID(), skinId = skin->Interface_skin_id();
    // The skin item reads its count as the skin it grants and equips.
    ItemControl::I()->AddItem(item, skinId);
    ItemControl::I()->UseItem(item, skinId);
    ReportMediator::Instance().ReportItemUse(item, skinId);
  } else {
    // The log shows skin id 0 when the challenge row itself is missing.
    GameFrame::CLog::Error("活动挑战奖励皮肤不存在:", challengeId, row ? row->rewardSkinID : 0);
  }
  // Runs with or without a reward skin, so a faulty reward row does not keep the challenge open.
  act.SetVChallengeFinished(activityId, challengeId);
}

ActivityFailUI::ActivityFailUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ActivityFailUI::Awake() {
  ScreenParts::OnClick(Get("btn_Home"), [this] {
    CloseSelf();
    UIModuleHelp::CloseAllWithUIWindow("");
    MsgDispatcher::SendMessage("Level_Complete");
  });
  if (auto* video = Get<UIVideoBtn>("btnRestart")) {
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    // The video may end after the window is gone. The weak pointer keeps the callback from
    // extending the window's life, and the locked copy keeps it alive while Restart runs.
    std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
    video->AddVideoPlayCallBack([self](bool success) {
      auto w = std::dynamic_pointer_cast<ActivityFailUI>(self.lock());
      if (success && w && !w->m_isDispose) w->Restart();
    });
  }
}

void ActivityFailUI::Restart() {
  CloseSelf();
  ActControl& act = *ActControl::I();
  const auto [activityId, challengeId] = act.CurrentActivityLevelID();
  // A replay counts as another play, which keeps the activity window offering the video start
  // instead of the free one.
  act.AddChallengeCount(activityId, challengeId);
  UIModuleHelp::CloseAllWithUIWindow("");
  // The level is reset before it is started, and by then the windows over it have been closed.
  LevelControl::I()->ReplayLevel(false);
  LevelControl::I()->StartLevel();
}
