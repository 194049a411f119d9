// The outline effect's material set-up and its mesh pipeline over hand-made glyphs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "framework/ui/widgets/FontOutline.h"
#include "tests/engine/ui/UiFixture.h"

using namespace GameFrame;
using engine::Color32;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector4;
using engine::VertexHelper;

namespace {

// A glyph quad as texts build it (top left, top right, bottom right, bottom left), uv over `uv`.
void AddGlyph(VertexHelper& vh, float x0, float y0, float x1, float y1, engine::Rect uv = {0, 0, 1, 1},
              Color32 c = {200, 200, 200, 200}) {
  // Taken before the corners are added, so the triangles refer to this glyph's own vertices. For a
  // second glyph in the same helper it is 4.
  const int s = vh.CurrentVertCount();
  vh.AddVert({x0, y1, 0}, c, {uv.xMin(), uv.yMax()});
  vh.AddVert({x1, y1, 0}, c, {uv.xMax(), uv.yMax()});
  vh.AddVert({x1, y0, 0}, c, {uv.xMax(), uv.yMin()});
  vh.AddVert({x0, y0, 0}, c, {uv.xMin(), uv.yMin()});
  // The two triangles share the diagonal from top left to bottom right. This order decides the
  // six-vertex sequence that the tests read after ModifyMesh.
  vh.AddTriangle(s, s + 1, s + 2);
  vh.AddTriangle(s + 2, s + 3, s);
}

// Members are initialised in declaration order, which matters here: the rect needs the canvas, and
// both components need the rect. The size of 200 x 50 is also the width that the curve test relies
// on.
struct Outline : uitest::UiTest {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::GameObject* go = MakeRect("Title", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 50});
  engine::Text* text = go->AddComponent<engine::Text>();
  FontOutline* fo = go->AddComponent<FontOutline>();
  std::shared_ptr<engine::Material> tmpl = std::make_shared<engine::Material>(FontOutline::OutlineShaderName);

  // The screen size is global, so it is put back for the tests that follow.
  void TearDown() override { engine::Screen::SetSize(720, 1280); }
  // The pipeline over glyphs of 10 x 20 at x = 0, 12, 24, ...
  VertexHelper Run(int glyphs) {
    VertexHelper vh;
    for (int g = 0; g < glyphs; ++g) AddGlyph(vh, 12.0f * g, 0, 12.0f * g + 10, 20);
    fo->ModifyMesh(vh);
    return vh;
  }
};

