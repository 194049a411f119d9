/*
 * Drives the in-level HUD: level title, coins, prop buttons, lucky bag, hats and collection
 * progress. Awake binds buttons and messages by game mode, OpenLater resets the start state, and
 * OnShow redraws what depends on the level. After that, global messages and the clock tick refresh
 * single parts. The board reaches the HUD as a registered service, and BoardBand tells it how much
 * of the screen the bars take. A daily challenge shows a reduced HUD without props, shop or bottom
 * bar.
 */
#include "game/ui/main/GameUI.h"

#include <algorithm>
#include <any>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/LangModule.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/widgets/DynamicListItems.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/ads/InsertControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/items/GlobalItemManager.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/items/ItemServices.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/sidemode/GameEmoji.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/main/ScreenKit.h"
#include "game/ui/widgets/MathDefine.h"
#include "game/ui/widgets/ScreenServices.h"

namespace {

constexpr int kSnowEffectId = 25;
constexpr int kHatArrivalEffectId = 29;

// Without a language module the key itself is returned, so a tip still has some text.
std::string Lang(std::string_view key) {
  auto* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(key) : std::string(key);
}


bool PropInUse() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsUsingItem;
}

bool LevelPaused() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsPause();
}

// GameManager.CheckUseRefreshCarProp: the refresh prop has cars to recolour.
bool RefreshHasWork() {
  ILevelPlayService* level = ItemServices::LevelPlay();
  return level && level->CheckUseRefreshCarProp();
}

// A consumable prop row: virtual, consumable.
bool IsPropRow(const GameItemConfig* row) { return row && row->type1 == 1 && row->type2 == 4; }

engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

}  // namespace

// The order matters: UpdateRefreshCarColor takes entry 0 to be the refresh prop. The part names in
// each row are the usable button, the grey button, the count text, its background, the add mark
// and the slot.
const GameUI::Prop GameUI::kProps[3] = {
    {kRefreshProp, "Btn_Refresh", "Btn_NoRefresh", "txt_RefreshItemNum", "Img_RefreshItemNumBg", "img_AddRefreshItem",
     "objRefreshCar"},
    {kRemoveProp, "Btn_Remove", "Btn_NoRemove", "txt_RemoveItemNum", "Img_RemoveItemNumBg", "img_AddRemoveItem",
     "objVipRemove"},
    {kSortProp, "Btn_Sort", "Btn_NoSort", "txt_SortItemNum", "Img_SortItemNumBg", "img_AddSortItem", "objSort"},
};

GameUI::GameUI() {
  UINode = GameFrame::EUINode::UIWindow;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
}

engine::GameObject* GameUI::Part(const char* name) const { return ScreenParts::Find(*this, name); }

engine::Text* GameUI::TextOf(const char* name) const {
  engine::GameObject* g = Part(name);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}

