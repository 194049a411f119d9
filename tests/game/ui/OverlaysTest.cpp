// The three overlays the start opens: the scene fade, the guide finger and
// the tap effect, as the board and the level flow drive them.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/play/board/BoardServices.h"
#include "game/play/board/LevelScreens.h"
#include "engine/render/Camera.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/ui/main/EffectUI.h"
#include "game/ui/main/GuideUI.h"
#include "game/ui/main/SceneSwitchUI.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class Overlays : public screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Home is quiet: no level is loading behind the fade.
    ASSERT_TRUE(BootHomeAtLevel(5));
    ASSERT_TRUE(game->StepUntil([&] { return Opened("SceneSwitchUI") && Opened("GuideUI") && Opened("EffectUI"); }));
  }
  float Alpha() { return Get<SceneSwitchUI>("SceneSwitchUI")->switchBg()->GetColor().a; }
};

TEST_F(Overlays, ALightFadeDuringAHalfDoneDarkRunsItsFullTimeFromOpaque) {
  SceneSwitchUI* fade = Get<SceneSwitchUI>("SceneSwitchUI");
  ASSERT_TRUE(game->StepUntil([&] { return !fade->RunningFade() || !fade->RunningFade()->IsActive(); }));
  fade->DoSceneLight();
  game->StepSeconds(SceneSwitchUI::kFadeTime + 0.05f);
  ASSERT_NEAR(Alpha(), 0.0f, 1e-3f);

  bool darkEnded = false;
  fade->DoSceneDark()->OnKill([&] { darkEnded = true; });
  game->StepSeconds(0.25f);
  const float halfDark = Alpha();
  EXPECT_GT(halfDark, 0.3f);
  EXPECT_LT(halfDark, 0.9f);
  EXPECT_FALSE(game->SavePng("scene_switch_ui").empty());
  fade->DoSceneLight();
  EXPECT_TRUE(darkEnded) << "the dark fade ended at its end";
  EXPECT_NEAR(Alpha(), 1.0f, 1e-3f);
  // The same ease from opaque: halfway it has come as far as the dark had.
  game->StepSeconds(0.25f);
  EXPECT_NEAR(Alpha(), 1.0f - halfDark, 0.05f);
  game->StepSeconds(0.3f);
  EXPECT_NEAR(Alpha(), 0.0f, 1e-3f);
}

TEST_F(Overlays, ATapShowsAnEffectOnlyOffTheControlsAndReusesItsObjects) {
  EffectUI* effects = Get<EffectUI>("EffectUI");
  IClickEffect* service = LevelScreens::ClickEffect();
  ASSERT_EQ(service, effects);
  // A button of the screen under the tap.
  const int made = effects->MadeCount();
  const engine::Vector2 button = *game->ScreenCentre("UICanvas/UIRoot/UIWindow/HomeUI/objTop/Btn_Coin");
  service->PlayClickEffect(button.x, button.y);
  EXPECT_EQ(effects->MadeCount(), made + 1);
  EXPECT_EQ(effects->IdleCount(), 1u) << "back to the queue, hidden";

  // Taps within a second each need an object; later ones reuse them.
  for (float x : {100.0f, 300.0f, 500.0f}) service->PlayClickEffect(x, 500);
  EXPECT_EQ(effects->MadeCount(), made + 3);
  EXPECT_EQ(effects->IdleCount(), 0u);
  game->Step(3);
  EXPECT_FALSE(game->SavePng("effect_ui").empty());
  game->StepSeconds(EffectUI::kEffectTime + 0.05f);
  EXPECT_EQ(effects->IdleCount(), 3u);
  service->PlayClickEffect(360, 640);
  EXPECT_EQ(effects->MadeCount(), made + 3);
  EXPECT_EQ(effects->IdleCount(), 2u);
}

TEST_F(Overlays, TheGuideShowsItsFingerAndTipAndActsOnlyWithinTheGuidedLevels) {
  GuideUI* guide = GuideUI::Instance();
  ASSERT_NE(guide, nullptr);
  // The finger lies over the board, below the windows: home steps aside for the picture.
  UI()->CloseForName("HomeUI");
  Get<SceneSwitchUI>("SceneSwitchUI")->DoSceneLight();
  game->StepSeconds(SceneSwitchUI::kFadeTime + 0.05f);
  EXPECT_FALSE(guide->FingerShown());
  // A board in play: the guide's tip is dropped while the board is paused.
  IBoardOwner playing;
  auto board = BoardServices::Register<IBoardOwner>(playing);
  int acted = 0;
  // The car on the screen (the diorama's, home having stepped aside): the finger's tip on its top.
  engine::GameObject* car = engine::GameObject::Find("GameScene/HomeDiorama/Car");
  ASSERT_NE(car, nullptr);
  const engine::Vector3 at = car->transform()->TransformPoint({0, 0.5f, 0});
  LevelScreens::Guide()->ShowGuide(at, "GameUI.guideTip1", [&] { ++acted; });
  EXPECT_TRUE(guide->FingerShown());
  engine::Camera* camera = LevelServices::Owner() ? LevelServices::Owner()->mainCamera() : nullptr;
  ASSERT_NE(camera, nullptr);
  game->Step(2);
  const engine::Vector3 tip = engine::GameObject::Find("UICanvas/UIRoot/UIMain/GuideUI/guideFingerRect")->transform()->Position();
  const engine::Vector3 carOnScreen = camera->WorldToScreenPoint(at);
  EXPECT_NEAR(tip.x, carOnScreen.x, 2.0f);
  EXPECT_NEAR(tip.y, carOnScreen.y, 2.0f) << "the finger points at the car";
  EXPECT_TRUE(game->StepUntil([&] { return game->ShowsText("Tap the small car to drive it out"); }));
  game->StepSeconds(0.4f);  // the tip has faded in
  EXPECT_FALSE(game->SavePng("guide_ui").empty());

  LevelControl::I()->LevelRecord()->Jump(3);
  GameFrame::MsgDispatcher::SendMessage("UpdateGuide");
  EXPECT_EQ(acted, 1);
  LevelControl::I()->LevelRecord()->Jump(4);
  GameFrame::MsgDispatcher::SendMessage("UpdateGuide");
  EXPECT_EQ(acted, 1) << "level 4 is above the guided levels";

  guide->HideFinger();
  EXPECT_FALSE(guide->FingerShown());
  EXPECT_TRUE(guide->HasPendingAction());
  guide->StopGuide();
  EXPECT_FALSE(guide->FingerShown());
}

}  // namespace
