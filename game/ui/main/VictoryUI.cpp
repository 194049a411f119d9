/*
 * Runs the end of a won level from showing the gold to paying it once. Awake reads the reward,
 * notes it as owed and fills in the extras; OpenLater starts the title effect and the multiplier
 * strip, whose steps keep changing the amount a video would pay. The next button and a finished
 * video both lead to GrantGold, which books the gold, starts the coin flight and ends in Finish.
 * isClaimed blocks a second payment and stops the strip, while finished_ keeps the closing message
 * to one. Callbacks that can outlast the window hold it weakly.
 */
#include "game/ui/main/VictoryUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/LangModule.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/FileManager.h"
#include "framework/ui/effects/EffectModule.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/RaceControl.h"
#include "game/items/ItemConst.h"
#include "game/play/board/GameManager.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/FlyItemControl.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/widgets/ScreenServices.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "game/ui/widgets/TipControl.h"
#include "sdk/UIVideoBtn.h"

VictoryUI::VictoryUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = GameFrame::EUIAnim::None;
  CloseAnim = GameFrame::EUIAnim::None;
}

void VictoryUI::SetText(const char* outlet, const std::string& text) {
  ScreenParts::SetText(Get<engine::Text>(outlet), text);
}

void VictoryUI::Show(const char* outlet, bool shown) {
  if (engine::GameObject* g = Get(outlet)) g->SetActive(shown);
}

void VictoryUI::Awake() {
  GameFrame::UIExtension::AddClick(Get<engine::Button>("btnNext"), [this] { OnNextClick(); });
  if (auto* video = Get<UIVideoBtn>("btnADReward")) {
    // This handler only makes the click sound; payment waits for the play callback below.
    video->AddVideoBtnEvent([](bool available) {
      if (available) AudioMediator::PlayClickAudio();
    });
    // The video can end after the window has gone, so the callback locks a weak pointer and does
    // nothing if that fails. The cast holds because the pointer was taken from this very object.
    std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
    video->AddVideoPlayCallBack([self](bool success) {
      if (auto w = self.lock()) static_cast<VictoryUI*>(w.get())->OnVideoPlayed(success);
    });
  }
  Show("btnADReward", true);
  // The flight's parts are the window's own: its counter, and the spawner beside the display.
  if (auto* fly = Get<SpendCurrencyDisplay>("GoldFlyEffect"))
    fly->SetParts(fly->gameObject()->GetComponent<GameFrame::UI::TargetedParticleSpawner>(), Get<CoinsDisplay>("CoinsDisplay"));
  for (const char* coin : {"goldIcon", "CoinsIcon", "VideoCoin"})
    GameFrame::UIExtension::SetSprite(Get<engine::Image>(coin), "icon_gold", "PublickIcon");
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("PiggyCoin"), "Js_piggy", "SettleUI");

  LevelControl* level = LevelControl::I();
  // The level id is taken to be one past the level just won: an id of 12 gives 11 here.
  finish_levelid = level->GetlevelID() - 1;
  GameManager* game = GameManager::Instance();
  // Without a game manager the reward is 0, and GrantGold then finishes without a coin flight.
  addMoney = game ? game->RewardMoney : 0;
  // Noted as owed before any button can pay it; GrantGold sets it back to 0 together with the
  // payment.
  level->SetExitGame_AddMoney(static_cast<int32_t>(addMoney));
  // Read before the reward is added, so the counter opens on the old balance.
  beforeGold = ItemControl::I()->GoldCount();
  if (auto* coins = Get<CoinsDisplay>("CoinsDisplay")) coins->SetAmount(beforeGold);
  // Until the strip's first step the video pays at least the plain gold.
  multipliedGold = addMoney;

  // All extras start hidden, and each is shown again only where its own condition holds. The
  // collect-car progress waits for SetUpCollectCar, which OpenLater calls.
  for (const char* extra : {"add_buildToken", "add_raceExp", "add_DuelExp", "ActiveRewardProgress"}) Show(extra, false);
  if (SceneConstructionControl::I()->IsUnlocked()) {
    const auto& args = ConfigMgr::Instance().sceneConstructionArgsConfig;
    SetText("add_token_Text", "x" + std::to_string(args ? args->BuildCurrency : 0));
    Show("add_buildToken", true);
  }
  RaceControl* race = RaceControl::I();
  if (race->IsRacing()) {
    const int32_t points = race->GetExp(-1);
    SetText("add_raceExp_Text", "x" + std::to_string(points));
    Show("add_raceExp", true);
    // Added to the running count, not assigned, so points already waiting there are kept.
    if (level->BackToHomeMode) TipControl::I()->raceRewardShowNum += points;
  }
  LevelDuelControl* duel = LevelDuelControl::I();
  // Outside a duel exp is 0, which skips the whole block and leaves the duel flag untouched.
  if (const int32_t exp = duel->IsDueling() ? duel->GetExp(1) : 0; exp > 0) {
    duel->IsChallengeingInDuelEnd = false;
    SetText("add_DuelExp_Text", "x" + std::to_string(exp));
    Show("add_DuelExp", true);
    if (level->BackToHomeMode) TipControl::I()->levelDuelRewardShowNum += exp;
  }
  GameFrame::UIExtension::AddClick(Get("ActiveRewardProgress"), [] {
    AudioMediator::PlayClickAudio();
    LevelServices::ShowUI("ActiveRewardUI");
  });
  SetUpPiggyBank();

  const int32_t levelId = level->GetlevelID();
  IScreenTimerControl& piggy = ScreenServices::Timers();
  // Comes after SetUpPiggyBank, so an unlock made here no longer changes the layout of this
  // window. The check uses the current level id, not finish_levelid.
  if (!piggy.PiggyBankHasUnlock() && levelId >= piggy.PiggyBankUnlockLevel()) piggy.UnlockPiggyBank();
  DailyChallengeControl* daily = DailyChallengeControl::I();
  if (!daily->DailyChallengeHasUnlock() && levelId >= daily->dailyChallengeUnlockLevel()) daily->UnlockDailyChallenge();
}

