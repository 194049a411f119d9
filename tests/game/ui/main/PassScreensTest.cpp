// The season pass as a player sees it, over the real pass activity and the
// simulated store: home's pass entry, the level header, the rows and their
// claims, the chest bubble, the premium purchase and the rules window.
#include "tests/game/ui/main/CompetitionFixture.h"

#include <nlohmann/json.hpp>

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/ads/InsertControl.h"
#include "game/events/EventConfigs.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/popup/PopUIManger.h"
#include "game/ui/main/HomeUI.h"
#include "game/ui/main/pass/Dy_PassItem.h"
#include "game/ui/main/pass/PassUI.h"
#include "game/ui/main/pass/PremiumPassBuyUI.h"
#include "sdk/sim/SimulatedSdk.h"
#include "sdk/sim/SimulatedStore.h"

using namespace screentest;
using GameFrame::DateTime;

namespace {

// Fixture for the pass tests. The tests write level, experience and claims straight into the live
// activity data, then open or refresh a window and read what it draws. Nothing redraws by itself
// after such a write, so each test has to open the window, call a refresh or send a message before
// it looks.
class PassScreens : public CompetitionFixture {
 protected:
  void SetUp() override {
    CompetitionFixture::SetUp();
    // The settings are copied before the first ASSERT that can leave SetUp, so TearDown has
    // something to put back even after a failed boot.
    settings = SimulatedSdk::Settings();
    ASSERT_TRUE(BootAtLevel(12));
    CloseThePopUps();
    ClearQueuedPopups();
    // The pass cycle starts today: active for its whole first part.
    TimerControl& t = *TimerControl::I();
    const DateTime now = ItemManager::GetNowDateTime();
    // Only year, month and day are passed on, so the time of day is dropped. The date and its
    // valid flag are written directly and no message goes out; windows already open are not told.
    t.passStartDate = DateTime::FromCivil(now.Year(), now.Month(), now.Day());
    t.passStartDateValid = true;
    ASSERT_TRUE(t.CheckPassIsActive());
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp. A null copy means nothing was saved, and loading it
    // would replace the settings with null.
    if (!settings.is_null()) SimulatedSdk::LoadSettingsText(settings.dump());
    CompetitionFixture::TearDown();
  }
  static TrafficPermitChildActivity& Child() { return *TimerControl::I()->passChildActivity; }
  // Returns a reference into the activity's own data: an assignment through it changes what the
  // windows read on their next refresh.
  static TrafficPermitExt& Ext() { return Child().moduleData().ext; }
  // Gives nullptr when the open request is refused or the window does not appear, so callers
  // assert on the result first. The three frames run before a caller looks up texts or rows.
  PassUI* OpenPass() {
    if (!UIModuleHelp::OpenByName("PassUI") || !WaitOpen("PassUI")) return nullptr;
    game->Step(3);
    return UI()->GetUI<PassUI>();
  }
  static std::string Text(GameFrame::UIObject& o, const char* name) {
    auto* t = o.Get<engine::Text>(name);
    // A missing text gives a marker instead of a null dereference, so a wrong name shows up as a
    // failed comparison.
    return t ? t->GetText() : "<none>";
  }
  // The row showing data index `index`, when on screen.
  Dy_PassItem* Row(PassUI& w, int index) {
    // Data index 0 is the row of level 2, because level 1 has no row; index 2 is therefore level
    // 4. The result is null when the list has no item for the index at the moment.
    auto* list = w.Get<GameFrame::DynamicList>("DynamicList");
    GameFrame::DynamicRenderItem* r = list ? list->GetItem(index) : nullptr;
    return r ? dynamic_cast<Dy_PassItem*>(r->baseItem()) : nullptr;
  }
  // Rows share their object's name with the list's template: they are tapped where they are on the screen.
  bool TapRow(Dy_PassItem& row, const char* part) {
    engine::GameObject* g = ScreenParts::Find(row, part);
    // A part that is missing or hidden gives false, so asserting on TapRow also proves that the
    // part was visible. True says only that a tap was sent, not that the row reacted to it.
    auto* rt = g && g->ActiveInHierarchy() ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
    if (!rt) return false;
    const auto c = rt->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 200) and (300,
    // 260) give a tap at (200, 230).
    game->TapAt((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
    game->Step(2);
    return true;
  }
  static bool Shown(GameFrame::UIObject& o, const char* name) { return Active(ScreenParts::Find(o, name)); }
  // The pass at level `lv` with `exp` inside it.
  static void At(int32_t lv, int64_t exp) {
    // Changes the data only. An open window keeps its old header until it is refreshed, and one of
    // the tests below relies on exactly that.
    Ext().lv = lv;
    Ext().exp = exp;
  }
  static int32_t FreeCount(int32_t level) {
    // The reward's datas hold the item first and its amount second, so datas[1] is the amount.
    // Callers add it to the gold count, which fits only while the level's first free reward is
    // gold. A level without a row counts as 0.
    const PubtrafficPermitConfig* row = ActivityConfigMgr::Instance().GetTrafficConfig(1401, level);
    return row ? row->normalRewards[0].datas[1] : 0;
  }
  size_t Orders() const {
    size_t n = 0;
    // Counts the order requests among the recorded SDK calls. The record runs from the last
    // ClearCalls, so a test that wants only its own orders clears it first.
    for (const SimulatedSdk::Call& c : SimulatedSdk::Calls()) n += c.method == "newOrderInfoByGameStatic" ? 1 : 0;
    return n;
  }

  // The SDK settings as they were before boot. Tests that need other settings change a copy, and
  // TearDown loads this one again.
  nlohmann::json settings;
};

TEST_F(PassScreens, AWinRaisesThePassAndHomesButtonOpensIt) {
  // Starting from zero makes the 10 below the whole gain of a single settlement.
  At(1, 0);
  TimerControl::I()->SettlePassExp();
  EXPECT_EQ(Ext().exp, 10) << "a won level's fuel";
  ASSERT_TRUE(WaitOpen("HomeUI"));
  // SetUp moved the pass start with a plain write, so home is asked to check the pass again before
  // its button is tapped.
  UI()->GetUI<HomeUI>()->CheckPassActive();
  ASSERT_TRUE(Tap("UIWindow/HomeUI/objRight/Pass/Btn_Pass"));
  ASSERT_TRUE(WaitOpen("PassUI"));
  PassUI& w = *UI()->GetUI<PassUI>();
  EXPECT_EQ(Text(w, "txt_Level"), "1");
  EXPECT_EQ(Text(w, "txt_ExpPro"), "10 / 100");
}

TEST_F(PassScreens, HeaderShowsTheLevelItsExperienceOrMaxAtTheTop) {
  const int32_t M = Child().MaxLv();
  // The spacing check below needs at least 12 cells, and there are M - 1 rows: M = 13 is the
  // smallest that gives 12.
  ASSERT_GT(M, 12);
  At(3, 35);
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  // The experience needed comes from the row of the current level, 3, not from that of the next
  // one.
  const int32_t need = ActivityConfigMgr::Instance().GetTrafficConfig(1401, 3)->exp;
  EXPECT_EQ(Text(*w, "txt_Level"), "3");
  EXPECT_EQ(Text(*w, "txt_ExpPro"), "35 / " + std::to_string(need));
  auto* bar = w->transform.Get()->Find("MainArea/UpArea/Img_MiddleBg/Img_ExpProBg")->gameObject()->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(bar->Value(), 35.0f / need);
  EXPECT_FALSE(Text(*w, "txt_RemainTime").empty());
  EXPECT_FALSE(game->SavePng("pass_window").empty());

  At(M, 0);
  // At() does not redraw, so the header is refreshed by hand. At the top level it shows one less
  // than the stored level: with M = 31 it would read 30, next to MAX and a full bar.
  w->RefreshPassLevel();
  EXPECT_EQ(Text(*w, "txt_Level"), std::to_string(M - 1));
  EXPECT_EQ(Text(*w, "txt_ExpPro"), "MAX");
  EXPECT_FLOAT_EQ(bar->Value(), 1);

  // M - 1 rows, the eleventh and later 50 further on.
  EXPECT_EQ(w->Rows().GetListCount(), M - 1);
  auto* list = w->Get<GameFrame::DynamicList>("DynamicList");
  ASSERT_GE(list->Cells().size(), 12u);
  // Compares the gap before the eleventh cell with the one before the tenth. With y at -1600,
  // -1800 and -2050 the gaps are 200 and 250, which differ by 50. Absolute values make the check
  // independent of the direction in which y grows.
  const float step10 = list->Cells()[10].y() - list->Cells()[9].y();
  const float step9 = list->Cells()[9].y() - list->Cells()[8].y();
  EXPECT_FLOAT_EQ(std::abs(step10) - std::abs(step9), 50);
}

TEST_F(PassScreens, ALoopingTableBuildsNoRowsAndTheHeaderShowsTheLevel) {
  PubtrafficPermitLoopConfig loop;
  // Works out to 1401900.
  loop.id = 1401 * 1000 + 900;
  loop.exp = 500;
  loop.normalRewards.push_back({{1000, 10}});
  loop.highRewards = "1000_20";
  ASSERT_TRUE(AddRow(ActivityConfigMgr::Instance().dicTrafficPermitLoop, loop));
  // With a loop row the activity has no top level and reports -1. The row has to be in the table
  // before the window opens, since both the row count and the header depend on this answer.
  ASSERT_EQ(Child().MaxLv(), -1);
  At(4, 20);
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Rows().GetListCount(), 0);
  EXPECT_EQ(Text(*w, "txt_Level"), "4");
  EXPECT_EQ(Text(*w, "txt_ExpPro"), "20 / " + std::to_string(ActivityConfigMgr::Instance().GetTrafficConfig(1401, 4)->exp));
  // The table belongs to the singleton and not to this fixture, so the added row is taken out
  // again here.
  ActivityConfigMgr::Instance().dicTrafficPermitLoop.Clear();
}

TEST_F(PassScreens, RowFlagsFollowTheLevelTheClaimsAndThePremium) {
  struct Case {
    int32_t C;        // the pass level
    int32_t norm;     // free claimed
    int32_t adv;      // premium claimed
    int32_t advance;  // premium bought
    bool freeClaimable, premiumClaimable, lock;
  };
  // All cases run in one open window, in the order a player would meet them. The premium lock
  // follows the purchase alone, while a claim also needs the level to be reached and the reward
  // not yet taken.
  const Case kCases[] = {
      {1, 0, 0, 0, false, false, true},  // row of level 1 below level 2: nothing yet
      {2, 0, 0, 0, true, false, true},   // reached: the free one, premium locked
      {2, 0, 0, 1, true, true, false},   // bought: both
      {2, 1, 0, 1, false, true, false},  // free taken
      {2, 1, 1, 1, false, false, false},  // both taken
  };
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  // Claims are stored under the id of the config row, not under the level number. This is the row
  // of level 2, the one at data index 0.
  const int32_t rowId = ActivityConfigMgr::Instance().GetTrafficConfig(1401, 2)->id;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "C " << c.C << " norm " << c.norm << " adv " << c.adv << " advance " << c.advance);
    At(c.C, 0);
    Ext().advance = {c.advance};
    // The whole record is replaced, so no claim from the previous case survives into this one.
    Child().moduleData().items[rowId] = TrafficPermitItemData{rowId, c.norm, {c.adv}};
    GameFrame::CommonMsgDispatcher::SendMessage("CommonGameModule_TrafficPermit_RefreshExt", int32_t{1401});
    game->Step(2);
    // The row is looked up again after every refresh, so the check does not depend on the list
    // keeping the same row object.
    Dy_PassItem* row = Row(*w, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->freeClaimable, c.freeClaimable);
    EXPECT_EQ(row->premiumClaimable, c.premiumClaimable);
    // The claim buttons must agree with the row's flags: a flag that is right with a button that
    // is wrong would still mislead the player.
    EXPECT_EQ(Shown(*row, "Btn_FreeClaim"), c.freeClaimable);
    EXPECT_EQ(Shown(*row, "Btn_PremiumClaim"), c.premiumClaimable);
    EXPECT_EQ(Shown(*row, "img_PreminumLock"), c.lock);
    EXPECT_EQ(Shown(*row, "img_FreeGotten"), c.norm != 0);
    EXPECT_EQ(Shown(*row, "img_PremiumGotten"), c.adv != 0);
  }
}

