/*
 * Draws one row of the pass list and turns its taps into claims. The list's provider arrives in
 * OnCreate and an index in OnRenderer, which looks up the level's config rows and the player's
 * state; RefreshRow then fills the pictures and sets the flags that the click handlers test. A
 * claim goes to the child activity, and the row's own state stays as it is until it is drawn
 * again. One row object can serve different levels over time, so the handlers read the members
 * left by the last OnRenderer instead of capturing a level.
 */
#include "game/ui/main/pass/Dy_PassItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/activity/ActivityControl.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/main/pass/PassUI.h"
#include "game/ui/widgets/ExtendImage.h"
#include "game/ui/widgets/ScreenHelpers.h"

using GameFrame::CLog;

namespace {

constexpr int32_t kPackageType = 9;

// The button's own click only: a recycled row object keeps no earlier row's listener.
void SetClick(engine::GameObject* go, std::function<void()> action) {
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.Clear();
  GameFrame::UIExtension::AddClick(button, std::move(action));
}

}  // namespace

// The cast gives null for a provider of another data type; OnRenderer then finds no level row and
// returns early.
void Dy_PassItem::OnCreate(GameFrame::IDynamicListProvider* provider) { provider_ = dynamic_cast<Provider*>(provider); }

void Dy_PassItem::Awake() {
  // The claims check first and play the click sound only when they claim.
  SetClick(ScreenParts::Find(*this, "Btn_FreeReward"), [this] { OnFreeClaimClick(); });
  // The reward and its claim button share one handler, so the test for a claim sits in a single
  // place for each track.
  SetClick(ScreenParts::Find(*this, "Btn_FreeClaim"), [this] { OnFreeClaimClick(); });
  SetClick(ScreenParts::Find(*this, "Btn_PremiumReward"), [this] { OnPremiumClaimClick(); });
  SetClick(ScreenParts::Find(*this, "Btn_PremiumClaim"), [this] { OnPremiumClaimClick(); });
  SetClick(ScreenParts::Find(*this, "btn_FreeDetail"), [this] { OnFreeDetailClick(); });
  SetClick(ScreenParts::Find(*this, "btn_PremiumDetail"), [this] { OnPremiumDetailClick(); });
}

// Runs again whenever the list puts this object at another index. All lookups happen here, and
// RefreshRow works only from the members they fill, so it can also be called alone to redraw the
// same level.
void Dy_PassItem::OnRenderer(int index) {
  levelConfig_ = provider_ ? provider_->GetData(index) : nullptr;
  if (!levelConfig_) return;
  level_ = index + 1;
  // Config levels count from 1, hence index + 1 for the level shown and index + 2 for its reward:
  // index 0 is level 1 and carries the reward of table level 2.
  rewardConfig_ = ActivityConfigMgr::Instance().GetTrafficConfig(PassUI::kActivityId, index + 2);
  ActivityControl* control = ActivityControl::I();
  auto* parent = control ? control->GetActivity<TrafficPermitActivity>(PassUI::kParentActivityId) : nullptr;
  childActivity_ = parent ? parent->GetChildActivity<TrafficPermitChildActivity>(levelConfig_->activityId()) : nullptr;
  itemData_ = childActivity_ && rewardConfig_ ? childActivity_->GetTrafficPermitItemData(rewardConfig_->id) : TrafficPermitItemData{};
  RefreshRow();
}

