// The car collection as the player sees it: the page of rows, the pop-up of
// a car being unlocked, and the home of the game-collection layout that
// hands over to the second game.
#include "tests/game/ui/main/ScreenFixture.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/UserDataPrefs.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/ads/InsertControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/collection/CollectionUI.h"
#include "game/ui/main/collection/GameCollectionHomeUI.h"
#include "game/ui/main/collection/NewCollectionUnlockUI.h"
#include "sdk/ImmersiveAdManager.h"
#include "sdk/sim/SimulatedSdk.h"

using namespace screentest;

namespace {

// Boots the game to the home screen at level 5 and drives the car collection through real taps,
// window arguments and messages. Tests change the player's level record or the online switches
// first, then open a window and compare its nodes with the record, the config tables and the
// language module. The record fetched in SetUp is the shared state. A derived fixture reuses all
// this for the home that starts the second game, where a hook stands in for the real launch and
// has to be reset afterwards.
class CollectionScreens : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    ASSERT_TRUE(BootAtLevel(5));
    ASSERT_TRUE(WaitOpen("HomeUI"));
    ClearQueuedPopups();
    record = LevelControl::I()->LevelRecord();
    ASSERT_NE(record, nullptr);
  }
  void TearDown() override {
    // The hand-over test installs a hook that refers to one of its local variables, so it must not
    // outlive that test.
    ScreenLinks::Reset();
    ScreenFixture::TearDown();
  }
  // A missing node counts as inactive.
  static bool Active(engine::GameObject* go) { return go && go->ActiveInHierarchy(); }
  static std::string TextIn(GameFrame::UIObject& ui, const char* name) {
    engine::GameObject* g = ScreenParts::Find(ui, name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  }
  // The live row showing collection `id`.
  CollectionItem* Row(CollectionUI& w, int32_t id) {
    // Looks through the list's visible rows and matches on the id they show, not on their
    // position, since rows can be given other data. A car scrolled out of view gives null, so
    // callers assert on the result.
    auto* list = w.Get<GameFrame::DynamicList>("CollectionDynamicList");
    std::vector<GameFrame::BaseItem*> items;
    if (list) list->GetVisibleItems(items);
    for (GameFrame::BaseItem* i : items)
      if (auto* row = dynamic_cast<CollectionItem*>(i); row && row->ShownId() == id) return row;
    return nullptr;
  }
  // Waits for the window to be gone, so the next open starts from a closed state.
  void Close(const std::string& cls) {
    UI()->CloseForName(cls);
    game->StepUntil([&] { return IsGone(cls); });
  }

  // Expected texts come from the game's own language module, so the tests don't depend on the
  // wording of one language.
  static std::string LangText(const std::string& key) { return GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>()->Get(key); }
  static std::string LangFormat(const std::string& key, std::vector<GameFrame::FormatArg> args) {
    return GameFrame::GameFrameEntry::GetModule<GameFrame::LangModule>()->GetFormat(key, std::move(args));
  }

  // Borrowed from LevelControl after the boot; the fixture does not own it.
  LevelDatamanager* record = nullptr;
};

TEST_F(CollectionScreens, TheTabOpensThePageWhereOnlyCollectedCarsShowTheirNames) {
  // Unlocked before the page opens, so its first draw already has the two cars behind the 2 in the
  // collected count.
  record->UnlockCollection(1);
  record->UnlockCollection(2);
  ASSERT_TRUE(Tap("UIWindow/HomeUI/Menu/Btn_Collection"));
  ASSERT_TRUE(WaitOpen("CollectionUI"));
  auto* w = dynamic_cast<CollectionUI*>(UI()->GetUI("CollectionUI"));
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("CloseBtn"))) << "the tab opens it without its close button";
  const size_t rows = ConfigMgr::Instance().dicCollection.size();
  EXPECT_EQ(w->provider.datas.size(), record->CollectionDatas().size());
  EXPECT_TRUE(Shows("Collected 2/" + std::to_string(rows)));
  game->Step(10);  // the shading material arrives
  struct Case {
    int32_t id;
    bool collected;
  } cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
  for (const Case& c : cases) {
    CollectionItem* row = Row(*w, c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(TextIn(*row, "txt_no"), "No." + std::to_string(c.id));
    const std::string name = TextIn(*row, "txt_name");
    // Compares two conditions: the name is hidden exactly when the car is not collected, so both a
    // leaked name and a wrongly hidden one fail.
    EXPECT_EQ(name == "???", !c.collected) << c.id << " " << name;
    auto* bg = ScreenParts::Find(*row, "bg")->GetComponent<engine::Image>();
    ASSERT_NE(bg->GetSprite(), nullptr);
    EXPECT_EQ(bg->GetSprite()->Name(), c.collected ? "Collect_Cpk_01" : "Collect_Cpk_02");
    auto* icon = ScreenParts::Find(*row, "Icon")->GetComponent<engine::Image>();
    // A material on the icon is the shading; a collected car has none.
    EXPECT_EQ(icon->GetMaterial() != nullptr, !c.collected) << "the uncollected car is shaded: " << c.id;
  }
  EXPECT_FALSE(game->SavePng("collection_page").empty());
}