TEST_F(PassScreens, AFreeClaimPaysOnceAndATapThatCannotClaimDoesNothing) {
  At(3, 0);
  // An empty list means that premium has not been bought.
  Ext().advance.clear();
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  Dy_PassItem* row = Row(*w, 0);
  ASSERT_NE(row, nullptr);
  const int64_t gold = Gold();
  ASSERT_TRUE(TapRow(*row, "Btn_FreeClaim"));
  // Row 0 belongs to level 2, so exactly that level's amount has to arrive.
  EXPECT_EQ(Gold(), gold + FreeCount(2));
  EXPECT_TRUE(Shown(*row, "img_FreeGotten"));
  EXPECT_FALSE(Shown(*row, "Btn_FreeClaim"));
  // Again, and a locked premium reward: no sound, no claim.
  game->Log().Clear();
  // The reward picture is tapped because the claim button is hidden by now, and TapRow would
  // return false for it.
  ASSERT_TRUE(TapRow(*row, "Btn_FreeReward"));
  ASSERT_TRUE(TapRow(*row, "Btn_PremiumReward"));
  EXPECT_EQ(Gold(), gold + FreeCount(2));
  // A row above the pass level stays unclaimable.
  Dy_PassItem* high = Row(*w, 2);
  ASSERT_NE(high, nullptr);
  EXPECT_FALSE(high->freeClaimable);
}

