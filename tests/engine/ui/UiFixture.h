/*
 * Gives each UI test its own engine harness and helpers that build canvases, rectangles and an
 * event system, send taps and read world rectangles. A test makes a canvas first, hangs rectangles
 * below it, and runs UISystem::Update or steps the harness before it reads results that depend on
 * a pass.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineHarness.h"

namespace uitest {

using namespace engine;

// A headless engine with helpers to build canvases and rectangles.
class UiTest : public ::testing::Test {
 protected:
  testsupport::EngineHarness h;

  // By default the scale follows the screen's width against a 720 x 1280 design; a match of 1
  // follows the height instead.
  GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, Vector2 reference = {720, 1280},
                         float match = 0.0f) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    auto* s = g->AddComponent<CanvasScaler>();
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->referenceResolution = reference;
    s->matchWidthOrHeight = match;
    g->AddComponent<GraphicRaycaster>();
    // Applies the scaler before returning, so children are placed in a canvas that already has its
    // final size.
    UISystem::Update();
    return g;
  }

  // The position is the pivot's offset from the anchors, and the size is a delta added to the
  // anchors' span, so {0, 0} on stretched anchors fills the parent.
  static GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                              Vector2 pos, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return g;
  }

  // Yields null for an object whose transform is no RectTransform; the helper below dereferences
  // the result unchecked.
  static RectTransform* RT(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

  // The world rectangle (x, y, width, height) from the world corners.
  static Rect WorldRect(GameObject* g) {
    // Corner 0 is the bottom left and corner 2 the top right, which describes the rectangle fully
    // as long as it is not rotated.
    auto c = RT(g)->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  GameObject* MakeEventSystem() {
    GameObject* g = GameObject::Create("EventSystem");
    g->AddComponent<EventSystem>();
    return g;
  }

  // A tap: pressed on one frame, released on the next.
  void Tap(Vector2 p) {
    Input::InjectTap(p);
    // Two steps cover both halves of the tap; after one the pointer would still be down.
    h.Step(2);
  }
};

// Compares each component by absolute difference, strictly below eps, so a NaN fails. On failure
// the message prints both rectangles.
inline ::testing::AssertionResult RectNear(Rect a, Rect b, float eps = 0.01f) {
  if (std::fabs(a.x - b.x) < eps && std::fabs(a.y - b.y) < eps && std::fabs(a.width - b.width) < eps &&
      std::fabs(a.height - b.height) < eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << " x " << a.height
                                       << ") != (" << b.x << ", " << b.y << ", " << b.width << " x " << b.height << ")";
}

}  // namespace uitest
