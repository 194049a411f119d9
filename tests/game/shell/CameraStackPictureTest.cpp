// The start scene's screens over the game scene's board: one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/IGameStart.h"
#include "game/Startup.h"
#include "game/shell/start/CameraControl.h"
#include "tests/support/GameHarness.h"

namespace {

class QuietHooks : public GameFrame::IGameStart {
 public:
  void InitPatchManager() override {}
  void InitConfig(GameFrame::ResourcesInfo*) override { InitConfigOver(); }
  void StartGame() override {}
};

// The board stand-in: a base camera of sort 0 over a green box.
void BuildBoard(engine::Scene&) {
  engine::GameObject* camObject = engine::GameObject::Create("BoardCamera");
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(engine::Color::blue());
  cam->transform()->SetPosition({0, 0, -5});
  camObject->AddComponent<PipelineCamera>(0, true, false);
  engine::GameObject* box = engine::GameObject::Create("Board");
  box->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(engine::PrimitiveType::Cube));
  auto mat = std::make_shared<engine::Material>();
  mat->SetColor(engine::Color::green());
  box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
}

TEST(CameraStackPicture, TheBoardCameraIsTheBaseAndTheScreensItsOverlay) {
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  o.startup.firstScene = std::string(kStartSceneName);
  o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<QuietHooks>(); };
  testsupport::GameHarness game(o);
  game.Step(3);
  engine::GameObject* canvas = nullptr;
  for (engine::Camera* c : engine::Camera::AllCameras())
    if (c->gameObject()->Name() == "UICamera") canvas = c->transform()->Parent()->gameObject();
  ASSERT_NE(canvas, nullptr);
  engine::Camera* ui = canvas->transform()->Find("UICamera")->GetComponent<engine::Camera>();
  CameraControl::I()->OnInit();
  EXPECT_EQ(CameraControl::I()->BaseCameraData(), ui);  // alone in the start scene

  // A screen: a red bar across the top quarter.
  engine::GameObject* bar = engine::GameObject::Create("Bar", canvas);
  auto* rect = bar->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0.75f}, {1, 1});
  rect->SetSizeDelta({0, 0});
  bar->AddComponent<engine::Image>()->SetColor(engine::Color::red());

  game.Engine().RegisterScene("GameScene", BuildBoard);
  ASSERT_TRUE(game.LoadScene("GameScene"));
  game.Step(2);
  engine::Camera* board = CameraControl::I()->BaseCameraData();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->gameObject()->Name(), "BoardCamera");
  EXPECT_EQ(ui->RenderType(), engine::CameraRenderType::Overlay);
  ASSERT_EQ(board->CameraStack().size(), 1u);
  EXPECT_EQ(board->CameraStack()[0].Get(), ui);

  const std::filesystem::path png = game.SavePng("camera_stack_board_under_screens");
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