TEST_F(PassScreens, BuyingPremiumClosesItsWindowAndAPremiumClaimPaysOnce) {
  At(3, 0);
  Ext().advance.clear();
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_BuyPremiumPass"));
  ASSERT_TRUE(WaitOpen("PremiumPassBuyUI"));
  PremiumPassBuyUI* buy = UI()->GetUI<PremiumPassBuyUI>();
  EXPECT_EQ(Text(*buy, "txt_BuyNormalPack"), "¥12.00");
  EXPECT_FALSE(game->SavePng("pass_premium_buy").empty());
  ASSERT_TRUE(TapIn(*buy, "Img_NormalPack/Btn_BuyNormalPack"));
  // Gives the simulated store time to answer, the delivery time to arrive and the window time to
  // close.
  game->Step(30);
  EXPECT_TRUE(IsGone("PremiumPassBuyUI"));
  ASSERT_TRUE(TimerControl::I()->CheckPassPremiumIsActive());

  Dy_PassItem* row = Row(*w, 0);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(Shown(*row, "img_PreminumLock"));
  ASSERT_TRUE(row->premiumClaimable);
  const auto high = PassUI::ParseHighReward(ActivityConfigMgr::Instance().GetTrafficConfig(1401, 2)->highRewards);
  ASSERT_TRUE(high);
  // Counted after the purchase, so that whatever the purchase itself delivered is not mistaken for
  // the claim.
  const int64_t before = GlobalItemManager::Instance().GetItemCount(high->first);
  ASSERT_TRUE(TapRow(*row, "Btn_PremiumClaim"));
  // The second tap comes before the count is checked: if it paid as well, the gain would be twice
  // high->second.
  ASSERT_TRUE(TapRow(*row, "Btn_PremiumReward"));
  EXPECT_EQ(GlobalItemManager::Instance().GetItemCount(high->first), before + high->second);
  EXPECT_TRUE(Shown(*row, "img_PremiumGotten"));

  // Bought: the buy button only says so.
  ASSERT_TRUE(TapIn(*w, "MainArea/Btn_BuyPremiumPass"));
  game->Step(3);
  EXPECT_TRUE(Shows("Premium pass already active"));
  // The button still reacts once premium is owned, but must not open the purchase window again.
  EXPECT_EQ(UI()->GetUI("PremiumPassBuyUI"), nullptr);
}

