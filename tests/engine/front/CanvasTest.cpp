#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/front/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "tests/engine/front/FrontTestSupport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineHarness.h"

using namespace engine;

namespace {

// Canvases on a 100 x 100 picture; each test reads the pixel at (50, 50).
class CanvasPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    FrontConfig fc;
    fc.width = 100;
    fc.height = 100;
    front_ = SdlFrontEnd::Create(fc);
    ASSERT_TRUE(front_);
  }
  static Canvas* MakeCanvas(const char* name, int order, GameObject* parent = nullptr) {
    return fronttest::MakeCanvas(name, order, parent);
  }
  // A square of colour over the middle of its parent.
  static Image* Square(const char* name, GameObject* parent, Color color, float size = 60) {
    GameObject* g = GameObject::Create(name, parent);
    auto* rt = g->AddComponent<RectTransform>();
    rt->SetSizeDelta({size, size});
    auto* img = g->AddComponent<Image>();
    img->SetColor(color);
    return img;
  }
  Color32 Middle() {
    h_.Step();
    front_->Draw(h_.Engine());
    return front_->PixelAt(50, 50);
  }

  testsupport::EngineHarness h_;
  std::unique_ptr<SdlFrontEnd> front_;
};

TEST_F(CanvasPicture, AHigherSortingOrderDrawsOnTop) {
  Canvas* high = MakeCanvas("High", 5);
  Square("Red", high->gameObject(), Color::red());
  Canvas* low = MakeCanvas("Low", 1);  // made later, still below
  Square("Blue", low->gameObject(), Color::blue());
  EXPECT_EQ(Middle(), Color32(255, 0, 0, 255));
  low->SetSortingOrder(9);
  EXPECT_EQ(Middle(), Color32(0, 0, 255, 255));
}

TEST_F(CanvasPicture, ANestedCanvasThatOverridesSortingLeavesItsParentsOrder) {
  Canvas* root = MakeCanvas("Root", 0);
  Canvas* other = MakeCanvas("Other", 3);
  Square("Green", other->gameObject(), Color::green());
  Canvas* nested = MakeCanvas("Nested", 7, root->gameObject());
  Square("Red", nested->gameObject(), Color::red());
  EXPECT_EQ(Middle(), Color32(0, 255, 0, 255));  // drawn with its root, below Other
  nested->SetOverrideSorting(true);
  EXPECT_EQ(Middle(), Color32(255, 0, 0, 255));  // sorted on its own, above Other
}

TEST_F(CanvasPicture, LaterSiblingsCoverEarlierOnesAndGroupsFade) {
  Canvas* c = MakeCanvas("Canvas", 0);
  Square("Under", c->gameObject(), Color::red());
  Image* over = Square("Over", c->gameObject(), Color::blue());
  EXPECT_EQ(Middle(), Color32(0, 0, 255, 255));
  over->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_EQ(Middle(), Color32(255, 0, 0, 255));
  over->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0.5f);
  Color32 mixed = Middle();
  EXPECT_NEAR(mixed.r, 128, 3);
  EXPECT_NEAR(mixed.b, 128, 3);
}

TEST_F(CanvasPicture, AMaskThatHidesItsGraphicStillClipsItsChildren) {
  Canvas* c = MakeCanvas("Canvas", 0);
  Image* maskImage = Square("Mask", c->gameObject(), Color::white(), 20);
  auto* mask = maskImage->gameObject()->AddComponent<Mask>();
  Square("Child", maskImage->gameObject(), Color::green(), 80);
  EXPECT_EQ(Middle(), Color32(0, 255, 0, 255));
  EXPECT_EQ(front_->PixelAt(50, 15), Color32(0, 0, 0, 255));  // outside the mask's 20 x 20
  mask->showMaskGraphic = false;
  auto* child = GameObject::Find("Canvas/Mask/Child")->GetComponent<Image>();
  child->SetColor({0, 1, 0, 0.5f});
  Color32 seen = Middle();
  EXPECT_EQ(seen.r, 0);  // no white mask graphic under the half-clear child
  EXPECT_NEAR(seen.g, 128, 3);
}

}  // namespace