// Chooses between two layouts. With the bank open its count is shown and isPiggyBankShown stays
// true; otherwise the multiplier strip takes its place. SetUpStrip and StripStep read that flag,
// so this has to run before them.
void VictoryUI::SetUpPiggyBank() {
  IScreenTimerControl& piggy = ScreenServices::Timers();
  if (piggy.CheckPiggyBankIsOpen()) {
    GameFrame::UIExtension::AddClick(Get<engine::Button>("PiggyBank"), [] {
      AudioMediator::PlayClickAudio();
      if (ScreenServices::Timers().CheckPiggyBankIsFull())
        LevelServices::ShowUI("PiggyBankUI");
    });
    // Whether the bank took any gold is told by comparing its count before and after saving. 200
    // then 240 runs the counter up by 40; 500 then 500 shows the "full" text and starts no tween.
    const int64_t before = piggy.CurPiggyBankSaveGoldCount();
    piggy.SaveMoneyInPiggyBank();
    const int64_t after = piggy.CurPiggyBankSaveGoldCount();
    if (before >= after) {
      ScreenParts::SetLangText(Get<engine::Text>("txt_AddPiggyGoldCount"), "ZELK.PiggyBank.Full");
      return;
    }
    piggyShownGold = before;
    SetText("txt_AddPiggyGoldCount", "x" + std::to_string(before));
    std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
    engine::Ref<engine::GameObject> target(Get("txt_AddPiggyGoldCount"));
    auto tween = engine::Tweens::To([before] { return static_cast<float>(before); },
                                    [self](const float& v) {
                                      auto w = self.lock();
                                      // Something else may still hold the window after Dispose, so
                                      // a successful lock alone is not enough to touch its
                                      // outlets.
                                      if (!w || w->m_isDispose) return;
                                      auto* ui = static_cast<VictoryUI*>(w.get());
                                      // Rounds to the nearest whole coin: 239.4 shows 239 and
                                      // 239.6 shows 240.
                                      ui->piggyShownGold = static_cast<int64_t>(v + 0.5f);
                                      ui->SetText("txt_AddPiggyGoldCount", "x" + std::to_string(ui->piggyShownGold));
                                    },
                                    static_cast<float>(after), kPiggyCountTime);
    tween->SetEase(engine::Ease::InOutQuad);
    if (target) tween->SetTarget(target.Get(), target.Get());
    // Kept so that Dispose can stop a count that is still running.
    piggyTween_ = tween;
    if (engine::GameObject* img = Get("Img_piggy"))
      if (auto* anim = img->GetComponent<engine::Animation>()) {
        anim->SetEnabled(true);
        anim->Play();
      }
    return;
  }
  Show("PiggyBank", false);
  Show("Go_Multiply", true);
  if (engine::GameObject* tip = Get("UnlockTip")) tip->transform()->SetLocalPosition({0, 180, 0});
  if (engine::GameObject* reward = Get("RewardContent")) {
    reward->transform()->SetLocalPosition({0, 524, 0});
    reward->transform()->SetLocalScale({1.35f, 1.35f, 1});
  }
  // From here on the strip's cells are filled, highlighted and reordered.
  isPiggyBankShown = false;
}

