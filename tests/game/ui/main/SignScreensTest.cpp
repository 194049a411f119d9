// The seven-day sign-in as a returning player meets it: the pop-up at level
// ready, the cards' looks by day state, a claim whose gold flies from its
// slot and lands on the counter, the tips of the other cards, and the shared
// close.
#include "tests/game/ui/main/CompetitionFixture.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/main/sign/SignUI.h"
#include "game/ui/widgets/CoinsDisplay.h"

using namespace screentest;

namespace {

class SignScreens : public CompetitionFixture {
 protected:
  void TearDown() override {
    ScreenLinks::Reset();
    CompetitionFixture::TearDown();
  }
  // A player past the sign-in's unlock level comes back on the clock's day.
  SignUI* ComeBack() {
    if (!BootAtLevel(10)) return nullptr;
    // The offers queued before it are closed as they show.
    for (int i = 0; i < 8 && !IsOpen("SignUI"); ++i) {
      for (GameFrame::BaseUI* w : UI()->UIList())
        if (w->UINode == GameFrame::EUINode::UIPopup && w->ClassName() != "SignUI" && w->IsOpened())
          UI()->CloseForName(w->ClassName());
      game->Step(4);
    }
    if (!WaitOpen("SignUI")) return nullptr;
    // Two pop-ups closed in one frame let the queue show its next one (the pass) beside the sign-in: closed too.
    for (GameFrame::BaseUI* w : UI()->UIList())
      if (w->UINode == GameFrame::EUINode::UIPopup && w->ClassName() != "SignUI") UI()->CloseForName(w->ClassName());
    game->Step(4);
    return UI()->GetUI<SignUI>();
  }
  // The popped window closed, the test's rows and records set, then opened again.
  SignUI* Reopen() {
    UI()->CloseForName("SignUI");
    if (!game->StepUntil([&] { return IsGone("SignUI"); })) return nullptr;
    return Open<SignUI>();
  }
  static TimerDataManager& Record() { return *TimerControl::I()->DataManager(); }
  static engine::GameObject* Card(SignUI& w, int day) {
    return w.Get("RewardContent")->transform()->GetChild(day - 1)->gameObject();
  }
  static engine::GameObject* Part(SignUI& w, int day, const std::string& path) {
    return ScreenParts::Child(Card(w, day), path);
  }
  static std::string SlotText(SignUI& w, int day, int k, int look) {
    auto* g = Part(w, day, "Img_ItemBg/Img_IconBg" + std::to_string(k) + "/txt_RewardNum" + std::to_string(look));
    return g ? g->GetComponent<engine::Text>()->GetText() : "<none>";
  }
  // The card's look: claimed mark, face sprite, which title and count show.
  static std::string Look(SignUI& w, int day) {
    auto* face = Part(w, day, "Img_ItemBg")->GetComponent<engine::Image>();
    const std::string sprite = face->GetSprite() ? face->GetSprite()->Name() : "";
    return std::string(Active(Part(w, day, "Img_GottenMask")) ? "claimed " : "") + sprite +
           (Active(Part(w, day, "txt_Day1")) ? " title1" : "") + (Active(Part(w, day, "txt_Day2")) ? " title2" : "") +
           (Active(Part(w, day, "Img_ItemBg/Img_IconBg1/txt_RewardNum1")) ? " count1" : "") +
           (Active(Part(w, day, "Img_ItemBg/Img_IconBg1/txt_RewardNum2")) ? " count2" : "");
  }
  bool TapCard(SignUI& w, int day) { return TapIn(w, "MainArea/RewardContent/Day" + std::to_string(day) + "/Img_ItemBg"); }
  static void SetRow(int32_t day, std::vector<std::vector<int32_t>> rewards) {
    auto row = std::make_shared<SevenDaySignConfig>();
    row->day = day;
    for (auto& r : rewards) row->rewardParams.push_back({std::move(r)});
    ConfigMgr::Instance().dicSevenDaySign.at(day) = row;
  }
};

TEST_F(SignScreens, ADayLaterTheSecondCardPaysAndItsGoldLands) {
  SignUI* w = ComeBack();
  ASSERT_NE(w, nullptr) << "the sign-in pops at level ready";
  EXPECT_EQ(Look(*w, 1), "Qd_frame02 title2 count2");
  EXPECT_EQ(Look(*w, 2), "Qd_frame01 title1 count1");
  EXPECT_EQ(SlotText(*w, 7, 3, 1), "x1");
  // Closed with the shared tween: it fades and shrinks, then goes.
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_Close"));
  game->Step(3);
  auto* group = w->GetGameObject()->GetComponent<engine::CanvasGroup>();
  EXPECT_LT(group->Alpha(), 1.0f);
  EXPECT_GT(group->Alpha(), 0.0f);
  EXPECT_LT(w->Get("MainArea")->transform()->LocalScale().x, 1.2f);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("SignUI"); }));

  clock.AdvanceSeconds(86400);
  w = ComeBack();
  ASSERT_NE(w, nullptr) << "day 2 pops it again";
  EXPECT_FLOAT_EQ(w->GetGameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
  EXPECT_EQ(Look(*w, 2), "Qd_frame02 title2 count2");
  EXPECT_EQ(SlotText(*w, 2, 1, 2), "x150");
  EXPECT_EQ(SlotText(*w, 2, 2, 2), "x1");
  EXPECT_TRUE(Golden(*w, "sign_day2", {}));
  EXPECT_FALSE(game->SavePng("sign_day2").empty());
  const int64_t gold = Gold();
  ASSERT_TRUE(TapCard(*w, 2));
  EXPECT_EQ(Gold(), gold + 150);
  EXPECT_EQ(TimerControl::I()->CheckCanClaimSevenDayReward(2), 2);
  EXPECT_EQ(Look(*w, 2), "claimed Qd_frame02 title2 count2") << "the claim re-renders the cards";
  auto* coins = w->Get("CoinsDisplay")->GetComponent<CoinsDisplay>();
  EXPECT_LT(coins->Amount(), Gold()) << "the counter waits for the flying gold";
  EXPECT_TRUE(game->StepUntil([&] { return coins->Amount() == Gold(); }, 600)) << "the counter lands on the player's gold";
  EXPECT_FALSE(game->SavePng("sign_day2_claimed").empty());

  // A claimed card and an unreached one only tip.
  ASSERT_TRUE(TapCard(*w, 2));
  EXPECT_TRUE(game->StepUntil([&] { return Shows("This reward has been claimed"); }));
  ASSERT_TRUE(TapCard(*w, 3));
  EXPECT_TRUE(game->StepUntil([&] { return Shows("Come back on that day to claim it"); }));
  EXPECT_EQ(Gold(), gold + 150);
}

