/*
 * Builds a sample scene in code: a camera over a few coloured solids, and above them a canvas with
 * labels, a masked list, a button and a text field. RegisterSampleScene hands Build to the engine
 * under a name, and Build makes the objects with the small helpers before it. The camera is placed
 * before the canvas is filled, because the badge's position is projected through it. Interface
 * rectangles are in reference pixels with y upwards, measured from the parent's bottom-left
 * corner.
 */
#include "engine/front/SampleScene.h"

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

GameObject* Solid(const char* name, PrimitiveType type, Vector3 pos, Vector3 scale, Color color) {
  GameObject* g = GameObject::Create(name);
  g->transform()->SetPosition(pos);
  g->transform()->SetLocalScale(scale);
  g->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(type));
  // Each solid has a material of its own, so colouring one doesn't affect the others.
  auto material = std::make_shared<Material>();
  material->SetColor(color);
  g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  return g;
}

// A rectangle in its parent's space by its bottom-left corner and size, in
// canvas pixels (the canvas is the screen at the reference size).
RectTransform* Box(const char* name, GameObject* parent, Rect r) {
  GameObject* g = GameObject::Create(name, parent);
  auto* rt = g->AddComponent<RectTransform>();
  // With both anchors on one point the size delta is the full size, and with the pivot at the
  // corner the anchored position is that corner. Changing either would shift every rectangle
  // below.
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta(r.size());
  rt->SetAnchoredPosition(r.position());
  return rt;
}

Image* Panel(const char* name, GameObject* parent, Rect r, Color color, std::shared_ptr<Sprite> sprite = nullptr) {
  auto* img = Box(name, parent, r)->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  if (sprite) img->SetSprite(std::move(sprite));
  return img;
}

// The text starts at the left edge of its box and is centred in its height, so callers indent it
// through the box's x.
Text* Label(const char* name, GameObject* parent, Rect r, const char* text, int size, Color color = Color::white()) {
  auto* t = Box(name, parent, r)->gameObject()->AddComponent<Text>();
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(color);
  t->SetAlignment(TextAnchor::MiddleLeft);
  return t;
}

// A white square with a darker frame: sliced, its frame keeps its width at any size.
std::shared_ptr<Sprite> FrameSprite() {
  auto tex = std::make_shared<Texture2D>(32, 32, "Frame");
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // The frame is 6 texels wide: 0 to 5 and 26 to 31 on each axis.
      bool edge = x < 6 || y < 6 || x >= 26 || y >= 26;
      tex->SetPixel(x, y, edge ? Color(0.35f, 0.35f, 0.4f, 1) : Color::white());
    }
  tex->Apply();
  // The border of 8 takes in the whole 6-texel frame and 2 white texels, so the stretched centre
  // is plain white.
  return Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f, {8, 8, 8, 8});
}

