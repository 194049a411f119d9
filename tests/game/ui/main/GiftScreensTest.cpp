// The great-value gift chain as a player sees it: six gifts at a time, the
// claim that pays once and slides the next gift in, free, video and paid
// gifts through the simulated store, and the event's end.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/events/ActControl.h"
#include "game/events/EventTime.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/main/offers/GreateValueGiftUI.h"
#include "game/ui/widgets/RewardItem.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/sim/SimulatedSdk.h"
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"
#include "sdk/sim/SimulatedStore.h"

using namespace screentest;

namespace {

using S = GreateVauleGiftState;

// Plays the gift window against a chain of gifts whose states live in the timer data. A gift goes
// from Locked to Unlocked, then to CanGet once it is taken, watched or bought, and to AlreadyGet
// when claimed. A test usually writes the chain, opens the window, taps a card by its number and
// compares the stored states, the cards shown and the gold. The simulated store's settings are
// shared by the whole program, so the fixture keeps a copy and loads it again at the end.
class GiftScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootIntoEvent(25, TimerControl::kGreatValueGiftActivityId, [] { return TimerControl::I()->CheckGVGiftIsStart(); }));
    CloseTheLateOffers();
    // Read last, after the boot has succeeded. A failed assertion above leaves SetUp early and
    // this copy stays null.
    settings = SimulatedSdk::Settings();
  }
  void TearDown() override {
    // TearDown runs even when SetUp failed, so a null copy means there is nothing to restore.
    if (!settings.is_null()) SimulatedSdk::LoadSettingsText(settings.dump());
    CompetitionFixture::TearDown();
  }
  static TimerDataManager& Timer() { return *TimerControl::I()->timerDataManager; }
  // The chain's first `count` gifts in these states (the rest of the table left out).
  static void Chain(std::vector<S> states) {
    std::vector<GreateValueGiftData> chain;
    // Ids run on from 900101 by position, so the state at index 2 belongs to gift 900103, which
    // the tests call gift 3.
    for (size_t i = 0; i < states.size(); ++i) chain.push_back({900101 + static_cast<int32_t>(i), static_cast<int32_t>(states[i])});
    // The whole stored list is replaced. Tests do this before opening the window, which then
    // builds its cards from the new chain.
    Timer().GreateValueGiftDatas(std::move(chain));
  }
  // The result is indexed from 0 while gifts are numbered from 1, so States()[3] is gift 4.
  static std::vector<S> States() {
    std::vector<S> out;
    for (const auto& g : TimerControl::I()->GetGreateValueGiftDatas()) out.push_back(static_cast<S>(g.state));
    return out;
  }
  GreateValueGiftUI* OpenGifts() {
    // Null is returned both when the open request is refused and when the window does not appear
    // in time, so callers check the pointer before using it.
    if (!UIModuleHelp::OpenByName("GreateValueGiftUI") || !WaitOpen("GreateValueGiftUI")) return nullptr;
    game->Step(3);
    return UI()->GetUI<GreateValueGiftUI>();
  }
  static std::vector<int32_t> Shown(const GreateValueGiftUI& w) {
    std::vector<int32_t> out;
    // Ids are cut down to gift numbers, 900103 to 3, in the order of the window's cards.
    for (const auto& c : w.items) out.push_back(c->GiftId() - 900100);
    return out;
  }
  static GreateValueItem* Card(const GreateValueGiftUI& w, int32_t n) {
    for (const auto& c : w.items)
      if (c->GiftId() == 900100 + n) return c.get();
    // Null means the gift has no card at present, because it was shifted out or has not come in
    // yet.
    return nullptr;
  }
  bool TapCard(GreateValueGiftUI& w, int32_t n, const char* button) {
    GreateValueItem* c = Card(w, n);
    if (!c) return false;
    std::string path;
    // Cards are moved between the content nodes when the row shifts, so the path is built from the
    // card's present parents at every tap instead of being written down.
    for (engine::Transform* t = c->Get(button)->transform(); t; t = t->Parent())
      path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    // The result only says that the tap landed. The button may still ignore it, as a later gift's
    // buy button does in one of the tests.
    const bool ok = game->Tap(path);
    game->Step(2);
    return ok;
  }
  // Claims gift n and lets the shrink, the slides and the new gift's growth play out.
  bool ClaimAndSettle(GreateValueGiftUI& w, int32_t n) {
    if (!TapCard(w, n, "Btn_Get")) return false;
    // The window's flag covers the shift of the row, and the cards' own animations can outlast it.
    // Waiting for both keeps the next tap or check from meeting a moving card. Each wait has its
    // own limit of 300 steps.
    return game->StepUntil([&] { return !w.PlayAnimation; }, 300) &&
           game->StepUntil([&] { return std::none_of(w.items.begin(), w.items.end(), [](const auto& c) { return c->isAnimating; }); }, 300);
  }
  void StoreOutcome(const std::string& outcome, bool repeat = false) {
    // Each call starts from the fixture's copy and not from the last change, so outcomes do not
    // pile up from case to case.
    nlohmann::json s = settings;
    s["store"]["outcome"] = outcome;
    s["store"]["repeatDelivery"] = repeat;
    SimulatedSdk::LoadSettingsText(s.dump());
  }
  static std::string TextOf(GameFrame::UIObject& o, const char* name) {
    return o.Get(name)->GetComponent<engine::Text>()->GetText();
  }

  nlohmann::json settings;
};

