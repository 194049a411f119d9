// A slow purchase as a player sees it: the wait panel over the shop while
// the store thinks, the question after 30 seconds, and the result closing
// both; the framework's panels beside the game's windows of the same names.
#include "tests/game/ui/main/ScreenFixture.h"

#include <nlohmann/json.hpp>

#include "framework/data/GameFrameLang.h"
#include "framework/ui/windows/ConfirmTips.h"
#include "game/ui/main/LoadingScreen.h"
#include "game/ui/main/result/ConfirmUI.h"
#include "game/ui/main/shop/MainShopUI.h"
#include "sdk/sim/SimulatedSdk.h"
#include "sdk/sim/SimulatedStore.h"

using namespace screentest;
using GameFrame::ConfirmTips;

namespace {

// A panel can be active and still be hidden by a scale of zero, so activity alone is not enough. A
// null object counts as not shown.
bool Shown(engine::GameObject* g) { return g && g->ActiveInHierarchy() && g->transform()->LocalScale().x > 0; }

// Fixture for purchases with a chosen store outcome. The outcome is part of the shared SDK
// settings, so they are saved before a test and loaded again after it.
class PurchasePanels : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    settings = SimulatedSdk::Settings();
    ClearQueuedPopups();
  }
  void TearDown() override {
    SimulatedSdk::LoadSettingsText(settings.dump());
    SimulatedSdk::ClearCalls();
    ScreenFixture::TearDown();
  }
  void StoreOutcome(const std::string& outcome) {
    // Starts from the saved settings, so only the outcome differs, whatever an earlier call had
    // set.
    nlohmann::json s = settings;
    s["store"]["outcome"] = outcome;
    SimulatedSdk::LoadSettingsText(s.dump());
  }
  bool BuyGold(MainShopUI& shop) {
    engine::GameObject* button = shop.coinItems[0]->Get("Btn_Purchase");
    std::string path;
    // Climbs from the button to the root and puts each name in front: "Btn_Purchase" becomes
    // "Item/Btn_Purchase", then "Shop/Item/Btn_Purchase". The finished path starts at the root, as
    // Tap expects.
    for (engine::Transform* t = button->transform(); t; t = t->Parent()) path = t->gameObject()->Name() + (path.empty() ? "" : "/" + path);
    const bool ok = game->Tap(path);
    game->Step(3);
    return ok;
  }
  // Seconds of real time in coarse steps: nothing here moves faster than a quarter second.
  void Wait(float seconds) { game->Harness().StepSeconds(seconds, 0.25f); }
  // Taken from the framework's own language table, so the comparison with the screen follows the
  // table's wording.
  static std::string TimeOutText() { return GameFrame::GameFrameLang::Get(GameFrame::GameFrameLang::GameFrameLangKey::TimeOutTipes); }

  nlohmann::json settings;
};

TEST_F(PurchasePanels, APendingPurchaseWaitsAsksAfterThirtySecondsAndItsDeliveryClosesBoth) {
  offers.forever = false;
  MainShopUI* shop = Open<MainShopUI>();
  ASSERT_NE(shop, nullptr);
  StoreOutcome("pending");
  const int64_t gold = Gold();
  ASSERT_TRUE(BuyGold(*shop));
  EXPECT_TRUE(Shown(ConfirmTips::WaitPanel())) << "the store is thinking";
  EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel()));
  EXPECT_TRUE(Shows("Shop")) << "the shop stays beneath";
  EXPECT_FALSE(game->SavePng("purchase_wait_over_shop").empty());

  // The two waits close in on the limit from both sides: no question after 29 seconds, but one
  // after 30.5.
  Wait(29.0f);
  EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel()));
  Wait(1.5f);
  ASSERT_TRUE(Shown(ConfirmTips::ConfirmPanel())) << "thirty seconds without an answer";
  EXPECT_TRUE(Shows(TimeOutText()));
  EXPECT_NE(TimeOutText().find("Order processing"), std::string::npos);
  EXPECT_TRUE(Shows("Yes"));
  EXPECT_TRUE(Shows("No"));
  EXPECT_TRUE(Shown(ConfirmTips::WaitPanel()));
  EXPECT_FALSE(game->SavePng("purchase_timeout_question").empty());

  // The store answers while the question is still open. The delivery alone has to close both
  // panels, without the player choosing an answer.
  SimulatedStore::CompletePending();
  ASSERT_TRUE(game->StepUntil([&] { return Gold() == gold + 1000; }, 300)) << "delivered";
  EXPECT_FALSE(Shown(ConfirmTips::WaitPanel()));
  EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel()));
}

