/*
 * Runs a prize wheel paid for with a free spin or a watched video. Both ways meet in Spin, which
 * draws the prize first and then turns the wheel to its sector; the animation decides nothing.
 * OnSpinEnd takes the spin, pays the prize and refreshes the counters. isCanClick is the lock for
 * the whole course: Spin clears it and OnSpinEnd sets it, so closing and further spins are refused
 * while the wheel turns.
 */
#include "game/ui/main/lucky/LuckyDrawUI.h"

#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/EventConfigs.h"
#include "game/events/LuckyDrawControl.h"
#include "game/online/GameStatisticsControl.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/UIHelpers.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "game/ui/widgets/TipControl.h"
#include "sdk/UIVideoBtn.h"

using GameFrame::CLog;

namespace {

constexpr int32_t kGoldStatistic = 100003;

}  // namespace

LuckyDrawUI::LuckyDrawUI() {
  UINode = GameFrame::EUINode::UIPopup;
  OpenAnim = CloseAnim = GameFrame::EUIAnim::None;
}

void LuckyDrawUI::Awake() {
  GameFrame::UIExtension::AddClick(Get("CloseBtn"), [this] {
    // Closing in mid-spin would dispose the window, and the tween's callback would then skip
    // OnSpinEnd and the prize.
    if (!isCanClick) return;
    AudioMediator::PlayClickAudio();
    CloseSelf();
  });
  GameFrame::UIExtension::AddClick(Get("Btn_Free"), [this] { OnFreeClick(); });
  if (auto* video = Get<UIVideoBtn>("Btn_Video")) {
    video->AddVideoBtnEvent([](bool) { AudioMediator::PlayClickAudio(); });
    // The click only plays a sound; the spin waits for the video's result.
    video->AddVideoPlayCallBack([this](bool success) { OnVideoResult(success); });
  }
  ScreenParts::OnClick(Get("Btn_tip"), [] {
    auto* lang = ModuleHelp::LangModule();
    const char* key = "ZELK.LuckyDrawUI.TipNotEnough";
    TipControl::I()->ShowTip(lang ? lang->Get(key) : key, true, TipAnima::TipAnima_Alpha, TipAnima::TipAnima_Alpha);
  });
  // As many sectors as rows: the wheel's share of a turn follows the table.
  LuckyItemNum = static_cast<int>(LuckyDrawControl::I()->configs().size());
  // 8 rows give 45 degrees each. The check avoids dividing by zero for an empty table.
  // BuildSectors uses this value, so it must be set first.
  Angle = LuckyItemNum > 0 ? 360.0f / static_cast<float>(LuckyItemNum) : 0.0f;
  BuildSectors();
  RefreshState();
  auto showGold = [this] {
    ScreenParts::SetText(Get<engine::Text>("texCoinNum"), std::to_string(ItemControl::I()->GoldCount()));
  };
  listeners_.Common(CommonGameModule::GameStatistics::GameStatisticsExpansion::MessageKey(kGoldStatistic),
                    [showGold](const GameFrame::MsgArgs*) { showGold(); });
  showGold();
}

void LuckyDrawUI::OpenLater() { isCanClick = true; }

// Makes one turned copy of the template per config row, in table order; selectIdx relies on that
// order to name a sector.
void LuckyDrawUI::BuildSectors() {
  engine::GameObject* tpl = Get("LuckyItem");
  engine::GameObject* holder = Get("Reward");
  if (tpl) tpl->SetActive(false);
  if (!tpl || !holder) return;
  const auto& rows = LuckyDrawControl::I()->configs();
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*tpl, holder->transform());
    if (!copy) continue;
    // The template was switched off above, so its copy has to be switched on.
    copy->SetActive(true);
    // With 8 rows, row 2 stands at 90 degrees.
    copy->transform()->SetLocalEulerAngles({0, 0, Angle * static_cast<float>(i)});
    auto item = std::make_unique<LuckyItem>();
    item->InstantiateNoNewItem(copy);
    item->SetData(rows[i]);
    items.push_back(std::move(item));
  }
}