TEST_F(CollectionScreens, TheCloseButtonFollowsTheArgument) {
  struct Case {
    const char* name;
    GameFrame::MsgArgs args;
    bool shown;
  } cases[] = {{"none", {}, true}, {"false", {false}, false}, {"true", {true}, true}};
  // No argument and true both show the button; an explicit false hides it, which is what the home
  // tab's page looks like.
  for (const Case& c : cases) {
    CollectionUI* w = Open<CollectionUI>(c.args);
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(Active(w->Get("CloseBtn")), c.shown) << c.name;
    // A visible button must also work, so it closes the page itself. Without one the page is
    // closed by name, leaving the next case a clean start.
    if (c.shown) {
      ASSERT_TRUE(Tap("UIWindow/CollectionUI/TopBar/CloseBtn"));
      EXPECT_TRUE(game->StepUntil([&] { return IsGone("CollectionUI"); })) << c.name;
    } else {
      Close("CollectionUI");
    }
  }
}

TEST_F(CollectionScreens, AShadingThatArrivesAfterTheRowMovedOnIsDropped) {
  // The first page of this run: the shading material is still loading when the rows render.
  auto* w = dynamic_cast<CollectionUI*>(UI()->Show<CollectionUI>());
  ASSERT_NE(w, nullptr);
  // Stops on the first frame where row 3 exists, because any longer wait could let the material
  // arrive and leave nothing to test.
  ASSERT_TRUE(game->StepUntil([&] { return Row(*w, 3) != nullptr; }));
  CollectionItem* row = Row(*w, 3);
  auto* icon = ScreenParts::Find(*row, "Icon")->GetComponent<engine::Image>();
  ASSERT_EQ(icon->GetMaterial(), nullptr) << "the shading has not arrived yet";
  // Before it arrives the row shows a collected entry.
  CollectionItem::Provider other;
  // Entry 4 marked as collected, so the row goes from a shaded car to one that must stay unshaded.
  other.datas = {CollectionData{4, 1}};
  // Gives the live row a new provider and draws its index 0, as happens when a list reuses a row
  // for other data while the load started for car 3 is still pending.
  row->OnCreate(&other);
  row->OnRenderer(0);
  game->Step(10);
  EXPECT_EQ(row->ShownId(), 4);
  EXPECT_EQ(icon->GetMaterial(), nullptr) << "the collected entry keeps its own look";
  EXPECT_EQ(TextIn(*row, "txt_name"), LangText("Collection.Name4"));
  // The other rows still got their shading.
  CollectionItem* five = Row(*w, 5);
  ASSERT_NE(five, nullptr);
  // This proves the material did arrive within the ten frames, so the bare icon in the reused row
  // means the late shading was dropped, not that it is still loading.
  EXPECT_NE(ScreenParts::Find(*five, "Icon")->GetComponent<engine::Image>()->GetMaterial(), nullptr);
}

