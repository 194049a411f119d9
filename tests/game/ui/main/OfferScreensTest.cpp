// The piggy bank and the lucky bag as a player sees them: the bank's five
// levels, its purchase through the simulated store and the delivery that
// pays it once; the bag's countdown, its claim and the day that turns.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/shell/skins/SkinControl.h"
#include "game/ui/main/offers/LuckyBagUI.h"
#include "game/ui/main/offers/PiggyBankUI.h"
#include "sdk/sim/SimulatedSdk.h"
#include "sdk/sim/SimulatedStore.h"

using namespace screentest;

namespace {

// Runs the piggy bank and lucky bag windows against the simulated store. A test puts the bank into
// a level and gold amount, chooses how the store ends its orders, opens the window, taps it and
// lets frames pass, then compares gold, saved level and what is drawn. The bank and the store
// settings must be set before the tap that depends on them. Store settings are global, so they are
// copied at the start and loaded again at the end. The lucky bag fixture further down builds on
// this one.
class OfferScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    ASSERT_TRUE(BootHome(12));
    settings = SimulatedSdk::Settings();
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at a failed assertion. The settings are then still
    // null and must not be loaded.
    if (!settings.is_null()) SimulatedSdk::LoadSettingsText(settings.dump());
    CompetitionFixture::TearDown();
  }
  static TimerDataManager& Timer() { return *TimerControl::I()->timerDataManager; }
  // Writes straight into the saved timer data, bypassing play. An open window is not told, so
  // tests call this before opening, or when the window is meant to keep older contents.
  static void Bank(int32_t level, int32_t gold) {
    Timer().PiggyBankHasUnlock(true);
    Timer().CurSaveLevel(level);
    Timer().CurSaveGoldCount(gold);
  }
  // The next orders of the simulated store end this way.
  void StoreOutcome(const std::string& outcome, bool repeat = false) {
    // Each call starts from the settings kept in SetUp, so outcomes do not pile up: a later call
    // without the second argument turns repeated delivery off again.
    nlohmann::json s = settings;
    s["store"]["outcome"] = outcome;
    s["store"]["repeatDelivery"] = repeat;
    SimulatedSdk::LoadSettingsText(s.dump());
  }
  template <class T>
  T* OpenByName(const std::string& cls) {
    // Null means that the window was refused or did not appear in time.
    if (!UIModuleHelp::OpenByName(cls) || !WaitOpen(cls)) return nullptr;
    return UI()->GetUI<T>();
  }
  static std::string TextOf(GameFrame::UIObject& o, const char* name) {
    return o.Get(name)->GetComponent<engine::Text>()->GetText();
  }
  static std::string SpriteOf(GameFrame::UIObject& o, const char* name) {
    auto* img = o.Get<engine::Image>(name);
    return img && img->GetSprite() ? img->GetSprite()->name : std::string();
  }
  static bool Grey(GameFrame::UIObject& o, const char* name) {
    auto* img = o.Get<engine::Image>(name);
    // Greyness is judged by the identity of the shared grey material, not by colour.
    return img && img->GetMaterial() == GameFrame::UIExtension::GrayMaterial();
  }
  size_t Orders() const {
    size_t n = 0;
    // Counts one kind of call in the SDK's record, so tests clear the record just before the tap
    // they want to measure.
    for (const SimulatedSdk::Call& c : SimulatedSdk::Calls()) n += c.method == "newOrderInfoByGameStatic" ? 1 : 0;
    return n;
  }
  // Gives the store's answer time to arrive and the window time to react before results are read.
  void Settle() { game->Step(30); }

  nlohmann::json settings;
};

