// A lost level as the player sees it: the relive window over the result
// title, giving up to the fail window and home, and the revives.
#include "tests/game/ui/main/ScreenFixture.h"

#include "game/ui/main/result/ConfirmUI.h"
#include "game/ui/main/result/FailUI.h"
#include "game/ui/main/result/GameCompleteBeforeUI.h"
#include "game/ui/main/result/ReliveUI.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/sim/SimulatedSdk.h"
#include "game/ui/main/shop/ItemBuyUI.h"
#include <nlohmann/json.hpp>
#include "game/items/ItemConfigMgr.h"
#include "game/items/ItemManager.h"

using namespace screentest;

namespace {

// The relive window hangs under UIWindow and the fail window under UIPopup, so their tap paths
// begin differently.
const std::string kRelive = "UIWindow/ReliveUI/";
const std::string kFail = "UIPopup/FailUI/Panel/";

class LossScreens : public ScreenFixture {};

// Follows giving up to its end: closing the relive window brings the fail window over the result
// title, and Home then completes the level and returns to the home screen.
TEST_F(LossScreens, ALostBoardOffersReliveThenEndsOnTheFailScreenAndGoesHome) {
  ASSERT_TRUE(LoseALevel());
  for (const char* t : {"Revive?", "Out of spots!", "500", "Revive to sort the passengers and keep playing"})
    EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_loss_relive").empty());

  ASSERT_TRUE(Tap(kRelive + "Panel/btnClose"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ReliveUI"); }));
  ASSERT_TRUE(WaitOpen("FailUI"));
  EXPECT_TRUE(IsOpen("GameCompleteBeforeUI"));
  // The revive window's close asks nothing of it once it is gone.
  EXPECT_FALSE(game->Log().Contains("未找到GameObject对象"));
  for (const char* t : {"Level Failed", "Skip Level", "Try Again", "Home"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_loss_fail").empty());

  ASSERT_TRUE(Tap(kFail + "btn_Home"));
  EXPECT_EQ(completes, 1);
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::ReadyState; }));
  // Five more frames give a second completion time to show up; the count must still be 1.
  game->Step(5);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(LevelControl::I()->BackToHomeMenu);
  EXPECT_TRUE(game->StepUntil([&] { return IsOpen("HomeUI"); })) << "the home screen returns";
  EXPECT_TRUE(IsGone("FailUI"));
  EXPECT_TRUE(IsGone("GameCompleteBeforeUI"));
}

TEST_F(LossScreens, CoinReviveSpendsThroughTheExchangeAndPlayGoesOn) {
  SetGold(800);
  ASSERT_TRUE(LoseALevel());
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ItemBuyRelive"));
  // 800 less the price of 500.
  EXPECT_EQ(Gold(), 300);
  // The whole list is compared, so the order counts and an extra or repeated call fails: play goes
  // on, the HUD returns, then the ad parking spot is unlocked.
  EXPECT_EQ(play.calls, (std::vector<std::string>{"ContinueGame", "ShowLevelHud", "UnlockAdParking"}));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ReliveUI") && IsGone("GameCompleteBeforeUI"); }));
  EXPECT_EQ(LevelControl::I()->GetCurLevelState(), LevelState::StartState);
  // A revived level goes on, so nothing may have reported it complete.
  EXPECT_EQ(completes, 0);
}

// 100 is below the price of 500, so the first press opens the shop, takes no gold and revives
// nobody. The window stays, and a second press with 600 pays and leaves 100.
TEST_F(LossScreens, WithoutCoinsTheShopOpensAndReliveStaysUntilALaterPress) {
  SetGold(100);
  ASSERT_TRUE(LoseALevel());
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ItemBuyRelive"));
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("MainShopUI"); }));
  EXPECT_TRUE(IsOpen("ReliveUI"));
  EXPECT_EQ(Gold(), 100);
  EXPECT_TRUE(play.calls.empty());

  UI()->CloseForName("MainShopUI");
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("MainShopUI"); }));
  // The gold arrives while the relive window is still open, so the next press has to look at the
  // current amount.
  SetGold(600);
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ItemBuyRelive"));
  EXPECT_EQ(Gold(), 100);
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ReliveUI"); }));
}

TEST_F(LossScreens, VideoReviveGrantsTheReviveOnceAndTheOtherPathIsIgnored) {
  SetGold(1000);
  ASSERT_TRUE(LoseALevel());
  auto* relive = dynamic_cast<ReliveUI*>(UI()->GetUI("ReliveUI"));
  ASSERT_NE(relive, nullptr);
  auto* video = relive->Get<UIVideoBtn>("Btn_ADBuyRelive");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->ReportLabel(), "video_revive");
  EXPECT_EQ(video->VideoId(), 1001);
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ADBuyRelive"));
  // The window closes once the video has paid out, so the wait is given a longer limit of 600.
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ReliveUI"); }, 600)) << "the simulated video ends with a reward";
  EXPECT_EQ(play.calls.front(), "ContinueGame");
  // The video is counted for the level, and the full 1000 gold shows that the coin price was not
  // taken as well.
  EXPECT_EQ(LevelControl::I()->GetWatchADCount(), 1);
  // The coin path after the video changes nothing.
  EXPECT_EQ(Gold(), 1000);
}

