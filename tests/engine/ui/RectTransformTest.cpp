/*
 * Checks how anchors, pivots, offsets and sizes turn into rectangles, and how the different ways
 * of stating a position follow one another. Most tests place elements with the fixture's helpers,
 * change one property and read the derived ones or the world rectangle. The setters take effect at
 * once, so an update is called only where the screen changes under an existing canvas. Where the
 * canvas scale is 1, world coordinates equal canvas units.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class RectTransformTest : public UiTest {};

// Elements of a 720 x 1280 design, matched on width, on three screens.
TEST_F(RectTransformTest, AnchorsAndPivotsResolveUnderTheScaler) {
  // The local struct hides engine::Screen, which is why the call that sets the size below is fully
  // qualified.
  struct Screen {
    const char* name;
    int w, h;
    float scale;     // screen pixels per canvas unit
    float canvasH;   // canvas height in units
  } screens[] = {{"720x1280", 720, 1280, 1.0f, 1280}, {"1080x1920", 1080, 1920, 1.5f, 1280}, {"1080x2400 tall", 1080, 2400, 1.5f, 1600}};
  struct Element {
    const char* name;
    // With equal anchors, size is the element's size. With anchors apart it is added to the span
    // between them: -40 on the full width of 720 gives 680, an inset of 20 on either side.
    Vector2 anchorMin, anchorMax, pos, size, pivot;
    // Expected rectangle in canvas units for a canvas 720 x H: x, y, w from fixed numbers, h maybe from H.
    std::function<Rect(float H)> expect;
  } elements[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {0.5f, 0.5f},
       [](float H) { return Rect{260, H / 2 - 50, 200, 100}; }},
      {"top left corner pivot", {0, 1}, {0, 1}, {20, -30}, {100, 50}, {0, 1},
       [](float H) { return Rect{20, H - 30 - 50, 100, 50}; }},
      {"full stretch with insets", {0, 0}, {1, 1}, {0, 0}, {-40, -100}, {0.5f, 0.5f},
       [](float H) { return Rect{20, 50, 680, H - 100}; }},
      {"bottom bar stretched across", {0, 0}, {1, 0}, {0, 60}, {0, 120}, {0.5f, 0.5f},
       [](float) { return Rect{0, 0, 720, 120}; }},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {-10, 0}, {80, 80}, {1, 0.5f},
       [](float H) { return Rect{630, H / 2 - 40, 80, 80}; }},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  std::vector<GameObject*> objs;
  // The elements are built once and then see three screen sizes, so the later passes check that
  // existing rectangles follow the canvas.
  for (auto& e : elements) objs.push_back(MakeRect(e.name, canvas, e.anchorMin, e.anchorMax, e.pos, e.size, e.pivot));
  for (auto& s : screens) {
    engine::Screen::SetSize(s.w, s.h);
    UISystem::Update();
    // Matching on width gives 1080 / 720 = 1.5. The canvas keeps its 720 units of width, and its
    // height follows the screen: 2400 / 1.5 = 1600.
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), s.scale, 1e-4f) << s.name;
    for (size_t i = 0; i < objs.size(); ++i) {
      SCOPED_TRACE(std::string(s.name) + " / " + elements[i].name);
      Rect units = elements[i].expect(s.canvasH);
      // World rectangles are in screen pixels. On 1080 x 1920 the top left element, (20, 1200,
      // 100, 50) in units, lands at (30, 1800, 150, 75).
      Rect want{units.x * s.scale, units.y * s.scale, units.width * s.scale, units.height * s.scale};
      EXPECT_TRUE(RectNear(WorldRect(objs[i]), want));
    }
  }
}

TEST_F(RectTransformTest, MatchingHeightOnAWideScreen) {
  // Set before the canvas is made, because MakeCanvas runs the update that applies the scale.
  engine::Screen::SetSize(1536, 2048);
  GameObject* canvas = MakeCanvas("Canvas", 0, {720, 1280}, 1.0f);
  EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), 1.6f, 1e-4f);
  // The height fixes the scale at 2048 / 1280 = 1.6, so the width becomes 1536 / 1.6 = 960 units.
  // The rectangle is relative to the pivot in its centre.
  EXPECT_TRUE(RectNear(RT(canvas)->GetRect(), {-480, -640, 960, 1280}));
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaAgree) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* g = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform* rt = RT(g);
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  // The size delta is the maximum offset less the minimum: -30 - 10 = -40 and -40 - 20 = -60. With
  // a centred pivot the anchored position is midway between them: (10 - 30) / 2 = -10.
  EXPECT_EQ(rt->SizeDelta(), (Vector2{-40, -60}));
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{-10, -10}));
  EXPECT_TRUE(RectNear(WorldRect(g), {10, 20, 680, 1220}));
  EXPECT_EQ(rt->OffsetMin(), (Vector2{10, 20}));
  EXPECT_EQ(rt->OffsetMax(), (Vector2{-30, -40}));

  // Insets from an edge put the anchors on that edge.
  rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
  EXPECT_EQ(rt->AnchorMin().y, 1.0f);
  // 100 units down from the top and 50 high puts the bottom edge at 1280 - 150 = 1130. The
  // horizontal offsets set before stay as they were.
  EXPECT_TRUE(RectNear(WorldRect(g), {10, 1280 - 150, 680, 50}));
}

TEST_F(RectTransformTest, LocalPositionAndAnchoredPositionFollowEachOther) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* g = MakeRect("Box", canvas, {0, 0}, {0, 0}, {100, 100}, {50, 50});
  RectTransform* rt = RT(g);
  // The canvas pivot is its centre: (0, 0) anchors sit at (-360, -640) locally.
  EXPECT_EQ(rt->LocalPosition(), (Vector3{-260, -540, 0}));
  // Moving to the canvas centre is 360 and 640 units away from the corner anchors, which the
  // anchored position has to report. The depth passes through unchanged.
  rt->SetLocalPosition({0, 0, 5});
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{360, 640}));
  EXPECT_EQ(rt->AnchoredPosition3D().z, 5.0f);
}

TEST_F(RectTransformTest, SizeChangesReachListenersAndChildren) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeRect("Parent", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  GameObject* child = MakeRect("Child", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  int parentCalls = 0, childCalls = 0;
  // The counts are checked with no update in between, so the listeners have to run inside the
  // setters.
  RT(parent)->dimensionsChanged.Add([&] { ++parentCalls; });
  RT(child)->dimensionsChanged.Add([&] { ++childCalls; });
  RT(parent)->SetAnchoredPosition({50, 0});
  EXPECT_EQ(parentCalls, 0) << "moving is not resizing";
  RT(parent)->SetSizeDelta({300, 200});
  EXPECT_EQ(parentCalls, 1);
  // The child stretches over its parent with no size of its own to add, so the parent's resize is
  // also its own, reported once.
  EXPECT_EQ(childCalls, 1);
  EXPECT_EQ(RT(child)->GetRect().width, 300.0f);
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* a = MakeRect("A", canvas, {0, 0}, {0, 0}, {100, 100}, {100, 100});
  GameObject* b = MakeRect("B", canvas, {1, 1}, {1, 1}, {-100, -100}, {100, 100});
  Rect before = WorldRect(b);
  RT(b)->SetParent(RT(a), true);
  EXPECT_TRUE(RectNear(WorldRect(b), before));
  // Writing the value back must change nothing. Had it still been (-100, -100), measured from the
  // old parent, this would move the box.
  RT(b)->SetAnchoredPosition(RT(b)->AnchoredPosition());
  EXPECT_TRUE(RectNear(WorldRect(b), before)) << "the anchored position was re-derived for the new parent";
}

}  // namespace
}  // namespace uitest