void Build(Scene&) {
  const float w = 720, h = 1280;

  // The world: a camera over a plane with boxes and capsules.
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetClearFlags(CameraClearFlags::SolidColor);
  cam->SetBackgroundColor({0.55f, 0.75f, 0.95f, 1});
  camObj->transform()->SetPosition({0, 9, -8});
  // The direction is target minus position, here (0, -9, 8.5): down and forwards to a point just
  // beyond the origin.
  camObj->transform()->SetRotation(Quaternion::LookRotation(Vector3(0, 0, 0.5f) - Vector3(0, 9, -8)));
  Solid("Ground", PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1}, {0.55f, 0.55f, 0.5f, 1});
  // Each cube's y is half its scale, so it stands on the ground plane: 0.5 for size 1 and 0.75 for
  // size 1.5.
  Solid("Box Red", PrimitiveType::Cube, {-2.5f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.15f, 0.1f, 1});
  Solid("Box Blue", PrimitiveType::Cube, {2.5f, 0.75f, 1.5f}, {1.5f, 1.5f, 1.5f}, {0.15f, 0.3f, 0.95f, 1});
  Solid("Box Yellow", PrimitiveType::Cube, {0, 0.5f, 3}, {1, 1, 1}, {0.95f, 0.85f, 0.1f, 1});
  Solid("Capsule Green", PrimitiveType::Capsule, {-1, 1, -2}, {1, 1, 1}, {0.1f, 0.8f, 0.3f, 1});
  Solid("Capsule Purple", PrimitiveType::Capsule, {1.5f, 1, -2.5f}, {0.8f, 1, 0.8f}, {0.6f, 0.2f, 0.8f, 1});

  // The canvas: the screen in pixels at the reference size.
  GameObject* canvasObj = GameObject::Create("Canvas");
  auto* crt = canvasObj->AddComponent<RectTransform>();
  crt->SetAnchors({0, 0}, {0, 0});
  crt->SetPivot({0, 0});
  crt->SetSizeDelta({w, h});
  crt->SetAnchoredPosition({0, 0});
  canvasObj->AddComponent<Canvas>();
  auto* scaler = canvasObj->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  // The same numbers as the canvas's size above; the layout below is written in these units, so
  // the two have to change together.
  scaler->referenceResolution = {w, h};
  canvasObj->AddComponent<GraphicRaycaster>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();

  // y runs up, so h - 150 puts the bar at 1130 to 1280, along the top edge.
  Panel("Title Bar", canvasObj, {0, h - 150, w, 150}, {0.08f, 0.12f, 0.25f, 0.92f});
  Label("Title", canvasObj, {24, h - 90, 672, 70}, "停车场", 56);
  Label("English", canvasObj, {24, h - 145, 330, 50}, "Car Park", 36);
  Label("Arabic", canvasObj, {380, h - 145, 316, 50}, "موقف السيارات", 36);

  // A badge over the yellow box: the canvas is drawn above the world.
  // The canvas matches the screen's width, so screen pixels are canvas units times width / w.
  Vector3 yellow = cam->WorldToScreenPoint({0, 1, 3}) * (w / static_cast<float>(Screen::Width()));
  // Taking off 30, half the badge's size, centres it on the point.
  Panel("Badge", canvasObj, {yellow.x - 30, yellow.y - 30, 60, 60}, {1, 1, 1, 1});

  auto frame = FrameSprite();
  Image* bottom = Panel("Bottom Panel", canvasObj, {20, 20, w - 40, 380}, {0.85f, 0.88f, 0.95f, 1}, frame);
  bottom->SetType(Image::Type::Sliced);
  GameObject* panel = bottom->gameObject();

  Image* fill = Panel("Fill", panel, {560, 230, 120, 120}, {1.0f, 0.55f, 0.1f, 1});
  fill->SetType(Image::Type::Filled);
  fill->SetFillMethod(Image::FillMethod::Radial360);
  // 0.65 of a full turn is 234 degrees.
  fill->SetFillAmount(0.65f);

  // A list taller than its masked viewport: the lower rows are clipped.
  Image* viewport = Panel("List", panel, {20, 100, 260, 200}, {0.2f, 0.2f, 0.25f, 1});
  viewport->gameObject()->AddComponent<RectMask2D>();
  // The content is 360 tall in a viewport of 200, so y = -160 lines up their top edges and the
  // list starts at its first row.
  RectTransform* contentRect = Box("Content", viewport->gameObject(), {0, -160, 260, 360});
  GameObject* content = contentRect->gameObject();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->SetContent(contentRect);
  const Color rowColors[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.8f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1},
                             {0.9f, 0.8f, 0.2f, 1}, {0.8f, 0.3f, 0.8f, 1}, {0.2f, 0.8f, 0.8f, 1}};
  for (int i = 0; i < 6; ++i) {
    std::string name = "Row " + std::to_string(i);
    // Rows go down from the top in steps of 60, with 5 free above and below. Row 0 covers 305 to
    // 355 and row 5 covers 5 to 55. At the start content below 160 is outside the viewport, so row
    // 3 (125 to 175) is cut and rows 4 and 5 are hidden.
    Image* row = Panel(name.c_str(), content, {10, 360 - 60.0f * (i + 1) + 5, 240, 50}, rowColors[i]);
    // The shown number counts from 1, the object's name from 0.
    Label("Label", row->gameObject(), {10, 0, 220, 50}, ("第 " + std::to_string(i + 1) + " 行").c_str(), 26,
          Color::black());
  }

  // A button that counts its clicks, and a text box.
  Image* buttonImage = Panel("Button", panel, {320, 210, 220, 80}, {0.2f, 0.45f, 0.9f, 1}, frame);
  buttonImage->SetType(Image::Type::Sliced);
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(buttonImage);
  Label("Label", buttonImage->gameObject(), {20, 0, 200, 80}, "按钮 Button", 30);
  Text* clicks = Label("Clicks", panel, {320, 160, 340, 40}, "Clicks: 0", 28, Color::black());
  Ref<Text> clicksRef(clicks);
  // On the heap because the handler outlives Build; copies of the handler share this one counter.
  auto count = std::make_shared<int>(0);
  button->onClick.Add([clicksRef, count] {
    // The label may be gone by the time of a click, so the reference is looked up each time.
    // Without a label the click isn't counted.
    if (Text* t = clicksRef.Get()) t->SetText("Clicks: " + std::to_string(++*count));
  });

  Image* fieldImage = Panel("Input", panel, {320, 60, 340, 80}, Color::white(), frame);
  fieldImage->SetType(Image::Type::Sliced);
  auto* field = fieldImage->gameObject()->AddComponent<InputField>();
  field->SetTargetGraphic(fieldImage);
  // Has the same rectangle as the typed text below, so the hint stands exactly where the input
  // will appear.
  Text* placeholder = Label("Placeholder", fieldImage->gameObject(), {16, 0, 310, 80}, "输入… Type here", 28,
                            {0.5f, 0.5f, 0.5f, 1});
  Text* typed = Label("Text", fieldImage->gameObject(), {16, 0, 310, 80}, "", 28, Color::black());
  field->SetTextComponent(typed);
  field->SetPlaceholder(placeholder);
}

}  // namespace

// Nothing is created here; the objects come into being when Build is called.
void RegisterSampleScene(Engine& engine) { engine.RegisterScene(std::string(kSampleSceneName), Build); }

}  // namespace engine
