// What a full glyph atlas costs when it is cleared: a window of Japanese
// labels laid out, their glyphs drawn again and the atlas uploaded, against
// the same frame without a clear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/front/TtfFontMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineHarness.h"

namespace {

// Forty labels of twelve characters each, as a large window shows them.
void ShowLabels() {
  static const char* kLines[] = {"毎日のタスクを完了して報酬", "駐車場から車を出しましょう", "コインを集めてスキンを購入",
                                 "ランキングで友達と競争する", "レベルをクリアして宝箱獲得", "広告を見て無料で受け取る"};
  using namespace engine;
  GameObject* root = GameObject::Create("Canvas");
  auto* rt = root->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  root->AddComponent<Canvas>();
  for (int i = 0; i < 40; ++i) {
    GameObject* g = GameObject::Create("Label", root);
    auto* lrt = g->AddComponent<RectTransform>();
    lrt->SetSizeDelta({700, 40});
    lrt->SetAnchoredPosition({0, 620.0f - 31.0f * static_cast<float>(i)});
    auto* t = g->AddComponent<Text>();
    t->SetFontSize(24 + i % 4 * 2);
    t->SetText(kLines[i % 6]);
  }
}

void BM_FrameOfLabels(benchmark::State& state) {
  const bool clear = state.range(0) != 0;
  testsupport::EngineHarness h;
  engine::FrontConfig fc;
  fc.width = 720;
  fc.height = 1280;
  auto front = engine::SdlFrontEnd::Create(fc);
  engine::TtfFontMetrics* metrics = front ? front->GlyphAtlas() : nullptr;
  if (!metrics) {
    state.SkipWithError("the offscreen front end or its fonts did not start");
    return;
  }
  ShowLabels();
  h.Step(2);
  front->Draw(h.Engine());
  for (auto _ : state) {
    if (clear) metrics->Clear();
    h.Step();
    front->Draw(h.Engine());
  }
  state.counters["glyphs"] = static_cast<double>(metrics->GlyphCount());
}
BENCHMARK(BM_FrameOfLabels)->ArgName("clear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
