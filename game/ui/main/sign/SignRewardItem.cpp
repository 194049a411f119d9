/*
 * Draws one day of the sign-in calendar as a card and claims its rewards on a press. Refresh and
 * OnClick both ask TimerControl for the day's state: 0 can be claimed, 1 is not reached yet, 2 is
 * already claimed. The row supplies the day and the rewards, and reward k belongs to the slot
 * named "Img_IconBg" plus k. After a claim, the card asks its window to fly the gold from those
 * slots.
 */
#include "game/ui/main/sign/SignRewardItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIModule.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemConst.h"
#include "game/shell/AudioMediator.h"
#include "game/shell/ModuleHelp.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/sign/SignUI.h"
#include "game/ui/widgets/ScreenHelpers.h"
#include "game/ui/widgets/TipControl.h"

using GameFrame::CLog;

namespace {

constexpr const char* kAtlas = "SignUI";

// Gives null both when the child is missing and when it has no text, so callers pass the result
// straight to the null-tolerant helpers.
engine::Text* TextIn(engine::GameObject* parent, const char* path) {
  engine::GameObject* g = ScreenParts::Child(parent, path);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}

void ShowText(engine::Text* t, bool shown) { ScreenParts::Show(t ? t->gameObject() : nullptr, shown); }

}  // namespace

// The card holds a plain reference to the window, so the window must outlive it. The row is
// shared, which keeps it alive as long as the card.
SignRewardItem::SignRewardItem(SignUI& window, std::shared_ptr<const SevenDaySignConfig> row)
    : window_(window), row_(std::move(row)) {}

int32_t SignRewardItem::Day() const { return row_ ? row_->day : 0; }

// Reads the item id from the first value and the count from the second, so {7, 50} becomes 50 of
// item 7. Entries with fewer than two values are skipped, further values are ignored, and a card
// without a row has no rewards.
std::vector<RewardData> SignRewardItem::Rewards() const {
  std::vector<RewardData> out;
  if (!row_) return out;
  for (const auto& pair : row_->rewardParams)
    if (pair.datas.size() >= 2) out.emplace_back(pair.datas[0], pair.datas[1]);
  return out;
}

void SignRewardItem::Awake() {
  // The press is wired for any state; OnClick decides whether it claims or just shows a tip.
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Img_ItemBg"), [this] { OnClick(); });
}

void SignRewardItem::Refresh() {
  if (!row_) return;
  const int32_t day = Day();
  auto* lang = ModuleHelp::LangModule();
  const std::string title = lang ? lang->GetFormat("GameUI.Day", {day}) : "GameUI.Day";
  engine::Text* day1 = ScreenParts::TextOf(*this, "txt_Day1");
  engine::Text* day2 = ScreenParts::TextOf(*this, "txt_Day2");
  // Both texts get the same title, as they are two looks of one label and just one is shown
  // further down.
  ScreenParts::SetText(day1, title);
  ScreenParts::SetText(day2, title);
  const std::vector<RewardData> rewards = Rewards();
  // Without rewards the title is set, but the frame, mask and slots stay as they were.
  if (rewards.empty()) return;
  // Claimed wins over unreached: a day in the claimed list reads claimed.
  const int32_t state = TimerControl::I()->CheckCanClaimSevenDayReward(day);
  // States 0 and 2 both count as reached. A claimed day therefore gets "Qd_frame02" and the second
  // text like a claimable one, and differs by the mask.
  const bool reached = state != 1;
  ScreenParts::Show(ScreenParts::Find(*this, "Img_GottenMask"), state == 2);
  GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "Img_ItemBg"), reached ? "Qd_frame02" : "Qd_frame01",
                                    kAtlas);
  ShowText(day1, !reached);
  ShowText(day2, reached);
  engine::GameObject* face = ScreenParts::Find(*this, "Img_ItemBg");
  // Counts from 1 to match the slot names, so "Img_IconBg1" shows rewards[0]. A missing slot is
  // logged and the remaining rewards are still drawn.
  for (size_t k = 1; k <= rewards.size(); ++k) {
    const RewardData& r = rewards[k - 1];
    engine::GameObject* slot = ScreenParts::Child(face, "Img_IconBg" + std::to_string(k));
    if (!slot) {
      CLog::Error(std::to_string(day) + "天 签到奖励格子不够: 第" + std::to_string(k) + "个奖励没有位置");
      continue;
    }
    engine::Text* num1 = TextIn(slot, "txt_RewardNum1");
    engine::Text* num2 = TextIn(slot, "txt_RewardNum2");
    // An unknown item is logged and keeps the slot's old count and icon; the choice between the
    // two count texts below still applies.
    if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(r.itemId)) {
      const std::string count = "x" + std::to_string(r.itemCount);
      ScreenParts::SetText(num1, count);
      ScreenParts::SetText(num2, count);
      engine::GameObject* icon = ScreenParts::Child(slot, "img_Icon");
      GameFrame::UIExtension::SetSprite(icon ? icon->GetComponent<engine::Image>() : nullptr, item->icon, "PublickIcon");
    } else {
      CLog::Error(std::to_string(r.itemId) + " 的道具配置不存在");
    }
    ShowText(num1, !reached);
    ShowText(num2, reached);
  }
}

void SignRewardItem::OnClick() {
  if (!row_) return;
  AudioMediator::PlayClickAudio();
  TimerControl& timer = *TimerControl::I();
  const int32_t day = Day();
  // Asked again at the press, because the state may have changed since the card was last drawn.
  const int32_t state = timer.CheckCanClaimSevenDayReward(day);
  if (state != 0) {
    auto* lang = ModuleHelp::LangModule();
    // State 2 says the day was claimed, any other non-zero state that it is not reached. Without
    // the language module the key itself is shown.
    const char* key = state == 2 ? "SignUI.ClaimedTip" : "SignUI.ProgressTip";
    TipControl::I()->ShowTip(lang ? lang->Get(key) : key, true, TipAnima::TipAnima_Alpha, TipAnima::TipAnima_Alpha);
    return;
  }
  const std::vector<RewardData> rewards = Rewards();
  // The claim re-renders every card ("SevenDaySign_ClaimReward").
  const std::vector<int32_t> granted = timer.ClaimSevenDayReward(day);
  auto* ui = ModuleHelp::UIModule();
  SignUI* open = ui ? ui->GetUI<SignUI>() : nullptr;
  // The claim has already been made at this point. If this card's window is no longer the open
  // one, just the coin flight is skipped and the rewards stay granted.
  if (open != &window_) return;
  // The gold flies from the slots that show it; what has no slot is granted unseen.
  engine::GameObject* face = ScreenParts::Find(*this, "Img_ItemBg");
  std::vector<std::pair<engine::Transform*, int64_t>> flights;
  // Stops at the shorter list, since k indexes both. If the first and third granted items are gold
  // with counts 50 and 20, flights start from slot 1 with 50 and slot 3 with 20.
  for (size_t k = 1; k <= granted.size() && k <= rewards.size(); ++k) {
    if (granted[k - 1] != ItemConst::ItemId_Gold) continue;
    if (engine::GameObject* slot = ScreenParts::Child(face, "Img_IconBg" + std::to_string(k)))
      flights.emplace_back(slot->transform(), rewards[k - 1].itemCount);
  }
  // Each flight takes its share off the counter and brings it back as it lands.
  for (const auto& [from, count] : flights) {
    window_.RefreshCoinShow();
    window_.FlyCoin(from, count);
  }
}
