// The windows that the event controllers open by name reach the real windows.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "framework/data/DataManagerPool.h"
#include "game/events/ActControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"

using namespace screentest;

namespace {

class EventWindows : public CompetitionFixture {
 protected:
  // The claim window that opened, its rewards and show type; then closed.
  struct Claim {
    std::vector<RewardData> rewards;
    int32_t type = -1;
  };
  std::optional<Claim> TakeClaim() {
    if (!WaitOpen("GiftRewardClaimUI")) return std::nullopt;
    auto* w = UI()->GetUI<GiftRewardClaimUI>();
    Claim c{w->rewardList, w->giftShowType};
    UI()->CloseForName("GiftRewardClaimUI");
    if (!game->StepUntil([&] { return IsGone("GiftRewardClaimUI"); })) return std::nullopt;
    return c;
  }
  template <class M>
  static auto& Record() {
    return GameFrame::DataManagerPool::Instance().GetModel<M>()->data;
  }
};

TEST_F(EventWindows, EveryControllersOpeningShowsItsWindow) {
  ASSERT_TRUE(BootAtLevel(30));
  // Windows of features built elsewhere may still be missing at home.
  game->StepUntil([&] { return !PopUIManger::Instance().Running(); }, 60);
  game->Log().Clear();

  // The ladder's first chest, two won levels up.
  RaceControl& race = *RaceControl::I();
  ActControl::I()->CheckPopActivityUI(RaceControl::LadderActivityId);  // unlocked now, if the home check has not
  Advance(1);
  ASSERT_TRUE(race.CheckBeInLadderActivity());
  race.SettleRace();
  race.SettleRace();
  ASSERT_EQ(race.CurLadderLevel(), 2);
  ASSERT_TRUE(race.GetLadderReward());
  auto ladder = TakeClaim();
  ASSERT_TRUE(ladder);
  EXPECT_EQ(ladder->rewards, (std::vector<RewardData>{{1000, 50}}));
  EXPECT_EQ(ladder->type, 0);

  // The daily challenge's month progress: five days passed pay its first reward.
  auto& daily = Record<DailyChallengeDataManager>();
  DailyChallengeControl::I()->DailyChallengeProgress();  // the month the record counts
  daily.passedDays = {1, 2, 3, 4, 5};
  ASSERT_TRUE(DailyChallengeControl::I()->ClaimProReward(1));
  auto month = TakeClaim();
  ASSERT_TRUE(month);
  EXPECT_EQ(month->rewards, (std::vector<RewardData>{{1000, 100}}));
  EXPECT_EQ(month->type, 0);

  // A custom activity's pass-level reward opens the box of its row.
  auto& act = Record<ActDataManager>();
  act.passLevelCounts[ActControl::ChristmasActivityId] = 10;
  ASSERT_TRUE(ActControl::I()->GetPassLevelReward(ActControl::ChristmasActivityId, 2));
  auto pass = TakeClaim();
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->rewards, (std::vector<RewardData>{{1000, 200}, {1004, 1}}));
  EXPECT_EQ(pass->type, static_cast<int32_t>(GiftShowType::lv));
  for (auto [row, type] : {std::pair{1, 1}, {2, 4}, {3, 2}, {4, 3}, {5, 5}, {7, 7}})
    EXPECT_EQ(ActControl::PassLevelShowType(row), type) << row;

  // The lucky draw's tip shows as a tip of its formatted text.
  LuckyDrawControl::I()->ShowTip();
  ASSERT_TRUE(WaitOpen("TipUI"));
  EXPECT_TRUE(Shows("Pass 3 more levels to earn a spin"));
  EXPECT_FALSE(game->Log().Contains("窗口未实现")) << "every opening above reached a window";
}

}  // namespace