TEST(PiggyBankRules, TheBuyPointsMarkerSitsAlongTheBar) {
  // The position is measured from the centre of the bar: the share of the capacity, less one half,
  // times the width. 500 of 1000 gives 0, while 0 of 1000 gives -0.5 * 520 = -260.
  EXPECT_EQ(PiggyBankUI::MarkerX(500, 1000, 520), 0) << "half way: the bar's centre";
  EXPECT_EQ(PiggyBankUI::MarkerX(0, 1000, 520), -260);
  EXPECT_EQ(PiggyBankUI::MarkerX(1000, 1000, 520), 260);
  EXPECT_EQ(PiggyBankUI::MarkerX(500, 0, 520), 0) << "no capacity: no division";
}

TEST_F(OfferScreens, EachBankLevelHasItsPicturesColourPriceAndMaterial) {
  struct Case {
    int32_t level;
    const char* price;
    engine::Color colour;
    const char* material;
  };
  for (const Case& c : {Case{1, "¥6.00", {90 / 255.f, 167 / 255.f, 104 / 255.f, 1}, "font sdf_green4"},
                        Case{2, "¥12.00", {189 / 255.f, 123 / 255.f, 90 / 255.f, 1}, "font sdf_blue9"},
                        Case{3, "¥18.00", {151 / 255.f, 90 / 255.f, 189 / 255.f, 1}, "font sdf_purple6"},
                        Case{4, "¥25.00", {189 / 255.f, 123 / 255.f, 90 / 255.f, 1}, "font sdf_brown2"},
                        Case{5, "¥30.00", {207 / 255.f, 93 / 255.f, 75 / 255.f, 1}, "font sdf_red6"}}) {
    SCOPED_TRACE(c.level);
    auto row = TimerControl::I()->CurPiggyBankRow();
    // The level is set first with no gold, because the row is looked up by the current level; the
    // bank is then filled to that row's own buy point.
    Bank(c.level, 0);
    row = TimerControl::I()->CurPiggyBankRow();
    ASSERT_NE(row, nullptr);
    Bank(c.level, row->canBuyPoint);
    PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
    ASSERT_NE(w, nullptr);
    game->Step(5);
    const std::string l = std::to_string(c.level);
    const std::string dir = "assets/textures/ui/piggybank/";
    EXPECT_EQ(SpriteOf(*w, "img_TitleBg"), dir + "money_poptitle_0" + l + ".png");
    EXPECT_EQ(SpriteOf(*w, "img_Piggy"), dir + l + ".png");
    EXPECT_EQ(SpriteOf(*w, "img_UIBg"), dir + "money_poppanel_0" + l + ".png");
    // The borders are what let the panel and the bar stretch without distorting their edges, so
    // they are checked along with the pictures.
    EXPECT_EQ(w->Get<engine::Image>("img_UIBg")->GetSprite()->border, (engine::Vector4{110, 110, 110, 110}));
    EXPECT_EQ(w->Get<engine::Image>("Img_ProBG")->GetSprite()->border, (engine::Vector4{52, 0, 52, 0}));
    EXPECT_EQ(w->Get<engine::Text>("txt_Des")->GetColor(), c.colour);
    ASSERT_NE(w->Get<engine::Text>("txt_Title")->GetMaterial(), nullptr);
    EXPECT_EQ(w->Get<engine::Text>("txt_Title")->GetMaterial()->Name(), c.material);
    EXPECT_EQ(TextOf(*w, "txt_price"), c.price);
    EXPECT_EQ(TextOf(*w, "txt_Progress"), std::to_string(row->canBuyPoint) + "/" + std::to_string(row->maxSavePoint));
    EXPECT_EQ(TextOf(*w, "txt_CanBuyPoint"), std::to_string(row->canBuyPoint));
    // This and the half-full bar hold because the buy point of each row is half of its maximum. A
    // changed balance between the two numbers in the config moves both.
    EXPECT_EQ(w->Get("img_CanBuyPoint")->transform()->LocalPosition(), (engine::Vector3{0, 4, 0})) << "half of the maximum";
    EXPECT_NEAR(w->Get<engine::Image>("Img_Fill")->FillAmount(), 0.5f, 1e-5);
    EXPECT_FALSE(Grey(*w, "Btn_Buy")) << "at exactly the buy point";
    if (c.level == 1) {
      EXPECT_FALSE(game->SavePng("offers_piggy_bank_level1").empty());
    }
    UI()->CloseForName("PiggyBankUI");
    // The next level needs a window opened afresh, so this one has to be gone first.
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }));
  }
  // No valid level (the series finished for the day): the window closes at once.
  Bank(0, 0);
  // Opened without the fixture's helper, which would wait for a window that is meant to go away by
  // itself.
  ASSERT_TRUE(UIModuleHelp::OpenByName("PiggyBankUI"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }));
}

