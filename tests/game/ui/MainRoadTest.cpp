// The main road headless: home, the start button, the level under its HUD
// won by taps on the board, the victory screen, "btnNext", the coins landing
// in the counter, one "Level_Complete" and home again.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/PlayerControl.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/board/WaitCarPerson.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelLoader.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"
#include "game/ui/main/VictoryUI.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "tests/game/ui/ScreensFixture.h"
#include "app/autoplay/LevelTapPoint.h"
#include "framework/data/GlobalData.h"
#include "game/ads/InsertControl.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/config/ConfigRows.h"
#include "sdk/EvaluateUI.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/sim/SimulatedSdk.h"

namespace {

// A car that can leave now and that a waiting passenger wants; else any that can leave.
PlayerControl* NextCar() {
  GameManager* gm = GameManager::Instance();
  WaitCarPensonGenerate* queue = WaitCarPensonGenerate::Instance();
  if (!gm || !queue) return nullptr;
  PlayerControl* any = nullptr;
  for (PlayerControl* car : gm->Players()) {
    engine::Vector3 pos, dir;
    if (!car->gameObject()->ActiveInHierarchy() || !car->StayInParkingArea || car->IsSwipe() ||
        car->freezeUnlockCount > 0 || !car->CheckWhetherMoveToRoad(pos, dir))
      continue;
    for (WaitCarPerson* p : queue->WaitingPersons())
      if (p->colorId == car->carColorId) return car;
    if (!any) any = car;
  }
  return any;
}

// The fixture's windows over the real level loader, which builds the board.
class MainRoad : public screens::ScreensTest {
 protected:
  static void UseRealLoader() {
    LevelServices::SetLoaderFactory([] { return std::make_unique<LevelLoader>(); });
  }
  bool BootHomeWithBoards(int32_t level) {
    UseRealLoader();
    if (!BootToLogin()) return false;
    if (!game->RestartAtLevel(level)) return false;
    screens::RegisterStandIns();
    UseRealLoader();
    if (!BootToLogin() || !game->StepUntil([&] { return Opened("HomeUI"); })) return false;
    CloseOfferPopUps();
    English();
    return Reopen("HomeUI");
  }
  void TearDown() override {
    ScreensTest::TearDown();
    UseRealLoader();
  }
};

TEST_F(MainRoad, FromHomeThroughAWonLevelAndTheFlyingGoldBackHome) {
  ASSERT_TRUE(BootHomeWithBoards(2));
  int completes = 0;
  auto token = GameFrame::MsgDispatcher::AddEventListener("Level_Complete", [&](const GameFrame::MsgArgs*) { ++completes; });
  const int64_t goldBefore = ItemControl::I()->GoldCount();

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIWindow/HomeUI/btn_Start"));
  ASSERT_TRUE(game->StepUntil(
      [&] {
        GameManager* gm = GameManager::Instance();
        WaitCarPensonGenerate* q = WaitCarPensonGenerate::Instance();
        return Opened("GameUI") && gm && !gm->Players().empty() && q && q->generated() &&
               LevelControl::I()->GetCurLevelState() == LevelState::StartState;
      },
      1800))
      << "the level did not start under its HUD";
  EXPECT_EQ(LevelControl::I()->GetlevelID(), 2);
  game->StepSeconds(2.2f);
  EXPECT_FALSE(game->SavePng("main_road_level").empty());

  // Taps on the board, as a player makes them, until the victory screen opens.
  int taps = 0;
  for (int guard = 0; guard < 4000 && !Opened("VictoryUI"); ++guard) {
    PlayerControl* car = NextCar();
    game->Step(GameManager::kTapIntervalFrames);
    if (!car || Opened("VictoryUI")) continue;
    engine::Camera* camera = GameManager::Instance()->mainCamera();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 at = autoplay::CarTapPoint(*car, *camera);
    game->TapAt(at.x, at.y);
    ++taps;
  }
  ASSERT_TRUE(game->StepUntil([&] { return Opened("VictoryUI"); }, 600)) << "not won after " << taps << " taps";
  auto* victory = Get<VictoryUI>("VictoryUI");
  const int64_t reward = victory->addMoney;
  EXPECT_GT(reward, 0);
  EXPECT_TRUE(game->ShowsText("x" + std::to_string(reward)));
  EXPECT_FALSE(game->SavePng("main_road_victory").empty());

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIPopup/VictoryUI/Panel/btnNext"));
  EXPECT_EQ(ItemControl::I()->GoldCount(), goldBefore + reward);
  // The counter goes with the victory screen, which may close in the frame the last coin lands.
  engine::Ref<CoinsDisplay> counter = victory->Get<CoinsDisplay>("CoinsDisplay");
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->Amount(), goldBefore) << "the counter counts up as the coins land";
  game->Step(20);
  EXPECT_FALSE(game->SavePng("main_road_coins").empty());
  int64_t shown = counter ? counter->Amount() : -1;
  ASSERT_TRUE(game->StepUntil([&] {
    if (counter) shown = counter->Amount();
    return completes > 0;
  }, 600));
  EXPECT_EQ(shown, goldBefore + reward);

