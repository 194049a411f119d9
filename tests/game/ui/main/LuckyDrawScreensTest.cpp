// The lucky wheel as a player sees it: its sectors around the wheel, a free
// spin that stops on the prize drawn by weight and grants it, video spins by
// the day's count, taps ignored while it turns, and the gold counter.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/EventConfigs.h"
#include "game/events/LuckyDrawControl.h"
#include "game/online/GameStatisticsControl.h"
#include "game/ui/main/lucky/LuckyDrawUI.h"
#include "game/ui/main/reward/GiftRewardClaimUI.h"
#include "sdk/UIVideoBtn.h"

using namespace screentest;

namespace {

// Drives the lucky wheel window inside a game booted at level 10. A test writes the player's spin
// record, opens the wheel, scripts the coming random draws and starts a spin, then steps frames
// until isCanClick is true again and compares angle, grant and texts. The record has to be set
// before OpenWheel and the draws before the spin. The reward table and the random source are
// shared by the whole process, so TearDown puts both back before the base fixture is taken down.
class LuckyScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(10));
    CloseThePopUps();
    // A full copy of the rows, taken before a test can replace them; TearDown and the six-row test
    // both read from it.
    saved = EventConfigs::Instance().dicLuckyReward.Rows();
  }
  void TearDown() override {
    // RandomHelper was handed a raw pointer to the source that this fixture owns, so it is
    // uninstalled before the fixture, and the source with it, is destroyed.
    GameFrame::RandomHelper::Install(nullptr);
    SetRows(saved);
    CompetitionFixture::TearDown();
  }
  static void SetRows(const std::vector<LuckyRewardConfig>& rows) {
    auto& table = EventConfigs::Instance().dicLuckyReward;
    table.Clear();
    for (const auto& r : rows) table.Add(r, r.ID);
  }
  static LuckyDrawData& Record() { return GameFrame::DataManagerPool::Instance().GetModel<LuckyDrawDataManager>()->data; }
  LuckyDrawUI* OpenWheel() {
    // A wheel that is already open is closed and waited out first, so the window returned was
    // opened after the test had set its record and rows.
    UI()->CloseForName("LuckyDrawUI");
    game->StepUntil([&] { return IsGone("LuckyDrawUI"); });
    return Open<LuckyDrawUI>();
  }
  // The next draws: the weighted pick, then the turns.
  void Script(std::vector<int64_t> draws) {
    // The member keeps the source alive for as long as draws may come. Assigning it destroys the
    // previous source, so nothing may draw between this line and the Install below.
    random = std::make_unique<GameFrame::ScriptedRandomSource>(std::move(draws));
    GameFrame::RandomHelper::Install(random.get());
  }
  bool TakeClaim(RewardData expected) {
    if (!WaitOpen("GiftRewardClaimUI")) return false;
    auto* claim = UI()->GetUI<GiftRewardClaimUI>();
    // The contents are compared while the window is still open. The result is combined last, so a
    // wrong reward still closes the window and does not leave it over the wheel.
    const bool ok = claim->rewardList == std::vector<RewardData>{expected} && claim->giftShowType == 0;
    UI()->CloseForName("GiftRewardClaimUI");
    return game->StepUntil([&] { return IsGone("GiftRewardClaimUI"); }) && ok;
  }
  static float WheelZ(LuckyDrawUI& w) { return w.Get("Content")->transform()->LocalEulerAngles().z; }
  static std::string Text(LuckyDrawUI& w, const char* name) { return w.Get<engine::Text>(name)->GetText(); }
  // Angles compared on the circle.
  static float Turn(float degrees) { return std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f); }

  std::vector<LuckyRewardConfig> saved;
  std::unique_ptr<GameFrame::ScriptedRandomSource> random;
};