TEST_F(OfferScreens, BelowTheBuyPointTheButtonIsGreyAndBuysNothing) {
  Bank(2, 999);
  PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Grey(*w, "Btn_Buy"));
  SimulatedSdk::ClearCalls();
  // The button still takes the tap while grey; the refusal shows in the order count.
  ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
  EXPECT_EQ(Orders(), 0u);
  // An item of another level is not bought either (logged).
  Bank(2, 1500);
  // The window's product is swapped by hand for one of another level. With 1500 gold now saved the
  // amount no longer stops the purchase, so the log message shows that the level comparison did.
  w->gameProductConfig = ItemConfigMgr::Instance().GetGameProductConfig(60101);
  game->Log().Clear();
  ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
  EXPECT_EQ(Orders(), 0u);
  EXPECT_TRUE(game->Log().Contains("要购买的礼包等级与当前记录等级不同，无法购买"));
}

TEST_F(OfferScreens, ABoughtBankPaysOnceAndShowsTheNextLevel) {
  struct Case {
    const char* name;
    const char* outcome;
    bool repeat;
    int taps;
    int64_t paid;
  };
  for (const Case& c : {Case{"cancelled by the player", "cancelled", false, 1, 0}, Case{"failed by the store", "failed", false, 1, 0},
                        Case{"bought, the store repeating its delivery", "paid", true, 1, 1500},
                        Case{"a second tap while the order is pending", "pending", false, 2, 1500}}) {
    SCOPED_TRACE(c.name);
    // Set again for each case, because a paid one moves the bank on to level 3 with no gold.
    Bank(2, 1500);
    StoreOutcome(c.outcome, c.repeat);
    PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
    ASSERT_NE(w, nullptr);
    // Taken after opening and before the first tap, so the difference is exactly what the purchase
    // paid.
    const int64_t gold = Gold();
    // In the pending case the second tap comes while the first order is unanswered; the expected
    // 1500, not 3000, shows that it adds no second payment.
    for (int i = 0; i < c.taps; ++i) ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
    // A pending order pays nothing until it is completed here, so both taps are over before any
    // gold arrives.
    if (std::string(c.outcome) == "pending") SimulatedStore::CompletePending();
    Settle();
    // The repeated delivery is covered here as well: the store hands over the order again, and the
    // gold still rises by 1500 once.
    EXPECT_EQ(Gold(), gold + c.paid);
    EXPECT_FALSE(IsGone("PiggyBankUI")) << "the window stays";
    if (c.paid) {
      EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 3);
      // The open window redraws for the next level: an empty bank, the new maximum and, below the
      // buy point, a grey button.
      EXPECT_EQ(TextOf(*w, "txt_Progress"), "0/3000");
      EXPECT_EQ(TextOf(*w, "txt_price"), "¥18.00");
      EXPECT_EQ(SpriteOf(*w, "img_Piggy"), "assets/textures/ui/piggybank/3.png");
      EXPECT_EQ(w->Get<engine::Image>("Img_Fill")->FillAmount(), 0);
      EXPECT_TRUE(Grey(*w, "Btn_Buy"));
      if (c.repeat) {
        EXPECT_FALSE(game->SavePng("offers_piggy_bank_after_purchase").empty());
      }
    } else {
      // An order that did not go through leaves level and gold as they were, so the player can try
      // again.
      EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 2);
      EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveGoldCount(), 1500);
      // Cleared so that the one order counted is from this tap alone. The outcome is set to
      // cancelled to keep the retry from paying.
      SimulatedSdk::ClearCalls();
      StoreOutcome("cancelled");
      ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
      EXPECT_EQ(Orders(), 1u) << "the button acts again";
      Settle();
    }
    UI()->CloseForName("PiggyBankUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }));
  }
}