void GameUI::Awake() {
  hudReg_ = LevelScreens::Register<ILevelHud>(*this);
  txtCoin_ = TextOf("txt_Coin");
  ScreenParts::OnClick(Part("btnPause"), [this] {
    // In a normal level the pause button is ignored while a prop is in use or the level is already
    // paused; a daily challenge skips this check.
    if (!IsDailyChallenge() && (PropInUse() || LevelPaused())) return;
    UIModuleHelp::OpenByName("GamePauseUI");
  });
  // Read once here; OnShow and SetInitState later compare against this stored mode.
  gameMode_ = LevelControl::I()->GetCurrentGameMode();
  LayoutBottomBar();

  if (IsDailyChallenge()) {
    ScreenParts::Show(Part("Btn_NoAD"), false);
    ScreenParts::Show(Part("Btn_Shop"), false);
    ScreenParts::Show(Part("HatRect"), false);
  } else {
    ScreenParts::OnClick(Part("collectionIcon"), [] { UIModuleHelp::OpenByName("CollectionUI"); });
    ScreenParts::OnClick(Part("Btn_NoAD"), [] { UIModuleHelp::OpenByName("NoADGiftUI"); });
    ScreenParts::OnClick(Part("Btn_Shop"), [] { UIModuleHelp::OpenByName("MainShopUI"); });
    // The id is copied into the handler, so each button keeps its own prop after the loop has
    // moved on.
    for (const Prop& p : kProps) ScreenParts::OnClick(Part(p.usable), [this, id = p.id] { PropPressed(id); });
    ScreenParts::OnClick(Part("Btn_LuckyBag"), [] { UIModuleHelp::OpenByName("LuckyBagUI"); });

    listeners_.Global("UpdatePropBtn", [this](const GameFrame::MsgArgs*) { UpdatePropBtn(); });
    listeners_.Global("UpdateRefreshCarColor", [this](const GameFrame::MsgArgs*) { UpdateRefreshCarColor(); });
    listeners_.Global("UpdateSortPersonColor", [](const GameFrame::MsgArgs*) {});
    // Checked only when the HUD wakes: if the lucky bag is closed then, this HUD never listens for
    // its messages.
    if (ScreenServices::Timers().CheckLuckyBayIsOpen()) {
      auto relay = [this](const GameFrame::MsgArgs*) {
        // The flag reopens the timer part of ClockTick, and the layout comes before the tick
        // because it loads the online time the tick calculates with.
        luckyBagNeedRefresh_ = true;
        LayoutBottomBar();
        ClockTick();
      };
      listeners_.Global("DateChange", relay);
      listeners_.Global("OpenLuckyBag", relay);
    }
    // The offer stays visible until ads are removed for good; a temporary removal does not hide
    // it.
    auto noAd = [this] { ScreenParts::Show(Part("Btn_NoAD"), !ScreenServices::Timers().GetForeverNoADActive()); };
    listeners_.Global("ItemGet_PrivilegeNoAD", [noAd](const GameFrame::MsgArgs*) { noAd(); });
    listeners_.Global("ItemUI_RefreshStore", [](const GameFrame::MsgArgs*) {});
    ScreenServices::Timers().RefreshNoADActive();
    noAd();
    RefreshConsumableItemShow(0);
    listeners_.Common(GameClockMessage(), [this](const GameFrame::MsgArgs*) { ClockTick(); });
    listeners_.Global("ItemUI_RefreshUserItem", [this](const GameFrame::MsgArgs* args) {
      const std::optional<int64_t> id = ScreenKit::IntArg(args, 0);
      if (!id) return;
      const auto item = static_cast<int32_t>(*id);
      // Other items have no counter here, so only props and gold cause a redraw.
      if (IsPropRow(ItemConfigMgr::Instance().GetGameItemConfig(item)))
        RefreshConsumableItemShow(item);
      else if (item == ItemConst::ItemId_Gold)
        RefreshCoin();
    });
    listeners_.Global("ItemGet_ConsumableItem ", [this](const GameFrame::MsgArgs* args) {
      if (!args || args->empty()) return;
      const GameItemConfig* row = nullptr;
      // std::any_cast matches the exact stored type, so a pointer to const and a plain pointer
      // have to be tried separately.
      if (auto* r = std::any_cast<const GameItemConfig*>(&args->front())) row = *r;
      if (auto* r = std::any_cast<GameItemConfig*>(&args->front())) row = *r;
      if (IsPropRow(row)) RefreshConsumableItemShow(row->id);
    });
    listeners_.Global("ItemGet_Coin", [this](const GameFrame::MsgArgs*) { RefreshCoin(); });
    if (engine::RectTransform* bar = RectOf(Part("objBottom"))) {
      // An open banner needs room at the bottom, so the bar shrinks to 0.8 and sits at 260 instead
      // of 162.
      const bool banner = InsertControl::I()->IsOpenBanner();
      bar->SetLocalScale(engine::Vector3::one() * (banner ? 0.8f : 1.0f));
      bar->SetAnchoredPosition({0, banner ? 260.0f : 162.0f});
    }
  }

  ClockTick();
  RefreshCoin();
  listeners_.Global("SetInitState", [this](const GameFrame::MsgArgs* args) {
    bool flag = true;
    // A message without a bool counts like true and plays the entrance.
    if (FirstArgBool(args, flag))
      SetInitState(flag);
    else
      SetInitState();
  });
  listeners_.Global("FlyHat", [this](const GameFrame::MsgArgs* args) {
    if (!args || args->empty()) return;
    // A payload of another type is ignored.
    if (auto* p = std::any_cast<engine::Vector3>(&args->front())) FlyHat(*p);
  });
  ListenEmoji();
}