TEST_F(LuckyScreens, AFreeSpinStopsOnItsPrizeAndGrantsIt) {
  Record().freeTimes = 1;
  Record().passLevelTimes = 0;
  // The field counts the video spins left, not those used: 3 reads as "0/3", 2 as "1/3" and 0 as
  // "3/3".
  Record().AdRotateTimersToday = 3;
  LuckyDrawUI* w = OpenWheel();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->items.size(), 8u);
  // Eight rows share the circle, 360 / 8 = 45 degrees each, so item 7 stands at 315.
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(Turn(w->items[i]->GetGameObject()->transform()->LocalEulerAngles().z), 45.0f * static_cast<float>(i), 0.01f)
        << i;
  EXPECT_EQ(ScreenParts::TextOf(*w->items[0], "Txt_RewardNum")->GetText(), "X20");
  EXPECT_EQ(Text(*w, "txt_freeCount"), "1");
  EXPECT_TRUE(Active(w->Get("freeGo")));
  EXPECT_EQ(Text(*w, "txt_remainAdCount"), "Video spins today: 0/3");
  EXPECT_FALSE(Active(w->Get("Btn_tip")));
  EXPECT_TRUE(Golden(*w, "lucky_wheel", {}));
  EXPECT_FALSE(game->SavePng("lucky_wheel").empty());

  // Weight 500 of 1000 falls on the third row (a shuffle); seven turns.
  Script({500, 7});
  // Read before the tap, so that the later checks can tell a grant made at the stop from one made
  // at the start.
  const int64_t shuffles = GlobalItemManager::Instance().GetItemCount(1004);
  ASSERT_TRUE(TapIn(*w, "Panel/Btn_Free"));
  EXPECT_FALSE(w->isCanClick);
  // The prize is already chosen when the turn begins; the animation only travels to it.
  EXPECT_EQ(w->selectIdx, 2);
  // Sector 2 stands at 2 * 45 = 90 degrees, so the wheel goes back by 90 and by seven whole turns,
  // to -2610.
  EXPECT_FLOAT_EQ(w->endAngle, -90.0f - 7 * 360.0f);
  EXPECT_FALSE(w->Get<UIVideoBtn>("Btn_Video")->Interactable());
  // Taps while it turns do nothing.
  ASSERT_TRUE(TapIn(*w, "Panel/Btn_Free"));
  // The tap itself has to land; only then does the window still being there show that closing is
  // refused during a spin.
  ASSERT_TRUE(TapIn(*w, "Panel/CloseBtn"));
  EXPECT_FALSE(IsGone("LuckyDrawUI"));
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1004), shuffles) << "nothing granted before it stops";
  // Still turning after a second and a half, which shows that the lock lasts for the whole spin
  // and not just for the first frames.
  game->StepSeconds(1.5f);
  EXPECT_FALSE(w->isCanClick);
  ASSERT_TRUE(game->StepUntil([&] { return w->isCanClick; }, 400));
  // Turn brings -2610 to -90 with the inner fmod, and adding 360 gives 270.
  EXPECT_NEAR(Turn(WheelZ(*w)), 270.0f, 0.5f) << "the third sector under the pointer";
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(1004), shuffles + 1);
  EXPECT_EQ(Record().freeTimes, 0);
  EXPECT_EQ(Text(*w, "txt_freeCount"), "0");
  EXPECT_FALSE(Active(w->Get("freeGo")));
  EXPECT_TRUE(TakeClaim({1004, 1}));
  EXPECT_FALSE(game->SavePng("lucky_wheel_stopped").empty());

  // No free spin left: the tip of the levels still needed, and no spin.
  ASSERT_TRUE(TapIn(*w, "Panel/Btn_Free"));
  EXPECT_TRUE(w->isCanClick);
  EXPECT_TRUE(game->StepUntil([&] { return Shows("Pass 3 more levels to earn a spin"); }));
}

