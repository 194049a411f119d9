// The two vertical gradients over hand-made glyph streams.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "framework/ui/widgets/TextVerticalGradient.h"
#include "tests/engine/ui/UiFixture.h"

using namespace GameFrame;
using engine::Color32;
using engine::UIVertex;
using engine::VertexHelper;

namespace {

// A glyph quad as texts build it: top left, top right, bottom right, bottom left; two triangles.
void AddGlyph(VertexHelper& vh, float x0, float y0, float x1, float y1, Color32 c = {255, 255, 255, 255}) {
  // Indices count from the vertices already there, so glyphs can be added one after another. For
  // the second glyph s is 4 and its triangles are 4, 5, 6 and 6, 7, 4.
  const int s = vh.CurrentVertCount();
  vh.AddVert({x0, y1, 0}, c, {0, 1});
  vh.AddVert({x1, y1, 0}, c, {1, 1});
  vh.AddVert({x1, y0, 0}, c, {1, 0});
  vh.AddVert({x0, y0, 0}, c, {0, 0});
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Both effects sit on one object, but the tests call ModifyMesh on one at a time, so neither sees
// the other's colours.
struct Gradients : uitest::UiTest {
  engine::GameObject* go = engine::GameObject::Create("Title");
  TextVerticalGradientTwoColor* two = go->AddComponent<TextVerticalGradientTwoColor>();
  TextVerticalGradientThreeColor* three = go->AddComponent<TextVerticalGradientThreeColor>();
};

TEST_F(Gradients, TwoColourByHeightWithItsMiddle) {
  struct Case {
    const char* name;
    float center;
    float y;  // of 0..40
    Color32 expected;
  };
  // The default colours run from black at the bottom to white at the top, and channels are cut,
  // not rounded: a quarter of the height gives 0.25 x 255 = 63.75, so 63. The center is the height
  // share at which the middle colour stands. At 0 and 1 one half of the gradient has no height, so
  // those rows probe the far end, where a division by that height would show.
  const Case cases[] = {
      {"defaults: top", 0.5f, 40, {255, 255, 255, 255}},
      {"defaults: bottom", 0.5f, 0, {0, 0, 0, 255}},
      {"defaults: half height truncates", 0.5f, 20, {127, 127, 127, 255}},
      {"defaults: a quarter", 0.5f, 10, {63, 63, 63, 255}},
      {"center 0.25: a quarter is the middle colour", 0.25f, 10, {127, 127, 127, 255}},
      {"center 0: all bottom", 0.0f, 40, {0, 0, 0, 255}},
      {"center 1: all top", 1.0f, 0, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    two->center = c.center;
    VertexHelper vh;
    // The glyph fixes the height range at 0 to 40. The probe vertex added next lies within it, so
    // it does not shift the range, and being last it is read with back().
    AddGlyph(vh, 0, 0, 10, 40);
    vh.AddVert({5, c.y, 0}, {9, 9, 9, 9}, {0, 0});
    two->ModifyMesh(vh);
    EXPECT_EQ(vh.Vertices().back().color, c.expected) << c.name;
    EXPECT_EQ(vh.Vertices().back().position, (engine::Vector3{5, c.y, 0})) << c.name;
  }
}

TEST_F(Gradients, TwoColourOnAFlatTextTakesTheBottomAndAnInactiveOneNothing) {
  VertexHelper flat;
  // Three vertices at the same y leave a height of 0, so there is no share to compute and the
  // bottom colour is used.
  for (int i = 0; i < 3; ++i) flat.AddVert({float(i), 7, 0}, {9, 9, 9, 9}, {0, 0});
  two->ModifyMesh(flat);
  for (const UIVertex& v : flat.Vertices()) EXPECT_EQ(v.color, (Color32{0, 0, 0, 255}));

  two->SetEnabled(false);
  VertexHelper vh;
  AddGlyph(vh, 0, 0, 10, 40, {9, 9, 9, 9});
  two->ModifyMesh(vh);
  for (const UIVertex& v : vh.Vertices()) EXPECT_EQ(v.color, (Color32{9, 9, 9, 9}));
}

TEST_F(Gradients, FiveBandsPerGlyphWithTheirEdgesColoured) {
  VertexHelper vh;
  const Color32 text{200, 200, 200, 255};
  AddGlyph(vh, 0, 0, 10, 20, text);
  AddGlyph(vh, 12, 0, 22, 20, text);
  // A marker in a channel the effect does not compute, to show below that a glyph's corner
  // vertices are carried over whole.
  vh.MutableVertices()[0].uv1 = {7, 7, 7, 7};
  three->colorCenterTop = {0.5f, 0.5f, 0.5f, 1};  // 127.5 rounds to the even 128
  three->ModifyMesh(vh);
  // Two glyphs x 5 bands x 6 vertices are 60. Bands share no vertices, so each index equals its
  // position.
  ASSERT_EQ(vh.CurrentVertCount(), 60);
  ASSERT_EQ(vh.CurrentIndexCount(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(vh.Indices()[size_t(i)], i);

  // The first glyph's top band and the band edges: position, uv0, colour.
  struct Expect {
    int index;
    engine::Vector3 pos;
    engine::Vector2 uv;
    Color32 color;
  };
  const Color32 red{255, 0, 0, 255}, grey{128, 128, 128, 255}, blue{0, 0, 255, 255};
  // An index is glyph x 30 + band x 6 + corner, where corner 2 is the bottom right and 4 the
  // bottom left. So 14 is band 2's lower right at y 6, and 32 is the second glyph's first band at
  // x 22. The cuts lie at 0.85, 0.5, 0.3 and 0.1 of the height, and uv0 is cut at the same shares
  // as the position.
  const Expect expect[] = {
      {0, {0, 20, 0}, {0, 1}, text},     {1, {10, 20, 0}, {1, 1}, text}, {2, {10, 17, 0}, {1, 0.85f}, red},
      {4, {0, 17, 0}, {0, 0.85f}, red},  {8, {10, 10, 0}, {1, 0.5f}, grey}, {14, {10, 6, 0}, {1, 0.3f}, blue},
      {20, {10, 2, 0}, {1, 0.1f}, red},  {26, {10, 0, 0}, {1, 0}, text},  {28, {0, 0, 0}, {0, 0}, text},
      {32, {22, 17, 0}, {1, 0.85f}, red},
  };
  for (const Expect& e : expect) {
    const UIVertex& v = vh.Vertices()[size_t(e.index)];
    EXPECT_NEAR(v.position.x, e.pos.x, 1e-4f) << e.index;
    EXPECT_NEAR(v.position.y, e.pos.y, 1e-4f) << e.index;
    EXPECT_NEAR(v.uv0.x, e.uv.x, 1e-5f) << e.index;
    EXPECT_NEAR(v.uv0.y, e.uv.y, 1e-5f) << e.index;
    EXPECT_EQ(v.color, e.color) << e.index;
  }
  // Corners keep all they had; new band vertices carry nothing but position, uv0 and colour.
  EXPECT_EQ(vh.Vertices()[0].uv1, (engine::Vector4{7, 7, 7, 7}));
  EXPECT_EQ(vh.Vertices()[2].normal, engine::Vector3::zero());
  EXPECT_EQ(vh.Vertices()[2].tangent, (engine::Vector4{0, 0, 0, 0}));
}

TEST_F(Gradients, FiveBandsCutOnlyWholeGlyphs) {
  VertexHelper vh;
  AddGlyph(vh, 0, 0, 10, 20);
  // A copy, since Clear empties the helper before the vertices are added back.
  std::vector<UIVertex> verts = vh.Vertices();
  // A stream of 8: one glyph and two stray vertices.
  vh.Clear();
  // Eight indices hold one full group of six. The two left over are dropped, so the result is 5 x
  // 6 = 30 vertices, not a partial glyph.
  vh.AddUIVertexStream(verts, {0, 1, 2, 2, 3, 0, 1, 2});
  three->ModifyMesh(vh);
  EXPECT_EQ(vh.CurrentVertCount(), 30);
  EXPECT_EQ(vh.CurrentIndexCount(), 30);

  VertexHelper empty;
  three->ModifyMesh(empty);
  EXPECT_EQ(empty.CurrentVertCount(), 0);

  three->SetEnabled(false);
  VertexHelper kept;
  AddGlyph(kept, 0, 0, 10, 20);
  three->ModifyMesh(kept);
  // The disabled effect leaves the four shared vertices as they were, without unrolling them into
  // triangles.
  EXPECT_EQ(kept.CurrentVertCount(), 4);
}

TEST(GradientMultiply, ChannelsTimesOver256) {
  // The product is divided by 256 and cut: 255 x 255 / 256 gives 254 and 128 x 255 / 256 gives
  // 127. Multiplying by full white therefore still darkens a channel by one step.
  EXPECT_EQ(TextVerticalGradientThreeColor::Multiply({255, 128, 0, 255}, {255, 255, 255, 128}),
            (Color32{254, 127, 0, 127}));
}

}  // namespace