TEST_F(SignScreens, CardsReadTheirDayStateAndTheirRows) {
  ASSERT_NE(ComeBack(), nullptr);
  SetRow(1, {{1000, 100}, {1004, 1}});  // more rewards than the card's one slot
  SetRow(3, {{999999, 1}});             // an item without its row
  game->Log().Clear();
  // Progress 2 with day 5 in the claimed list: claimed wins over unreached.
  Record().SDSProgess(2);
  Record().SDSClaimed(std::vector<int32_t>{5});
  SignUI* w = Reopen();
  ASSERT_NE(w, nullptr);
  struct Case {
    int day;
    std::string look;
  };
  for (const Case& c : {Case{1, "Qd_frame02 title2 count2"}, Case{2, "Qd_frame02 title2 count2"}, Case{3, "Qd_frame01 title1 count1"},
                        Case{5, "claimed Qd_frame02 title2 count2"}, Case{6, "Qd_frame01 title1 count1"}}) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(Look(*w, c.day), c.look);
  }
  EXPECT_EQ(SlotText(*w, 1, 1, 2), "x100") << "what has a slot is filled";
  EXPECT_TRUE(game->Log().Contains("1天 签到奖励格子不够"));
  EXPECT_TRUE(game->Log().Contains("999999 的道具配置不存在"));
  EXPECT_EQ(SlotText(*w, 3, 1, 1), "x1") << "a missing item leaves its slot as it was";
}

TEST_F(SignScreens, TwoGoldRewardsFlyEachFromItsSlot) {
  ASSERT_NE(ComeBack(), nullptr);
  SetRow(1, {{1000, 500}, {1004, 1}, {1000, 40}});  // the card has one slot
  struct Flight {
    int32_t count;
    engine::Transform* from;
  };
  std::vector<Flight> flights;
  ScreenLinks::flyCurrency = [&](int32_t count, engine::Transform* from, engine::GameObject*) {
    flights.push_back({count, from});
  };
  SignUI* w = Reopen();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapCard(*w, 1));
  ASSERT_EQ(flights.size(), 1u) << "the third reward has no slot on day 1's card";
  SetRow(7, {{1000, 500}, {1004, 1}, {1000, 40}});
  Record().SDSProgess(7);
  flights.clear();
  w = Reopen();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapCard(*w, 7));
  ASSERT_EQ(flights.size(), 2u);
  EXPECT_EQ(flights[0].count, 500);
  EXPECT_EQ(flights[0].from, Part(*w, 7, "Img_ItemBg/Img_IconBg1")->transform());
  EXPECT_EQ(flights[1].count, 40);
  EXPECT_EQ(flights[1].from, Part(*w, 7, "Img_ItemBg/Img_IconBg3")->transform());
}

TEST_F(SignScreens, AMissingDayLeavesItsCardUnboundAndADayChangeReRenders) {
  ASSERT_NE(ComeBack(), nullptr);
  auto& table = ConfigMgr::Instance().dicSevenDaySign;
  std::vector<std::shared_ptr<const SevenDaySignConfig>> rows;
  for (auto& [key, row] : table) rows.push_back(row);
  table.clear();
  for (auto& row : rows)
    if (row->day != 4) table.emplace(row->day, row);
  game->Log().Clear();
  SignUI* w = Reopen();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(game->Log().Contains("4天 签到奖励配置并没有找到"));
  EXPECT_EQ(w->items.size(), 6u);
  EXPECT_EQ(Look(*w, 2), "Qd_frame01 title1 count1");
  // Midnight passes with the window open: day 2 is reached.
  clock.AdvanceSeconds(86400);
  game->StepSeconds(32);
  EXPECT_EQ(Look(*w, 2), "Qd_frame02 title2 count2");
}

}  // namespace
