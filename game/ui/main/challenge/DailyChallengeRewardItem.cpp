/*
 * Places one reward marker along the month bar and draws it as a single item with its count or as
 * a box. Render looks up and stores the config row, and the click handler set in Awake works from
 * that stored row before handing the marker to onShowRewards.
 */
#include "game/ui/main/challenge/DailyChallengeRewardItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventConfigs.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/widgets/ScreenHelpers.h"

namespace {

// Indexed by level minus one; Render appends "02" for a claimed level and "01" otherwise.
const char* const kBoxes[] = {"lh-lv", "lh-h", "lh-l", "lh-z"};

}  // namespace

void DailyChallengeRewardItem::Awake() {
  GameFrame::UIExtension::AddClick(ScreenParts::Find(*this, "Btn_ClickItem"), [this] {
    if (!row || row->rewardParams.size() < 2) return;
    AudioMediator::PlayClickAudio();
    if (onShowRewards) onShowRewards(*this);
  });
}

void DailyChallengeRewardItem::Render(int32_t k, int32_t days) {
  level = k;
  row = EventConfigs::Instance().dicDailyChallengeReward.Find(k);
  if (!row) {
    // row is null from here on, so a tap on this marker does nothing; its texts, icon and place
    // keep what they had.
    GameFrame::CLog::Error("DailyChallengeItem RefreshItem 奖励配置为空");
    return;
  }
  // Caps a row that asks for more days than the month has: 31 in a 28-day month becomes 28 and
  // lands on the bar's end.
  const int32_t need = std::min(row->progress, days);
  ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_NeedPro"), std::to_string(need));
  const float share = days > 0 ? static_cast<float>(need) / static_cast<float>(days) : 1.0f;
  // Share 0.5 is x 0, so the bar runs from -348 to 348: 15 of 30 days sits at 0, 30 of 30 at 348.
  if (engine::Transform* t = transform.Get()) t->SetLocalPosition({(share - 0.5f) * kBarWidth, kBarY, 0});
  const auto rewards = ToRewards(row->rewardParams);
  if (rewards.size() == 1) {
    if (const GameItemConfig* item = ItemConfigMgr::Instance().GetGameItemConfig(rewards[0].itemId))
      GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "Img_RewardIcon"), item->icon, "PublickIcon");
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_RewardNum"), std::to_string(rewards[0].itemCount));
  } else if (rewards.size() > 1 && k >= 1 && k <= 4) {
    ScreenParts::SetText(ScreenParts::TextOf(*this, "txt_RewardNum"), "");
    const bool claimed = DailyChallengeControl::I()->CheckHasClaimedReward(k);
    GameFrame::UIExtension::SetSprite(ScreenParts::ImageOf(*this, "Img_RewardIcon"),
                                      std::string(kBoxes[k - 1]) + (claimed ? "02" : "01"), "PublickIcon");
  }
}
