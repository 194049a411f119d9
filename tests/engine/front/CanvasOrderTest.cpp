#include <gtest/gtest.h>

#include <vector>

#include "engine/front/QuadBatch.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

PaintVertex At(float x, float y) { return PaintVertex{{x, y}, {255, 255, 255, 255}, {0, 0}}; }
PaintVertex Colored(PaintVertex v) {
  v.color = {255, 0, 0, 255};
  return v;
}
PaintVertex Uv(PaintVertex v, float u, float w) {
  v.uv = {u, w};
  return v;
}

struct QuadCase {
  const char* name;
  std::vector<PaintVertex> verts;
  std::vector<int> in, want;
};

class QuadOrder : public ::testing::TestWithParam<QuadCase> {};

TEST_P(QuadOrder, UprightRectanglesStartAtTheirTopLeftCorner) {
  std::vector<int> idx = GetParam().in;
  OrderUprightQuads(GetParam().verts, idx);
  EXPECT_EQ(idx, GetParam().want) << GetParam().name;
}

// Corners of a UI quad as a graphic writes them: bottom left, top left,
// top right, bottom right (the painter's y runs down, so "top" has the smaller y).
const std::vector<PaintVertex> kQuad = {At(20, 60), At(20, 52), At(28, 52), At(28, 60)};

INSTANTIATE_TEST_SUITE_P(
    Table, QuadOrder,
    ::testing::Values(
        QuadCase{"ui_quad", kQuad, {0, 1, 2, 2, 3, 0}, {1, 0, 3, 1, 3, 2}},
        QuadCase{"already_in_order", kQuad, {1, 0, 3, 1, 3, 2}, {1, 0, 3, 1, 3, 2}},
        QuadCase{"other_diagonal", kQuad, {0, 1, 3, 1, 2, 3}, {1, 0, 3, 1, 3, 2}},
        QuadCase{"gradient_kept", {At(20, 60), At(20, 52), At(28, 52), Colored(At(28, 60))}, {0, 1, 2, 2, 3, 0},
                 {0, 1, 2, 2, 3, 0}},
        QuadCase{"mirrored_texture_kept", {At(20, 60), At(20, 52), Uv(At(28, 52), 0, 1), At(28, 60)},
                 {0, 1, 2, 2, 3, 0}, {0, 1, 2, 2, 3, 0}},
        QuadCase{"rotated_quad_kept", {At(10, 0), At(0, 10), At(10, 20), At(20, 10)}, {0, 1, 2, 2, 3, 0},
                 {0, 1, 2, 2, 3, 0}},
        QuadCase{"lone_triangle_kept", kQuad, {0, 1, 2}, {0, 1, 2}},
        QuadCase{"two_quads", {At(0, 10), At(0, 0), At(10, 0), At(10, 10), At(20, 30), At(20, 20), At(30, 20), At(30, 30)},
                 {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4}, {1, 0, 3, 1, 3, 2, 5, 4, 7, 5, 7, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A 4 x 4 texture: white but for its bottom-left texel.
std::shared_ptr<Texture2D> MostlyWhite() {
  auto t = std::make_shared<Texture2D>(4, 4);
  t->Fill(Color::white());
  t->SetPixel(0, 0, Color::red());
  t->Apply();
  return t;
}

PaintVertex Tex(float x, float y, float u, float v, Color32 c = {100, 200, 255, 255}) {
  return PaintVertex{{x, y}, c, {u, v}};
}

TEST(UniformQuads, BecomeFillsOnlyWhereTheirTexelsAreOneColour) {
  auto tex = MostlyWhite();
  UniformTexels uniform;
  // Quad A samples the top half (v from 0 at the top): all white. Quad B the whole texture, red texel included.
  std::vector<PaintVertex> v = {Tex(0, 0, 0, 0), Tex(0, 10, 0, 0.5f), Tex(10, 10, 1, 0.5f), Tex(10, 0, 1, 0),
                               Tex(20, 0, 0, 0), Tex(20, 10, 0, 1), Tex(30, 10, 1, 1), Tex(30, 0, 1, 0)};
  std::vector<int> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
  std::vector<PaintFill> fills;
  uniform.SplitQuads(*tex, v, idx, fills);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect.x, 0);
  EXPECT_EQ(fills[0].rect.w, 10);
  EXPECT_EQ(fills[0].color.r, 100);  // white texels times the vertex colour
  EXPECT_EQ(fills[0].color.b, 255);
  EXPECT_EQ(idx, (std::vector<int>{4, 5, 6, 4, 6, 7}));  // quad B is still drawn from the texture
}

}  // namespace