// The scale is the screen width over 1080, so 720 gives 0.6667 and an outline of 3 becomes 2. A
// negative width reaches the material as 0.
TEST_F(Outline, StartScalesByTheScreenAndCopiesTheTemplate) {
  struct Case {
    const char* name;
    int w, h;
    float width;
    float scale, outlineWidth;
  };
  const Case cases[] = {{"reference screen", 1080, 1920, 3, 1, 3},
                        {"narrower screen", 720, 1920, 3, 0.6667f, 2},
                        {"negative width", 1080, 1920, -2, 1, 0}};
  for (const Case& c : cases) {
    engine::Screen::SetSize(c.w, c.h);
    canvas->GetComponent<engine::Canvas>()->SetAdditionalShaderChannels(engine::AdditionalCanvasShaderChannels::Normal);
    fo->OutlineWidth = c.width;
    fo->ShadowOutlineOffset = {2, -3};
    fo->ShadowOutlineWidth = 1.5f;
    fo->template_material = tmpl;
    // Start reads the fields and writes them into a private copy of the template, so they have to
    // be set beforehand. The template may serve other texts and must stay without these values, as
    // checked below.
    fo->Start();
    EXPECT_NEAR(fo->screenScale, c.scale, 1e-4f) << c.name;
    const auto& m = text->GetMaterial();
    ASSERT_TRUE(m) << c.name;
    EXPECT_NE(m, tmpl) << c.name;
    EXPECT_EQ(m, fo->OwnMaterial()) << c.name;
    EXPECT_EQ(m->ShaderName(), FontOutline::OutlineShaderName) << c.name;
    EXPECT_NEAR(m->GetFloat("_OutlineWidth"), c.outlineWidth, 1e-4f) << c.name;
    EXPECT_EQ(m->GetColor("_OutlineColor"), (engine::Color{0, 0, 0, 1})) << c.name;
    EXPECT_EQ(m->GetVector("_OutlineOffset"), (Vector4{2, -3, 0, 0})) << c.name;
    EXPECT_EQ(m->GetColor("_ShadowOutlineColor"), engine::Color::white()) << c.name;
    EXPECT_FLOAT_EQ(m->GetFloat("_ShadowOutlineWidth"), 1.5f) << c.name;
    EXPECT_FALSE(tmpl->HasProperty("_OutlineWidth")) << c.name;
    // Exactly texture coordinates 1 to 3: the normal channel set before goes.
    using engine::AdditionalCanvasShaderChannels;
    EXPECT_EQ(canvas->GetComponent<engine::Canvas>()->AdditionalShaderChannels(),
              AdditionalCanvasShaderChannels::TexCoord1 | AdditionalCanvasShaderChannels::TexCoord2 |
                  AdditionalCanvasShaderChannels::TexCoord3)
        << c.name;
    EXPECT_TRUE(fo->channelsReady);
  }
  // A negative width still moves the geometry, inward.
  VertexHelper vh = Run(1);
  EXPECT_FLOAT_EQ(vh.Vertices()[0].position.x, 2);
  EXPECT_FLOAT_EQ(vh.Vertices()[0].position.y, 18);

  // The copy goes with the component.
  engine::Object::DestroyImmediate(fo);
  EXPECT_FALSE(text->GetMaterial());
}

// A null template and one with another shader are treated alike: an error is logged and no
// material is set. Growing the mesh does not depend on the material, so the default width of 3
// still moves the left edge to -3.
TEST_F(Outline, AWrongTemplateIsRefusedButTheMeshStillGrows) {
  engine::Screen::SetSize(1080, 1920);
  for (auto bad : {std::shared_ptr<engine::Material>(), std::make_shared<engine::Material>("UI/Default")}) {
    // Cleared on each pass, so that each bad template has to log its own error.
    h.Log().Clear();
    fo->template_material = bad;
    fo->Start();
    EXPECT_TRUE(h.Log().Contains("template_material 为空或不为目标shader材质"));
    EXPECT_FALSE(text->GetMaterial());
    EXPECT_FALSE(fo->OwnMaterial());
  }
  VertexHelper vh = Run(1);
  EXPECT_FLOAT_EQ(vh.Vertices()[0].position.x, -3);
}

