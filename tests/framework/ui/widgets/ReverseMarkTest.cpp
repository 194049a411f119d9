/*
 * Checks which material a ReverseMark draws with while masks above it are switched on and off. The
 * fixture builds a chain of UI objects with two masks over the mark, and the tests ask for the
 * modified material directly instead of rendering. The stencil depth follows from the enabled
 * masks. The material in turn follows from the depth, so each change of a mask is followed by a
 * fresh request.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/widgets/ReverseMark.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

struct ReverseMarkFixture : ::testing::Test {
  // Declared first, so the engine is up before the initialisers below create objects and goes down
  // after the other members. The objects must also stay in this order, since each one is the
  // parent of the next.
  testsupport::EngineHarness h;
  engine::GameObject* canvas = Ui("Canvas", nullptr);
  engine::GameObject* outer = Ui("Outer", canvas);
  engine::GameObject* inner = Ui("Inner", outer);
  engine::GameObject* holder = Ui("Reverse", inner);
  ReverseMark* mark = holder->AddComponent<ReverseMark>();

  static engine::GameObject* Ui(const char* name, engine::GameObject* parent) {
    auto* g = engine::GameObject::Create(name, parent);
    g->AddComponent<engine::RectTransform>();
    return g;
  }
  void SetUp() override {
    canvas->AddComponent<engine::Canvas>();
    outer->AddComponent<engine::Mask>();
    inner->AddComponent<engine::Mask>();
  }
  // The depth is worked out anew on each call, so a mask toggled just before is already taken into
  // account.
  std::shared_ptr<engine::Material> Drawn() const { return mark->GetModifiedMaterial(mark->GetMaterial(), mark->StencilDepth()); }
};

TEST_F(ReverseMarkFixture, InsideMasksItTestsNotEqualToTheMasksStencil) {
  struct Case {
    const char* name;
    bool outerOn, innerOn, ownMask, maskable;
    int depth;
    bool stencil;
    int reference;
  };
  // The reference has one bit set per enabled mask above: depth 1 gives 1, depth 2 gives binary
  // 11, which is 3. With a mask of its own the mark still counts depth 2 but draws with the given
  // material.
  const Case cases[] = {
      {"no mask above: depth 0, the given material", false, false, false, true, 0, false, 0},
      {"inside one mask", true, false, false, true, 1, true, 1},
      {"inside two masks", true, true, false, true, 2, true, 3},
      {"a mask of its own", true, true, true, true, 2, false, 0},
      {"not maskable", true, true, false, false, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outer->GetComponent<engine::Mask>()->SetEnabled(c.outerOn);
    inner->GetComponent<engine::Mask>()->SetEnabled(c.innerOn);
    if (c.ownMask) holder->AddComponent<engine::Mask>();
    mark->maskable = c.maskable;
    EXPECT_EQ(mark->StencilDepth(), c.depth);
    const auto drawn = Drawn();
    if (!c.stencil) {
      EXPECT_EQ(drawn, mark->GetMaterial());
    } else {
      ASSERT_NE(drawn, nullptr);
      ASSERT_TRUE(drawn->Stencil());
      const engine::StencilState& st = *drawn->Stencil();
      EXPECT_EQ(st.reference, c.reference);
      EXPECT_EQ(st.readMask, c.reference);
      EXPECT_EQ(st.writeMask, 0);
      EXPECT_EQ(st.comparison, engine::CompareFunction::NotEqual);
      EXPECT_EQ(st.operation, engine::StencilOp::Keep);
      EXPECT_EQ(st.colorMask, engine::ColorWriteMask::All);
    }
    // Removed at once, not at the end of a frame, so the next row starts without a mask on the
    // holder.
    if (c.ownMask) engine::Object::DestroyImmediate(holder->GetComponent<engine::Mask>());
  }
}

TEST_F(ReverseMarkFixture, ANewDepthReleasesTheOldStencilMaterialAndKeepsItsBase) {
  auto base = std::make_shared<engine::Material>();
  base->SetColor({0.5f, 0.5f, 0.5f, 1});
  mark->SetMaterial(base);
  // With the inner mask off the depth is 1; switching it on below makes it 2 and so asks for a new
  // material.
  inner->GetComponent<engine::Mask>()->SetEnabled(false);
  auto one = Drawn();
  EXPECT_EQ(Drawn(), one) << "kept while the depth stays";
  EXPECT_EQ(one->GetColor(), base->GetColor());
  EXPECT_FALSE(base->Stencil()) << "the given material is not changed";
  // The weak pointer does not keep the material alive. Once the test drops its own pointer, it
  // expires only if the mark has let go as well.
  std::weak_ptr<engine::Material> old = one;
  one.reset();
  inner->GetComponent<engine::Mask>()->SetEnabled(true);
  auto two = Drawn();
  EXPECT_EQ(two->Stencil()->reference, 3);
  EXPECT_EQ(mark->StencilMaterial(), two);
  EXPECT_TRUE(old.expired()) << "the image let the first one go";
}

}  // namespace