TEST_F(OfferScreens, ABankDeliveredAfterARestartHasMovedOnWhenReopened) {
  Bank(2, 1500);
  // Saved before the restart so that the new run reads level 2 from storage; the assertion after
  // the boot confirms it before anything is paid.
  Timer().OnSave();
  StoreOutcome("pending");
  PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
  // The window is closed with its order still open, so the later delivery has to be handled
  // without it.
  UI()->CloseForName("PiggyBankUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }));
  // The program restarts with the order still waiting in the store, which pays it then.
  ASSERT_TRUE(BootHome(12));
  ASSERT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 2);
  // Read after the restart and before the order is completed, so only the late delivery counts.
  const int64_t gold = Gold();
  SimulatedStore::CompletePending();
  Settle();
  EXPECT_EQ(Gold(), gold + 1500);
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 3);
  // The earlier pointer belonged to the window from before the restart and must not be used again.
  w = OpenByName<PiggyBankUI>("PiggyBankUI");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TextOf(*w, "txt_Progress"), "0/3000");
}

TEST_F(OfferScreens, TheLastBankBoughtClosesTheWindow) {
  Bank(5, 2500);
  StoreOutcome("paid");
  PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
  ASSERT_NE(w, nullptr);
  const int64_t gold = Gold();
  ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
  // Unlike the earlier levels, there is no next bank to show, so the window goes by itself.
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }, 60));
  EXPECT_EQ(Gold(), gold + 2500);
  // Level 0 means that no bank is active, the same state in which a newly opened window closes at
  // once.
  EXPECT_EQ(TimerControl::I()->CurPiggyBankSaveLevel(), 0);
}

TEST_F(OfferScreens, ABankWithoutItsRowProductOrCapacityOpensGrey) {
  auto& table = ConfigMgr::Instance().dicPiggyBank;
  auto it = table.find(int64_t{2});
  ASSERT_NE(it, table.end());
  // Shares ownership of the original row, which therefore survives while the table entry points
  // elsewhere.
  const auto kept = it->second;
  struct Case {
    const char* name;
    std::function<void(PiggyBankConfig&)> edit;
    bool erase;
  };
  for (const Case& c : {Case{"no row", nullptr, true}, Case{"no product", [](PiggyBankConfig& r) { r.productID = 1; }, false},
                        Case{"no capacity", [](PiggyBankConfig& r) { r.maxSavePoint = 0; }, false}}) {
    SCOPED_TRACE(c.name);
    // Rows are held as const, so each case edits a copy made from the original; the changes of one
    // case never reach the next.
    PiggyBankConfig row = *kept;
    if (c.edit) c.edit(row);
    // The missing row is made by a null entry under the same key. The key itself stays, which
    // keeps the iterator valid for the following cases and the restore.
    it->second = c.erase ? nullptr : std::make_shared<const PiggyBankConfig>(row);
    // 1500 gold would be enough to buy at level 2, so the grey button comes from the broken config
    // and not from the amount.
    Bank(2, 1500);
    PiggyBankUI* w = OpenByName<PiggyBankUI>("PiggyBankUI");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Grey(*w, "Btn_Buy"));
    // The case without a product is left out, since its capacity is intact and the bar may be
    // filled.
    if (!c.edit || std::string(c.name) == "no capacity") {
      EXPECT_EQ(w->Get<engine::Image>("Img_Fill")->FillAmount(), 0) << "an empty bar";
    }
    SimulatedSdk::ClearCalls();
    ASSERT_TRUE(TapIn(*w, "Btn_Buy"));
    EXPECT_EQ(Orders(), 0u);
    UI()->CloseForName("PiggyBankUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("PiggyBankUI"); }));
  }
  // The table is shared with other tests, so the original row goes back in.
  it->second = kept;
}