TEST_F(PassScreens, ClosingThePassRefreshesHomesRedDot) {
  At(3, 0);
  Ext().advance.clear();
  // Without claims on record, the free rewards of levels 2 and 3 are both open at level 3, which
  // is what lights the dot.
  Child().moduleData().items.clear();
  ASSERT_TRUE(WaitOpen("HomeUI"));
  HomeUI& home = *UI()->GetUI<HomeUI>();
  home.CheckPassActive();
  EXPECT_TRUE(Active(ScreenParts::Find(home, "Pass_Rp")));
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapRow(*Row(*w, 0), "Btn_FreeClaim"));
  // This takes the last open reward: level 4 is not reached, and premium has not been bought.
  ASSERT_TRUE(TapRow(*Row(*w, 1), "Btn_FreeClaim"));
  // The dot waits for the window to go.
  EXPECT_TRUE(Active(ScreenParts::Find(home, "Pass_Rp")));
  ASSERT_TRUE(TapIn(*w, "MainArea/UpArea/TopBar/btn_GoBack"));
  game->StepUntil([&] { return IsGone("PassUI"); });
  EXPECT_FALSE(Active(ScreenParts::Find(home, "Pass_Rp")));
  // Its list went with it (and with the one the level's pop-ups opened and
  // the fixture closed at once), found while each window knew its parts.
  EXPECT_FALSE(game->Log().Contains("未找到GameObject对象"));
}