void GameUI::OpenLater() {
  SetInitState();
  // Cleared so that the next SetInitState(false) runs its start steps for this level.
  hasStart_ = false;
  // The board was framed before the HUD was laid out: again, between its bars as they are.
  if (!IsDailyChallenge())
    if (GameManager* gm = GameManager::Instance(); gm && gm->levelLoaded()) gm->SetLevelCamera();
  if (IsDailyChallenge()) {
    ScreenParts::Show(Part("Shadow"), false);
    ScreenParts::SetLangText(TextOf("txtLevel"), "GameUI.level", {DailyChallengeControl::I()->GetCurDailyChallengeID()});
    ScreenParts::Show(Part("txtLevel"), true);
  } else {
    OnShow();
    ScreenParts::Show(Part("Shadow"), ProcessControl::I().UseNewSkin());
  }
}

// Null once the HUD is disposed, so callers must check before they attach an effect.
engine::Transform* GameUI::EffectParent() {
  engine::GameObject* root = m_isDispose ? nullptr : GetGameObject();
  return root ? root->transform() : nullptr;
}

void GameUI::Dispose() {
  // The service is withdrawn before anything is torn down, so the board cannot call into a
  // half-closed HUD.
  hudReg_ = {};
  listeners_.RemoveAll();
  if (engine::GameObject* emoji = Part("emoji"))
    if (auto* e = emoji->GetComponent<GameEmoji>()) e->RemoveTimer();
  life_.reset();
  // A negative id means that no snow is playing. The running effect is closed by its id here, as
  // it was started through the effect module.
  if (snowEffectId_ >= 0)
    if (auto* effects = ModuleHelp::EffectModule()) effects->Close(snowEffectId_);
  snowEffectId_ = -1;
  BaseUI::Dispose();
}

void GameUI::OnShow() {
  // OnShow can be called again after the window has closed; the parts are gone by then.
  if (m_isDispose) return;
  const bool levelMode = gameMode_ == Wbj_MineGameModel::LevelModel;
  if (levelMode) ScreenParts::SetLangText(TextOf("txtLevel"), "GameUI.level", {LevelControl::I()->CurrentID});
  if (!IsDailyChallenge()) ScreenParts::Show(Part("txtLevel"), levelMode);
  UpdatePropBtn();
  // Comes after UpdatePropBtn, which may leave the refresh button as it was; this call decides it
  // by whether any car can be recoloured.
  UpdateRefreshCarColor();
  auto* effects = ModuleHelp::EffectModule();
  if (ScreenServices::BoardExtras().PlaySnowEffect()) {
    // Shown again on every level start: one snow at a time.
    if (snowEffectId_ < 0 && effects) snowEffectId_ = effects->Show(kSnowEffectId, transform.Get());
  } else if (snowEffectId_ >= 0) {
    // The extras no longer want snow: close it and forget the id so that a later level can start
    // it again.
    if (effects) effects->Close(snowEffectId_);
    snowEffectId_ = -1;
  }
  if (!IsDailyChallenge()) {
    const int32_t hats = ScreenServices::BoardExtras().HatCount();
    ScreenParts::Show(Part("HatRect"), hats != 0);
    ScreenParts::SetText(TextOf("txt_hatCount"), "X" + std::to_string(hats));
  }
}

