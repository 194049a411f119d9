// The collect-car event as a player sees it while it runs: home's slider
// counting up after a won level, the event window with its guide, levels,
// claims and buff, and the rules window.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/data/DataManagerPool.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/EventConfigs.h"
#include "game/events/EventTime.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigRows.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/collectcar/ActiveRewardUI.h"
#include "game/ui/main/collectcar/CollectRewardIcon.h"
#include "game/ui/main/home/HomeEntries.h"

using namespace screentest;

namespace {

// Boots the real game at level 12 with the collect-car event running, then checks the home slider,
// the event window and the rules window against the event controller's own numbers. A test puts
// the event into a state through the controller, opens the screen that shows it, and reads texts,
// sprites and visibility back by child name. The controller and its saved data are the state both
// sides share, so cars and levels are set before the window that shows them opens. Time moves only
// through stepped frames and the fixture's manual clock.
class CollectCarScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    // The lambda runs after the boot and one clock tick, so it sees whether the event really
    // started. A fatal failure here keeps the test body from running against an event that is off.
    ASSERT_TRUE(BootIntoEvent(12, ActiveRewardControl::ActiveRewardActivityId,
                              [] { return ActiveRewardControl::I()->CheckActivityRewardIsStart(); }));
    ClearQueuedPopups();
  }
  static ActiveRewardControl& Act() { return *ActiveRewardControl::I(); }
  static ActiveRewardData& Data() { return GameFrame::DataManagerPool::Instance().GetModel<ActiveRewardDataManager>()->data; }
  static std::string Text(GameFrame::UIObject& o, const char* name) {
    engine::Text* t = ScreenParts::TextOf(o, name);
    return t ? t->GetText() : "<none>";
  }
  // A missing image and an image without a sprite both give "", which cannot match a real sprite
  // name.
  static std::string Sprite(GameFrame::UIObject& o, const char* name) {
    engine::Image* i = ScreenParts::ImageOf(o, name);
    return i && i->GetSprite() ? i->GetSprite()->name : "";
  }
  // Reads the state in the hierarchy: a node under a hidden parent counts as not shown, and so
  // does a missing one.
  static bool Shown(GameFrame::UIObject& o, const char* name) { return Active(ScreenParts::Find(o, name)); }
  void CloseHome() {
    UI()->CloseForName("HomeUI");
    game->StepUntil([&] { return IsGone("HomeUI"); });
  }
  // Home as a won level brings the player back to it.
  HomeUI* ReopenHome() {
    CloseHome();
    UI()->Show<HomeUI>();
    if (!game->StepUntil([&] { return IsOpen("HomeUI"); })) return nullptr;
    return UI()->GetUI<HomeUI>();
  }
  // Returns null when the window cannot be opened or does not appear, so callers assert on the
  // pointer before using it. The three extra frames let the content settle first.
  ActiveRewardUI* OpenEvent() {
    if (!UIModuleHelp::OpenByName("ActiveRewardUI") || !WaitOpen("ActiveRewardUI")) return nullptr;
    game->Step(3);
    return UI()->GetUI<ActiveRewardUI>();
  }
  // Searches by level because the window lists reached levels first, so a position says nothing
  // about the level. The window keeps ownership of the item returned.
  ActiveCollectItem* ItemOf(ActiveRewardUI& w, int32_t level) {
    for (const auto& item : w.Items())
      if (item->Data().level == level) return item.get();
    return nullptr;
  }
};

