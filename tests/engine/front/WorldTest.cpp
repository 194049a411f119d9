/*
 * Tests how the world is drawn, from single items up to whole scenes followed over many frames.
 * The first group hands items straight to the painter through the shared fixture and checks
 * shading, depth order, clipping and texturing. The next tests go through the complete front end
 * to check a camera's target texture and camera stacks. The last group draws a long run of frames
 * with one front end and compares it, pixel by pixel, with a newly made one drawing the same
 * engine state. Anything kept from an earlier frame that no longer holds shows up as a difference
 * there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/TextureCache.h"
#include "engine/front/WorldPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/engine/front/PainterFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/WorldPieces.h"

using namespace engine;

namespace {

// A software renderer on a small image with a camera looking at the origin.
class WorldFixture : public fronttest::PainterFixture<160, 240> {
 protected:
  void Look(Vector3 from, Vector3 at) {
    camera_->transform()->SetPosition(from);
    // The rotation is derived from the direction between the two points, so they must differ, and
    // the direction should not run parallel to the up axis, where roll is undefined.
    camera_->transform()->SetRotation(Quaternion::LookRotation(at - from));
  }
  WorldItem Cube(Vector3 at, Color color, float size = 1.0f) {
    WorldItem it;
    // The item holds a bare pointer, so this relies on the primitive mesh living on after the
    // temporary handle is gone.
    it.mesh = Mesh::Primitive(PrimitiveType::Cube).get();
    it.localToWorld = Matrix4x4::TRS(at, Quaternion::identity(), Vector3::one() * size);
    it.color = color;
    return it;
  }
};

// The painter's shade scales the colour before it is rounded to a byte. For example, a channel of
// 0.5 at shade 0.9 is 114.75 and becomes 115.
int Expected(float channel, float shade) { return static_cast<int>(std::lround(channel * shade * 255)); }

TEST_F(WorldFixture, ABoxSeenFromAboveShowsItsLitTopWhereTheCameraPutsIt) {
  // The camera is 0.01 off the vertical, because looking exactly straight down would make the view
  // direction parallel to up.
  Look({0, 10, -0.01f}, {0, 0, 0});
  Draw({Cube({0, 0, 0}, Color::red(), 2)});
  // A box of size 2 around the origin has its top at height 1, so this point lies in the middle of
  // the lit face.
  Color32 top = At({0, 1, 0});
  EXPECT_NEAR(top.r, Expected(1, WorldPainter::Shade(Vector3::up())), 2);
  EXPECT_EQ(top.g, 0);
  EXPECT_EQ(Pixel(2, 2), Color32(0, 0, 0, 255));  // the background around it
  EXPECT_GT(painter_->TrianglesDrawn(), 0);
  EXPECT_LE(painter_->TrianglesDrawn(), 6);  // back faces culled: at most the top and a sliver of sides
}

TEST_F(WorldFixture, NearBoxesCoverFarOnes) {
  Look({0, 0, -10}, {0, 0, 0});
  // Listed near first: the painter's order must still put the near one on top.
  Draw({Cube({0, 0, -2}, Color::green()), Cube({0, 0, 3}, Color::blue(), 3)});
  // The near box is centred at z -2 with size 1, so its face towards the camera is at -2.5. No
  // blue may shine through there.
  Color32 c = At({0, 0, -2.5f});
  EXPECT_GT(c.g, 50);
  EXPECT_EQ(c.b, 0);
  // This point is on the front face of the far box, which reaches 1.5 to each side. The near box
  // does not hide it: seen from z -10 the point appears at 1.3 / 11.5, about 0.11, while the near
  // box's edge is at 0.5 / 7.5, about 0.07.
  Color32 far = At({1.3f, 1.3f, 1.5f});
  EXPECT_GT(far.b, 50);
}

TEST_F(WorldFixture, TrianglesCrossingTheNearPlaneAreClippedNotDropped) {
  // The camera is one unit above the ground and looks level, so the horizon crosses the middle of
  // the picture. The ground runs on beneath and behind the camera, which makes some triangles
  // cross the near plane.
  Look({0, 1, -5}, {0, 1, 0});
  WorldItem ground;
  ground.mesh = Mesh::Primitive(PrimitiveType::Plane).get();
  // One huge quad's worth of plane reaching far behind the camera.
  ground.localToWorld = Matrix4x4::TRS({0, 0, 0}, Quaternion::identity(), {100, 1, 100});
  ground.color = Color::white();
  Draw({ground});
  // The bottom row of the picture looks at ground just in front of the camera.
  EXPECT_GT(Pixel(W / 2, H - 1).r, 80);
  EXPECT_EQ(Pixel(W / 2, 0).r, 0);  // the sky above the horizon
}

TEST_F(WorldFixture, NothingBehindTheCameraIsDrawn) {
  Look({0, 0, 0}, {0, 0, 1});
  // The cube spans z -6.5 to -3.5 while the camera at the origin looks along positive z, so no
  // part of it is in front. Counting triangles is stricter than looking for a black picture.
  Draw({Cube({0, 0, -5}, Color::white(), 3)});
  EXPECT_EQ(painter_->TrianglesDrawn(), 0);
}

TEST_F(WorldFixture, TexturedMeshesSampleTheirTexture) {
  Look({0, 0, -3}, {0, 0, 0});
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->Fill(Color::yellow());
  tex->Apply();
  WorldItem quad;
  quad.mesh = Mesh::Primitive(PrimitiveType::Quad).get();
  quad.localToWorld = Matrix4x4::identity();
  // The item does not own its texture, so the shared handle has to stay alive until Draw has
  // returned.
  quad.texture = tex.get();
  // Without lighting the texture's colour arrives unshaded, which is what permits the narrow
  // bounds below.
  quad.lit = false;
  Draw({quad});
  Color32 c = At({0, 0, 0});
  EXPECT_GT(c.r, 240);
  EXPECT_GT(c.g, 220);
  EXPECT_LT(c.b, 20);
  target_->SavePng(fronttest::ArtefactPath("world-quad.png").string());
}

}  // namespace

namespace {

TEST(RenderTexture, ACameraWithATargetDrawsIntoItsPixelsNotTheScreen) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 40;
  fc.height = 40;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  // The target's 16 by 8 differs from the screen's 40 by 40 and is not square, so mixing up the
  // sizes or the two axes would show in the pixel count.
  auto rt = std::make_shared<RenderTexture>(16, 8);
  GameObject* go = GameObject::Create("Mirror Camera");
  auto* cam = go->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0, 1, 0, 1});
  cam->SetTargetTexture(rt);
  // The version is taken before the draw, so that a rise proves the pixels were written by it and
  // were not there already.
  uint32_t before = rt->Version();
  h.Step();
  front->Draw(h.Engine());
  EXPECT_GT(rt->Version(), before);
  ASSERT_EQ(rt->Pixels().size(), 16u * 8u);
  EXPECT_EQ(rt->Pixels()[0], Color32(0, 255, 0, 255));
  // The first and the last pixel, index 127 of 128, are checked to show that the clear reached
  // both ends of the buffer.
  EXPECT_EQ(rt->Pixels()[16 * 8 - 1], Color32(0, 255, 0, 255));
  EXPECT_EQ(front->PixelAt(20, 20), Color32(0, 0, 0, 255));  // the screen saw nothing of it
}

}  // namespace

namespace {

TEST(CameraStack, OverlaysDrawOverTheirBaseCameraAndNowhereElse) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 40;
  fc.height = 40;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  auto makeCamera = [](const char* name, float depth, Color bg, CameraRenderType type) {
    auto* c = GameObject::Create(name)->AddComponent<Camera>();
    c->SetDepth(depth);
    c->SetClearFlags(CameraClearFlags::SolidColor);
    c->SetBackgroundColor(bg);
    c->SetRenderType(type);
    c->transform()->SetPosition({0, 0, -5});
    return c;
  };
  Camera* base = makeCamera("Base", 0, Color::blue(), CameraRenderType::Base);
  // Lower depth than the base, and clearing: an overlay still draws after it, and never clears.
  Camera* overlay = makeCamera("Overlay", -5, Color::red(), CameraRenderType::Overlay);
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  auto mat = std::make_shared<Material>();
  mat->SetColor(Color::green());
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  box->SetLayer(3);
  // Layer 3 is bit value 8. The base camera has every bit except that one and the overlay has that
  // one alone, so any green in the picture must come from the overlay.
  base->SetCullingMask(~(1u << 3));  // the base camera does not see the box; the overlay does
  overlay->SetCullingMask(1u << 3);

  h.Step();
  front->Draw(h.Engine());
  EXPECT_EQ(front->PixelAt(1, 1), Color32(0, 0, 255, 255));  // no overlay in a stack: the base alone
  EXPECT_EQ(front->PixelAt(20, 20), Color32(0, 0, 255, 255));

  base->AddToStack(overlay);
  // There is no step between the two draws, so the changed stack has to be picked up by drawing
  // alone.
  front->Draw(h.Engine());
  EXPECT_EQ(front->PixelAt(1, 1), Color32(0, 0, 255, 255));  // the overlay did not clear
  EXPECT_GT(front->PixelAt(20, 20).g, 100);                  // but drew the box over the base's picture
}

}  // namespace

namespace {

// What the tests across frames draw on: a front end of the given size and a
// camera looking down at a green ground.
struct GroundScene {
  // A constructor cannot use the fatal assertions, so each test checks that the front end exists
  // before drawing with it.
  GroundScene(int width, int height) {
    fc.width = width;
    fc.height = height;
    front = SdlFrontEnd::Create(fc);
    cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 12, -10});
    // Pitched down by 50 degrees from height 12, the line of sight meets the ground about 10.07
    // units ahead (12 / tan 50), so from z -10 the view is centred almost on the origin.
    cam->transform()->SetEulerAngles({50, 0, 0});
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.2f, 0.3f, 0.4f, 1});
    // The quad stands upright by default, and turning it 90 degrees about x lays it flat as the
    // ground.
    testsupport::Solid("Ground", PrimitiveType::Quad, {0, 0, 0}, {90, 0, 0}, {14, 14, 1}, {0.5f, 0.7f, 0.4f, 1});
  }
  // The engine is declared first, so it exists before the front end and the camera are made and is
  // destroyed after the front end.
  testsupport::EngineHarness h;
  FrontConfig fc;
  std::unique_ptr<SdlFrontEnd> front;
  Camera* cam = nullptr;
};

// A front end that has drawn the frames before draws each frame as one that draws it alone would,
// while things stand still long enough to be kept, start moving again, change colour and go.
TEST(WorldAcrossFrames, AFrameLooksTheSameWhateverWasDrawnBeforeIt) {
  GroundScene scene(160, 240);
  auto& h = scene.h;
  const FrontConfig& fc = scene.fc;
  auto& front = scene.front;
  ASSERT_TRUE(front);
  GameObject* mover = testsupport::Solid("Mover", PrimitiveType::Cube, {-3, 0.5f, 0}, {0, 20, 0}, {1, 1, 2}, {0.9f, 0.2f, 0.2f, 1});
  GameObject* still = testsupport::Solid("Still", PrimitiveType::Cube, {2, 0.5f, 2}, {0, 0, 0}, {2, 1, 1}, {0.2f, 0.3f, 0.9f, 1});
  GameObject* gone = testsupport::Solid("Gone", PrimitiveType::Cube, {1, 0.5f, -3}, {0, 45, 0}, {1, 1, 1}, {0.9f, 0.9f, 0.1f, 1});
  // Half see-through glass over the still box and the mover's path.
  testsupport::Solid("Glass", PrimitiveType::Quad, {0, 1.5f, 1}, {70, 0, 0}, {8, 2, 1}, {1, 1, 1, 0.5f});
  h.Step(2);

  int compared = 0;
  for (int frame = 0; frame < 40; ++frame) {
    // The mover shifts in frames 0 to 5, rests, and shifts again in frames 24 to 27. Ten shifts of
    // 0.3 take it from x -3 to 0, passing from resting to moving while kept data may exist.
    if (frame < 6 || (frame >= 24 && frame < 28)) mover->transform()->SetPosition(mover->transform()->Position() + Vector3(0.3f, 0, 0.1f));
    // The recolouring and the removal fall in the middle of the rest, when the scene has stood
    // still for 12 frames or more. The transforms give no hint that something changed.
    if (frame == 18) still->GetComponent<MeshRenderer>()->SharedMaterial()->SetColor({0.1f, 0.8f, 0.8f, 1});
    if (frame == 21) Object::Destroy(gone);
    h.Step();
    front->Draw(h.Engine());
    // One frame in three is compared, from 2 to 38, which makes 13. The other frames are still
    // drawn, so whatever is kept can age between comparisons. The recolouring in frame 18 is first
    // compared in frame 20.
    if (frame % 3 != 2) continue;
    // A new front end for each comparison has no earlier frames to draw on. It draws without a
    // further step, so both pictures show the same engine state.
    auto alone = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(alone);
    alone->Draw(h.Engine());
    int differing = 0;
    for (int y = 0; y < fc.height; ++y)
      for (int x = 0; x < fc.width; ++x) differing += !(front->PixelAt(x, y) == alone->PixelAt(x, y));
    // The match has to be exact, because a tolerance could hide a stale edge or a wrong order
    // under the glass.
    EXPECT_EQ(differing, 0) << "frame " << frame;
    ++compared;
  }
  EXPECT_GT(compared, 10);
}

}  // namespace

namespace {

// These look the objects up by name at the time of the call, because the table of changes is built
// before any scene exists.
SpriteRenderer* Badge() { return GameObject::Find("Badge")->GetComponent<SpriteRenderer>(); }
GameObject* Panel() { return GameObject::Find("Hud/Panel"); }

// A rectangle of colour in a canvas, `size` pixels, placed from the middle of its parent.
Image* Patch(const char* name, GameObject* parent, Vector2 at, Vector2 size, Color color) {
  GameObject* g = GameObject::Create(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  auto* image = g->AddComponent<Image>();
  image->SetColor(color);
  return image;
}


// What the front end keeps of a renderer from frame to frame (placement, box,
// look) gives way to each change that alters the picture: the frame after it
// equals the one a fresh front end draws, and differs from the frame before.
TEST(WorldAcrossFrames, EveryChangeOfWhatARendererDrawsShowsInTheNextFrame) {
  using Change = std::function<void(GameObject* parent, GameObject* box, Camera* cam)>;
  struct Case {
    const char* name;
    Change change;
    std::vector<Change> then = {};  // further changes, a frame drawn after each
  };
  const std::vector<Case> cases = {
      {"parent moved", [](GameObject* p, GameObject*, Camera*) { p->transform()->SetPosition({1.5f, 0, 0.5f}); }},
      {"material colour", [](GameObject*, GameObject* b, Camera*) {
         // The change is made on the material, not on the renderer that uses it, so the renderer
         // itself receives no call.
         b->GetComponent<MeshRenderer>()->SharedMaterial()->SetColor({0.1f, 0.9f, 0.2f, 1});
       }},
      {"material texture", [](GameObject*, GameObject* b, Camera*) {
         auto t = std::make_shared<Texture2D>(2, 2);
         t->Fill({0.9f, 0.9f, 0.1f, 1});
         b->GetComponent<MeshRenderer>()->SharedMaterial()->SetMainTexture(t);
       }},
      {"material greyed", [](GameObject*, GameObject* b, Camera*) {
         b->GetComponent<MeshRenderer>()->SharedMaterial()->SetInt("_Gray", 1);
       }},
      {"property block colour", [](GameObject*, GameObject* b, Camera*) {
         // The block overrides the colour for this one renderer and leaves its material as it was,
         // so comparing materials would not reveal the change.
         MaterialPropertyBlock block;
         block.SetColor("_Color", {0.9f, 0.5f, 0.1f, 1});
         b->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
       }},
      {"other shared material", [](GameObject*, GameObject* b, Camera*) {
         auto m = std::make_shared<Material>();
         m->SetColor({0.6f, 0.1f, 0.7f, 1});
         b->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
       }},
      {"own material copy changed", [](GameObject*, GameObject* b, Camera*) {
         b->GetComponent<MeshRenderer>()->GetMaterial()->SetColor({0.95f, 0.95f, 0.95f, 1});
       }},
      {"other mesh", [](GameObject*, GameObject* b, Camera*) {
         b->GetComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Sphere));
       }},
      {"mesh vertices moved", [](GameObject*, GameObject* b, Camera*) {
         auto mesh = b->GetComponent<MeshFilter>()->GetMesh();
         std::vector<Vector3> v = mesh->Vertices();
         // The vertices move inside the mesh while the transform stays put, so a placement or a
         // bounding box kept from before would be out of date.
         for (Vector3& p : v) p = p + Vector3(0.8f, 0, 0);
         mesh->SetVertices(std::move(v));
       }},
      {"mesh filter replaced", [](GameObject*, GameObject* b, Camera*) {
         // Immediate destruction removes the old filter before the new one is added. With a
         // deferred one the box would have two filters for a while.
         Object::DestroyImmediate(b->GetComponent<MeshFilter>());
         b->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cylinder));
       }},
      {"renderer disabled", [](GameObject*, GameObject* b, Camera*) { b->GetComponent<MeshRenderer>()->SetEnabled(false); }},
      {"object deactivated", [](GameObject*, GameObject* b, Camera*) { b->SetActive(false); }},
      {"layer left the camera's mask", [](GameObject*, GameObject* b, Camera*) { b->SetLayer(5); }},
      {"camera moved", [](GameObject*, GameObject*, Camera* c) { c->transform()->SetPosition({1, 12, -10}); }},
      {"camera turned to what was out of view", [](GameObject*, GameObject*, Camera* c) {
         // The box named Aside, far to the left at x -12, exists for this case: it must appear
         // although it was outside the earlier frames.
         c->transform()->SetEulerAngles({50, -40, 0});
       }},
      {"sprite flipped", [](GameObject*, GameObject*, Camera*) { Badge()->SetFlipX(true); }},
      {"sprite replaced", [](GameObject*, GameObject*, Camera*) {
         auto t = std::make_shared<Texture2D>(2, 2);
         t->Fill({0.1f, 0.1f, 0.9f, 0.6f});
         Badge()->SetSprite(Sprite::Create(t, {}, {0.5f, 0.5f}, 1.0f));
       }},
      {"sprite tinted", [](GameObject*, GameObject*, Camera*) { Badge()->SetColor({0.2f, 1, 0.2f, 1}); }},
      {"sprite moved", [](GameObject*, GameObject*, Camera*) { Badge()->transform()->SetPosition({2, 3, 1}); }},
      {"sprite given a tinted material", [](GameObject*, GameObject*, Camera*) {
         auto m = std::make_shared<Material>("Sprites/Default");
         m->SetColor({0.3f, 0.3f, 1, 1});
         Badge()->SetSharedMaterial(m);
       }},
      {"moved out of view", [](GameObject* p, GameObject*, Camera*) { p->transform()->SetPosition({60, 0, 0}); }},
      {"a renderer made before the others went", [](GameObject*, GameObject*, Camera*) {
         // The ground was created in the scene's constructor, ahead of the other renderers. Its
         // removal shifts the order of those after it, so data kept by position would end up with
         // the wrong renderer.
         Object::DestroyImmediate(GameObject::Find("Ground"));
       }},
      {"a renderer added", [](GameObject*, GameObject*, Camera*) {
         testsupport::Solid("New", PrimitiveType::Cube, {-2, 0.5f, -2}, {0, 0, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.9f, 1});
       }},
      {"mask added to a panel", [](GameObject*, GameObject*, Camera*) { Panel()->AddComponent<Mask>(); }},
      {"rectangle mask added to a panel", [](GameObject*, GameObject*, Camera*) { Panel()->AddComponent<RectMask2D>(); }},
      {"panel faded by a group", [](GameObject*, GameObject*, Camera*) { Panel()->AddComponent<CanvasGroup>()->SetAlpha(0.3f); }},
      {"canvas sorted over another", [](GameObject*, GameObject*, Camera*) {
         GameObject::Find("Hud")->GetComponent<Canvas>()->SetSortingOrder(5);
       }},
      {"moved under a switched-off parent", [](GameObject*, GameObject* b, Camera*) {
         GameObject* off = GameObject::Create("Off");
         off->SetActive(false);
         // The box's own active flag stays on. It disappears only because a parent above it is
         // off.
         b->transform()->SetParent(off->transform());
       }},
      {"object destroyed", [](GameObject*, GameObject* b, Camera*) { Object::Destroy(b); }},
      {"recoloured while out of the camera's mask, then let in",
       [](GameObject*, GameObject* b, Camera*) { b->SetLayer(3); },
       {[](GameObject*, GameObject* b, Camera*) {
          // The recolouring happens while the box is hidden on layer 3, so this frame has nothing
          // to show for it. The mask then becomes 1 + 8 = 9, and the box must come back blue, not
          // in the red it was last drawn with.
          b->GetComponent<MeshRenderer>()->SharedMaterial()->SetColor({0.1f, 0.3f, 0.9f, 1});
        },
        [](GameObject*, GameObject*, Camera* c) { c->SetCullingMask(1u | 8u); }}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Each case gets its own engine, front end and objects, so no change carries over into the
    // next one.
    GroundScene scene(120, 160);
    auto& h = scene.h;
    const FrontConfig& fc = scene.fc;
    auto& front = scene.front;
    ASSERT_TRUE(front);
    Camera* cam = scene.cam;
    // The mask admits layer 0 alone, so moving the box to layer 3 or 5 is enough to hide it.
    cam->SetCullingMask(1u);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* box = testsupport::Solid("Box", PrimitiveType::Cube, {0, 0.5f, 0}, {0, 30, 0}, {2, 1, 2}, {0.8f, 0.2f, 0.2f, 1});
    // The box hangs under a parent so that a case can move it without touching its own local
    // position.
    box->transform()->SetParent(parent->transform());
    testsupport::Solid("Aside", PrimitiveType::Cube, {-12, 0.5f, 0}, {0, 0, 0}, {2, 1, 2}, {0.9f, 0.8f, 0.1f, 1});
    // A half see-through picture in the world: left red, right yellow.
    auto pixels = std::make_shared<Texture2D>(2, 1);
    pixels->SetPixel(0, 0, {0.9f, 0.1f, 0.1f, 0.6f});
    pixels->SetPixel(1, 0, {0.9f, 0.9f, 0.1f, 0.6f});
    // Point filtering keeps a hard border between the two halves, so a flip swaps two clear
    // colours instead of altering a blend.
    pixels->SetFilterMode(FilterMode::Point);
    auto* badge = GameObject::Create("Badge")->AddComponent<SpriteRenderer>();
    // At 0.5 pixels per unit the two-pixel picture is 4 units wide, large enough for its changes
    // to pass the pixel count at the end.
    badge->SetSprite(Sprite::Create(pixels, {}, {0.5f, 0.5f}, 0.5f));
    badge->transform()->SetPosition({-2, 2, 0});
    badge->transform()->SetEulerAngles({50, 0, 0});
    // Canvases over the world's lower left: a panel whose child reaches past it, partly under another canvas.
    Canvas* hud = fronttest::MakeCanvas("Hud", 0);
    Image* panel = Patch("Panel", hud->gameObject(), {-35, -55}, {30, 30}, {0.9f, 0.9f, 0.9f, 1});
    // The chip is 56 wide on a panel of 30, so it sticks out by 13 on each side. Those ends are
    // what a mask on the panel cuts off.
    Patch("Chip", panel->gameObject(), {0, 0}, {56, 10}, {0.9f, 0.2f, 0.6f, 1});
    // The cover spans heights -72 to -64 and the panel -70 to -40, so they share a strip 6 high
    // and 30 wide. Those 180 pixels change hands when the canvases swap order.
    Patch("Cover", fronttest::MakeCanvas("Top", 1)->gameObject(), {-35, -68}, {40, 8}, {0.1f, 0.6f, 0.6f, 1});
    h.Step(2);
    // Long enough for everything to be kept.
    for (int i = 0; i < 12; ++i) {
      h.Step();
      front->Draw(h.Engine());
    }
    // The last settled frame is copied row by row, because the next draw replaces the picture.
    std::vector<Color32> before;
    for (int y = 0; y < fc.height; ++y)
      for (int x = 0; x < fc.width; ++x) before.push_back(front->PixelAt(x, y));
    k.change(parent, box, cam);
    // One step and one draw are all the front end gets to take up the change. The step also lets a
    // deferred Destroy take effect.
    h.Step();
    front->Draw(h.Engine());
    for (const Change& more : k.then) {
      more(parent, box, cam);
      h.Step();
      front->Draw(h.Engine());
    }
    auto alone = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(alone);
    alone->Draw(h.Engine());
    // The two counts guard against opposite failures. Any differing pixel means something outdated
    // was drawn, while too few changed pixels mean the case altered nothing visible and its match
    // would prove nothing.
    int differing = 0, changed = 0;
    for (int y = 0; y < fc.height; ++y)
      for (int x = 0; x < fc.width; ++x) {
        differing += !(front->PixelAt(x, y) == alone->PixelAt(x, y));
        // The index follows the order of the copy: with a width of 120, column 3 of row 2 is entry
        // 243.
        changed += !(front->PixelAt(x, y) == before[static_cast<size_t>(y * fc.width + x)]);
      }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(changed, 20);
  }
}

}  // namespace
