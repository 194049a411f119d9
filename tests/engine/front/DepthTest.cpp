// The world drawn with a depth buffer: what is nearer covers what is farther
// for any camera, see-through things blend, and what no triangle covers
// leaves the picture below it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/front/OffscreenTarget.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/front/TextureCache.h"
#include "engine/front/WorldPainter.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "tests/engine/front/PainterFixture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/WorldPieces.h"

using namespace engine;

namespace {

constexpr Color kGround{0.6f, 0.6f, 0.6f, 1};
constexpr Color kBox{0.9f, 0.1f, 0.1f, 1};

using testsupport::Solid;

Camera* MakeCamera(const char* name, Vector3 at, Vector3 euler, Color background) {
  auto* cam = GameObject::Create(name)->AddComponent<Camera>();
  cam->transform()->SetPosition(at);
  cam->transform()->SetEulerAngles(euler);
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(background);
  return cam;
}

// A phone-shaped offscreen picture of the scene the test builds.
class DepthScene : public ::testing::Test {
 protected:
  static constexpr int W = 270, H = 480;
  void SetUp() override {
    FrontConfig fc;
    fc.width = W;
    fc.height = H;
    front_ = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(front_);
  }
  void Draw() {
    h_.Step();
    front_->Draw(h_.Engine());
  }
  Color32 At(const Camera& cam, Vector3 world) {
    Vector3 s = cam.WorldToScreenPoint(world);
    return front_->PixelAt(static_cast<int>(s.x), H - 1 - static_cast<int>(s.y));
  }
  testsupport::EngineHarness h_;
  std::unique_ptr<SdlFrontEnd> front_;
};

// Lit faces are darker than their colour by the shade, never lighter.
bool LooksLike(Color32 c, Color want) {
  auto near = [](uint8_t got, float w) { return got <= w * 255 + 2 && got >= w * WorldPainter::kAmbient * 255 - 2; };
  return near(c.r, want.r) && near(c.g, want.g) && near(c.b, want.b);
}

struct AngledCase {
  const char* name;
  bool orthographic;
  Vector3 at, euler;
};

TEST_F(DepthScene, ABoxOnTheFarSideOfALargeGroundShowsOverIt) {
  // The game's board and home cameras.
  const AngledCase cases[] = {
      {"orthographic at 60 degrees", true, {0, 45.69f, -37.15f}, {60, 0, 0}},
      {"perspective at 45 degrees", false, {0, 29, -25}, {45, 0, 0}},
  };
  // One quad of ground (two triangles) far larger than the box on its far side.
  Solid("Ground", PrimitiveType::Quad, {0, 0, 0}, {90, 0, 0}, {60, 60, 1}, kGround);
  Solid("Box", PrimitiveType::Cube, {4, 1.5f, 16}, {0, 0, 0}, {3, 3, 3}, kBox);
  Camera* cam = MakeCamera("Camera", {}, {}, Color(0.1f, 0.2f, 0.5f, 1));
  for (const AngledCase& c : cases) {
    SCOPED_TRACE(c.name);
    cam->SetOrthographic(c.orthographic);
    cam->SetOrthographicSize(31);
    cam->SetFieldOfView(45);
    cam->transform()->SetPosition(c.at);
    cam->transform()->SetEulerAngles(c.euler);
    Draw();
    Color32 top = At(*cam, {4, 3, 16}), front = At(*cam, {4, 0.75f, 14.5f}), beside = At(*cam, {-6, 0, 16});
    EXPECT_TRUE(LooksLike(top, kBox)) << int(top.r) << "," << int(top.g) << "," << int(top.b);
    EXPECT_TRUE(LooksLike(front, kBox)) << int(front.r) << "," << int(front.g) << "," << int(front.b);
    EXPECT_TRUE(LooksLike(beside, kGround)) << int(beside.r) << "," << int(beside.g) << "," << int(beside.b);
    if (c.orthographic) front_->SavePng(h_.Engine(), fronttest::ArtefactPath("world-depth-board.png").string());
  }
}

TEST_F(DepthScene, ACameraThatClearsOnlyDepthDrawsOverTheEarlierPicture) {
  Camera* first = MakeCamera("First", {0, 0, -10}, {}, Color::blue());
  first->SetCullingMask(1u << 0);
  Camera* second = MakeCamera("Second", {0, 0, -10}, {}, Color::red());
  second->SetDepth(1);
  second->SetClearFlags(CameraClearFlags::Depth);
  second->SetCullingMask(1u << 3);
  Solid("Near", PrimitiveType::Cube, {-1, 0, 0}, {}, {2, 2, 2}, Color::white());
  // Farther than the first camera's box, and still over it: each camera's depth starts clear.
  Solid("Far", PrimitiveType::Cube, {0.5f, 0, 6}, {}, {2, 2, 2}, Color::green())->SetLayer(3);
  Draw();
  EXPECT_EQ(front_->PixelAt(3, 3), Color32(0, 0, 255, 255));  // the first camera's background
  Color32 overlap = At(*first, {-0.2f, 0, -1}), nearOnly = At(*first, {-1.8f, 0, -1});
  EXPECT_GT(overlap.g, 100);
  EXPECT_EQ(overlap.r, 0);
  EXPECT_GT(nearOnly.r, 100);
  EXPECT_GT(nearOnly.b, 100);
}

TEST_F(DepthScene, ACameraWithATargetTextureDrawsItsWorldIntoThePixels) {
  auto rt = std::make_shared<RenderTexture>(32, 32);
  Camera* cam = MakeCamera("Mirror", {0, 0, -5}, {}, Color::black());
  cam->SetTargetTexture(rt);
  Solid("Box", PrimitiveType::Cube, {0, 0, 0}, {}, {1, 1, 1}, Color::green());
  Draw();
  ASSERT_EQ(rt->Pixels().size(), 32u * 32u);
  EXPECT_GT(rt->Pixels()[16 * 32 + 16].g, 100);
  EXPECT_EQ(rt->Pixels()[0], Color32(0, 0, 0, 255));
}

// The painter alone on an image, for pictures built from items in a chosen order.
class PainterScene : public fronttest::PainterFixture<120, 120, true> {
 protected:
  void SetUp() override {
    PainterFixture::SetUp();
    camera_->transform()->SetPosition({0, 0, -3});
  }
  std::vector<Color32> Picture() {
    std::vector<Color32> p;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) p.push_back(target_->PixelAt(x, y));
    return p;
  }
  static WorldItem Quad(Vector3 at, Vector3 euler, float size, Color color, const Texture* texture = nullptr,
                        const Mesh* mesh = nullptr) {
    WorldItem it;
    it.mesh = mesh ? mesh : Mesh::Primitive(PrimitiveType::Quad).get();
    it.localToWorld = Matrix4x4::TRS(at, Quaternion::Euler(euler), Vector3::one() * size);
    it.color = color;
    it.texture = texture;
    it.lit = false;
    return it;
  }
};