TEST_F(CollectCarScreens, RewardIconsByItemAndCarSize) {
  ActiveRewardConfig buff;
  buff.rewards = {1201, 1};
  struct Case {
    int32_t item, count, seconds, size;
    const char *sprite, *text;
  };
  // Item 1201 is shown by its time, in whole minutes: 900 s gives 15min, and 90 s rounds down to
  // 1min. Its sprite follows the car size. The other items show X and their count, and their 900 s
  // is ignored.
  const Case kCases[] = {
      {1201, 1, 900, 1, "hdjm-x", "15min"}, {1201, 1, 900, 2, "hdjm-z", "15min"}, {1201, 1, 90, 3, "hdjm-d", "1min"},
      {1000, 50, 900, 2, "Sd14_1", "X50"},   {1004, 2, 900, 1, "icon_refresh", "X2"},
  };
  for (const Case& c : kCases) {
    ActiveRewardConfig row;
    // The rewards list is a flat pair, item id first and count second.
    row.rewards = {c.item, c.count};
    row.doubleCollectCarLimitTime = c.seconds;
    const CollectRewardLook look = CollectRewardLookOf(&row, c.size);
    EXPECT_EQ(look.sprite, c.sprite) << c.item << " size " << c.size;
    EXPECT_EQ(look.count, c.text) << c.item << " " << c.seconds;
  }
  // No config row gives an empty look instead of a crash.
  EXPECT_EQ(CollectRewardLookOf(nullptr, 1).sprite, "");
  EXPECT_EQ(CollectCarSprite(1), "che-x");
  EXPECT_EQ(CollectCarSprite(2), "che-z");
  EXPECT_EQ(CollectCarSprite(3), "che-d");
}

TEST_F(CollectCarScreens, HomesSliderClimbsOverTwoLevelsAndTheRewardFliesAway) {
  ASSERT_EQ(Act().CurCollectLevel(), 1);
  const int32_t first = Act().GetMaxCollectCarCount(1), second = Act().GetMaxCollectCarCount(2);
  // Five cars must not fill the second level, or the final 5/second text below could not hold.
  ASSERT_GT(second, 5);
  // The cars are added while home is closed, so the reopened home still starts from the old count
  // and has something to climb.
  CloseHome();
  Act().GM_CollectCar(first + 5);  // the first level full, five towards the second
  ASSERT_TRUE(Act().canFlyCarEffect);
  HomeUI* home = ReopenHome();
  ASSERT_NE(home, nullptr);
  HomeEntries& entries = *home->Entries();
  EXPECT_EQ(Text(*home, "txt_collectCarProgress"), "0/" + std::to_string(first));
  EXPECT_EQ(entries.DisplayedCollectLevel(), 1);

  engine::GameObject* icon = ScreenParts::Find(*home, "img_rewardIcon");
  auto* fade = icon->GetComponent<engine::CanvasGroup>();
  std::vector<std::string> texts;
  float highest = 0, faintest = 1;
  // Pulse at 0.9 s, one second of climb, half a second of flight, a second climb: four seconds of frames.
  for (int i = 0; i < 4 * 60; ++i) {
    // Sampling after each single frame catches texts such as 0/0 that are gone again by the end.
    game->Step(1);
    texts.push_back(Text(*home, "txt_collectCarProgress"));
    highest = std::max(highest, icon->transform()->LocalPosition().y);
    faintest = std::min(faintest, fade->Alpha());
  }
  auto seen = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(seen(std::to_string(first) + "/" + std::to_string(first))) << "climbed to the first level's target";
  EXPECT_TRUE(seen("0/0")) << "reset between the levels";
  EXPECT_GT(highest, 50) << "the reward rose";
  EXPECT_LT(faintest, 0.5f) << "and faded";
  // The displayed level runs ahead of the real one: it starts at 1 and two climbs bring it to 3,
  // while the cars are still counting towards level 2.
  EXPECT_EQ(entries.DisplayedCollectLevel(), 3) << "each climb ends one level on";
  EXPECT_EQ(Text(*home, "txt_collectCarProgress"), "5/" + std::to_string(second));
  // The next level's reward, back in its place.
  EXPECT_EQ(icon->transform()->LocalPosition().y, 4);
  EXPECT_EQ(fade->Alpha(), 1);
  EXPECT_EQ(Text(*home, "txt_rewardCount"), CollectRewardLookOf(Act().GetActiveRewardConfig(2), Act().CollectCarSize()).count);
}