TEST_F(GiftScreens, TheChainIsBuiltFromTheGiftStoreWithTheFreeFirstClaimable) {
  // Of the ten gifts only the first starts out claimable, since it is free; the rest wait for
  // their turn.
  std::vector<S> expected(10, S::Locked);
  expected[0] = S::CanGet;
  EXPECT_EQ(States(), expected);
  EXPECT_EQ(TimerControl::GreateValueGiftRewards(900101), (std::vector<RewardData>{{1000, 50}, {1005, 1}}));
}

TEST_F(GiftScreens, TenGiftsShowTheFirstSixAndAClaimSlidesTheSeventhIn) {
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // An index into the chain counted from 0: 6 points at gift 7, the next to slide in. After that
  // claim it is 7, for gift 8.
  EXPECT_EQ(w->nextGiftIndex, 6);
  EXPECT_FALSE(TextOf(*w, "txt_countDown").empty());
  GreateValueItem& first = *Card(*w, 1);
  EXPECT_TRUE(Active(first.Get("Btn_Get")));
  EXPECT_TRUE(Active(first.Get("Btn_Free")));
  EXPECT_FALSE(Active(first.Get("txt_buy")));
  EXPECT_EQ(first.rewardItems.size(), 2u);
  EXPECT_TRUE(Active(Card(*w, 2)->Get("locked")));
  EXPECT_TRUE(Active(Card(*w, 2)->Get("img_AD")));
  EXPECT_FALSE(Card(*w, 2)->Get<UIVideoBtn>("Btn_ADbuy")->Enabled()) << "a video gift is locked";
  EXPECT_EQ(TextOf(*Card(*w, 3), "txt_buy"), "¥30.00");
  EXPECT_FALSE(game->SavePng("offers_great_value_gifts").empty());

  const int64_t gold = Gold();
  ASSERT_TRUE(ClaimAndSettle(*w, 1));
  EXPECT_EQ(Gold(), gold + 50) << "paid once";
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(w->nextGiftIndex, 7);
  EXPECT_EQ(States()[0], S::AlreadyGet);
  // Gift 2 is a video gift, so its turn only unlocks it. It becomes claimable after the video,
  // unlike a free gift.
  EXPECT_EQ(States()[1], S::Unlocked);
  EXPECT_FALSE(Active(Card(*w, 2)->Get("locked"))) << "the new first card unlocked";
  EXPECT_TRUE(Card(*w, 2)->Get<UIVideoBtn>("Btn_ADbuy")->Enabled());
  // The new card grows in as it arrives, so it has to end at full scale and under the last content
  // node.
  EXPECT_EQ(Card(*w, 7)->GetGameObject()->transform()->LocalScale(), engine::Vector3::one());
  EXPECT_EQ(Card(*w, 7)->GetGameObject()->transform()->Parent(), w->Get("Content3")->transform());
  EXPECT_EQ(Card(*w, 2)->GetGameObject()->transform()->Parent(), w->Get("Content1")->transform());
  // A video not watched buys nothing; a watched one makes the gift claimable.
  Card(*w, 2)->OnVideo(false);
  EXPECT_EQ(States()[1], S::Unlocked);
  Card(*w, 2)->OnVideo(true);
  game->Step(2);
  EXPECT_EQ(States()[1], S::CanGet);
  EXPECT_TRUE(Active(Card(*w, 2)->Get("Btn_Get")));
  EXPECT_FALSE(game->SavePng("offers_great_value_gifts_after_claim").empty());
}