TEST_F(PainterScene, TwoOpaqueQuadsThroughEachOtherGiveOnePictureInEitherOrder) {
  // The green one turns through the red one: its right half in front, its left half behind.
  WorldItem red = Quad({0, 0, 0}, {}, 1.5f, Color::red());
  WorldItem green = Quad({0, 0, 0}, {0, 60, 0}, 1.5f, Color::green());
  green.twoSided = true;
  Draw({red, green});
  std::vector<Color32> first = Picture();
  EXPECT_EQ(At({0.3f, 0, -0.3f * std::sqrt(3.0f)}), Color32(0, 255, 0, 255));
  EXPECT_EQ(At({-0.5f, 0, 0}), Color32(255, 0, 0, 255));
  Draw({green, red});
  EXPECT_EQ(Picture(), first);
}

struct BlendCase {
  const char* name;
  float z;           // of the see-through red quad; the opaque blue one is at 0
  bool withOpaque;
  Color32 want;
};

TEST_F(PainterScene, SeeThroughQuadsBlendOverWhatIsBehindThemOnly) {
  const BlendCase cases[] = {
      {"in front of the opaque quad", -0.5f, true, Color32(128, 0, 127, 255)},
      {"behind the opaque quad", 0.5f, true, Color32(0, 0, 255, 255)},
      {"over nothing: the picture below", -0.5f, false, Color32(128, 0, 0, 255)},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorldItem glass = Quad({0, 0, c.z}, {}, 1, Color(1, 0, 0, 0.5f));
    std::vector<WorldItem> items = {glass};
    // Listed before the opaque one: see-through things still go after every opaque one.
    if (c.withOpaque) items.push_back(Quad({0, 0, 0}, {}, 1.5f, Color::blue()));
    Draw(items);
    Color32 got = At({0, 0, 0});
    EXPECT_NEAR(got.r, c.want.r, 2);
    EXPECT_NEAR(got.g, c.want.g, 2);
    EXPECT_NEAR(got.b, c.want.b, 2);
  }
}