TEST_F(PurchasePanels, EitherAnswerPutsThePanelsAwayAndTheOrderStaysWithTheStore) {
  offers.forever = false;
  MainShopUI* shop = Open<MainShopUI>();
  ASSERT_NE(shop, nullptr);
  for (const char* button : {"btnTrue", "btnFalse"}) {
    SCOPED_TRACE(button);
    StoreOutcome("pending");
    // Read anew for each button, because the order of the previous round has added its 1000 by
    // then.
    const int64_t gold = Gold();
    ASSERT_TRUE(BuyGold(*shop));
    Wait(31.0f);
    ASSERT_TRUE(Shown(ConfirmTips::ConfirmPanel()));
    // The full path leads to the framework's panel, which bears the same name as the game's own
    // ConfirmUI window.
    ASSERT_TRUE(game->Tap(std::string("UICanvas/UIRoot/UIStory/ConfirmUI/Panel/") + button));
    game->Step(2);
    EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel()));
    EXPECT_FALSE(Shown(ConfirmTips::WaitPanel()));
    EXPECT_EQ(Gold(), gold) << "still pending";
    // Answering the question only puts the panels away. The order is still open in the store and
    // has to pay out when it completes.
    SimulatedStore::CompletePending();
    ASSERT_TRUE(game->StepUntil([&] { return Gold() == gold + 1000; }, 300)) << "paid later, delivered then";
  }
}

TEST_F(PurchasePanels, AnOrderTheStoreRefusesClosesTheWaitPanel) {
  offers.forever = false;
  MainShopUI* shop = Open<MainShopUI>();
  ASSERT_NE(shop, nullptr);
  // A paid order is among the outcomes too: any answer has to stop the 30 second timer, not just a
  // refusal.
  for (const char* outcome : {"failed", "cancelled", "paid"}) {
    SCOPED_TRACE(outcome);
    StoreOutcome(outcome);
    ASSERT_TRUE(BuyGold(*shop));
    game->Step(5);
    EXPECT_FALSE(Shown(ConfirmTips::WaitPanel()));
    // 31 seconds go past the limit, so a timer left running would have raised the question by now.
    Wait(31.0f);
    EXPECT_FALSE(Shown(ConfirmTips::ConfirmPanel())) << "no question once the store has answered";
  }
}

TEST_F(PurchasePanels, TheBuiltInPanelsAndTheWindowsOfTheSameNamesLeaveEachOtherAlone) {
  // The confirm window and the question.
  ConfirmUI* window = Open<ConfirmUI>();
  ASSERT_NE(window, nullptr);
  // Kept to tell the window from the panel; it is used only while the window is open.
  engine::GameObject* windowObject = window->gameObject.Get();
  ConfirmTips::ShowConfirm("A question", nullptr, nullptr);
  game->Step(2);
  EXPECT_NE(ConfirmTips::ConfirmPanel(), windowObject);
  EXPECT_TRUE(Shown(windowObject));
  ConfirmTips::CloseConfirm();
  game->Step(2);
  EXPECT_TRUE(Shown(windowObject));
  UI()->CloseForName("ConfirmUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ConfirmUI"); }));
  // The reverse order: with the window closed by its name, the panel of the same name must still
  // be able to open.
  ConfirmTips::ShowConfirm("Still here", nullptr, nullptr);
  game->Step(2);
  EXPECT_TRUE(Shown(ConfirmTips::ConfirmPanel()));
  EXPECT_TRUE(Shows("Still here"));
  ConfirmTips::CloseConfirm();

  // The loading screen and the wait panel.
  LoadingScreen* loading = LoadingScreen::Open();
  ASSERT_NE(loading, nullptr);
  ConfirmTips::ShowLoadingUI();
  ConfirmTips::CloseLoadingUI();
  EXPECT_EQ(LoadingScreen::Instance(), loading) << "the wait panel closed, the loading screen stays";
  // The wait panel is opened again before the loading screen closes, so that each of the two is
  // once the one that stays.
  ConfirmTips::ShowLoadingUI();
  LoadingScreen::Close();
  game->Step(2);
  EXPECT_TRUE(Shown(ConfirmTips::WaitPanel())) << "the loading screen gone, the wait panel stays";
  // The panels are reached through static functions and not through this fixture, so the last one
  // is closed here.
  ConfirmTips::CloseLoadingUI();
}

}  // namespace