TEST_F(CollectionScreens, TheUnlockPopUpShowsTheCarAndLeavesRoomForAnAdOnlyWhenAdsAreOn) {
  // The pop-up takes no argument; it finds its car through the record, so this has to come before
  // it opens.
  record->SetCurUnlockingCollection(3);
  struct Case {
    const char* name;
    const char* immersive;
    bool adData;
  } cases[] = {{"ads on, placement with data", "1", true}, {"ads on, no data", "1", false}, {"ads off", "0", false}};
  // The room for the ad follows the switch alone: the second case has no placement data and still
  // shows the slot.
  for (const Case& c : cases) {
    SimulatedSdk::SetOnlineParam("ImmersiveSwitch", c.immersive);
    // The changed switch has to be taken over here, before the pop-up opens and decides on its
    // slot.
    InsertControl::I()->RefreshOnlineParams();
    ASSERT_TRUE(ImmersiveAdManager::instance().LoadConfig(
        c.adData ? R"({"placements": [{"placement": "Ad1", "scene": 1, "id": 101}]})" : R"({"placements": []})"));
    auto* w = Open<NewCollectionUnlockUI>();
    ASSERT_NE(w, nullptr) << c.name;
    EXPECT_EQ(Active(w->Get("ImmersiveAD")), std::string(c.immersive) == "1") << c.name;
    auto* icon = w->Get<engine::Image>("Icon");
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->Name(), record->GetCollectionConfig(3)->icon);
    // Stays null in the cases without placement data, which skips the pool check at the end.
    NUVImmersiveAd* ad = nullptr;
    if (c.adData) {
      // The test places the ad itself, using the pop-up's slot as the area to fill.
      ad = ImmersiveAdManager::instance().ShowAd("Ad1", *dynamic_cast<engine::RectTransform*>(w->Get("ImmersiveAD")->transform()));
      game->Step(2);
      EXPECT_FALSE(game->SavePng("collection_unlock_popup").empty());
    }
    // Counted while the ad is on show and out of the pool, so closing the pop-up must raise the
    // count by exactly one.
    const size_t pooled = ImmersiveAdManager::instance().PooledCount("Ad1");
    ASSERT_TRUE(Tap("UIPopup/NewCollectionUnlockUI/Panel/btnNext"));
    ASSERT_TRUE(game->StepUntil([&] { return IsGone("NewCollectionUnlockUI"); })) << c.name;
    if (ad) {
      EXPECT_EQ(ImmersiveAdManager::instance().PooledCount("Ad1"), pooled + 1) << "the ad goes back to its pool";
    }
  }
}

TEST_F(CollectionScreens, TheUnlockPopUpWithoutItsRowClosesAndTheQueueGoesOn) {
  // An id with no config row.
  record->SetCurUnlockingCollection(4242);
  // Show is called directly because this window closes by itself, so waiting for it to be open
  // could miss it.
  UI()->Show<NewCollectionUnlockUI>();
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("NewCollectionUnlockUI"); }));
  // The log line says that the config of the collection being unlocked does not exist.
  EXPECT_TRUE(game->Log().Contains("解锁中的收集配置不存在"));
}