TEST_F(PainterScene, TheTwoHalvesOfASeeThroughQuadMeetWithoutASeam) {
  // The diagonal runs through pixel centres; each belongs to one half only (blended twice it would show
  // lighter, left out it would show the black below).
  Draw({Quad({0, 0, 0}, {}, 1.5f, Color(1, 1, 1, 0.5f))});
  Vector3 lo = camera_->WorldToScreenPoint({-0.4f, -0.4f, 0}), hi = camera_->WorldToScreenPoint({0.4f, 0.4f, 0});
  const Color32 want = At({0.3f, -0.3f, 0});
  EXPECT_NEAR(want.r, 128, 2);
  int differing = 0;
  for (int i = 0; i <= 200; ++i) {  // along the diagonal
    float t = static_cast<float>(i) / 200.0f;
    int x = static_cast<int>(lo.x + (hi.x - lo.x) * t), y = H - 1 - static_cast<int>(lo.y + (hi.y - lo.y) * t);
    for (int dx = -1; dx <= 1; ++dx) differing += target_->PixelAt(x + dx, y) != want;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(PainterScene, TexturedQuadsSampleTheTexelsTheirCoordinatesName) {
  // Bottom row red, green; top row blue, white (row 0 is the bottom).
  auto tex = std::make_shared<Texture2D>(2, 2);
  tex->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}});
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  const Color32 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
  // The same quad with its coordinates running 0..2: twice over when repeated, edge texels when clamped.
  Mesh twice;
  twice.SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
  twice.SetUv({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  twice.SetTriangles({0, 3, 2, 0, 2, 1});
  struct Case {
    const char* name;
    const Mesh* mesh;
    TextureWrapMode wrap;
    Vector3 point;
    Color32 want;
  } cases[] = {
      {"bottom left", nullptr, TextureWrapMode::Clamp, {-0.25f, -0.25f, 0}, red},
      {"bottom right", nullptr, TextureWrapMode::Clamp, {0.25f, -0.25f, 0}, green},
      {"top left", nullptr, TextureWrapMode::Clamp, {-0.25f, 0.25f, 0}, blue},
      {"top right", nullptr, TextureWrapMode::Clamp, {0.25f, 0.25f, 0}, white},
      {"repeated: second copy's bottom left", &twice, TextureWrapMode::Repeat, {0.125f, -0.375f, 0}, red},
      {"clamped: the edge texel", &twice, TextureWrapMode::Clamp, {0.125f, -0.375f, 0}, green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tex->SetWrapMode(c.wrap);
    Draw({Quad({0, 0, 0}, {}, 1, Color::white(), tex.get(), c.mesh)});
    EXPECT_EQ(At(c.point), c.want);
  }
}

TEST_F(PainterScene, TexturesFollowTheSurfaceInPerspective) {
  // A long floor going away from a low camera: its texture's halves meet at
  // the floor's middle, which the picture shows well above halfway.
  auto tex = std::make_shared<Texture2D>(1, 2);
  tex->SetPixels32({{255, 0, 0, 255}, {0, 255, 0, 255}});
  tex->SetFilterMode(FilterMode::Point);
  tex->Apply();
  camera_->transform()->SetPosition({0, 1, -1});
  camera_->transform()->SetEulerAngles({20, 0, 0});
  Draw({Quad({0, 0, 5}, {90, 0, 0}, 10, Color::white(), tex.get())});
  EXPECT_EQ(At({0, 0, 4.8f}), Color32(255, 0, 0, 255));
  EXPECT_EQ(At({0, 0, 5.2f}), Color32(0, 255, 0, 255));
  target_->SavePng(fronttest::ArtefactPath("world-floor-texture.png").string());
}

}  // namespace
