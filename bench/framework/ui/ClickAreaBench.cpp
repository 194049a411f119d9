// Target on this machine: IsPointerOverUIObject on a screen of 500 graphics
// with ten 32-point polygon images answers in under 20 microseconds a call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/windows/ClickIsOverUI.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

engine::RectTransform* Place(engine::GameObject* g, engine::Vector2 at, engine::Vector2 size) {
  auto* rt = g->AddComponent<engine::RectTransform>();
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return rt;
}

void BM_IsPointerOverUIObject(benchmark::State& state) {
  testsupport::EngineHarness h;
  engine::RegisterUiComponents();
  RegisterUiTypes();
  engine::Screen::SetSize(720, 1280);
  auto* canvasObject = engine::GameObject::Create("Canvas");
  Place(canvasObject, {0, 0}, {720, 1280});
  canvasObject->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvasObject->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  // 490 small tiles in rows of 14, in groups of ten under panels, as screens nest them.
  for (int p = 0; p < 49; ++p) {
    auto* panel = engine::GameObject::Create("Panel", canvasObject);
    Place(panel, {0, 0}, {720, 1280});
    for (int i = 0; i < 10; ++i) {
      const int k = p * 10 + i;
      auto* tile = engine::GameObject::Create("Tile", panel);
      Place(tile, {-325.0f + 50.0f * static_cast<float>(k % 14), -600.0f + 34.0f * static_cast<float>(k / 14)}, {44, 30});
      tile->AddComponent<engine::Image>();
    }
  }
  // Ten round touch areas of 32 points across the screen.
  std::vector<engine::Vector2> circle;
  for (int i = 0; i < 32; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 32.0f;
    circle.push_back({60.0f * std::cos(a), 60.0f * std::sin(a)});
  }
  for (int i = 0; i < 10; ++i) {
    auto* area = engine::GameObject::Create("Area", canvasObject);
    Place(area, {-270.0f + 60.0f * static_cast<float>(i), 100.0f * static_cast<float>(i % 5) - 200.0f}, {120, 120});
    area->AddComponent<UIPolygonImage>();
    area->AddComponent<engine::PolygonCollider2D>()->SetPoints(circle);
  }
  h.Step(2);
  const ClickIsOverUI& query = ClickIsOverUI::Instance();
  int n = 0;
  for (auto _ : state) {
    // Points over tiles, over areas and over nothing, in turn.
    const float x = static_cast<float>((n * 37) % 720), y = static_cast<float>((n * 53) % 1280);
    benchmark::DoNotOptimize(query.IsPointerOverUIObject(x, y));
    ++n;
  }
}
BENCHMARK(BM_IsPointerOverUIObject)->Unit(benchmark::kMicrosecond);

}  // namespace