// --- lucky bag ---

class LuckyBagScreens : public OfferScreens {
 protected:
  void SetUp() override {
    OfferScreens::SetUp();
    // The settings are shared and const, so an edited copy replaces them and the original pointer
    // is kept for TearDown.
    keptSettings = ConfigMgr::Instance().settingConfig;
    SettingConfig s = *keptSettings;
    // Fixes the wait at 300 seconds, the number that the countdown cases are worked out from.
    s.LuckyBagOnlineTime = 300;
    ConfigMgr::Instance().settingConfig = std::make_shared<const SettingConfig>(s);
    // A claim date of 0 matches no day, so the bag counts as not yet claimed.
    Timer().PreLuckBagClaimDT(0);
    // Stands in for the coin animation and only notes the amount of each flight, for the test to
    // compare.
    ScreenLinks::flyCurrency = [this](int32_t count, engine::Transform*, engine::GameObject*) { flights.push_back(count); };
  }
  void TearDown() override {
    ConfigMgr::Instance().settingConfig = keptSettings;
    OfferScreens::TearDown();
  }
  static void Played(float seconds) { TimerControl::I()->todayOnlineTime = seconds; }
  LuckyBagUI* OpenBag() { return OpenByName<LuckyBagUI>("LuckyBagUI"); }
  // Declaring this overload hides the base fixture's Active, which is why the call inside names
  // its class.
  static bool Active(GameFrame::UIObject& o, const char* name) { return CompetitionFixture::Active(o.Get(name)); }

  std::shared_ptr<const SettingConfig> keptSettings;
  std::vector<int32_t> flights;
};

TEST_F(LuckyBagScreens, TheCountdownRunsOnUntilTheBagCanBeClaimed) {
  struct Case {
    float played;
    const char* timer;
    bool claimable;
  };
  // The text shows the seconds left, rounded up: 300 - 225 = 75 gives "1:15", and 300 - 299.5 =
  // 0.5 gives "0:01". At exactly 300 it reads "0:00" and the bag is still closed; the time has to
  // be past 300, as with 300.2.
  for (const Case& c : {Case{225, "1:15", false}, Case{295, "0:05", false}, Case{299.5f, "0:01", false},
                        Case{300, "0:00", false}, Case{300.2f, nullptr, true}}) {
    SCOPED_TRACE(c.played);
    // Each window opens at the start of the wait, so the change to claimable is made by the tick
    // and not by the opening.
    Played(0);
    LuckyBagUI* w = OpenBag();
    ASSERT_NE(w, nullptr);
    // The day's online time goes on with the frames: the clock's tick is run at the time.
    Played(c.played);
    w->ClockTick();
    EXPECT_EQ(Active(*w, "Btn_Claim"), c.claimable);
    EXPECT_EQ(Active(*w, "Btn_CantClaim"), !c.claimable);
    EXPECT_EQ(Active(*w, "txt_TimerName"), !c.claimable);
    // The timer's text component is switched off while its object is left alone, so this looks at
    // Enabled and not at Active.
    EXPECT_EQ(w->Get<engine::Text>("txt_Timer")->Enabled(), !c.claimable);
    if (c.timer) {
      EXPECT_EQ(TextOf(*w, "txt_Timer"), c.timer);
    }
    EXPECT_EQ(w->isCountingDown, !c.claimable);
    if (c.played == 225) {
      game->Step(2);
      EXPECT_FALSE(game->SavePng("offers_lucky_bag_counting").empty());
    }
    if (c.played == 300) {
      // Exactly at the time: still counting, and claimable at the next tick.
      Played(301);
      w->ClockTick();
      EXPECT_TRUE(Active(*w, "Btn_Claim"));
      EXPECT_FALSE(w->isCountingDown);
    }
    UI()->CloseForName("LuckyBagUI");
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("LuckyBagUI"); }));
  }
}

