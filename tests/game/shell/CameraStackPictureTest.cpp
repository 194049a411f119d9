// The start scene's screens over the game scene's board: one picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/level/RoadMeshGenerate.h"
#include "game/shell/start/CameraControl.h"
#include "tests/support/GameHarness.h"

namespace {

// The shipped game scene with its board camera, as the game loads it.
TEST(CameraStackPicture, TheShippedBoardCameraIsTheBaseAndTheScreensItsOverlay) {
  testsupport::GameHarness game(testsupport::GameHarnessOptions::Shipped());
  ASSERT_TRUE(game.LoadScene(kStartSceneName));
  ASSERT_TRUE(game.StepUntil([] {
    return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled() &&
           engine::GameObject::FindObjectOfType<RoadMeshGenerate>() != nullptr;
  }));
  // A new player goes straight into level 1: its board under its HUD.
  game.StepSeconds(2);
  engine::Camera* ui = nullptr;
  for (engine::Camera* c : engine::Camera::AllCameras())
    if (c->gameObject()->Name() == "UICamera") ui = c;
  ASSERT_NE(ui, nullptr);

  engine::Camera* board = CameraControl::I()->BaseCameraData();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(board->transform()->Parent(), nullptr);
  EXPECT_EQ(board->transform()->Parent()->gameObject()->Name(), "GameScene");
  EXPECT_EQ(board->RenderType(), engine::CameraRenderType::Base);
  EXPECT_EQ(ui->RenderType(), engine::CameraRenderType::Overlay);
  ASSERT_EQ(board->CameraStack().size(), 1u);
  EXPECT_EQ(board->CameraStack()[0].Get(), ui);

  const std::filesystem::path png = game.SavePng("camera_stack_board_under_screens");
  ASSERT_FALSE(png.empty());
  EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
