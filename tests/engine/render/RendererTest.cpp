/*
 * Checks what renderers show and report: the drawn colour, the material in use, world bounds,
 * visibility and sorting layer, and the lookup of sprites in atlases. Renderers may share one
 * material until one asks for its own copy, while property blocks stay with the renderer. Sorting
 * layers and atlases are registered statically, outside any harness, so what a test adds there is
 * not tied to its objects.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLook.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// The grey look replaces red, green and blue when the colour is drawn and takes alpha from the
// material: the half-transparent green comes out grey at alpha 0.5.
TEST(Renderer, GrayDrawsOneGreyWhateverTheColourAndKeepsItsAlpha) {
  for (Color c : {Color::red(), Color(0.2f, 0.8f, 0.3f, 0.5f)}) {
    Material m;
    m.SetColor(c);
    EXPECT_EQ(DrawnColor(m), c);
    m.SetInt("_Gray", 1);
    EXPECT_EQ(DrawnColor(m), Color(kGrayLook.r, kGrayLook.g, kGrayLook.b, c.a));
    EXPECT_EQ(m.GetColor(), c);  // the stored colour stays for the reveal
    m.SetInt("_Gray", 0);
    EXPECT_EQ(DrawnColor(m), c);
  }
}

TEST(Renderer, MaterialInstancesLeaveTheSharedMaterialAlone) {
  testsupport::EngineHarness h;
  auto shared = std::make_shared<Material>("Car");
  shared->SetInt("_Gray", 1);
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->SetSharedMaterial(shared);
  rb->SetSharedMaterial(shared);

  // Asking for the material makes a private copy for this renderer, so clearing the flag on it
  // leaves the shared one at 1 and the other renderer untouched.
  auto own = ra->GetMaterial();
  own->SetInt("_Gray", 0);
  EXPECT_NE(own, shared);
  EXPECT_EQ(ra->GetMaterial(), own);  // the copy is made once
  EXPECT_EQ(shared->GetInt("_Gray"), 1);
  EXPECT_EQ(rb->SharedMaterial(), shared);
  EXPECT_TRUE(ra->HasInstancedMaterial());
  EXPECT_FALSE(rb->HasInstancedMaterial());
  // Setting a shared material again drops the copy.
  ra->SetSharedMaterial(shared);
  EXPECT_EQ(ra->SharedMaterial(), shared);

  // A block overrides values for one renderer; the material they share must not gain the property.
  MaterialPropertyBlock block;
  block.SetVector("_MainTex_ST", {2, 3, 0, 0});
  rb->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  rb->GetPropertyBlock(read);
  EXPECT_EQ(read.GetVector("_MainTex_ST"), Vector4(2, 3, 0, 0));
  EXPECT_FALSE(shared->HasProperty("_MainTex_ST"));
}

TEST(Renderer, BoundsFollowTheTransform) {
  testsupport::EngineHarness h;
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({10, 0, 0});
  car->transform()->SetLocalScale({2, 1, 4});
  car->transform()->SetEulerAngles({0, 90, 0});
  car->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  auto* r = car->AddComponent<MeshRenderer>();
  Bounds b = r->GetBounds();
  EXPECT_TRUE(Vector3::Approximately(b.center, {10, 0, 0}, 1e-4f));
  // The scaled cube is 2 x 1 x 4; a quarter turn about y swaps x and z, giving 4 x 1 x 2. The
  // tolerance covers the rounding of the rotation.
  EXPECT_TRUE(Vector3::Approximately(b.size(), {4, 1, 2}, 1e-4f)) << b.size().ToString();  // turned a quarter

  auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
  // Two positions make 0 and 1 the valid indices, so index 7 must not stretch the bounds.
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {4, 2, 0});
  line->SetPosition(7, {99, 99, 99});  // outside: ignored
  // With no width the bounds are just those of the points.
  line->SetWidth(0.0f);
  EXPECT_TRUE(Vector3::Approximately(line->GetBounds().max(), {4, 2, 0}));

  auto tex = std::make_shared<Texture2D>(200, 100);
  auto* sr = GameObject::Create("Arrow")->AddComponent<SpriteRenderer>();
  // The empty rectangle takes the whole texture. At 100 pixels a unit it is 2 x 1 units, and the
  // pivot at the middle of the bottom edge puts x from -1 to 1 and y from 0 to 1.
  sr->SetSprite(Sprite::Create(tex, {}, {0.5f, 0.0f}));
  EXPECT_TRUE(Vector3::Approximately(sr->GetBounds().min(), {-1, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(sr->GetBounds().max(), {1, 1, 0}));

  // Seen only by a camera that looks at it and has its layer.
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({10, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  EXPECT_TRUE(r->IsVisible());
  car->SetLayer(9);
  // Clears bit 9 alone, so the camera still looks at the car but no longer draws its layer.
  cam->SetCullingMask(~(1u << 9));
  EXPECT_FALSE(r->IsVisible());
}

TEST(Renderer, SortingLayersFallBackToDefault) {
  int top = SortingLayer::Add("Top");
  // Adding a name again returns the id it already has. An unknown name gives 0, the id of the
  // default layer.
  EXPECT_EQ(SortingLayer::Add("Top"), top);
  EXPECT_EQ(SortingLayer::NameToID("Top"), top);
  EXPECT_EQ(SortingLayer::NameToID("Nowhere"), 0);
  testsupport::EngineHarness h;
  auto* r = GameObject::Create("R")->AddComponent<MeshRenderer>();
  r->SetSortingLayerName("Top");
  r->SetSortingOrder(5);
  EXPECT_EQ(r->SortingLayerID(), top);
  // An unknown name moves the renderer back to the default layer instead of leaving it on the one
  // it had.
  r->SetSortingLayerName("Nowhere");
  EXPECT_EQ(r->SortingLayerName(), "Default");
}

TEST(SpriteAtlas, SpritesByAtlasAndName) {
  auto atlas = std::make_shared<SpriteAtlas>("GameUI");
  auto tex = std::make_shared<Texture2D>(64, 64, "GameUI");
  for (const char* name : {"Arrow", "Question"}) {
    auto s = Sprite::Create(tex, {0, 0, 32, 32});
    s->name = name;
    atlas->Add(s);
  }
  SpriteAtlas::Register(atlas);
  EXPECT_EQ(atlas->SpriteCount(), 2);
  ASSERT_NE(SpriteAtlas::FindSprite("GameUI", "Arrow"), nullptr);
  // The suffix that cloning adds to a name is ignored in the lookup, so both names find the same
  // sprite.
  EXPECT_EQ(SpriteAtlas::FindSprite("GameUI", "Arrow(Clone)"), atlas->GetSprite("Arrow"));
  EXPECT_EQ(SpriteAtlas::FindSprite("GameUI", "Missing"), nullptr);
  EXPECT_EQ(SpriteAtlas::FindSprite("Other", "Arrow"), nullptr);
  EXPECT_TRUE(atlas->CanBindTo(atlas->GetSprite("Question").get()));
  // The registry outlives this test's pointers, so the atlas is taken out again.
  SpriteAtlas::Unregister("GameUI");
  EXPECT_EQ(SpriteAtlas::Find("GameUI"), nullptr);
}

}  // namespace