TEST_F(GiftScreens, EightWithTwoClaimedShowTheRestAndAClaimOnlyRefreshes) {
  // Two of the eight are claimed, which leaves exactly six for the window and none in reserve.
  Chain({S::AlreadyGet, S::AlreadyGet, S::CanGet, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked});
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
  // A marker and not an index: with no gift left to bring in, a claim has nothing to shift.
  EXPECT_EQ(w->nextGiftIndex, GreateValueGiftUI::kNoNextGift);
  const int64_t gold = Gold();
  ASSERT_TRUE(ClaimAndSettle(*w, 3));
  EXPECT_EQ(Gold(), gold + 150);
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{3, 4, 5, 6, 7, 8})) << "no shift";
  // The claimed card stays in its place with its mark, and the next one is unlocked beside it.
  EXPECT_TRUE(Active(Card(*w, 3)->Get("img_gou")));
  EXPECT_FALSE(Active(Card(*w, 4)->Get("locked")));
  // The free fourth gift, on offer now, is claimable at once.
  ASSERT_TRUE(game->StepUntil([&] { return !Card(*w, 4)->isAnimating; }, 300));
  // Being free, gift 4 passes straight to CanGet when its turn comes, with no tap on a free
  // button.
  EXPECT_EQ(States()[3], S::CanGet);
  ASSERT_TRUE(ClaimAndSettle(*w, 4));
  EXPECT_EQ(Gold(), gold + 150 + 200);
  // A later gift's buttons do nothing while earlier ones wait.
  SimulatedSdk::ClearCalls();
  // Gift 5 is still ahead of gift 6, so the tap lands on the button but must not create an order.
  ASSERT_TRUE(TapCard(*w, 6, "Btn_buy"));
  EXPECT_EQ(SimulatedSdk::CallCount("newOrderInfoByGameStatic"), 0u);
}

TEST_F(GiftScreens, AFreeGiftThatBecomesFirstIsClaimableAtOnce) {
  Chain({S::AlreadyGet, S::AlreadyGet, S::CanGet, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked});
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
  // Eight gifts remain and six are shown, 3 to 8, so index 8 points at gift 9.
  EXPECT_EQ(w->nextGiftIndex, 8);
  // A bare tap is used here, because ClaimAndSettle would wait out the very animation the test
  // wants to interrupt.
  ASSERT_TRUE(TapCard(*w, 3, "Btn_Get"));
  ASSERT_TRUE(w->PlayAnimation);
  // A second update while the cards move is ignored.
  const std::vector<int32_t> during = Shown(*w);
  // Handling this message in the middle of a shift would move the row twice. The cards must stay
  // as they were, and the end result is one step on, 4 to 9.
  GameFrame::MsgDispatcher::SendMessage("UpdateGreateValueGift");
  EXPECT_EQ(Shown(*w), during);
  ASSERT_TRUE(game->StepUntil([&] { return !w->PlayAnimation; }, 300));
  ASSERT_TRUE(game->StepUntil([&] { return !Card(*w, 4)->isAnimating; }, 300));
  EXPECT_EQ(Shown(*w), (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(States()[3], S::CanGet) << "the free gift, first now";
  EXPECT_TRUE(Active(Card(*w, 4)->Get("Btn_Get")));
  EXPECT_FALSE(Active(Card(*w, 4)->Get("locked")));
}

TEST_F(GiftScreens, APaidGiftThroughTheStorePaysOnceHoweverItIsDelivered) {
  struct Case {
    const char* name;
    const char* outcome;
    bool repeat;
    int taps;
    bool bought;
  };
  for (const Case& c : {Case{"cancelled by the player", "cancelled", false, 1, false},
                        Case{"failed by the store", "failed", false, 1, false},
                        Case{"bought, the store repeating its delivery", "paid", true, 1, true},
                        Case{"a second tap while the order is pending", "pending", false, 2, true}}) {
    SCOPED_TRACE(c.name);
    // Each case needs gift 3 unlocked and unpaid again, whatever the case before did with it.
    Chain({S::AlreadyGet, S::AlreadyGet, S::Unlocked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked});
    StoreOutcome(c.outcome, c.repeat);
    GreateValueGiftUI* w = OpenGifts();
    ASSERT_NE(w, nullptr);
    // The pending case taps twice before the order completes. Both taps together must lead to one
    // purchase and one payment of 150.
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(TapCard(*w, 3, "Btn_buy"));
    // A pending order stays open until the test completes it, which puts the second tap between
    // the order and its delivery.
    if (std::string(c.outcome) == "pending") SimulatedStore::CompletePending();
    game->Step(30);
    EXPECT_EQ(States()[2], c.bought ? S::CanGet : S::Unlocked);
    EXPECT_EQ(Active(Card(*w, 3)->Get("Btn_Get")), c.bought);
    if (c.bought) {
      const int64_t gold = Gold();
      ASSERT_TRUE(ClaimAndSettle(*w, 3));
      EXPECT_EQ(Gold(), gold + 150);
      // Delivered again after the claim: it stays claimed and pays nothing more.
      GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore",
                                            ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(900103)));
      EXPECT_EQ(States()[2], S::AlreadyGet);
      // A second claim is refused by the state itself, so the gold stays at one payment even
      // without the window in between.
      EXPECT_FALSE(TimerControl::I()->ClaimGreateValueGift(900103));
      EXPECT_EQ(Gold(), gold + 150);
    } else {
      // The record of calls is emptied first, so the single order counted below comes from this
      // tap. A cancelled or failed order must not leave the button blocked.
      SimulatedSdk::ClearCalls();
      ASSERT_TRUE(TapCard(*w, 3, "Btn_buy"));
      EXPECT_EQ(SimulatedSdk::CallCount("newOrderInfoByGameStatic"), 1u) << "the button acts again";
      game->Step(30);
    }
    UI()->CloseForName("GreateValueGiftUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("GreateValueGiftUI"); }));
  }
}

TEST_F(GiftScreens, ADeliveryAfterARestartIsClaimableWhenTheWindowOpens) {
  Chain({S::AlreadyGet, S::AlreadyGet, S::Unlocked, S::Locked, S::Locked, S::Locked, S::Locked, S::Locked});
  StoreOutcome("pending");
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapCard(*w, 3, "Btn_buy"));
  UI()->CloseForName("GreateValueGiftUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("GreateValueGiftUI"); }));
  // The program restarts with the order still waiting in the store, which pays it then.
  Timer().OnSave();
  ASSERT_TRUE(BootHome(25));
  // The restart alone must not hand out the gift, since the order is not paid yet.
  ASSERT_EQ(States()[2], S::Unlocked);
  SimulatedStore::CompletePending();
  game->Step(30);
  // Checked before the window is opened again: the delivery is handled without it, and the window
  // only displays the result.
  EXPECT_EQ(States()[2], S::CanGet) << "settled in the offers";
  w = OpenGifts();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(Card(*w, 3)->Get("Btn_Get")));
}