// F counts the spins from the free button and V the video spins left today. It runs at opening and
// after each spin, and skips a disposed window.
void LuckyDrawUI::RefreshState() {
  if (m_isDispose) return;
  LuckyDrawControl& draw = *LuckyDrawControl::I();
  const int32_t F = draw.FreeAndPassLevelRotateTimes();
  const int32_t V = draw.AdRotateTimersToday();
  const EventSettings& s = EventConfigs::Instance().settings;
  if (auto* video = Get<UIVideoBtn>("Btn_Video")) video->SetInteractable(V > 0);
  // Takes over when the video button is off: a tap then explains why instead of doing nothing.
  ScreenParts::Show(Get("Btn_tip"), V <= 0);
  ScreenParts::SetLangText(Get<engine::Text>("txt_passlevelCount"), "ZELK.LuckyDrawUI.passLevelCount",
                           {draw.PassLevelCount(), s.PassLevelToGetRotating});
  // Shows the videos used, not those left: with a limit of 5 and V at 2, the text gets 3 and 5.
  ScreenParts::SetLangText(Get<engine::Text>("txt_remainAdCount"), "ZELK.LuckyDrawUI.ADCount",
                           {s.RotateLuckyWithADCount - V, s.RotateLuckyWithADCount});
  ScreenParts::SetText(Get<engine::Text>("txt_freeCount"), std::to_string(F));
  ScreenParts::Show(Get("freeGo"), F > 0);
}

void LuckyDrawUI::OnFreeClick() {
  if (!isCanClick) return;
  AudioMediator::PlayClickAudio();
  // Without a free spin left the tap ends in a tip, and the wheel and the lock stay as they were.
  if (LuckyDrawControl::I()->FreeAndPassLevelRotateTimes() <= 0) {
    LuckyDrawControl::I()->ShowTip();
    return;
  }
  Spin(true);
}

void LuckyDrawUI::OnVideoResult(bool success) {
  // A failed video, or a result that arrives during another spin, starts nothing.
  if (success && isCanClick) Spin(false);
}

void LuckyDrawUI::Spin(bool free) {
  const LuckyRewardConfig* row = LuckyDrawControl::I()->RandomWithWeight();
  // Leaves before the lock is set, so the window can still be closed when there is nothing to
  // draw.
  if (!row) {
    CLog::Error("转盘没有奖励配置");
    return;
  }
  isCanClick = false;
  spinIsFree = free;
  if (auto* video = Get<UIVideoBtn>("Btn_Video")) video->SetInteractable(false);
  prize = row;
  // The prize row's place in the table: the sector it was drawn on.
  const auto& rows = LuckyDrawControl::I()->configs();
  // Pointer subtraction gives the index, which holds only while RandomWithWeight returns a pointer
  // into this same table and not to a copy.
  selectIdx = static_cast<int>(row - rows.data());
  const int turns = GameFrame::RandomHelper::Random(6, 8);
  endAngle = EndAngle(selectIdx, turns);
  PlayLight("zelk_lucky_light_open");
  engine::GameObject* wheel = Get("Content");
  // Without a wheel to turn the prize is settled at once, which also releases the lock.
  if (!wheel) return OnSpinEnd();
  // FastBeyond360 plays the full turns; a shortest-way rotation would drop them and move straight
  // to the sector.
  spin_ = engine::Tweens::LocalRotate(wheel->transform(), {0, 0, endAngle}, kSpinSeconds,
                                      engine::RotateMode::FastBeyond360);
  spin_->SetUpdate(true).SetTarget(wheel->transform(), wheel);
  // Held weakly so the tween doesn't keep the window alive; the callback needs both a living and
  // an undisposed window.
  std::weak_ptr<GameFrame::BaseUI> self = shared_from_this();
  spin_->OnComplete([this, self] {
    if (auto w = self.lock(); w && !m_isDispose) OnSpinEnd();
  });
}

void LuckyDrawUI::OnSpinEnd() {
  if (!prize) return;
  LuckyDrawControl& draw = *LuckyDrawControl::I();
  // The first two numbers are the item and its count: {7, 50} pays 50 of item 7. A shorter list
  // gives a default RewardData, and further entries are ignored.
  const RewardData reward = prize->Rewards.size() >= 2 ? RewardData(prize->Rewards[0], prize->Rewards[1]) : RewardData();
  // The spin is taken before the prize is paid: a stop between the two can
  // lose this prize but never pays it twice.
  if (spinIsFree) draw.ReduceFreeTimes();
  else draw.ReduceAdRotateTimes();
  ItemControl::I()->AddItem(reward.itemId, reward.itemCount);
  UIModuleHelp::OpenByName("GiftRewardClaimUI",
                           {std::vector<RewardData>{reward}, static_cast<int32_t>(GiftShowType::None)});
  // Follows the deduction so that the new counts show, and gives the video button back, which Spin
  // had disabled, if V is still above 0.
  RefreshState();
  isCanClick = true;
  PlayLight("zelk_lucky_light_end");
}

void LuckyDrawUI::PlayLight(const char* clip) {
  if (auto* anim = Get<engine::Animation>("MiddleAni")) anim->Play(clip);
}

void LuckyDrawUI::Dispose() {
  // The gold listener captures this and writes to the window's text, so it is removed before
  // anything is torn down.
  listeners_.RemoveAll();
  for (auto& item : items) item->Dispose();
  items.clear();
  BaseUI::Dispose();
}
