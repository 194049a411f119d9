// Targets on this machine: a 200-glyph text rebuilt through the outline
// effect (shadow, spacing, curve, both gradients) under 0.2 ms; the same text
// through the five-band cut under 0.2 ms; a 200-character rich text bent
// along its curve under 0.1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UISystem.h"
#include "framework/ui/widgets/FontOutline.h"
#include "framework/ui/widgets/TMProWarpText.h"
#include "framework/ui/widgets/TextVerticalGradient.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// A canvas with a one-line text of 200 glyphs (the headless fixed-width font).
struct LongTitle {
  testsupport::EngineHarness h;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  engine::GameObject* go = nullptr;
  engine::RichText* text = nullptr;

  LongTitle() {
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    go = engine::GameObject::Create("Title", canvas);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta({2400, 60});
    text = go->AddComponent<engine::RichText>();
    text->SetFontSize(20);
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    std::string s;
    for (int i = 0; i < 200; ++i) s += static_cast<char>('A' + i % 26);
    text->SetText(s);
    engine::UISystem::Update();
  }
};

void BM_OutlineRebuild200Glyphs(benchmark::State& state) {
  LongTitle t;
  auto* fo = t.go->AddComponent<FontOutline>();
  fo->UseShadow = fo->UseSpacing = fo->UseCurve = fo->UseTextGradient = fo->UseShadowGradient = true;
  fo->TextSpacing = 2;
  fo->ShadowOutlineOffset = {2, -2};
  fo->TextGradient.SetKeys({{{1, 1, 0, 1}, 0}, {{1, 0, 0, 1}, 1}}, {{1, 0}});
  fo->ShadowGradient.SetKeys({{{0, 0, 0, 0.6f}, 0}, {{0.2f, 0.2f, 0.2f, 1}, 1}}, {{1, 0}});
  fo->OnEnable();
  for (auto _ : state) {
    t.text->SetVerticesDirty();
    t.text->Rebuild();
    benchmark::DoNotOptimize(t.text->Mesh().CurrentVertCount());
  }
}
BENCHMARK(BM_OutlineRebuild200Glyphs)->Unit(benchmark::kMicrosecond);

void BM_FiveBandCut200Glyphs(benchmark::State& state) {
  LongTitle t;
  t.go->AddComponent<TextVerticalGradientThreeColor>();
  for (auto _ : state) {
    t.text->SetVerticesDirty();
    t.text->Rebuild();
    benchmark::DoNotOptimize(t.text->Mesh().CurrentVertCount());
  }
}
BENCHMARK(BM_FiveBandCut200Glyphs)->Unit(benchmark::kMicrosecond);

// The bend alone: the straight vertices are put back before each one.
void BM_Warp200Characters(benchmark::State& state) {
  LongTitle t;
  auto* warp = t.go->AddComponent<TMProWarpText>();
  warp->SetEnabled(false);
  warp->text = t.text;
  const std::vector<engine::UIVertex> straight = t.text->MeshVertices();
  for (auto _ : state) {
    state.PauseTiming();
    t.text->MeshVertices() = straight;
    state.ResumeTiming();
    warp->Bend();
    benchmark::DoNotOptimize(t.text->MeshVertices().data());
  }
}
BENCHMARK(BM_Warp200Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