// Has two uses. No value or true plays the top bar's entrance and hides the collection progress;
// false marks the start of play and decides whether that progress is shown.
void GameUI::SetInitState(std::optional<bool> flag) {
  if (!flag || *flag) {
    if (engine::GameObject* top = Part("objTop"))
      if (auto* anim = top->GetComponent<engine::Animation>()) anim->Play("GameUI_TopPlayIn");
    ScreenParts::Show(Part("CollectionProgressGo"), false);
    return;
  }
  // The start steps run once per level. OpenLater and Restart_Click clear the flag, so a repeated
  // message cannot set a running percentage back to 0%.
  if (hasStart_) return;
  ScreenServices::Timers().RefreshNoADActive();
  hasStart_ = true;
  LevelControl* level = LevelControl::I();
  auto setting = ConfigMgr::Instance().settingConfig;
  std::shared_ptr<const CollectionConfig> collection;
  // A collection is shown only in level mode, from the unlock level on, and when a level record
  // exists to name it; if one of these fails, the part stays hidden.
  if (gameMode_ == Wbj_MineGameModel::LevelModel && setting && level->GetlevelID() >= setting->CollectionUnlocklevel &&
      level->LevelRecord())
    collection = level->LevelRecord()->GetUnlockingCollectionConfig();
  if (collection) {
    if (engine::GameObject* icon = Part("collectionIcon"))
      GameFrame::UIExtension::SetSprite(icon->GetComponent<engine::Image>(), collection->icon, collection->Altas);
    // A starting value, replaced as UpdateCollectionProgress reports cars or pieces of work done.
    ScreenParts::SetText(TextOf("collectionProgress"), "0%");
    ScreenParts::Show(Part("CollectionProgressGo"), true);
  } else {
    ScreenParts::Show(Part("CollectionProgressGo"), false);
  }
}

// Measures the strips covered by the bars, the top one down from the upper screen edge and the
// bottom one up from the lower. At height 2000, a top bar reaching down to y 1800 and a bottom bar
// up to y 300 give 200 and 300; 12 pixels of air make 212 and 312.
ScreenBand GameUI::BoardBand() const {
  const int h = engine::Screen::Height();
  ScreenBand band;
  // The overlay canvas lays its rectangles out in screen pixels.
  auto edges = [](engine::GameObject* g, float& low, float& high) {
    engine::RectTransform* rt = RectOf(g);
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so the two give the full vertical extent; min and
    // max keep it right for a flipped rectangle.
    low = std::min(c[0].y, c[2].y);
    high = std::max(c[0].y, c[2].y);
    return true;
  };
  float low = 0, high = 0;
  // The counters under the top bar count while hidden: they show during play, the camera stays.
  for (const char* row : {"objTop", "Btn_NoAD", "HatRect", "CollectionProgressGo"})
    if (edges(Part(row), low, high)) band.top = std::max(band.top, float(h) - low);
  if (edges(Part("objBottom"), low, high)) band.bottom = std::max(band.bottom, high);
  // A little air between the bars and the board.
  const float air = 0.006f * float(h);
  return {band.top + air, band.bottom + air};
}

void GameUI::UpdateCollectionProgress(int32_t remaining, int32_t total) {
  engine::Text* text = m_isDispose ? nullptr : TextOf("collectionProgress");
  if (!text) return;
  // 64-bit: the product of two counts may pass 32 bits.
  const int64_t percent = total == 0 ? 0 : (int64_t{total} - remaining) * 100 / total;
  ScreenParts::SetText(text, std::to_string(percent) + "%");
}

void GameUI::Restart_Click(bool force) {
  AudioMediator::PlayClickAudio();
  // The click is heard even when the restart is refused because a prop is in use; `force` skips
  // that check.
  if (!force && PropInUse()) return;
  LevelControl::I()->ReplayLevel(1);
  // Lets the replayed level run its start steps again, which bring back the collection progress
  // hidden below.
  hasStart_ = false;
  if (!m_isDispose) ScreenParts::Show(Part("CollectionProgressGo"), false);
}

void GameUI::RefreshConsumableItemShow(int32_t id) {
  // Id 0 means all props and calls this method once for each, so no prop may itself have id 0.
  if (id == 0) {
    for (const Prop& p : kProps) RefreshConsumableItemShow(p.id);
    return;
  }
  for (const Prop& p : kProps) {
    if (p.id != id) continue;
    const int64_t count = GlobalItemManager::Instance().GetItemCount(id);
    ScreenParts::SetText(TextOf(p.count), std::to_string(count));
    // The add mark and the count badge exclude each other: at 0 the mark invites a purchase, from
    // 1 on the number shows.
    ScreenParts::Show(Part(p.add), count <= 0);
    ScreenParts::Show(Part(p.countBg), count > 0);
  }
}