TEST_F(CollectCarScreens, HomeClosedMidClimbStopsItsSteps) {
  CloseHome();
  Act().GM_CollectCar(Act().GetMaxCollectCarCount(1) + 5);
  HomeUI* home = ReopenHome();
  ASSERT_NE(home, nullptr);
  // 1.3 s lies inside the first climb, which starts after the 0.9 s pulse and lasts a second.
  game->StepSeconds(1.3f);
  ASSERT_TRUE(home->Entries()->CollectCarClimbing());
  UI()->CloseForName("HomeUI");
  // Runs well past the end of the whole climb, so a step left behind by the closed window would
  // have fired by now.
  game->StepSeconds(3);
  EXPECT_TRUE(IsGone("HomeUI"));
  EXPECT_FALSE(Act().canFlyCarEffect);
  // Home again shows the settled count at once.
  home = ReopenHome();
  ASSERT_NE(home, nullptr);
  // Three frames are far too few for a climb, so the text must have been right from the start.
  game->Step(3);
  EXPECT_EQ(Text(*home, "txt_collectCarProgress"), "5/" + std::to_string(Act().GetMaxCollectCarCount(2)));
}

TEST_F(CollectCarScreens, TheGuideCoversTheWindowUntilTheRulesAreRead) {
  // The guide depends on the event still being locked; the tests that don't want it unlock the
  // event first.
  ASSERT_FALSE(Act().CheckUnlocked());
  ActiveRewardUI* w = OpenEvent();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Shown(*w, "guideFingerRect"));
  EXPECT_TRUE(Shown(*w, "Btn_mask"));
  // The blocker takes the taps meant for the levels.
  ASSERT_TRUE(TapIn(*w, "btn_detailUI"));
  ASSERT_TRUE(WaitOpen("ActiveDesUI"));
  EXPECT_TRUE(Shows("Collect Cars Rules"));
  EXPECT_FALSE(game->SavePng("collect_car_rules").empty());
  // Checked while the rules window is still open: opening it is enough to unlock the event and
  // drop the guide.
  EXPECT_TRUE(Act().CheckUnlocked());
  EXPECT_FALSE(Shown(*w, "guideFingerRect"));
  EXPECT_FALSE(Shown(*w, "Btn_mask"));
  ASSERT_TRUE(TapIn(*UI()->GetUI("ActiveDesUI"), "MainArea/btn_close"));
  game->StepUntil([&] { return IsGone("ActiveDesUI"); });
  UI()->CloseForName("ActiveRewardUI");
  game->StepUntil([&] { return IsGone("ActiveRewardUI"); });
  // A fresh window has to be fetched, as the old one is gone. It stays without the guide because
  // the unlock is kept by the controller, not by the window.
  w = OpenEvent();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(*w, "guideFingerRect"));
}

TEST_F(CollectCarScreens, LevelsShowTheirLookAndAClaimPaysOnce) {
  Act().SetActiveRewardUnlock();
  Act().GM_CollectCar(Act().GetMaxCollectCarCount(1) + 5);  // level 1 reached, 2 collecting
  ActiveRewardUI* w = OpenEvent();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Items().size(), static_cast<size_t>(Act().MaxCollectLevel()));
  EXPECT_EQ(w->Items().front()->Data().level, 1) << "reached levels first";
  EXPECT_EQ(Text(*w, "txt_collectCarProgress"), "5/" + std::to_string(Act().GetMaxCollectCarCount(2)));
  ActiveCollectItem* reached = ItemOf(*w, 1);
  ActiveCollectItem* collecting = ItemOf(*w, 2);
  ASSERT_TRUE(reached && collecting);
  struct Look {
    ActiveCollectItem* item;
    bool pulse, tick;
    const char *frame, *panel, *banner;
  };
  // A reached and a collecting level share the same three sprites; the pulse alone sets them apart
  // here.
  for (const Look& l : {Look{reached, true, false, "hdjm-05", "hdjm-11", "hdjm-01"},
                        Look{collecting, false, false, "hdjm-05", "hdjm-11", "hdjm-01"}}) {
    SCOPED_TRACE(l.item->Data().level);
    EXPECT_EQ(l.item->Pulsing(), l.pulse);
    EXPECT_EQ(Shown(*l.item, "Img_gou"), l.tick);
    EXPECT_EQ(Sprite(*l.item, "bg_levelkuang"), l.frame);
    EXPECT_EQ(Sprite(*l.item, "bg"), l.panel);
    EXPECT_EQ(Sprite(*l.item, "img_banner"), l.banner);
  }
  EXPECT_FALSE(game->SavePng("collect_car_event").empty());

  // A claim: green at once with its tick, paid once on a double tap.
  const int64_t gold = Gold();
  // The gold check below relies on level 1 paying item 1000, which the next line asserts.
  const int64_t reward = Act().GetActiveRewardConfig(1)->rewards[1];
  ASSERT_EQ(Act().GetActiveRewardConfig(1)->rewards[0], 1000);
  EXPECT_TRUE(reached->Claim());
  // No frame passes between the two claims, so the refusal cannot depend on the window having
  // redrawn.
  EXPECT_FALSE(reached->Claim());
  EXPECT_EQ(Gold(), gold + reward);
  game->Step(3);
  EXPECT_FALSE(reached->Pulsing());
  EXPECT_TRUE(Shown(*reached, "Img_gou"));
  EXPECT_EQ(Sprite(*reached, "bg"), "hdjm-12");
  EXPECT_EQ(Sprite(*reached, "img_banner"), "hdjm-00");
  EXPECT_EQ(Act().Data()->levels[0].State, 2) << "saved claimed";
  // Its list was not rebuilt.
  EXPECT_EQ(ItemOf(*w, 1), reached);
  // An unreached level's tap claims nothing.
  EXPECT_FALSE(collecting->Claim());
  EXPECT_EQ(Gold(), gold + reward);
}

