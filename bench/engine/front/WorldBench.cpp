// Drawing cost of a board-like world through the board's angled camera,
// offscreen, with a depth buffer: ground, road, 60 boxes of 12 triangles and
// 100 small see-through quads (target: under 15 ms a frame at 540x960).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/front/FrameDrawer.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/WorldPieces.h"

namespace {

using namespace engine;

// Gives all pieces the same name; without a texture a piece has its plain colour.
engine::GameObject* Solid(PrimitiveType shape, Vector3 at, Vector3 euler, Vector3 scale, Color color,
                          std::shared_ptr<Texture> texture = nullptr) {
  return testsupport::Solid("Piece", shape, at, euler, scale, color, std::move(texture));
}

constexpr Color kCarColours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.95f, 0.8f, 0.1f, 1}, {0.2f, 0.5f, 0.95f, 1},
                                  {0.3f, 0.8f, 0.3f, 1},  {0.7f, 0.3f, 0.9f, 1},  {0.95f, 0.5f, 0.1f, 1}};

// Fills the current scene, so the harness must exist first. The flat layers lie at slightly
// different heights, ground 0, car park 0.005, road 0.01 and marks 0.02, because the depth buffer
// could not order them reliably in one plane.
void BuildBoard() {
  auto* cam = GameObject::Create("Board Camera")->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 45.69f, -37.15f});
  cam->transform()->SetEulerAngles({60, 0, 0});
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(31);
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.4f, 0.7f, 0.4f, 1});
  // The turn of 90 degrees about x lays the upright quad flat, so the scale's x and y become its
  // width and its depth.
  Solid(PrimitiveType::Quad, {0, 0, 0}, {90, 0, 0}, {60, 90, 1}, {0.55f, 0.75f, 0.45f, 1});
  // Pieces 0 and 1 are the long sides at x -16 and 16; pieces 2 and 3 are the ends at z 24 and
  // -24.
  for (int i = 0; i < 4; ++i)  // the road round the car park
    Solid(PrimitiveType::Quad, {i < 2 ? (i ? 16.0f : -16.0f) : 0, 0.01f, i < 2 ? 0 : (i == 2 ? 24.0f : -24.0f)},
          {90, 0, 0}, i < 2 ? Vector3(3, 50, 1) : Vector3(35, 3, 1), {0.3f, 0.3f, 0.32f, 1});
  Solid(PrimitiveType::Quad, {0, 0.005f, 0}, {90, 0, 0}, {29, 45, 1}, {0.7f, 0.7f, 0.68f, 1});
  for (int i = 0; i < 60; ++i) {  // cars
    // Six columns and ten rows, the row taken by whole division: car 59 stands in column 5, row 9,
    // at x 12.5 and z 19.6.
    float x = -12.5f + 5.0f * static_cast<float>(i % 6), z = -20.0f + 4.4f * static_cast<float>(i / 6);
    // The height of 0.7 is half the box's 1.4, which rests it on the ground. Neighbours are turned
    // by 0, 30 and 60 degrees in turn.
    Solid(PrimitiveType::Cube, {x, 0.7f, z}, {0, (i % 3) * 30.0f, 0}, {1.8f, 1.4f, 3.6f},
          kCarColours[i % 6]);
  }
  // Passengers' marks: a round spot with see-through edges.
  auto spot = std::make_shared<Texture2D>(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The middle of 16 pixels lies at 7.5, between two of them. Pixel (7, 7) has d about 0.09
      // and alpha 0.99, pixel (0, 7) has d 0.94 and alpha 0.12, and the corners, at d 1.33, are
      // fully clear.
      float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f) / 8.0f;
      spot->SetPixel(x, y, Color(1, 1, 1, d < 1 ? 1 - d * d : 0));
    }
  spot->Apply();
  // Rows of 32, the fourth holding the last four. A step of 0.9 leaves a gap between marks 0.8
  // wide, and all share one texture.
  for (int i = 0; i < 100; ++i)
    Solid(PrimitiveType::Quad, {-14.0f + 0.9f * static_cast<float>(i % 32), 0.02f, -30.0f - 1.2f * static_cast<float>(i / 32)},
          {90, 0, 0}, {0.8f, 0.8f, 1}, kCarColours[i % 6], spot);
}

void BM_DrawBoardWorld(benchmark::State& state) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = static_cast<int>(state.range(0));
  fc.height = static_cast<int>(state.range(1));
  auto front = SdlFrontEnd::Create(fc);
  if (!front) {
    state.SkipWithError("the offscreen front end did not start");
    return;
  }
  BuildBoard();
  h.Step(2);
  // One drawing ahead of the loop keeps first-frame work out of the time. The loop itself does not
  // step the engine, so only drawing a still scene is measured.
  front->Draw(h.Engine());
  for (auto _ : state) front->Draw(h.Engine());
  state.counters["triangles"] = front->Drawer().World().TrianglesDrawn();
}
// The second size has four times the pixels for the same world, so comparing the two shows how
// much of the cost depends on the picture's size.
BENCHMARK(BM_DrawBoardWorld)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