void GameUI::PropPressed(int32_t id) {
  WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
  // Props stay locked until the waiting queue has finished generating its people, and also when
  // there is no queue.
  if (!queue || !queue->GeneratePersonFinish()) return;
  // With stock left the prop is used at once; otherwise the purchase window opens for the same id.
  if (GlobalItemManager::Instance().GetItemCount(id) > 0)
    ItemControl::I()->UseItem(id, 1);
  else
    UIModuleHelp::OpenByName("ItemBuyUI", {id});
}

void GameUI::GreyPropPressed(int32_t id, engine::GameObject* button) {
  if (button) {
    engine::Transform* t = button->transform();
    // Finishes a pulse still running from an earlier tap, so quick taps do not start from a
    // half-grown button.
    engine::Tweens::Kill(t, true);
    auto pulse = engine::Tweens::Scale(t, 1.1f, 0.1f);
    pulse->SetEase(engine::Ease::OutCubic);
    // Two yoyo loops of 0.1 seconds grow the button to 1.1 and bring it back.
    pulse->SetLoops(2, engine::LoopType::Yoyo);
  }
  std::string key;
  // A prop in use explains any grey button, so it is tested before the reasons of single props.
  // The remove prop has no reason of its own, leaves the key empty and shows no tip.
  if (PropInUse())
    key = "GameUI.PropUsing";
  else if (id == kRefreshProp)
    key = "GameUI.TipNoneCarToRefresh";
  else if (id == kSortProp)
    key = "GameUI.TipAlreadySort";
  if (!key.empty()) ScreenServices::Tips().ShowTip(Lang(key), false);
}

void GameUI::UpdatePropBtn() {
  // While one prop is active all three are greyed, so a second cannot be started on top of it.
  if (PropInUse()) {
    for (const Prop& p : kProps) {
      ScreenParts::Show(Part(p.grey), true);
      ScreenParts::Show(Part(p.usable), false);
    }
    return;
  }
  for (const Prop& p : kProps) {
    // Without cars to recolour the refresh button is not switched back on; the other two become
    // usable again.
    if (p.id == kRefreshProp && !RefreshHasWork()) continue;
    ScreenParts::Show(Part(p.usable), true);
    ScreenParts::Show(Part(p.grey), false);
  }
}

void GameUI::UpdateRefreshCarColor() {
  const bool work = RefreshHasWork();
  ScreenParts::Show(Part(kProps[0].usable), work);
  ScreenParts::Show(Part(kProps[0].grey), !work);
}

// Runs in Awake and again whenever the date changes or the lucky bag opens, so each step must be
// repeatable.
void GameUI::LayoutBottomBar() {
  if (IsDailyChallenge()) {
    ScreenParts::Show(Part("objBottom"), false);
    return;
  }
  ScreenParts::Show(Part("objBottom"), true);
  for (const Prop& p : kProps) {
    engine::GameObject* grey = Part(p.grey);
    auto* button = grey ? grey->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // Replaces the earlier binding: a relaid bar never doubles a press.
    GameFrame::ButtonExtension::AddRemoveListener(button->onClick, [this, id = p.id, grey] {
      AudioMediator::PlayClickAudio();
      GreyPropPressed(id, grey);
    });
  }
  IScreenTimerControl& timers = ScreenServices::Timers();
  // The bag takes a place only while it is open and not yet claimed today; the prop slots then
  // change size to make room.
  const bool luckyBag = timers.CheckLuckyBayIsOpen() && timers.CheckCanClaimLuckyBagToday();
  if (luckyBag) {
    auto setting = ConfigMgr::Instance().settingConfig;
    // Without settings the time is 0, which makes ClockTick treat the bag as ready at once.
    luckyBagOnlineTime_ = setting ? setting->LuckyBagOnlineTime : 0;
  }
  ScreenParts::Show(Part("obj_LuckyBag"), luckyBag);
  for (const Prop& p : kProps)
    if (engine::RectTransform* slot = RectOf(Part(p.slot))) slot->SetSizeDelta(luckyBag ? kSlotWithLuckyBag : kSlotPlain);
}