TEST_F(PassScreens, OnlyItsOwnRefreshAndItsOwnDeliveriesRedrawTheWindow) {
  At(3, 0);
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  // The data says 5 while the header still shows 3, so the header text tells whether a message
  // caused a redraw.
  At(5, 0);
  // One message names another activity and the next carries no id at all; neither may redraw the
  // window.
  GameFrame::CommonMsgDispatcher::SendMessage("CommonGameModule_TrafficPermit_RefreshExt", int32_t{1402});
  GameFrame::CommonMsgDispatcher::SendMessage("CommonGameModule_TrafficPermit_RefreshExt");
  EXPECT_EQ(Text(*w, "txt_Level"), "3");
  const GameProductConfig* other = ItemConfigMgr::Instance().GetGameProductConfig(900001);
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", std::vector<const GameProductConfig*>{other});
  EXPECT_EQ(Text(*w, "txt_Level"), "3");
  const GameProductConfig* pass = ItemConfigMgr::Instance().GetGameProductConfig(1401002);
  // The pass product stands second, so the window has to search the whole list and not just its
  // first entry.
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", std::vector<const GameProductConfig*>{other, pass});
  EXPECT_EQ(Text(*w, "txt_Level"), "5");
  At(6, 0);
  GameFrame::CommonMsgDispatcher::SendMessage("CommonGameModule_TrafficPermit_RefreshExt", int32_t{1401});
  EXPECT_EQ(Text(*w, "txt_Level"), "6");

  // "UpdatePass" closes the window only once the pass has ended.
  GameFrame::MsgDispatcher::SendMessage("UpdatePass");
  // These frames give a wrongly requested close the time to show itself before the window is
  // checked.
  game->Step(3);
  EXPECT_TRUE(IsOpen("PassUI"));
  // Moves the start back by 29 * 86400 = 2505600 seconds, or 29 days, which puts today past the
  // end of the pass.
  TimerControl::I()->passStartDate = TimerControl::I()->passStartDate.AddSeconds(-29 * 86400);
  ASSERT_FALSE(TimerControl::I()->CheckPassIsActive());
  GameFrame::MsgDispatcher::SendMessage("UpdatePass");
  game->StepUntil([&] { return IsGone("PassUI"); });
  EXPECT_TRUE(IsGone("PassUI"));
}

TEST_F(PassScreens, TheChestBubbleShowsUpToFourRewardsAndTheMaskHidesIt) {
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  engine::GameObject* content = w->Get("ChestRewardShowContent");
  // Counts the active slots under the content object. Hidden ones remain children, so ChildCount
  // alone would not tell how many rewards are shown.
  auto shownSlots = [&] {
    int n = 0;
    for (int i = 0; i < content->transform()->ChildCount(); ++i) n += Active(content->transform()->GetChild(i)->gameObject());
    return n;
  };
  // Four rewards fill the bubble without a warning. A fifth is left out and logged, so that case
  // still shows four.
  for (const auto& [rewards, shown] : std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {5, 4}}) {
    std::vector<RewardData> list;
    for (int i = 0; i < rewards; ++i) list.emplace_back(1000, 10 + i);
    // Cleared for each case, so that a warning found afterwards belongs to this list.
    game->Log().Clear();
    w->ShowChestReward(list, {360, 640, 0});
    EXPECT_EQ(shownSlots(), shown) << rewards;
    EXPECT_EQ(game->Log().Contains("通行证礼包内容超过格子数"), rewards > 4);
  }
  EXPECT_TRUE(Active(w->Get("ChestRewardShow")));
  game->Step(2);  // the bubble lays its slots out
  EXPECT_FALSE(game->SavePng("pass_chest_bubble").empty());
  // The mask covers the window while the bubble is open. One tap on it has to hide both, or it
  // would go on catching the taps meant for the pass.
  ASSERT_TRUE(TapIn(*w, "ClickMask"));
  EXPECT_FALSE(Active(w->Get("ChestRewardShow")));
  EXPECT_FALSE(Active(w->Get("ClickMask")));

  // A premium package's content through its row: the package of the premium pack.
  EXPECT_FALSE(PassUI::PackageContent(140102).empty());
  EXPECT_TRUE(PassUI::PackageContent(1000).empty());
  EXPECT_EQ(PassUI::ParseHighReward("1000_200"), (std::pair<int32_t, int64_t>{1000, 200}));
  // A reward text needs a number on both sides of the underscore: "1000" has no underscore,
  // "1000_" no amount, "_5" no item and "x_2" no numeric item.
  for (const char* bad : {"", "1000", "x_2", "1000_", "_5"}) EXPECT_FALSE(PassUI::ParseHighReward(bad)) << bad;
}