// The glyph is 10 x 20 with u from 0.1 to 0.3 and v from 0.2 to 0.6, which is 0.02 per unit on
// both axes. Growing by 3 widens the texture range by 0.06 on each side, to 0.04..0.36 and
// 0.14..0.66.
TEST_F(Outline, EachGlyphGrowsByTheWidthWithItsTextureRectangleKept) {
  VertexHelper vh;
  AddGlyph(vh, 0, 0, 10, 20, {0.1f, 0.2f, 0.2f, 0.4f});
  fo->ModifyMesh(vh);
  // The four corners come back as six, one per triangle corner. The check stops the test before
  // the loop reads past a shorter mesh.
  ASSERT_EQ(vh.CurrentVertCount(), 6);
  // Stream order: top left, top right, bottom right, bottom right, bottom left, top left.
  struct Expect {
    Vector2 pos, uv;
  };
  const Expect expect[] = {{{-3, 23}, {0.04f, 0.66f}}, {{13, 23}, {0.36f, 0.66f}}, {{13, -3}, {0.36f, 0.14f}},
                           {{13, -3}, {0.36f, 0.14f}}, {{-3, -3}, {0.04f, 0.14f}}, {{-3, 23}, {0.04f, 0.66f}}};
  for (int i = 0; i < 6; ++i) {
    const UIVertex& v = vh.Vertices()[size_t(i)];
    EXPECT_FLOAT_EQ(v.position.x, expect[i].pos.x) << i;
    EXPECT_FLOAT_EQ(v.position.y, expect[i].pos.y) << i;
    EXPECT_NEAR(v.uv0.x, expect[i].uv.x, 1e-6f) << i;
    EXPECT_NEAR(v.uv0.y, expect[i].uv.y, 1e-6f) << i;
    // The original texture rectangle travels with the vertices, its minimum in uv1 and its maximum
    // in uv2, unaffected by the growth.
    EXPECT_NEAR(v.uv1.x, 0.1f, 1e-6f);
    EXPECT_NEAR(v.uv1.y, 0.2f, 1e-6f);
    EXPECT_NEAR(v.uv2.x, 0.3f, 1e-6f);
    EXPECT_NEAR(v.uv2.y, 0.6f, 1e-6f);
    EXPECT_EQ(v.uv3, (Vector4{0, 0, 0, 0}));
  }

  // A blank's empty quad: no edge length to grow the texture along.
  VertexHelper blank;
  // With zero width and height there is no texture step per unit, so the uv stays put instead of
  // being divided by zero. The positions still move, and since no corner lies right of the centre,
  // x becomes 5 - 3 = 2 for all of them.
  AddGlyph(blank, 5, 5, 5, 5, {0.5f, 0.5f, 0, 0});
  fo->ModifyMesh(blank);
  for (const UIVertex& v : blank.Vertices()) {
    EXPECT_FLOAT_EQ(v.uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(v.uv0.y, 0.5f);
    EXPECT_FLOAT_EQ(v.position.x, 2);
  }
}

TEST_F(Outline, SpacingShiftsGlyphsByAlignment) {
  using A = engine::TextAnchor;
  struct Case {
    const char* name;
    A alignment;
    int glyphs;
    std::vector<float> offsets;
  };
  const Case cases[] = {{"left, 3", A::LowerLeft, 3, {0, 4, 8}},
                        {"centre, 3 (odd)", A::MiddleCenter, 3, {-4, 0, 4}},
                        {"centre, 4 (even)", A::UpperCenter, 4, {-6, -2, 2, 6}},
                        {"right, 3", A::MiddleRight, 3, {-8, -4, 0}},
                        {"right, 4", A::UpperRight, 4, {-12, -8, -4, 0}}};
  // No outline growth, so a change in x can come only from the spacing.
  fo->OutlineWidth = 0;
  fo->UseSpacing = true;
  fo->TextSpacing = 4;
  for (const Case& c : cases) {
    text->SetAlignment(c.alignment);
    VertexHelper vh = Run(c.glyphs);
    for (int g = 0; g < c.glyphs; ++g)
      for (int k = 0; k < 6; ++k) {
        const float x = vh.Vertices()[size_t(g * 6 + k)].position.x;
        // Vertices 1 to 3 of each six lie on the glyph's right side and start 10 further right.
        // Subtracting this unshifted x leaves the pure offset, which has to be the same for the
        // whole glyph.
        const float straight = 12.0f * g + (k == 1 || k == 2 || k == 3 ? 10 : 0);
        EXPECT_FLOAT_EQ(x - straight, c.offsets[size_t(g)]) << c.name << " glyph " << g << " vertex " << k;
      }
  }
  fo->TextSpacing = 0;
  VertexHelper none = Run(2);
  // Vertex 6 is the first one of the second glyph. With zero spacing it stays at 12 even though
  // spacing is switched on.
  EXPECT_FLOAT_EQ(none.Vertices()[6].position.x, 12);
}

TEST_F(Outline, TheShadowGoesFirstUnbentInItsColour) {
  fo->OutlineWidth = 0;
  fo->UseCurve = true;
  fo->curve = engine::AnimationCurve::Linear(0, 0, 1, 200);
  engine::Keyframe end = fo->curve.Keys().back();
  end.inTangent = 1;  // so that, once the end sits at the width (200), the curve is y = x
  fo->curve.MoveKey(1, end);
  // An outgoing slope of 1 here matches the incoming slope at the end key, and together with the
  // points (0, 0) and (200, 200) that makes the curve a straight line.
  fo->curve.MoveKey(0, {0, 0, 0, 1});
  // Called by hand because the curve was replaced after the component had been enabled. It moves
  // the last key from time 1 to the rect's width, 200.
  fo->OnEnable();
  ASSERT_FLOAT_EQ(fo->curve.Keys().back().time, 200);
  fo->UseShadow = true;
  fo->ShadowOutlineOffset = {2, -2};
  // A single colour key makes the shadow uniform: 0.2, 0.4 and 0.6 become 51, 102 and 153.
  fo->ShadowGradient.SetKeys({{{0.2f, 0.4f, 0.6f, 0.5f}, 0}}, {});
  for (bool stand : {false, true}) {
    // When set, the gradient's alpha is used as it is (128). Otherwise it is multiplied with the
    // text's own alpha (100).
    fo->ShadowAlphaStand = stand;
    VertexHelper vh = Run(1);
    // Six shadow vertices followed by six of the text. The order matters, because later triangles
    // are drawn over earlier ones.
    ASSERT_EQ(vh.CurrentVertCount(), 12);
    for (int i = 0; i < 6; ++i) {
      const UIVertex& s = vh.Vertices()[size_t(i)];
      const UIVertex& m = vh.Vertices()[size_t(i + 6)];
      // uv3.x tells the two copies apart: -1 on the shadow, 0 on the text.
      EXPECT_EQ(s.uv3.x, -1);
      EXPECT_EQ(m.uv3.x, 0);
      // 127.5 rounds to the even 128; text alpha 200 x 128 / 255 = 100.
      EXPECT_EQ(s.color, (Color32{51, 102, 153, uint8_t(stand ? 128 : 100)})) << stand;
      EXPECT_EQ(m.color, (Color32{200, 200, 200, 200}));
      // Takes the shadow's offset of -2 back out. As the shadow is not bent, this is the height
      // the text vertex had before the curve.
      const float straightY = s.position.y + 2;
      EXPECT_FLOAT_EQ(s.position.x, m.position.x + 2);
      // The main copy rides the curve at x + width x pivot (100): y + x + 100.
      EXPECT_NEAR(m.position.y, straightY + m.position.x + 100, 1e-3f) << i;
    }
  }

  // A new width moves the curve's last key with it.
  RT(go)->SetSizeDelta({300, 50});
  // The size change reaches the component through the UI update. Only the key's time follows the
  // new width; its value stays 200.
  engine::UISystem::Update();
  EXPECT_FLOAT_EQ(fo->curve.Keys().back().time, 300);
  EXPECT_FLOAT_EQ(fo->curve.Keys().back().value, 200);
}

TEST_F(Outline, GradientsColourTopToBottomKeepingAlpha) {
  fo->OutlineWidth = 0;
  fo->UseTextGradient = true;
  // Red to blue for the colour, and full to half for the alpha, which multiplies the text's own
  // 200.
  fo->TextGradient.SetKeys({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0.5f, 1}});
  VertexHelper vh = Run(1);
  EXPECT_EQ(vh.Vertices()[0].color, (Color32{255, 0, 0, 200}));    // top
  EXPECT_EQ(vh.Vertices()[2].color, (Color32{0, 0, 255, 100}));    // bottom: 200 x 128 / 255

  // All at one height: the gradient's start, no division by zero.
  VertexHelper flat;
  AddGlyph(flat, 0, 3, 10, 3);
  fo->ModifyMesh(flat);
  for (const UIVertex& v : flat.Vertices()) EXPECT_EQ(v.color, (Color32{255, 0, 0, 200}));

  // A disabled component leaves the mesh alone, so the glyph keeps its four shared corners and is
  // not expanded to six.
  fo->SetEnabled(false);
  VertexHelper off;
  AddGlyph(off, 0, 0, 10, 20);
  fo->ModifyMesh(off);
  EXPECT_EQ(off.CurrentVertCount(), 4);
}

}  // namespace