// Each window that pays for a video counts it for the level, and the won
// level's report carries the count.
TEST_F(LossScreens, TheLevelReportCountsTheVideosOfTheReliveConfirmAndItemBuyWindows) {
  ASSERT_TRUE(LoseALevel());
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ADBuyRelive"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ReliveUI"); }, 600));
  ASSERT_NE(Open<ConfirmUI>({ConfirmPopUIType::Relive}), nullptr);
  ASSERT_TRUE(Tap("UIPopup/ConfirmUI/Panel/Btn_ADBuyRelive"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ConfirmUI"); }, 600));
  ASSERT_NE(Open<ItemBuyUI>({int32_t{1006}}), nullptr);
  ASSERT_TRUE(Tap("UIWindow/ItemBuyUI/MainArea/Btn_VideoBuy"));
  ASSERT_TRUE(game->StepUntil([&] { return IsGone("ItemBuyUI"); }, 600));

  // Drops what the three videos and windows reported, so the loop below sees the calls made from
  // the win onwards.
  SimulatedSdk::ClearCalls();
  GameFrame::MsgDispatcher::SendMessage("Level_LevelSuccess");
  game->Step(5);
  int reports = 0;
  for (const auto& c : SimulatedSdk::Calls()) {
    // The argument count is tested before the arguments are read, and events other than
    // game_complete are passed over.
    if (c.method != "onNewEvent" || c.args.size() < 2 || c.args[0] != "game_complete") continue;
    ++reports;
    const auto props = nlohmann::json::parse(c.args[1].get<std::string>());
    // One video each from the relive, confirm and item-buy windows makes 3. The default of -1 lets
    // a missing field fail too.
    EXPECT_EQ(props.value("model_level_param2", -1), 3) << props.dump();
  }
  // Without this count the loop would pass when no report was sent at all.
  EXPECT_EQ(reports, 1);
}

TEST_F(LossScreens, ARefusedCoinBuyKeepsTheWindow) {
  SetGold(1000);
  ASSERT_TRUE(LoseALevel());
  auto* relive = dynamic_cast<ReliveUI*>(UI()->GetUI("ReliveUI"));
  ASSERT_NE(relive, nullptr);
  // The product's item is gone from the table: the buy is refused.
  const_cast<GameProductConfig*>(relive->reliveProduct)->itemId = 424242;
  ASSERT_TRUE(Tap(kRelive + "Panel/Btn_ItemBuyRelive"));
  game->Step(5);
  EXPECT_TRUE(IsOpen("ReliveUI"));
  // The refusal must leave the window unrevived and the gold untouched, so the player can still
  // choose another way.
  EXPECT_FALSE(relive->isRevived);
  EXPECT_EQ(Gold(), 1000);
  // The logged line says that the revive purchase failed.
  EXPECT_TRUE(game->Log().Contains("复活购买失败"));
  // The row belongs to the shared product table and not to the window, so the id is put back.
  const_cast<GameProductConfig*>(relive->reliveProduct)->itemId = ItemConst::ItemId_Relive;
}

TEST_F(LossScreens, ARevivePriceMissingFromTheTableHidesTheCoinButton) {
  auto* product = const_cast<GameProductConfig*>(ItemConfigMgr::Instance().GetGameProductConfig(ReliveUI::kReliveProduct));
  ASSERT_NE(product, nullptr);
  const auto prices = product->costItemPriceParams;
  // Emptied before the level is lost, because the window looks for its product when it opens. The
  // copy above is kept to restore the row at the end.
  product->costItemPriceParams.clear();
  ASSERT_TRUE(LoseALevel());
  auto* relive = dynamic_cast<ReliveUI*>(UI()->GetUI("ReliveUI"));
  // A product without a price is treated as none: the pointer stays null and the coin button is
  // switched off, while the close button remains as a way out.
  EXPECT_EQ(relive->reliveProduct, nullptr);
  EXPECT_FALSE(relive->Get("Btn_ItemBuyRelive")->ActiveSelf());
  EXPECT_TRUE(relive->Get("btnClose")->ActiveInHierarchy());
  product->costItemPriceParams = prices;
}

TEST_F(LossScreens, SkipByVideoCountsTheLevelPassedBeforeLevelComplete) {
  ASSERT_TRUE(LoseALevel());
  // Noted before the skip, as the number to compare with: if it is 5 here, the listener must see
  // 6.
  const int32_t level = LevelControl::I()->GetlevelID();
  ASSERT_TRUE(Tap(kRelive + "Panel/btnClose"));
  ASSERT_TRUE(game->StepUntil([&] { return IsOpen("FailUI"); }));
  int32_t levelAtComplete = 0;
  // Reads the level number at the moment the message is sent. Reading it after the wait could not
  // tell whether the level was counted before or after Level_Complete.
  auto token = GameFrame::MsgDispatcher::AddEventListener(
      "Level_Complete", [&](const GameFrame::MsgArgs*) { levelAtComplete = LevelControl::I()->GetlevelID(); });
  ASSERT_TRUE(Tap(kFail + "btnSkip"));
  ASSERT_TRUE(game->StepUntil([&] { return completes == 1; }, 600));
  GameFrame::MsgDispatcher::RemoveEventListener("Level_Complete", token);
  EXPECT_EQ(levelAtComplete, level + 1);
}

// Quit comes last because it completes the level, while the other two are declined with Continue
// and leave completes at 0 for the next turn.
TEST_F(LossScreens, ConfirmTypesShowTheirButtonsAndQuitSendsOneLevelComplete) {
  ASSERT_TRUE(game->StepUntil([] { return LevelControl::I()->GetCurLevelState() == LevelState::StartState; }));
  struct Case {
    ConfirmPopUIType type;
    const char* shown;
  } cases[] = {{ConfirmPopUIType::Restart, "Restart"}, {ConfirmPopUIType::Relive, "Revive"}, {ConfirmPopUIType::Quit, "Quit"}};
  for (const Case& c : cases) {
    auto* confirm = Open<ConfirmUI>({c.type});
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(Shows(c.shown)) << c.shown;
    // A type's own word must be the only one of the three on screen, so buttons left over from
    // another type are caught.
    for (const char* other : {"Quit", "Restart", "Revive"})
      if (std::string(other) != c.shown) {
        EXPECT_FALSE(Shows(other)) << c.shown << " shows " << other;
      }
    EXPECT_TRUE(Shows("Keep Playing"));
    // No competition is at stake: no progress rows, and no line over an empty box.
    EXPECT_TRUE(confirm->progressRows.empty());
    EXPECT_FALSE(Shows("Leaving now loses this progress:"));
    if (c.type == ConfirmPopUIType::Quit) {
      EXPECT_FALSE(game->SavePng("shop_loss_confirm").empty());
    }
    if (c.type != ConfirmPopUIType::Quit) {
      ASSERT_TRUE(Tap("UIPopup/ConfirmUI/Panel/Btn_Continue"));
      ASSERT_TRUE(game->StepUntil([&] { return IsGone("ConfirmUI"); }));
      EXPECT_EQ(completes, 0);
      // For Restart the left side is already true and nothing is waited for. Declining the relive
      // must bring up the fail window.
      EXPECT_TRUE(c.type != ConfirmPopUIType::Relive || game->StepUntil([&] { return IsOpen("FailUI"); }));
      // Clears away the fail window that the relive case leaves behind, before the next type is
      // opened.
      UI()->CloseForName("FailUI");
      game->StepUntil([&] { return IsGone("FailUI"); });
    } else {
      ASSERT_TRUE(Tap("UIPopup/ConfirmUI/Panel/Btn_Quit"));
      EXPECT_EQ(completes, 1);
      EXPECT_TRUE(LevelControl::I()->BackToHomeMenu);
      game->StepUntil([&] { return IsGone("ConfirmUI"); });
    }
  }
}

TEST_F(LossScreens, ReliveOffersTheNewcomerPackWhileItIsOffered) {
  // Set before the level is lost, so the relive window finds the offer as it opens. The single
  // slot then shows and the scroll list stays off.
  offers.banner = true;
  ASSERT_TRUE(LoseALevel());
  auto* relive = dynamic_cast<ReliveUI*>(UI()->GetUI("ReliveUI"));
  ASSERT_NE(relive, nullptr);
  ASSERT_NE(relive->packs.newComer, nullptr);
  EXPECT_TRUE(relive->Get("IapPacksItem")->ActiveInHierarchy());
  EXPECT_FALSE(relive->Get("CoinAndPropPackScrollView")->ActiveSelf());
  for (const char* t : {"Starter Pack", "¥1.00", "x500"}) EXPECT_TRUE(Shows(t)) << t;
  EXPECT_FALSE(game->SavePng("shop_loss_relive_newcomer").empty());
  // Once it is bought the delivery hides it.
  offers.banner = false;
  // The delivery message carries the product's UID and makes the open window look at its offers
  // again. The banner is already off by then, so the slot is hidden.
  GameFrame::MsgDispatcher::SendMessage(
      "ItemUI_RefreshStore", ItemManager::Instance()->GetProductUID(*ItemConfigMgr::Instance().GetGameProductConfig(900001)));
  EXPECT_FALSE(relive->Get("IapPacksItem")->ActiveSelf());
}

// The argument true picks the success title. The failed title is covered by the lost level, where
// it stands behind the relive window.
TEST_F(LossScreens, ResultTitleShowsSuccessOrFail) {
  auto* title = Open<GameCompleteBeforeUI>({true});
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(Shows("Level Complete!"));
  EXPECT_FALSE(Shows("Out of spots!"));
  EXPECT_FALSE(game->SavePng("shop_loss_result_title").empty());
}

}  // namespace
