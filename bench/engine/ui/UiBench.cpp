/*
 * Times UISystem::Update on one large screen in two cases: with all graphics and groups marked
 * dirty, and with a single label changed. Both cases build the same Screen500, whose constructor
 * ends with an update of its own, so the first build stays outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// A screen of 50 list rows, each a vertical group of five icons and five
// labels: 500 graphics under layout groups, like a long shop page.
struct Screen500 {
  // Declared first, so the harness is up before the constructor body creates objects and goes down
  // after the other members.
  testsupport::EngineHarness h;
  GameObject* canvas = nullptr;
  std::vector<Graphic*> graphics;
  std::vector<RectTransform*> groups;
  Text* changing = nullptr;

  Screen500() {
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    auto sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8, "icon"));
    for (int r = 0; r < 50; ++r) {
      GameObject* row = GameObject::Create("Row" + std::to_string(r), canvas);
      auto* rt = row->AddComponent<RectTransform>();
      rt->SetAnchors({0, 1}, {1, 1});
      rt->SetSizeDelta({0, 400});
      // Rows stack downwards by their own height: row 3 sits at y = -1200.
      rt->SetAnchoredPosition({0, -400.0f * r});
      auto* group = row->AddComponent<VerticalLayoutGroup>();
      group->spacing = 4;
      groups.push_back(rt);
      for (int i = 0; i < 10; ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), row);
        item->AddComponent<RectTransform>();
        if (i % 2 == 0) {
          auto* im = item->AddComponent<Image>();
          im->SetSprite(sprite);
          // Items 0, 4 and 8 are sliced, 2 and 6 simple.
          im->SetType(i % 4 == 0 ? Image::Type::Sliced : Image::Type::Simple);
          graphics.push_back(im);
        } else {
          auto* t = item->AddComponent<Text>();
          t->SetFontSize(24);
          t->SetText("Item " + std::to_string(r * 10 + i) + " costs 1200 coins");
          graphics.push_back(t);
          // Keeps the first label, item 1 of row 0, built as "Item 1 costs 1200 coins".
          if (!changing) changing = t;
        }
      }
    }
    UISystem::Update();
  }
};

void BM_LayoutAndBuild500Full(benchmark::State& state) {
  Screen500 s;
  for (auto _ : state) {
    // The marking is inside the timed loop, so its cost counts too.
    for (Graphic* g : s.graphics) g->SetAllDirty();
    for (RectTransform* rt : s.groups) LayoutRebuilder::MarkLayoutForRebuild(rt);
    UISystem::Update();
  }
}
BENCHMARK(BM_LayoutAndBuild500Full)->Unit(benchmark::kMicrosecond);

void BM_LayoutAndBuild500OneTextChanged(benchmark::State& state) {
  Screen500 s;
  int n = 0;
  for (auto _ : state) {
    // The first pass sets 900 against the 1200 built, then the two alternate, so no pass sets the
    // text already there.
    s.changing->SetText(++n % 2 ? "Item 1 costs 900 coins" : "Item 1 costs 1200 coins");
    UISystem::Update();
  }
}
BENCHMARK(BM_LayoutAndBuild500OneTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