namespace {

// A camera canvas is drawn with its camera, so a later camera's world covers it;
// overlay canvases, and camera canvases that name no camera, come last.
TEST_F(CanvasPicture, CameraCanvasesDrawWithTheirCamera) {
  auto* first = GameObject::Create("First")->AddComponent<Camera>();
  first->SetClearFlags(CameraClearFlags::SolidColor);
  first->SetBackgroundColor(Color::blue());
  auto* second = GameObject::Create("Second")->AddComponent<Camera>();
  second->SetDepth(1);
  second->SetClearFlags(CameraClearFlags::Depth);
  second->transform()->SetPosition({0, 0, -3});
  GameObject* box = GameObject::Create("Box");
  box->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
  auto mat = std::make_shared<Material>();
  mat->SetColor(Color::green());
  box->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  box->SetLayer(5);
  first->SetCullingMask(0);
  second->SetCullingMask(1u << 5);

  Canvas* withCamera = MakeCanvas("With Camera", 10);
  withCamera->SetRenderMode(RenderMode::ScreenSpaceCamera);
  withCamera->SetWorldCamera(first);
  Square("Red", withCamera->gameObject(), Color::red(), 90);
  EXPECT_GT(Middle().g, 100);                                  // the second camera's box covers it
  EXPECT_EQ(front_->PixelAt(3, 50), Color32(0, 0, 255, 255));  // outside the red square: the clear

  withCamera->SetWorldCamera(nullptr);                         // no camera: drawn over everything
  EXPECT_EQ(Middle(), Color32(255, 0, 0, 255));
}

}  // namespace

namespace {

// A canvas placed in the world is seen through the camera, like any object there.
TEST_F(CanvasPicture, AWorldSpaceCanvasIsProjectedByTheMainCamera) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor(Color::black());
  camObj->transform()->SetPosition({0, 0, -10});

  GameObject* g = GameObject::Create("Sign");
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetSizeDelta({100, 100});
  g->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  g->transform()->SetPosition({2, 0, 0});
  g->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 100 units wide: one world unit
  Square("Face", g, Color::red(), 100);

  Middle();
  Vector3 at = cam->WorldToScreenPoint({2, 0, 0});
  EXPECT_EQ(front_->PixelAt(static_cast<int>(at.x), 99 - static_cast<int>(at.y)), Color32(255, 0, 0, 255));
  EXPECT_EQ(front_->PixelAt(50, 50), Color32(0, 0, 0, 255));  // the screen's middle: not covered

  // A canvas that names a camera that is off (another scene's) is not drawn by the main one.
  GameObject* offObj = GameObject::Create("Board Camera");
  auto* off = offObj->AddComponent<Camera>();
  off->SetEnabled(false);
  g->GetComponent<Canvas>()->SetWorldCamera(off);
  Middle();
  EXPECT_EQ(front_->PixelAt(static_cast<int>(at.x), 99 - static_cast<int>(at.y)), Color32(0, 0, 0, 255));
  g->GetComponent<Canvas>()->SetWorldCamera(nullptr);
  g->SetLayer(7);
  cam->SetCullingMask(~(1u << 7));  // nor by a camera that does not see its layer
  Middle();
  EXPECT_EQ(front_->PixelAt(static_cast<int>(at.x), 99 - static_cast<int>(at.y)), Color32(0, 0, 0, 255));
}

}  // namespace

TEST(CanvasText, ATextMaterialsFaceColourTintsItsGlyphs) {
  testsupport::EngineHarness h;
  FrontConfig fc;
  fc.width = 100;
  fc.height = 100;
  auto front = SdlFrontEnd::Create(fc);
  ASSERT_TRUE(front);
  GameObject* g = GameObject::Create("Canvas");
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  g->AddComponent<Canvas>();
  GameObject* t = GameObject::Create("Label", g);
  t->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  auto* text = t->AddComponent<Text>();
  text->SetFontSize(80);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText("W");
  auto count = [&](bool white) {
    h.Step();
    front->Draw(h.Engine());
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        Color32 p = front->PixelAt(x, y);
        if (p.r > 200 && (white ? p.g > 200 : p.g < 40)) ++n;
      }
    return n;
  };
  EXPECT_GT(count(true), 50);
  auto material = std::make_shared<Material>("TextMeshPro/Distance Field");
  material->SetColor("_FaceColor", Color::red());
  text->SetMaterial(material);
  EXPECT_EQ(count(true), 0);
  EXPECT_GT(count(false), 50);
}