  // Home again, one level on, after exactly one "Level_Complete".
  ASSERT_TRUE(game->StepUntil([&] { return Opened("HomeUI"); }, 1800));
  game->StepSeconds(1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(LevelControl::I()->GetlevelID(), 3);
  EXPECT_FALSE(game->SavePng("main_road_home_again").empty());
  GameFrame::MsgDispatcher::RemoveEventListener("Level_Complete", token);
}

}  // namespace

namespace {

// After the rating level, the won level's victory brings the rating prompt; five stars open the store page.
TEST_F(MainRoad, AWinAfterTheRatingLevelBringsThePromptAndFiveStarsTheStorePage) {
  ASSERT_TRUE(BootHomeWithBoards(2));
  auto settings = std::make_shared<SettingConfig>(*ConfigMgr::Instance().settingConfig);
  settings->EvaluateLevel = 1;
  ConfigMgr::Instance().settingConfig = settings;
  // The platform's rating switch (off on the simulated device unless set).
  NUVSDKManager::Instance()->SetSDKFunctionState(SDKOpenFunction::ShowEvaluate, true);
  SimulatedSdk::ClearCalls();

  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIWindow/HomeUI/btn_Start"));
  ASSERT_TRUE(game->StepUntil(
      [&] {
        GameManager* gm = GameManager::Instance();
        return Opened("GameUI") && gm && !gm->Players().empty() && LevelControl::I()->GetCurLevelState() == LevelState::StartState;
      },
      1800));
  game->StepSeconds(2.2f);
  for (int guard = 0; guard < 4000 && !Opened("VictoryUI"); ++guard) {
    PlayerControl* car = NextCar();
    game->Step(GameManager::kTapIntervalFrames);
    if (!car || Opened("VictoryUI")) continue;
    const engine::Vector3 at = autoplay::CarTapPoint(*car, *GameManager::Instance()->mainCamera());
    game->TapAt(at.x, at.y);
  }
  auto prompt = [] { return EvaluateUI::Instance() && EvaluateUI::Instance()->root && EvaluateUI::Instance()->root->ActiveInHierarchy(); };
  ASSERT_TRUE(game->StepUntil(prompt, 600)) << "no prompt after the won level";
  EXPECT_EQ(InsertControl::I()->EvaluateAnswer(), true);
  EXPECT_TRUE(game->ShowsText("Enjoying the game?"));
  EXPECT_FALSE(game->SavePng("main_road_rating_prompt").empty());
  ASSERT_TRUE(game->Tap("UICanvas/UIRoot/UIMessage/EvaluateUI/New/NoChoise/5"));
  game->Step(2);
  EXPECT_FALSE(prompt());
  EXPECT_EQ(SimulatedSdk::CallCount("showEvaluate"), 1u);
  EXPECT_EQ(GameFrame::GlobalData::IsShowEvaluate(), 1);
}

}  // namespace
