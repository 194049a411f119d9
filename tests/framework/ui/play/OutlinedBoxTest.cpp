// The outline pass as a player sees it: a box whose material has the outline
// pass stands in a dark rim; a box without it does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/RendererFeature.h"
#include "tests/support/GameHarness.h"
#include "tests/support/WorldPieces.h"

namespace {

TEST(OutlinedBox, TheTaggedBoxStandsInItsOutline) {
  testsupport::GameHarness game;
  game.Step(2);
  engine::GameObject* camGo = engine::GameObject::Create("BoxCamera");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->SetClearFlags(engine::CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(engine::Color(0.8f, 0.85f, 0.9f, 1));
  camGo->transform()->SetPosition({0, 3, -12});
  camGo->transform()->SetEulerAngles({15, 0, 0});

  engine::GameObject* outlined = testsupport::Solid("OutlinedBox", engine::PrimitiveType::Cube, {-1.8f, 0, 0}, {0, 30, 0},
                                                    {2, 2, 2}, engine::Color(0.95f, 0.55f, 0.15f, 1));
  auto material = outlined->GetComponent<engine::MeshRenderer>()->SharedMaterial();
  material->SetShaderPassTags({"BaseRenderer", "OutLineRenderer"});
  material->SetColor("_OutlineColor", engine::Color(0.05f, 0.05f, 0.1f, 1));
  material->SetFloat("_OutlineWidth", 0.03f);
  testsupport::Solid("PlainBox", engine::PrimitiveType::Cube, {1.8f, 0, 0}, {0, 30, 0}, {2, 2, 2},
                     engine::Color(0.3f, 0.6f, 0.95f, 1));
  game.Step(2);

  const auto& log = engine::RenderLog::Lines();
  EXPECT_NE(std::find(log.begin(), log.end(), "BoxCamera: execute --- OUTLine ---"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "BoxCamera: draw OutLineRenderer: OutlinedBox"), log.end());
  EXPECT_FALSE(game.SavePng("outlined_box").empty());

  // Across the gap between the boxes, at their middle's height: the outlined box ends in a thin
  // dark rim and then the background; the plain box meets the background directly.
  auto dark = [](engine::Color32 c) { return c.r < 60 && c.g < 60 && c.b < 70; };
  auto background = [](engine::Color32 c) { return std::abs(c.r - 204) + std::abs(c.g - 217) + std::abs(c.b - 230) < 12; };
  const engine::Vector3 a = cam->WorldToScreenPoint({-1.8f, 0, 0}), b = cam->WorldToScreenPoint({1.8f, 0, 0});
  ASSERT_GT(b.x, a.x);
  const float y = a.y;
  float x = a.x;
  while (x < b.x && !dark(game.PixelAt(x, y)) && !background(game.PixelAt(x, y))) ++x;
  const float rimStart = x;
  while (x < b.x && dark(game.PixelAt(x, y))) ++x;
  EXPECT_GE(x - rimStart, 3) << "a rim round the outlined box";
  EXPECT_LE(x - rimStart, 30) << "a rim, not a shadow";
  EXPECT_TRUE(background(game.PixelAt(x + 1, y)));
  float back = b.x;
  int darkSeen = 0;
  while (back > a.x && !background(game.PixelAt(back, y))) darkSeen += dark(game.PixelAt(back--, y));
  EXPECT_EQ(darkSeen, 0) << "the plain box has no rim";
  EXPECT_GT(back, x) << "the background shows between the boxes";
}

}  // namespace