void Dy_PassItem::RefreshRow() {
  if (!levelConfig_) return;
  const int32_t L = level_;
  const TrafficPermitExt* ext = childActivity_ ? &childActivity_->moduleData().ext : nullptr;
  // Without an activity C is 0, below the first row's level of 1, so no bar fills and nothing
  // becomes claimable.
  const int32_t C = ext ? ext->lv : 0;
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_Level"), std::to_string(L));
  if (engine::Image* bg = ScreenParts::ImageOf(*this, "Img_ItemBg"))
    bg->SetColor(L % 2 == 1 ? engine::Color{0.2f, 0.3294f, 0.7608f, 1} : engine::Color{0.2431f, 0.3804f, 0.8275f, 1});
  if (engine::Image* fill = ScreenParts::ImageOf(*this, "img_Pro")) {
    // Passed levels are full and later ones empty. On the current level 30 of 120 experience gives
    // 0.25; a level that needs none counts as full, which also avoids a division by zero.
    float amount = 0;
    if (L < C) amount = 1;
    else if (L == C && ext) amount = levelConfig_->exp > 0 ? std::min(1.0f, static_cast<float>(ext->exp) / levelConfig_->exp) : 1.0f;
    fill->SetFillAmount(amount);
  }

  ItemConfigMgr& items = ItemConfigMgr::Instance();
  freeItem_ = 0;
  int64_t freeCount = 0;
  // The entry is read as item id, then count, and only the first reward is drawn. Fewer than two
  // numbers leave item 0 and a count of 0.
  if (rewardConfig_ && !rewardConfig_->normalRewards.empty() && rewardConfig_->normalRewards[0].datas.size() >= 2) {
    freeItem_ = rewardConfig_->normalRewards[0].datas[0];
    freeCount = rewardConfig_->normalRewards[0].datas[1];
  }
  const GameItemConfig* freeRow = items.GetGameItemConfig(freeItem_);
  if (freeRow) GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_FreeIcon"), freeRow->icon, "PublickIcon", false);
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_FreeNum"), "x" + std::to_string(freeCount));

  premiumItem_ = 0;
  const auto high = rewardConfig_ ? PassUI::ParseHighReward(rewardConfig_->highRewards) : std::nullopt;
  if (rewardConfig_ && !high) CLog::Error("通行证高级奖励配置错误:", rewardConfig_->id, rewardConfig_->highRewards);
  premiumShown = high.has_value();
  const GameItemConfig* premiumRow = nullptr;
  if (high) {
    premiumItem_ = high->first;
    premiumRow = items.GetGameItemConfig(premiumItem_);
    // A package's icon is requested with "RankUI", any other item's with "PublickIcon".
    if (premiumRow)
      GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "img_PremiumIcon"), premiumRow->icon,
                                        premiumRow->type1 == kPackageType ? "RankUI" : "PublickIcon", false);
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_PremiumNum"), "x" + std::to_string(high->second));
  }
  // A premium reward that does not read is not shown (nor claimable).
  ScreenParts::Show(ScreenParts::Find(*this, "img_PremiumIcon"), premiumShown);
  ScreenParts::Show(ScreenParts::Find(*this, "txt_PremiumNum"), premiumShown);

  freeClaimed = itemData_.norm != 0;
  // At pass level 5, rows 1 to 4 can be claimed and row 5 cannot yet. Requiring rewardConfig_ here
  // is what allows OnFreeClaimClick to read its id without a check of its own.
  freeClaimable = !freeClaimed && L < C && rewardConfig_;
  freeIsPackage = freeRow && freeRow->type1 == kPackageType;
  premiumClaimed = !itemData_.adv.empty() && itemData_.adv[0] != 0;
  // Bought is a state of the whole pass and comes from ext, while claimed belongs to this row's
  // item data. An empty list means no in both cases.
  premiumBought = ext && !ext->advance.empty() && ext->advance[0] != 0;
  premiumClaimable = premiumShown && !premiumClaimed && L < C && premiumBought;
  premiumIsPackage = premiumRow && premiumRow->type1 == kPackageType;

  ScreenParts::Show(ScreenParts::Find(*this, "img_FreeMask"), freeClaimed);
  ScreenParts::Show(ScreenParts::Find(*this, "img_FreeGotten"), freeClaimed);
  ScreenParts::Show(ScreenParts::Find(*this, "Btn_FreeClaim"), freeClaimable);
  ScreenParts::Show(ScreenParts::Find(*this, "btn_FreeDetail"), freeIsPackage);
  ScreenParts::Show(ScreenParts::Find(*this, "img_PremiumMask"), premiumClaimed);
  ScreenParts::Show(ScreenParts::Find(*this, "img_PremiumGotten"), premiumClaimed);
  ScreenParts::Show(ScreenParts::Find(*this, "Btn_PremiumClaim"), premiumClaimable);
  ScreenParts::Show(ScreenParts::Find(*this, "img_PreminumLock"), !premiumBought);
  ScreenParts::Show(ScreenParts::Find(*this, "btn_PremiumDetail"), premiumIsPackage);
}

void Dy_PassItem::OnFreeClaimClick() {
  if (!freeClaimable || !childActivity_) return;
  AudioMediator::PlayClickAudio();
  // An id of 0 in the item data counts as unset, and the config row's id is sent in its place.
  childActivity_->GetReward(itemData_.id != 0 ? itemData_.id : rewardConfig_->id, TrafficPermitChildActivity::TrackFree, 0);
}

void Dy_PassItem::OnPremiumClaimClick() {
  if (!premiumClaimable || !childActivity_) return;
  AudioMediator::PlayClickAudio();
  // premiumClaimable implies premiumShown, which needs a parsed reward from rewardConfig_, so the
  // pointer is set here.
  childActivity_->GetReward(itemData_.id != 0 ? itemData_.id : rewardConfig_->id, TrafficPermitChildActivity::TrackPremium, 0);
}

void Dy_PassItem::OnFreeDetailClick() {
  AudioMediator::PlayClickAudio();
  ShowDetail(freeItem_, "img_FreeIcon");
}

void Dy_PassItem::OnPremiumDetailClick() {
  AudioMediator::PlayClickAudio();
  ShowDetail(premiumItem_, "img_PremiumIcon");
}

// The bubble belongs to the pass window, so nothing opens when that window or the icon cannot be
// found. The icon's position is handed over and the window adds its own offset.
void Dy_PassItem::ShowDetail(int32_t packageItemId, const char* icon) {
  auto* ui = ModuleHelp::UIModule();
  PassUI* window = ui ? ui->GetUI<PassUI>() : nullptr;
  engine::GameObject* at = ScreenParts::Find(*this, icon);
  if (!window || !at) return;
  window->ShowChestReward(PassUI::PackageContent(packageItemId), at->transform()->Position());
}