void VictoryUI::OpenLater() {
  // The burst plays around the title, clear of the counts below it.
  if (GameFrame::EffectModule* fx = ModuleHelp::EffectModule()) {
    engine::GameObject* title = Get("victoryTitle");
    const engine::Vector3 at = title ? title->transform()->LocalPosition() : engine::Vector3::zero();
    // The returned id is kept for Dispose, which closes the effect; 0 stands for no effect.
    effectId = fx->Show(kEffectId, at, transform.Get());
  }
  SetText("add_gold_Text", "x" + std::to_string(addMoney));
  SetUpStrip();
  SetUpNextFeature();
  SetUpCollectCar();
}

// Loads the multiples, labels the cells and registers the per-frame handler that drives StripStep.
// With no multiples it returns early and stripHandle stays -1.
void VictoryUI::SetUpStrip() {
  isClaimed = false;
  const auto& settings = ConfigMgr::Instance().settingConfig;
  multipliers = settings ? std::vector<int32_t>(settings->GoldMultiply.begin(), settings->GoldMultiply.end())
                         : std::vector<int32_t>{};
  if (multipliers.empty()) {
    // Nothing to step through and nothing to multiply by.
    Show("Go_Multiply", false);
    Show("btnADReward", false);
    return;
  }
  // The video pays the first multiple until the highlight moves on.
  multipliedGold = std::max(addMoney, addMoney * multipliers.front());
  engine::GameObject* strip = Get("Img_Multiply");
  engine::GameObject* selections = Get("MultiSelContent");
  cells_.clear();
  if (strip && !isPiggyBankShown) {
    engine::Transform* t = strip->transform();
    // Stops at the shorter of the two lists. The cells are stored in their starting order, so an
    // index into cells_ matches the one into multipliers even after StripStep has reordered the
    // children.
    for (size_t i = 0; i < multipliers.size() && static_cast<int>(i) < t->ChildCount(); ++i) {
      engine::Transform* cell = t->GetChild(static_cast<int>(i));
      cells_.emplace_back(cell);
      if (cell->ChildCount() > 1)
        if (auto* text = cell->GetChild(1)->GetComponent<engine::Text>()) text->SetText("x" + std::to_string(multipliers[i]));
    }
    if (selections)
      for (int i = 0; i < selections->transform()->ChildCount(); ++i) SetHighlight(i, false);
  }
  std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
  engine::Ref<engine::GameObject> stripRef(strip);
  // The handler is registered outside the window, so it checks that the window and the strip
  // object still exist before each step. It also runs while the piggy bank is shown, because the
  // video amount changes there too.
  stripHandle = GameFrame::UpdateManager::AddHandle(GameFrame::UpdateHandle([self, stripRef] {
    auto w = self.lock();
    if (!w || w->m_isDispose || !stripRef) return;
    auto* ui = static_cast<VictoryUI*>(w.get());
    // At 60 frames a second this makes four steps a second. Once the gold is claimed the shown
    // amount stays put.
    if (!ui->isClaimed && engine::Time::FrameCount() % kStripStepFrames == 0) ui->StripStep();
  }));
}

