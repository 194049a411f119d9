/*
 * Drives the loss window and what follows it. Awake prepares the ways to revive for the current
 * mode and puts the fail title behind. The coin and video paths both set isRevived, so one loss is
 * revived once, and both close the window together with the title. Giving up closes the window
 * first and then lets CloseFlow, which does not depend on the window being alive, choose the next
 * step by mode.
 */
#include "game/ui/main/result/ReliveUI.h"

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/ads/InsertControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/RaceControl.h"
#include "game/items/GameProductBase.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/online/ReportMediator.h"
#include "game/play/board/ParkingControl.h"
#include "game/play/level/LevelControl.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/main/ScreenKit.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "game/ui/main/result/FailUI.h"
#include "game/ui/main/result/GameCompleteBeforeUI.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;
using GameFrame::MsgArgs;

ReliveUI::ReliveUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void ReliveUI::Awake() {
  ScreenKit::ApplyImmersiveSwitch(Get("ImmersiveAD"));
  // The mode is read once and kept: the texts, the packs, the video reward and the give-up flow
  // all go by this copy.
  gameMode = ScreenKit::Mode();
  const bool daily = gameMode == Wbj_MineGameModel::WbjChallengeModel;
  if (daily)
    if (auto* video = Get("Btn_ADBuyRelive")) video->SetActive(false);

  // The daily challenge has its own revive product and no video button, so there coins are the one
  // way to revive.
  reliveProduct = ItemConfigMgr::Instance().GetGameProductConfig(daily ? kDailyReliveProduct : kReliveProduct);
  if (reliveProduct && ScreenKit::FirstCost(*reliveProduct)) {
    GameFrame::UIExtension::SetSprite(Get<engine::Image>("reliveIcon"), reliveProduct->icon, "SettleUI", true);
    if (auto* cost = Get<engine::Text>("txt_BuyReliveCost"))
      cost->SetText(std::to_string(ScreenKit::FirstCost(*reliveProduct)->second));
  } else {
    // Without its product there is nothing to pay for: only the video and giving up remain.
    reliveProduct = nullptr;
    if (auto* coin = Get("Btn_ItemBuyRelive")) coin->SetActive(false);
  }

  if (auto* video = Get<UIVideoBtn>("Btn_ADBuyRelive")) {
    video->SetVideoBtnData("video_revive", ScreenKit::PassengerProgress(), "");
    video->AddVideoBtnEvent([](bool available) {
      if (available) AudioMediator::PlayClickAudio();
    });
    video->AddVideoPlayCallBack([this](bool success) { OnVideoEnd(success); });
  }
  GameFrame::UIExtension::AddClick(Get<engine::Button>("Btn_ItemBuyRelive"), [this] { OnCoinRelive(); });
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btnClose"), [this] { OnGiveUp(); });
  listeners_.Global("ItemUI_RefreshStore", [this](const MsgArgs* a) { OnRefreshStore(a); });
  listeners_.Global("OnMainShopUIOpen", [](const MsgArgs*) {});
  listeners_.Global("OnMainShopUIClose", [](const MsgArgs*) {});
  // The argument false selects the fail title. It outlives this window when the player gives up,
  // and FailUI closes it later.
  if (auto* ui = ModuleHelp::UIModule()) ui->Show<GameCompleteBeforeUI>({false});
}

void ReliveUI::OpenLater() {
  ReportMediator::Instance().ReportUIOpen("ReliveUI");
  std::string info = "ReliveUI.des2";
  // The daily text wins over the parking check. In other modes des1 needs a live ParkingControl
  // that still has a video parking place; otherwise des2 stays.
  if (gameMode == Wbj_MineGameModel::WbjChallengeModel) info = "DailyChallenge.relive";
  else if (ParkingControl* parking = ParkingControl::Instance(); parking && parking->HasWatchADParking()) info = "ReliveUI.des1";
  ScreenParts::SetLangText(Get<engine::Text>("txt_Info"), info);

  // Packs are offered in the level mode only, which is why OnRefreshStore ignores store messages
  // in the other modes.
  if (gameMode == Wbj_MineGameModel::LevelModel) packs.SetUp(*this, engine::Vector3::one() * 0.75f, engine::Vector3::one() * 0.75f);
}

void ReliveUI::CloseBefore() {
  ReportMediator::Instance().ReportUIClose("ReliveUI");
  DisposePacks();
}

// Called from CloseBefore and again from Dispose, so the packs must bear being disposed twice.
void ReliveUI::DisposePacks() { packs.Dispose(); }

void ReliveUI::Dispose() {
  // CloseFlow may have recycled the ad already; the flag keeps it from being recycled a second
  // time.
  if (!isAdRecycled) ScreenKit::RecycleImmersiveAd(Get("ImmersiveAD"));
  DisposePacks();
  BaseUI::Dispose();
  listeners_.RemoveAll();
}

