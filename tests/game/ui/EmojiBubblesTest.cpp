// The HUD's emoji bubbles over the side mode's cars: an angry face that
// shrinks away, the success face that follows a car through the exit, one
// bubble per car, reused once it is done.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "framework/boot/MsgDispatcher.h"
#include "game/events/DailyChallengeControl.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelServices.h"
#include "game/play/sidemode/GameEmoji.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/WbjSceneControl.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/start/CameraControl.h"
#include "game/ui/main/GameUI.h"
#include "game/ui/main/SceneSwitchUI.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class Bubbles : public screens::ScreensTest {
 protected:
  static constexpr engine::Vector3 kSideOrigin{0, 0, -200};
  // A new player's first level, then the daily challenge over a side-mode
  // scene made here: its camera straight down on three cars.
  bool BootIntoSideMode() {
    if (!BootToLogin() || !game->StepUntil([&] { return Opened("GameUI"); })) return ADD_FAILURE() << "no first level", false;
    LayConst::SetProjectLayerNames();
    engine::GameObject* cam = engine::GameObject::Create("WbjCamera");
    // The side-mode scene stands apart from the puzzle's board, which stays in the world.
    cam->transform()->SetPosition(kSideOrigin + engine::Vector3(0, 24, 0));
    cam->transform()->SetEulerAngles({90, 0, 0});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.36f, 0.62f, 0.38f, 1});
    camera->SetEnabled(false);  // until the challenge switches to it
    cam->AddComponent<PipelineCamera>(1, true, false);
    engine::GameObject* root = engine::GameObject::Create("WbjSceneControl");
    root->SetActive(false);
    scene = root->AddComponent<WbjSceneControl>();
    scene->CamGo = cam;
    root->SetActive(true);
    for (float x : {-4.0f, 0.0f, 4.0f}) cars.push_back(Car(kSideOrigin + engine::Vector3(x, 0, x * 0.5f)));
    English();
    UI()->CloseForName("GameUI");
    if (!game->StepUntil([&] { return Window("GameUI") == nullptr && UI()->ClosingCount() == 0; })) return false;
    // The scene made here stands in for the shipped side-mode scene.
    LevelControl::I()->PreloadWbjGameSceneFinished = true;
    DailyChallengeControl::I()->StartDailyChallenge(DailyChallengeControl::I()->GetTodayDay());
    if (!camera->Enabled()) return ADD_FAILURE() << "the side camera is off", false;
    if (!game->StepUntil([&] { return Opened("GameUI"); })) return ADD_FAILURE() << "no HUD", false;
    scene->OnLevelLoadFinish(cars);
    // As the loader does once the level is built: the dark switch screen lightens.
    if (ILevelSceneSwitch* dark = LevelServices::OpenSceneSwitch()) dark->DoSceneLight();
    game->StepSeconds(SceneSwitchUI::kFadeTime + 0.1f);
    if (!scene->CanInput || scene->IsPause()) return ADD_FAILURE() << "input " << scene->CanInput << " pause " << scene->IsPause(), false;
    return true;
  }
  WbjPlayerControl* Car(engine::Vector3 at) {
    engine::GameObject* g = engine::GameObject::Create("car");
    g->SetActive(false);
    g->transform()->SetPosition(at);
    g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
    g->AddComponent<engine::Rigidbody>();
    engine::GameObject* body = engine::GameObject::Create("carModel");
    body->transform()->SetParent(g->transform(), false);
    body->transform()->SetLocalScale({1.5f, 1, 4});
    body->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
    body->AddComponent<engine::MeshRenderer>();
    auto* car = g->AddComponent<WbjPlayerControl>();
    car->carModel = body->transform();
    g->SetActive(true);
    auto row = std::make_shared<WbjSceneModelConfig>();
    row->model_id = 1001 + int32_t(cars.size()) * 2;
    car->OnCreate(row);
    return car;
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::LayerMask::ResetLayerNames();
    LayConst::Reset();
  }
  GameUI* Hud() { return Get<GameUI>("GameUI"); }
  std::string SpriteOf(engine::GameObject* bubble) {
    auto* image = bubble ? bubble->GetComponent<engine::Image>() : nullptr;
    auto sprite = image ? image->GetSprite() : nullptr;
    return sprite ? sprite->Name() : std::string();
  }

  WbjSceneControl* scene = nullptr;
  std::vector<WbjPlayerControl*> cars;
};

TEST_F(Bubbles, AnAngryFaceShrinksOverItsCarAndTheSuccessFaceFollowsOne) {
  ASSERT_TRUE(BootIntoSideMode());
  GameUI* hud = Hud();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->IsDailyChallenge());
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", cars[0]);
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", cars[1]);
  GameFrame::MsgDispatcher::SendMessage("ShowEmojiFollow", cars[2]);
  EXPECT_EQ(hud->AssignedEmojiCount(), 3u);
  engine::GameObject* angry = hud->EmojiOf(cars[0]);
  ASSERT_NE(angry, nullptr);
  EXPECT_TRUE(angry->ActiveInHierarchy());
  // Over the front half of its car: the cars stand left to right on the screen.
  const float x0 = angry->transform()->LocalPosition().x, x1 = hud->EmojiOf(cars[1])->transform()->LocalPosition().x;
  EXPECT_LT(x0, x1);
  game->Step(5);  // the faces arrive from their atlas
  EXPECT_TRUE(SpriteOf(angry) == "Face01" || SpriteOf(angry) == "Face02") << SpriteOf(angry);
  EXPECT_EQ(SpriteOf(hud->EmojiOf(cars[2])), "emoji_Success");
  EXPECT_FALSE(game->SavePng("game_ui_side_mode_emoji").empty());

  // The same car's next anger takes its own bubble again.
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", cars[0]);
  EXPECT_EQ(hud->EmojiOf(cars[0]), angry);
  EXPECT_EQ(hud->AssignedEmojiCount(), 3u);
  game->StepSeconds(1.1f);
  EXPECT_EQ(hud->AssignedEmojiCount(), 0u);
  EXPECT_EQ(hud->FreeEmojiCount(), 3u);
  EXPECT_FALSE(angry->ActiveSelf());

  // A free bubble serves the next car; none while the play is paused.
  GameFrame::MsgDispatcher::SendMessage("ShowEmojiFollow", cars[1]);
  EXPECT_EQ(hud->FreeEmojiCount(), 2u);
  GameFrame::MsgDispatcher::SendMessage("HideEmojiFollow");
  EXPECT_FALSE(hud->EmojiOf(cars[1])->ActiveSelf());
  scene->PauseGame();
  GameFrame::MsgDispatcher::SendMessage("ShowGameEmoji", cars[2]);
  EXPECT_EQ(hud->EmojiOf(cars[2]), nullptr);
}

}  // namespace