void VictoryUI::SetHighlight(int index, bool on) {
  engine::GameObject* selections = Get("MultiSelContent");
  if (!selections || index < 0 || index >= selections->transform()->ChildCount()) return;
  selections->transform()->GetChild(index)->gameObject()->SetActive(on);
}

// Undoes SetAsLastSibling for one cell. With five cells and cell 2 raised, the order is 0 1 3 4 2;
// putting it back at index 2 gives 0 1 2 3 4. This works only while a single cell is out of place,
// so StripStep restores the old cell before raising the next.
void VictoryUI::RestoreCell(int index) {
  if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return;
  if (engine::Transform* cell = cells_[static_cast<size_t>(index)].Get()) cell->SetSiblingIndex(index);
}

// multiplyIndex names the cell to light next, so between steps it is one past the lit cell and may
// equal n. With five multiples the fifth step leaves it at 5; the sixth clears cell 4, wraps to 0
// and lights cell 0.
void VictoryUI::StripStep() {
  const int n = static_cast<int>(multipliers.size());
  if (n == 0) return;
  const bool stripShown = !isPiggyBankShown;
  if (multiplyIndex >= n) {
    if (stripShown) {
      SetHighlight(n - 1, false);
      RestoreCell(n - 1);
    }
    multiplyIndex = 0;
  }
  if (stripShown) {
    // Cell 0 has no predecessor in the row; the wrap above has already cleared the last cell.
    if (multiplyIndex != 0) {
      SetHighlight(multiplyIndex - 1, false);
      RestoreCell(multiplyIndex - 1);
    }
    SetHighlight(multiplyIndex, true);
    // Later siblings are drawn on top, so the lit cell covers its neighbours.
    if (static_cast<size_t>(multiplyIndex) < cells_.size())
      if (engine::Transform* cell = cells_[static_cast<size_t>(multiplyIndex)].Get()) cell->SetAsLastSibling();
  }
  const int32_t multiple = multipliers[static_cast<size_t>(multiplyIndex)];
  ScreenParts::SetLangText(Get<engine::Text>("Txt_Multiply"), "VictoryUI.GetReward", {multiple});
  // Always computed from addMoney, so steps do not build on each other: 50 gold gives 100 at x2
  // and then 150 at x3. The product is 64-bit.
  multipliedGold = addMoney * int64_t{multiple};
  SetText("Txt_MutiplyNum", std::to_string(multipliedGold));
  ++multiplyIndex;
}

// Shows progress towards the first feature in the table that is still locked, so the row order
// decides which comes first. Without a user record the first row counts as locked. The tip is
// hidden when nothing is locked or the count has passed the total.
void VictoryUI::SetUpNextFeature() {
  engine::GameObject* tip = Get("UnlockTip");
  if (!tip) return;
  ILevelUserRecord* record = LevelServices::UserRecord();
  LevelControl* level = LevelControl::I();
  struct Row {
    UnlockNewType type;
    int offset;
    const char* sprite;
  };
  static constexpr Row rows[] = {{UnlockNewType::UnlockCarport, -1, "Js_ys_icon02"},
                                 {UnlockNewType::UnlockConveyor, 0, "Js_ys_icon03"},
                                 {UnlockNewType::UnlockSpecialCar, 0, "Js_ys_icon01"}};
  const Row* locked = nullptr;
  for (const Row& r : rows)
    if (!record || !record->IsUnlocked(static_cast<int32_t>(r.type))) {
      locked = &r;
      break;
    }
  if (!locked) {
    tip->SetActive(false);
    return;
  }
  // The carport row's offset of -1 lowers its count by one, so 4 passed levels show as 3.
  const int32_t current = level->GetCurPassLevelCount(locked->type) + locked->offset;
  const int32_t total = level->GetTotalPassLevelCount(locked->type);
  if (total < current) {
    tip->SetActive(false);
    return;
  }
  SetText("txt_progress", std::to_string(current) + "/" + std::to_string(total));
  // A total of 0 leaves nothing to go: the bar is full.
  const float part = total > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f) : 1.0f;
  if (auto* fill = Get<engine::RectTransform>("sliderFill")) fill->SetSizeDelta({part * kSliderWidth, kSliderHeight});
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("UnlockIcon"), locked->sprite, "SettleUI");
  tip->SetActive(true);
}