TEST_F(LuckyBagScreens, AClaimGivesASkinThenGoldOnceADay) {
  // Both skins are marked as not owned, so the claim has a skin to give and the order of choice
  // can be seen.
  for (int32_t skin : {1004, 1005}) SkinControl::I()->GetGameSkinDataWithID(skin)->get_status = 0;
  int opened = 0;
  // Counts the claims announced: one for the skin, a second for the gold and none for the refused
  // attempt.
  auto token = GameFrame::MsgDispatcher::AddEventListener("OpenLuckyBag", [&](const GameFrame::MsgArgs*) { ++opened; });
  Played(400);
  LuckyBagUI* w = OpenBag();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(game->SavePng("offers_lucky_bag_claimable").empty());
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_Claim"));
  EXPECT_TRUE(SkinControl::I()->GetSkinUnlockState(1004)) << "the first lucky-bag skin not owned";
  EXPECT_EQ(opened, 1);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("LuckyBagUI"); }, 60)) << "a skin closes the bag";
  EXPECT_TRUE(UI()->GetUI("NewSkinUI")) << "and shows the new skin";
  // The skin window is closed before the second half, so the bag opens and is tapped without it on
  // top.
  UI()->CloseForName("NewSkinUI");
  game->Step(4);

  // Another day with every lucky-bag skin owned: gold, flying from the claim button.
  SkinControl::I()->UnlockSkin(1005);
  // Clears the record of the claim, which lets the bag be claimed again without moving the date.
  Timer().PreLuckBagClaimDT(0);
  const int64_t gold = Gold();
  w = OpenBag();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_Claim"));
  // With no bag skin left to give, the claim pays 100 gold, and this time the window stays open in
  // its claimed state.
  EXPECT_EQ(Gold(), gold + 100);
  EXPECT_EQ(flights, (std::vector<int32_t>{100}));
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(IsGone("LuckyBagUI"));
  EXPECT_TRUE(Active(*w, "Btn_Claimed"));
  EXPECT_FALSE(Active(*w, "Btn_Claim"));
  EXPECT_EQ(TextOf(*w, "txt_Timer"), "Today's bag is claimed. Come back tomorrow!");
  // A second claim the same day is refused.
  w->Claim();
  // The method was called directly, since the claim button is hidden by now; the claim date alone
  // has to stop a second payment.
  EXPECT_EQ(Gold(), gold + 100);
  EXPECT_EQ(opened, 2);
  // The listener refers to a local counter, so it is removed before the test returns.
  GameFrame::MsgDispatcher::RemoveEventListener("OpenLuckyBag", token);
}

TEST_F(LuckyBagScreens, ANewDayCountsAgainInTheOpenWindow) {
  Played(400);
  // The claim date equals the current day, and that equality is what marks the bag as claimed.
  Timer().PreLuckBagClaimDT(TimerControl::I()->todayDT);  // claimed today
  LuckyBagUI* w = OpenBag();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(*w, "Btn_Claimed"));
  EXPECT_FALSE(w->isCountingDown);
  EXPECT_FALSE(game->SavePng("offers_lucky_bag_claimed").empty());
  // Midnight: a new day with nothing played yet.
  TimerControl::I()->todayDT += TimerControl::kDayMs;
  // The online time belongs to the day, so it starts low again. It must be set before the message,
  // as the window works out its state anew from it.
  Played(10);
  // The open window learns of the new day through this message and returns from claimed to
  // counting without being reopened.
  GameFrame::MsgDispatcher::SendMessage("DateChange");
  EXPECT_TRUE(w->isCountingDown);
  w->ClockTick();
  // 300 - 10 = 290 seconds are left, which is 4:50.
  EXPECT_EQ(TextOf(*w, "txt_Timer"), "4:50");
}

}  // namespace