void ReliveUI::OnCoinRelive() {
  AudioMediator::PlayClickAudio();
  if (isRevived || !reliveProduct) return;
  // Reading the cost without a check relies on Awake, which sets reliveProduct to null when the
  // product has no cost.
  const auto [costItem, cost] = *ScreenKit::FirstCost(*reliveProduct);
  if (!GlobalItemManager::Instance().CheckItemCount(costItem, cost)) {
    // Too few coins lead to the shop, and this window stays open so the player can come back and
    // revive.
    if (auto* ui = ModuleHelp::UIModule()) ui->Show<MainShopUI>();
    return;
  }
  ItemManager* items = ItemManager::Instance();
  if (!items) return;
  // Set before the purchase so that a video result or a second tap cannot revive again while Buy
  // runs. A refused purchase takes it back.
  isRevived = true;
  const int32_t uid = items->GetProductUID(*reliveProduct);
  const bool bought = GameProductBase(*reliveProduct, uid, 1)
                          .Buy(0, nullptr, 1, static_cast<int32_t>(ProductBuyType::ItemExchange),
                               ItemManager::GetBuyConsumeItemId(*reliveProduct));
  if (!bought) {
    // A refused buy leaves the board lost: the window stays so the player can still choose.
    isRevived = false;
    CLog::Warning("复活购买失败:", reliveProduct->id);
    return;
  }
  CloseSelf();
  ScreenKit::Close("GameCompleteBeforeUI");
}

void ReliveUI::OnVideoEnd(bool success) {
  // A failed video leaves the window as it was. A success that comes after a coin revive or after
  // disposal grants nothing.
  if (!success || isRevived || m_isDispose) return;
  isRevived = true;
  const bool daily = gameMode == Wbj_MineGameModel::WbjChallengeModel;
  // Daily challenge revives are left out of the level's count of watched videos.
  if (!daily) LevelControl::I()->AddWatchADCount();
  // The revive is granted as an item reward, and the mode decides which of the two revive items it
  // is.
  GlobalItemManager::Instance().AddRewardsByItemSelf(
      {RewardData(daily ? ItemConst::ItemId_DailyChallengeRelive : ItemConst::ItemId_Relive, 1)});
  CloseSelf();
  ScreenKit::Close("GameCompleteBeforeUI");
}

void ReliveUI::OnGiveUp() {
  AudioMediator::PlayClickAudio();
  if (isRevived || m_isDispose) return;
  // A weak pointer lets the flow ask later whether the window still exists without keeping it
  // alive.
  std::weak_ptr<GameFrame::BaseUI> self = shared_from_this();
  CloseSelf();
  // The update manager hosts the routine because one hosted by this window could end with it.
  if (auto* host = GameFrame::UpdateManager::Instance()) host->StartRoutine(CloseFlow(self, gameMode));
}

engine::Routine ReliveUI::CloseFlow(std::weak_ptr<GameFrame::BaseUI> window, Wbj_MineGameModel mode) {
  // Waiting for the end of the frame lets the closing get ahead before an ad or the next window
  // appears.
  co_await engine::EndOfFrame{};
  InsertControl::I()->ShowInsert("Fail", 0);
  switch (mode) {
    case Wbj_MineGameModel::LevelModel:
      if (ScreenKit::CompetitionWouldLose()) {
        // The race resets below are skipped on this path, so the competition progress is still
        // there while the player answers.
        UIModuleHelp::OpenByName("ConfirmUI", {ConfirmPopUIType::Relive});
        break;
      }
      // A window already disposed recycled its ad then.
      if (auto w = std::dynamic_pointer_cast<ReliveUI>(window.lock()); w && !w->m_isDispose) {
        // The ad is given back before FailUI opens, since that window sets up an immersive ad of
        // its own.
        ScreenKit::RecycleImmersiveAd(w->Get("ImmersiveAD"));
        w->isAdRecycled = true;
      }
      UIModuleHelp::OpenByName("FailUI");
      RaceControl::I()->ResetContinuesWinningCount();
      RaceControl::I()->ResetLadderLevel();
      RaceControl::I()->ResetPassLevel();
      break;
    case Wbj_MineGameModel::ActChallengeModel: UIModuleHelp::OpenByName("ActivityFailUI"); break;
    case Wbj_MineGameModel::WbjChallengeModel: {
      DailyChallengeControl* daily = DailyChallengeControl::I();
      const int32_t day = daily->GetCurDailyChallengeID();
      // The last argument separates the first try from later ones: a challenge count of 0 or 1
      // reports 1, and a count of 2 or more reports 2.
      ReportMediator::Instance().ReportActivityFail("CarOutEvent", day, daily->GetChallengeCount(day) < 2 ? 1 : 2);
      GameFrame::MsgDispatcher::SendMessage("Level_Complete");
      break;
    }
    default: break;
  }
}

void ReliveUI::OnRefreshStore(const MsgArgs* args) {
  if (gameMode != Wbj_MineGameModel::LevelModel) return;
  const std::optional<int64_t> uid = ScreenKit::SingleIntArg(args);
  // A message without a single integer argument names no product, so the packs are left alone.
  if (!uid) return;
  const std::optional<ProductUserData> record = GlobalItemManager::Instance().GetUserProductData(static_cast<int32_t>(*uid));
  // A uid without a purchase record is passed on as product 0.
  packs.OnDelivered(*this, record ? record->productId : 0);
}
