// Warped rich text over the fixed-width headless font (each glyph half its size wide).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RichText.h"
#include "framework/ui/widgets/TMProWarpText.h"
#include "tests/engine/ui/UiFixture.h"

using namespace GameFrame;
using engine::UIVertex;

namespace {

struct Warp : uitest::UiTest {
  engine::GameObject* canvas = MakeCanvas("Canvas");
  engine::GameObject* go = MakeRect("Title", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
  engine::RichText* text = nullptr;

  void SetUp() override {
    text = go->AddComponent<engine::RichText>();
    text->SetFontSize(20);  // glyphs 10 wide
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
  }
  std::vector<UIVertex> Straight(const std::string& s) {
    text->SetText(s);
    text->ForceMeshUpdate();
    return text->Mesh().Vertices();
  }
  // How far a character's baseline middle was lifted and how it is turned, in degrees.
  struct Placed {
    float lift, degrees;
  };
  Placed At(int character) const {
    const auto& v = text->Mesh().Vertices();
    const engine::TextCharacter& c = text->CharacterInfo()[size_t(character)];
    const size_t k = size_t(c.vertexIndex);
    // The baseline's middle lies between the bottom and top edges' middles as in the straight quad.
    const auto bottom = (v[k + 3].position + v[k + 2].position) * 0.5f;
    const auto top = (v[k].position + v[k + 1].position) * 0.5f;
    const float f = (c.baseline - c.quad.yMin()) / c.quad.height;
    const auto br = v[k + 2].position, bl = v[k + 3].position;
    return {bottom.y + (top.y - bottom.y) * f - c.baseline, std::atan2(br.y - bl.y, br.x - bl.x) * 57.29578f};
  }
};

TEST_F(Warp, FiveCharactersRideTheDefaultArc) {
  const auto straight = Straight("ABCDE");
  auto* warp = go->AddComponent<TMProWarpText>();
  ASSERT_EQ(warp->text.Get(), text);
  const Placed p[5] = {At(0), At(1), At(2), At(3), At(4)};
  // The middle one is raised by 0.25 x 100 and barely turned.
  EXPECT_NEAR(p[2].lift, 25, 0.05f);
  EXPECT_NEAR(p[2].degrees, 0, 0.5f);
  // Its neighbours mirror each other: up on the left, down on the right, turned by the slope.
  for (int i : {0, 1}) {
    const float x0 = 0.1f + 0.2f * i;
    const float slope = (warp->vertexCurve.Evaluate(x0 + 0.01f) - warp->vertexCurve.Evaluate(x0 - 0.01f)) / 0.02f;
    const float expected = std::atan2(slope * warp->yCurveScaling, 50.0f) * 57.29578f;
    EXPECT_NEAR(p[i].degrees, expected, 1.5f) << i;
    EXPECT_GT(p[i].degrees, 5) << i;
    EXPECT_NEAR(p[4 - i].degrees, -p[i].degrees, 0.5f) << i;
    EXPECT_NEAR(p[4 - i].lift, p[i].lift, 0.05f) << i;
    EXPECT_NEAR(p[i].lift, warp->vertexCurve.Evaluate(x0) * 100, 0.05f) << i;
  }
  // The text's own rebuild bent it once, not twice.
  EXPECT_FALSE(warp->warping);

  // Off: straight again.
  warp->SetEnabled(false);
  const auto& after = text->Mesh().Vertices();
  ASSERT_EQ(after.size(), straight.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].position, straight[i].position) << i;
}

TEST_F(Warp, OneCharacterSitsByItsOwnBounds) {
  Straight("W");
  go->AddComponent<TMProWarpText>();
  // Its bounds are its own quad: it sits at the curve's middle.
  EXPECT_NEAR(At(0).lift, 25, 0.05f);
  EXPECT_NEAR(At(0).degrees, 0, 0.5f);
}

TEST_F(Warp, AnEmptyTextIsLeftAloneAndALaterOneBent) {
  Straight("");
  auto* warp = go->AddComponent<TMProWarpText>();
  EXPECT_EQ(text->Mesh().CurrentVertCount(), 0);
  // SetText's rebuild in the pre-render pass raises the notice, and the bend follows.
  text->SetText("ABCDE");
  engine::UISystem::Update();
  EXPECT_EQ(text->CharacterCount(), 5);
  EXPECT_NEAR(At(2).lift, 25, 0.05f);
  EXPECT_GT(At(2).lift, At(0).lift + 5);
  EXPECT_FALSE(warp->warping);
}

TEST_F(Warp, BoundsOfNoWidthPlaceCharactersAtTheCurveStart) {
  // Glyphs of size 0 have quads of no width: x0 is 0, where this curve stands at 0.5.
  text->SetText("II");
  text->SetFontSize(0);
  auto* warp = go->AddComponent<TMProWarpText>();
  warp->vertexCurve = engine::AnimationCurve({{0, 0.5f}, {1, 0}});
  warp->WarpText();
  ASSERT_EQ(text->TextBounds().width, 0);
  int visible = 0;
  for (const engine::TextCharacter& c : text->CharacterInfo())
    if (c.visible) {
      ++visible;
      for (size_t k = size_t(c.vertexIndex); k < size_t(c.vertexIndex) + 4; ++k) {
        const UIVertex& v = text->Mesh().Vertices()[k];
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        EXPECT_NEAR(v.position.y, c.baseline + 50, 0.01f);
      }
    }
  EXPECT_GT(visible, 0);
}

}  // namespace