TEST_F(CollectionScreens, TheActivityTestWindowShowsItsEntriesAndDoesNothing) {
  auto* w = Open<ActivityUI>();
  ASSERT_NE(w, nullptr);
  for (const char* name : {"layoutGroup", "testBtn", "trafficBtn", "friendBtn", "testDes", "trafficDes"})
    EXPECT_NE(w->Get(name), nullptr) << name;
  for (const char* t : {"Test", "Pass", "Friends"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("collection_activity_test_window").empty());
  ASSERT_TRUE(Tap("UIWindow/ActivityUI/layoutGroup/testBtn"));
  // A tap on an entry must leave the window where it was.
  EXPECT_TRUE(IsOpen("ActivityUI")) << "no control acts";
}

// Keeps the boot, the record and the hook reset of the base fixture and adds a short way to open
// the second home.
class GameCollectionHome : public CollectionScreens {
 protected:
  GameCollectionHomeUI* OpenHome() { return Open<GameCollectionHomeUI>(); }
};

TEST_F(GameCollectionHome, TheHandOverStoresNoAdsTimeAndGoldThenSwitchesGames) {
  struct Case {
    const char* name;
    int64_t gold;
    int32_t shared;
  } cases[] = {{"ordinary gold", 1234, 1234}, {"gold past 32 bits", int64_t{1} << 33, std::numeric_limits<int32_t>::max()}};
  // The hand-over clears the config tables and closes the windows, so each pass boots the game
  // again. The second amount, 2 to the power 33 or 8589934592, does not fit the shared 32-bit
  // value and must arrive as its maximum, 2147483647, not wrapped round.
  for (const Case& c : cases) {
    ASSERT_TRUE(BootAtLevel(5));
    ASSERT_TRUE(WaitOpen("HomeUI"));
    ClearQueuedPopups();
    SetGold(c.gold);
    std::vector<std::pair<std::string, std::string>> started;
    // Records the launch instead of performing it. The list is captured by reference and belongs
    // to this pass, so the tap has to happen before the pass ends.
    ScreenLinks::startGame = [&](const std::string& app, const std::string& scene) { started.emplace_back(app, scene); };
    GameCollectionHomeUI* w = OpenHome();
    ASSERT_NE(w, nullptr) << c.name;
    if (std::string(c.name) == "ordinary gold") {
      for (const char* t : {"1234", "Car Park", "More Games"}) EXPECT_TRUE(Shows(t)) << t;
      EXPECT_FALSE(game->SavePng("collection_game_home").empty());
    }
    ASSERT_TRUE(Tap("UIWindow/GameCollectionHomeUI/Btn_vorn"));
    EXPECT_EQ(GameFrame::UserDataPrefs::GetString("noADEndTime", ""), std::to_string(TimerControl::I()->GetNoADEndTime()));
    EXPECT_EQ(GameFrame::GlobalData::CommonGold(), c.shared) << c.name;
    // Comparing the whole list also fails on a second launch from the same tap.
    EXPECT_EQ(started, (std::vector<std::pair<std::string, std::string>>{{"Proj_qadr", "CollectionMenu"}}));
    EXPECT_TRUE(ConfigMgr::Instance().dicCollection.empty()) << "the tables are cleared";
    // The windows are checked two frames later, while the stored values above are already there
    // right after the tap.
    game->Step(2);
    EXPECT_EQ(UI()->GetUI("HomeUI"), nullptr) << "every window of the window layer closes";
    // The options file holds both for the second game.
    EXPECT_TRUE(game->Log().Contains("GF_CommonGold:"));
    // The log line about gold above the shared limit is expected just for the amount that was cut.
    if (c.gold > std::numeric_limits<int32_t>::max()) {
      EXPECT_TRUE(game->Log().Contains("金币超出共享上限"));
    }
  }
}

TEST_F(GameCollectionHome, NoAdsButtonFollowsThePermanentPrivilegeAndTheValentineButtonItsCount) {
  // Set before the window opens, since the button's first state comes from it.
  offers.forever = false;
  GameCollectionHomeUI* w = OpenHome();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(Active(w->Get("Btn_NoAD")));
  offers.forever = true;
  // The window is already open, so the changed privilege reaches the button through this message.
  GameFrame::MsgDispatcher::SendMessage("ItemGet_PrivilegeNoAD");
  EXPECT_FALSE(Active(w->Get("Btn_NoAD")));
  EXPECT_TRUE(Active(w->Get("Btn_Valentine"))) << "one purchase left";
  // Another product's delivery, or two arguments, change nothing; the holiday pack's delivery hides it.
  const GameProductConfig* valentine = ItemConfigMgr::Instance().GetGameProductConfig(GameCollectionHomeUI::kValentineProduct);
  ASSERT_NE(valentine, nullptr);
  const int32_t uid = ItemManager::Instance()->GetProductUID(*valentine);
  // The right product id sent twice: the argument count alone makes this message one to ignore.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid, uid);
  EXPECT_TRUE(Active(w->Get("Btn_Valentine")));
  // Nothing has been bought yet at this point; the delivery message by itself hides the button.
  GameFrame::MsgDispatcher::SendMessage("ItemUI_RefreshStore", uid);
  EXPECT_FALSE(Active(w->Get("Btn_Valentine")));
  Close("GameCollectionHomeUI");
  // Bought out: the button starts hidden.
  ASSERT_TRUE(GlobalItemManager::Instance().BuyProduct(uid, 1, 0));
  w = OpenHome();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(Active(w->Get("Btn_Valentine")));
}

TEST_F(GameCollectionHome, PlayStartsTheNextLevelAndTheHolidayTimeFollowsItsMessage) {
  GameCollectionHomeUI* w = OpenHome();
  ASSERT_NE(w, nullptr);
  // The 2 and the 5 are the numbers expected in the countdown text below. The explicit int32_t
  // fixes the type in which the arguments are sent.
  GameFrame::MsgDispatcher::SendMessage("Act_DateUpdate", int32_t{2001002}, int32_t{2}, int32_t{5}, int32_t{0}, int32_t{0});
  EXPECT_TRUE(Shows(LangFormat("Activity_TimeCountDay", {2, 5})));
  ASSERT_TRUE(Tap("UIWindow/GameCollectionHomeUI/Btn_qbmy"));
  EXPECT_TRUE(game->StepUntil([&] { return IsGone("GameCollectionHomeUI"); }));
  // The window closing is not enough: the tap must also bring the level itself to its start state.
  EXPECT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }, 300));
}

}  // namespace