TEST_F(GiftScreens, AFreeGiftOnOfferIsTakenThenClaimedOnce) {
  // Gift 4 is free but stored as Unlocked, not CanGet as it is when the chain moves on. The window
  // then offers the free button, whose tap makes the gift claimable without paying anything yet.
  Chain({S::AlreadyGet, S::AlreadyGet, S::AlreadyGet, S::Unlocked, S::Locked, S::Locked, S::Locked, S::Locked});
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(Active(Card(*w, 4)->Get("Btn_Free")));
  ASSERT_TRUE(TapCard(*w, 4, "Btn_Free"));
  EXPECT_EQ(States()[3], S::CanGet);
  EXPECT_TRUE(Active(Card(*w, 4)->Get("Btn_Get")));
  const int64_t gold = Gold();
  ASSERT_TRUE(ClaimAndSettle(*w, 4));
  EXPECT_EQ(Gold(), gold + 200);
  EXPECT_EQ(States()[3], S::AlreadyGet);
}

TEST_F(GiftScreens, TheLastClaimShowsTheTipAndTheEventsEndClosesTheWindow) {
  // With a chain of only three gifts, claiming the third leaves nothing to get.
  Chain({S::AlreadyGet, S::AlreadyGet, S::CanGet});
  GreateValueGiftUI* w = OpenGifts();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(ClaimAndSettle(*w, 3));
  game->Step(3);
  EXPECT_TRUE(Shows("Every great value gift is claimed!"));
  EXPECT_FALSE(TimerControl::I()->CheckHasGVGiftToGet());
  // The event's time runs out with the window open: the next tick closes it.
  ActControl::I()->GetActivity(TimerControl::kGreatValueGiftActivityId)->Unlock(EventNowMs() - 73 * 3600 * 1000LL);
  Advance(1);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("GreateValueGiftUI"); }, 60));
}

}  // namespace