TEST_F(PassScreens, TheRulesWindowOpensAndCloses) {
  PassUI* w = OpenPass();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(TapIn(*w, "MainArea/UpArea/TopBar/btn_Detail"));
  ASSERT_TRUE(WaitOpen("PassInfoUI"));
  EXPECT_TRUE(Shows("Pass Rules"));
  EXPECT_FALSE(game->SavePng("pass_info").empty());
  ASSERT_TRUE(TapIn(*UI()->GetUI("PassInfoUI"), "MainArea/btn_Close"));
  game->StepUntil([&] { return IsGone("PassInfoUI"); });
  EXPECT_TRUE(IsOpen("PassUI"));
}

TEST_F(PassScreens, PremiumWindowLayoutPriceAndEnd) {
  struct Case {
    const char* param;
    bool ads;
    float height;
    bool super;
  };
  // The super pack needs both the leading 1 in the parameter and ads that are switched on. If
  // either is missing, the background shrinks from 1180 to 716, which is 464 less.
  const Case kCases[] = {{"1_2_3", true, 1180, true}, {"0_2_3", true, 716, false}, {"1_2_3", false, 716, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.param << " ads " << c.ads);
    // Every case starts from the saved settings, so switches set by one case do not leak into the
    // next.
    nlohmann::json s = settings;
    s["ads"]["videoAllowed"] = c.ads;
    s["onlineParams"]["InsertSwitch"] = c.ads ? "1" : "0";
    s["onlineParams"]["BannerSwitch"] = c.ads ? "1" : "0";
    s["onlineParams"]["show_noads_param"] = c.param;
    SimulatedSdk::LoadSettingsText(s.dump());
    // Both controls read the new parameters before the window opens, because the layout is checked
    // right after opening.
    InsertControl::I()->RefreshOnlineParams();
    TimerControl::I()->ReadOnlineParams();
    ASSERT_TRUE(UIModuleHelp::OpenByName("PremiumPassBuyUI"));
    ASSERT_TRUE(WaitOpen("PremiumPassBuyUI"));
    PremiumPassBuyUI& w = *UI()->GetUI<PremiumPassBuyUI>();
    auto* bg = dynamic_cast<engine::RectTransform*>(w.Get("Img_BgBK")->transform());
    EXPECT_EQ(bg->SizeDelta().y, c.height);
    EXPECT_EQ(Active(w.Get("Img_SuperPack")), c.super);
    UI()->CloseForName("PremiumPassBuyUI");
    // The old window has to be gone first, so that the next case opens a new one and lays it out
    // with its own settings.
    game->StepUntil([&] { return IsGone("PremiumPassBuyUI"); });
  }

  // Deliveries: a pass product anywhere in the list closes it; others and none do not.
  ASSERT_TRUE(UIModuleHelp::OpenByName("PremiumPassBuyUI") && WaitOpen("PremiumPassBuyUI"));
  auto product = [](int32_t id) { return ItemConfigMgr::Instance().GetGameProductConfig(id); };
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", std::vector<const GameProductConfig*>{});
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", std::vector<const GameProductConfig*>{product(900001)});
  game->Step(3);
  EXPECT_TRUE(IsOpen("PremiumPassBuyUI"));
  GameFrame::MsgDispatcher::SendMessage("ReceiveCommodity", std::vector<const GameProductConfig*>{product(900001), product(1401001)});
  game->StepUntil([&] { return IsGone("PremiumPassBuyUI"); });
  EXPECT_TRUE(IsGone("PremiumPassBuyUI"));

  // After the pass ended a buy shows the end and closes, ordering nothing.
  ASSERT_TRUE(UIModuleHelp::OpenByName("PremiumPassBuyUI") && WaitOpen("PremiumPassBuyUI"));
  // The pass ends while the purchase window is already open, so the check has to happen at the tap
  // and not only on opening.
  TimerControl::I()->passStartDate = TimerControl::I()->passStartDate.AddSeconds(-29 * 86400);
  // Drops the calls recorded so far, so that Orders() counts only what the tap below sends.
  SimulatedSdk::ClearCalls();
  ASSERT_TRUE(TapIn(*UI()->GetUI("PremiumPassBuyUI"), "Img_NormalPack/Btn_BuyNormalPack"));
  game->Step(3);
  EXPECT_TRUE(Shows("Ended"));
  EXPECT_EQ(Orders(), 0u);
  game->StepUntil([&] { return IsGone("PremiumPassBuyUI"); });
  EXPECT_TRUE(IsGone("PremiumPassBuyUI"));
}

}  // namespace
