/*
 * Binds a card to each of the seven days that has both a config row and a child object under
 * "RewardContent", and redraws the bound cards when the date changes or a reward is claimed. Awake
 * fills everything while the window is fully transparent, and OpenLater makes it visible. Closing
 * goes through one shared tween, and Dispose lets go of listeners and taps before the base class
 * finishes.
 */
#include "game/ui/main/sign/SignUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConst.h"
#include "game/online/ReportMediator.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/CoinsDisplay.h"

using GameFrame::CLog;

namespace {

void SetAlpha(GameFrame::BaseUI& w, float alpha) {
  engine::GameObject* root = w.GetGameObject();
  if (auto* group = root ? root->GetComponent<engine::CanvasGroup>() : nullptr) group->SetAlpha(alpha);
}

}  // namespace

SignUI::SignUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void SignUI::Awake() {
  SetAlpha(*this, 0);
  engine::GameObject* content = Get("RewardContent");
  for (int32_t day = 1; day <= kDays; ++day) {
    auto row = FindRow(ConfigMgr::Instance().dicSevenDaySign, day);
    if (!row) {
      CLog::Error(std::to_string(day) + "天 签到奖励配置并没有找到");
      continue;
    }
    engine::Transform* parent = content ? content->transform() : nullptr;
    // Days count from 1 and children from 0, so day 3 needs at least three children and takes
    // child 2. A day that fails here or lacks a row is skipped alone, which means an index into
    // `items` is not a reliable day number.
    if (!parent || parent->ChildCount() < day) {
      CLog::Error(std::to_string(day) + "天 签到卡片不存在");
      continue;
    }
    auto item = std::make_unique<SignRewardItem>(*this, std::move(row));
    item->InstantiateNoNewItem(parent->GetChild(day - 1)->gameObject());
    item->Refresh();
    items.push_back(std::move(item));
  }
  RefreshCoinShow();
  ScreenParts::OnClick(Get("Btn_Close"), [this] { OnCloseClick(); });
  auto render = [this](const GameFrame::MsgArgs*) { RenderCards(); };
  listeners_.Global("DateChange", render);
  listeners_.Global("SevenDaySign_ClaimReward", render);
  ReportMediator::Instance().ReportActivityEnter("7DaySignIn", TimerControl::I()->GetCurSignInCount());
}

void SignUI::OpenLater() { SetAlpha(*this, 1); }

void SignUI::RenderCards() {
  for (auto& item : items) item->Refresh();
}

void SignUI::RefreshCoinShow() {
  engine::GameObject* g = Get("CoinsDisplay");
  if (auto* coins = g ? g->GetComponent<CoinsDisplay>() : nullptr)
    coins->SetAmount(GlobalItemManager::Instance().GetItemCount(ItemConst::ItemId_Gold));
}

void SignUI::FlyCoin(engine::Transform* from, int64_t count) {
  ScreenLinks::FlyCurrency(ScreenKit::FlightCount(count), from, Get("GoldFlyEffect"));
}

void SignUI::OnCloseClick() {
  // `closing_` holds the running tween, so a second tap cannot start another one.
  if (closing_ || m_isDispose) return;
  closing_ = ScreenKit::PlayCloseTween(*this, Get("MainArea"));
}

void SignUI::Dispose() {
  // The listeners capture this window and walk `items`, so they go before the cards are cleared.
  listeners_.RemoveAll();
  // The cards' objects go with the window's; only their taps are let go.
  for (auto& item : items) GameFrame::UIExtension::AddClick(ScreenParts::Find(*item, "Img_ItemBg"), nullptr);
  items.clear();
  BaseUI::Dispose();
  PopUIManger::Instance().CloseRegisteredUI();
}