void VictoryUI::SetUpCollectCar() {
  ActiveRewardControl* active = ActiveRewardControl::I();
  if (!active->CheckActivityRewardIsStart()) return;
  std::string text;
  // The call returns the bar's fill and writes the label into text.
  const float fill = active->GetCurrentLevelProgress(text);
  if (auto* image = Get<engine::Image>("ActiveRewardFill")) image->SetFillAmount(fill);
  SetText("txt_activeLevel", text);
  const int32_t size = active->CollectCarSize();
  // Sizes other than 1 and 2 share the last sprite.
  GameFrame::UIExtension::SetSprite(Get<engine::Image>("collectCarIcon"), size == 1 ? "che-x" : size == 2 ? "che-z" : "che-d",
                                    "PublickIcon");
  Show("ActiveRewardProgress", true);
}

void VictoryUI::OnNextClick() {
  AudioMediator::PlayClickAudio();
  if (isClaimed) return;
  GrantGold();
}

void VictoryUI::OnVideoPlayed(bool success) {
  // A failed video leaves isClaimed false, so the next button can still pay the plain gold.
  if (!success || isClaimed) return;
  // Never less than the plain gold, whatever the highlight showed.
  addMoney = std::max(addMoney, multipliedGold);
  GrantGold();
}

void VictoryUI::GrantGold() {
  // Set before anything else, so a second press or a late video callback returns early and the
  // strip stops stepping.
  isClaimed = true;
  LevelControl* level = LevelControl::I();
  level->SetBackToHomeMenu(true, true, true);
  {
    // The gold and the end of what is owed land together: never paid twice, never lost.
    GameFrame::FileManager::SaveGroup saves;
    // The gold is booked before the flight begins; the flight itself only shows it.
    ItemControl::I()->AddItem(ItemConst::ItemId_Gold, addMoney);
    level->SetExitGame_AddMoney(0);
  }
  if (auto* coins = Get<CoinsDisplay>("CoinsDisplay")) coins->SetAmount();
  if (addMoney <= 0) {
    Finish();
    return;
  }
  // The coins start from the gold icon, or from the window's own position if there is no icon.
  engine::Vector3 from = transform ? transform->Position() : engine::Vector3::zero();
  if (engine::GameObject* icon = Get("goldIcon")) from = icon->transform()->Position();
  std::weak_ptr<GameFrame::BaseUI> self = weak_from_this();
  // Finish normally waits for the flight's callback. When no flight starts, the line below calls
  // it directly, so the level end does not hang on a missing animation.
  const bool flying = FlyItemControl::Instance().FlyCurrency(Get<SpendCurrencyDisplay>("GoldFlyEffect"), from.x, from.y,
                                                             addMoney, [self] {
                                                               if (auto w = self.lock()) static_cast<VictoryUI*>(w.get())->Finish();
                                                             });
  if (!flying) Finish();
}

void VictoryUI::Finish() {
  if (finished_) return;
  // Set before closing and sending, so a call that comes back in here during either one returns at
  // once.
  finished_ = true;
  // A window already disposed is not closed again, but the message still goes out.
  if (!m_isDispose) CloseSelf();
  GameFrame::MsgDispatcher::SendMessage("Level_Complete");
}

// Stops the strip as soon as closing begins. The -1 marks the handle as removed, since 0 counts as
// a valid id.
void VictoryUI::CloseBefore() {
  if (stripHandle >= 0) GameFrame::UpdateManager::RemoveHandleById(stripHandle);
  stripHandle = -1;
}

void VictoryUI::Dispose() {
  // Covers a window disposed with its handler still registered; after CloseBefore the handle is -1
  // and this does nothing.
  if (stripHandle >= 0) GameFrame::UpdateManager::RemoveHandleById(stripHandle);
  stripHandle = -1;
  if (piggyTween_) piggyTween_->Kill();
  if (effectId != 0)
    if (GameFrame::EffectModule* fx = ModuleHelp::EffectModule()) fx->Close(effectId);
  effectId = 0;
  BaseUI::Dispose();
}