TEST_F(CollectCarScreens, AClaimedBuffShowsItsCountdownUntilItEnds) {
  Act().SetActiveRewardUnlock();
  // The buff level reached: every level up to it full.
  int32_t buffLevel = 0;
  // Stops at the first row that pays item 1201; buffLevel stays 0 when there is none.
  for (const ActiveRewardConfig& row : EventConfigs::Instance().dicActiveReward)
    if (!buffLevel && row.rewards.size() >= 2 && row.rewards[0] == 1201) buffLevel = row.level;
  ASSERT_GT(buffLevel, 0);
  int32_t cars = 0;
  // Each level counts its own cars, so the targets add up: targets of 10 and 20 would need 30 cars
  // to fill level 2.
  for (int32_t l = 1; l <= buffLevel; ++l) cars += Act().GetMaxCollectCarCount(l);
  Act().GM_CollectCar(cars);
  ActiveRewardUI* w = OpenEvent();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Shown(*w, "doubleCountDown"));
  ActiveCollectItem* item = ItemOf(*w, buffLevel);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(Text(*item, "txt_rewardCount"), std::to_string(Act().GetActiveRewardConfig(buffLevel)->doubleCollectCarLimitTime / 60) + "min");
  ASSERT_TRUE(item->Claim());
  // The manual clock stands still between claim and check, so the difference is exact: 900 s gives
  // 900000 ms. Widening to 64 bits comes before the multiplication, so a long limit cannot
  // overflow.
  EXPECT_EQ(Data().buffEndMs - EventNowMs(), int64_t{Act().GetActiveRewardConfig(buffLevel)->doubleCollectCarLimitTime} * 1000);
  // The countdown is refreshed by the game's one-second tick, which Advance lets through.
  Advance(1);
  EXPECT_TRUE(Shown(*w, "doubleCountDown"));
  EXPECT_FALSE(Text(*w, "txt_doubleBuffCountDown").empty());
  // Within its last second the buff is over.
  Data().buffEndMs = EventNowMs() + 500;
  // The clock moves a full second, 500 ms past the end just set.
  Advance(1);
  EXPECT_FALSE(Shown(*w, "doubleCountDown"));
}

TEST_F(CollectCarScreens, ALevelAboveTheLastRowShowsTheLastReward) {
  Act().SetActiveRewardUnlock();
  // Set before the window opens, to a level four above the last config row, so a lookup by the raw
  // level would find no row.
  Data().CurCollectLevel = Act().MaxCollectLevel() + 4;
  ActiveRewardUI* w = OpenEvent();
  ASSERT_NE(w, nullptr);
  const CollectRewardLook last = CollectRewardLookOf(Act().GetActiveRewardConfig(Act().MaxCollectLevel()), Act().CollectCarSize());
  // The path names the parent because the level items have a txt_rewardCount of their own.
  EXPECT_EQ(Text(*w, "Current/txt_rewardCount"), last.count);
  EXPECT_EQ(Sprite(*w, "img_rewardIcon"), last.sprite);
}

}  // namespace