TEST_F(LuckyScreens, VideoSpinsFollowTheDaysCountAndEachEndsAtItsOwnAngle) {
  Record().freeTimes = 0;
  Record().passLevelTimes = 0;
  Record().AdRotateTimersToday = 2;
  LuckyDrawUI* w = OpenWheel();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Text(*w, "txt_remainAdCount"), "Video spins today: 1/3");
  // The result of the video is handed straight to the window, so the test depends on no
  // advertisement being played.
  w->OnVideoResult(false);
  EXPECT_TRUE(w->isCanClick) << "a failed video starts no spin";
  struct Case {
    int64_t pick, turns;
    int index;
  };
  // Both ends of the weight range: 999 is the highest pick of 1000 and lands on the last row,
  // index 7; 0 lands on the first. The turns differ as well, to show that they do not move the
  // stopping sector.
  for (const Case& c : {Case{999, 6, 7}, Case{0, 8, 0}}) {
    SCOPED_TRACE(c.index);
    Script({c.pick, c.turns});
    w->OnVideoResult(true);
    ASSERT_TRUE(game->StepUntil([&] { return w->isCanClick; }, 400));
    EXPECT_EQ(w->selectIdx, c.index);
    // Both sides go through Turn because the target is negative: index 7 gives -315, which is 45
    // on the circle.
    EXPECT_NEAR(Turn(WheelZ(*w)), Turn(-45.0f * static_cast<float>(c.index)), 0.5f);
    ASSERT_TRUE(WaitOpen("GiftRewardClaimUI"));
    // The claim window of one spin is closed before the next begins, so the second wait cannot be
    // met by the first spin's window.
    UI()->CloseForName("GiftRewardClaimUI");
    game->StepUntil([&] { return IsGone("GiftRewardClaimUI"); });
  }
  // Two successful videos used up the two spins that were left.
  EXPECT_EQ(Record().AdRotateTimersToday, 0);
  EXPECT_FALSE(w->Get<UIVideoBtn>("Btn_Video")->Interactable());
  EXPECT_TRUE(Active(w->Get("Btn_tip")));
  EXPECT_EQ(Text(*w, "txt_remainAdCount"), "Video spins today: 3/3");
  ASSERT_TRUE(TapIn(*w, "Panel/BtnVideo/Btn_tip"));
  EXPECT_TRUE(game->StepUntil([&] { return Shows("No video spins left today. Come back tomorrow!"); }));
  EXPECT_FALSE(game->SavePng("lucky_wheel_no_video").empty());
}

TEST_F(LuckyScreens, ASixRowWheelStopsOnThePrizeItGrants) {
  // The rows are cut before the window opens, because the number of sectors and the angle of each
  // follow from the table: 360 / 6 = 60.
  std::vector<LuckyRewardConfig> rows(saved.begin(), saved.begin() + 6);
  SetRows(rows);
  Record().freeTimes = 1;
  LuckyDrawUI* w = OpenWheel();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->items.size(), 6u);
  EXPECT_FLOAT_EQ(w->Angle, 60.0f);
  EXPECT_NEAR(Turn(w->items[5]->GetGameObject()->transform()->LocalEulerAngles().z), 300.0f, 0.01f);
  // The last of six rows (weight 50 after 900).
  Script({900, 6});
  const int64_t gold = Gold();
  w->OnFreeClick();
  ASSERT_TRUE(game->StepUntil([&] { return w->isCanClick; }, 400));
  EXPECT_EQ(w->selectIdx, 5);
  // Index 5 stands at 300 degrees, so the wheel ends at -300, which Turn gives as 60.
  EXPECT_NEAR(Turn(WheelZ(*w)), 60.0f, 0.5f);
  EXPECT_EQ(Gold(), gold + 200) << "the sector under the pointer is the prize paid";
  EXPECT_EQ(ScreenParts::TextOf(*w->items[5], "Txt_RewardNum")->GetText(), "X200");
}

TEST_F(LuckyScreens, TheGoldTextFollowsTheGoldStatistic) {
  LuckyDrawUI* w = OpenWheel();
  ASSERT_NE(w, nullptr);
  SetGold(1234);
  // The window stays open while the gold changes; a couple of frames are enough for the text to
  // follow.
  game->Step(2);
  EXPECT_EQ(Text(*w, "texCoinNum"), "1234");
}

}  // namespace