void GameUI::ClockTick() {
  IScreenTimerControl& timers = ScreenServices::Timers();
  ScreenParts::SetText(TextOf("ADCountDownTxt"), timers.GetADCountDown());
  // Cleared once the bag is claimed or ready, as its text then no longer changes with the clock.
  // The advert countdown above is still updated on each tick.
  if (!luckyBagNeedRefresh_) return;
  engine::Text* timer = TextOf("txt_LuckyBagTimer");
  // The last claim was made today, so nothing is left to count down.
  if (timers.TodayDT() == timers.GetPreLuckyBagClaimDT()) {
    ScreenParts::SetLangText(timer, "GameUI.Claimed");
    luckyBagNeedRefresh_ = false;
    ScreenParts::Show(Part("LuckyBag_ClaimEffect"), false);
    return;
  }
  // With 600 required and 450 spent online, 150 remain and the bar fills to (600 - 150) / 600 =
  // 0.75.
  const int32_t remaining = luckyBagOnlineTime_ - static_cast<int32_t>(timers.TodayOnlineTime());
  engine::GameObject* fillGo = Part("img_LuckyBagPro");
  engine::Image* fill = fillGo ? fillGo->GetComponent<engine::Image>() : nullptr;
  if (remaining > 0) {
    ScreenParts::SetText(timer, MathDefine::ToMMSS(remaining));
    if (fill) fill->SetFillAmount(static_cast<float>(luckyBagOnlineTime_ - remaining) / static_cast<float>(luckyBagOnlineTime_));
  } else {
    ScreenParts::SetLangText(timer, "GameUI.CanClaim");
    if (fill) fill->SetFillAmount(1.0f);
    // Ready is a resting state: the timer stops until a relayed message sets the flag again.
    luckyBagNeedRefresh_ = false;
    ScreenParts::Show(Part("LuckyBag_ClaimEffect"), true);
  }
}

void GameUI::RefreshCoin() { ScreenParts::SetText(txtCoin_, std::to_string(ItemControl::I()->GoldCount())); }

void GameUI::FlyHat(engine::Vector3 world) {
  const int32_t hats = ScreenServices::BoardExtras().HatCount();
  engine::GameObject* hatRect = Part("HatRect");
  engine::GameObject* hatIcon = Part("img_hat");
  ScreenParts::Show(hatRect, hats != 0);
  if (!hatRect || !hatIcon) return;
  // The board position is converted into the hat counter's own space, because the flying copy is
  // its child.
  const engine::Vector2 at = LevelControl::I()->WorldToLocalPos(RectOf(hatRect), world);
  // One copy is made on the first flight and reused afterwards.
  if (!flyingHat_) flyingHat_ = engine::ObjectTemplate::Copy(*hatIcon, hatRect->transform());
  ScreenParts::Show(flyingHat_.Get(), true);
  engine::Transform* t = flyingHat_->transform();
  t->SetLocalPosition({at.x, at.y, 0});
  // The same object may still be on its way from an earlier hat; the old tween would pull against
  // the new one.
  engine::Tweens::Kill(t);
  // The end of the flight uses these references and not the HUD itself, since the window may close
  // during the half second.
  engine::Ref<engine::GameObject> hat(flyingHat_), rect(hatRect);
  engine::Ref<engine::Text> count(TextOf("txt_hatCount"));
  engine::Tweens::LocalMove(t, hatIcon->transform()->LocalPosition(), 0.5f)->OnComplete([hat, rect, count] {
    ScreenParts::Show(hat.Get(), false);
    // The count is read again on landing, so the number changes when the hat arrives and includes
    // hats gained meanwhile.
    ScreenParts::SetText(count.Get(), "X" + std::to_string(ScreenServices::BoardExtras().HatCount()));
    if (auto* effects = ModuleHelp::EffectModule(); effects && rect) effects->Show(kHatArrivalEffectId, rect->transform());
  });
}
