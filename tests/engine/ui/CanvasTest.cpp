/*
 * Builds small canvases and checks what is drawn, in what order, and which object a tap reaches.
 * The drawing tests update the UI system and then read the draw list or a text dump; the input
 * tests step the harness and tap at screen points. World objects are hit through one static ray
 * cast function, which a test can replace and must set back to null, so that the physics world
 * answers again. The screen is 720 x 1280, with its centre at (360, 640).
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Adds nothing to the shared fixture but a suite name of its own.
class CanvasTest : public UiTest {};

// Reduces a draw list to object names, so its order can be compared in one check.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.graphic->gameObject()->Name());
  return out;
}

TEST_F(CanvasTest, DrawListFollowsSortingHierarchyGroupsAndMasks) {
  // The canvas with the higher order is made first, so creation order alone would give the wrong
  // list.
  GameObject* top = MakeCanvas("Top", 3);
  GameObject* bottom = MakeCanvas("Bottom", 1);
  MakeRect("T1", top, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Image>();
  GameObject* b1 = MakeRect("B1", bottom, {0, 0}, {0, 0}, {100, 100}, {100, 100});
  b1->AddComponent<Image>();
  b1->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The mask's graphic is hidden but must stay in the list: it still marks the area its children
  // are drawn in, so it is flagged as a mask that draws no colour.
  b1->AddComponent<Mask>()->showMaskGraphic = false;
  MakeRect("B1child", b1, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Image>();
  // A nested canvas that sorts above everything.
  GameObject* popup = MakeRect("Popup", bottom, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* pc = popup->AddComponent<Canvas>();
  // Without the override, the nested canvas would be drawn in its place inside the bottom one, not
  // by its own order of 9.
  pc->SetOverrideSorting(true);
  pc->SetSortingOrder(9);
  popup->AddComponent<Image>();
  GameObject* clipped = MakeRect("Clip", bottom, {0, 0}, {0, 0}, {300, 300}, {100, 100});
  clipped->AddComponent<RectMask2D>();
  MakeRect("Clipped", clipped, {0, 0}, {0, 0}, {0, 0}, {500, 500})->AddComponent<Image>();
  UISystem::Update();

  auto items = UISystem::BuildDrawList();
  EXPECT_EQ(Names(items), (std::vector<std::string>{"B1", "B1child", "Clipped", "T1", "Popup"}));
  EXPECT_TRUE(items[0].isMask);
  EXPECT_FALSE(items[0].drawsColor);
  EXPECT_FLOAT_EQ(items[1].tint.a, 0.5f) << "the group's alpha reaches its children";
  EXPECT_EQ(items[1].stencilDepth, 1);
  EXPECT_EQ(dynamic_cast<MaskableGraphic*>(items[1].graphic)->StencilDepth(), 1);
  EXPECT_EQ(dynamic_cast<MaskableGraphic*>(items[0].graphic)->StencilDepth(), 0) << "a mask does not mask itself";
  ASSERT_TRUE(items[2].clip.has_value());
  // The clip is 100 wide and centred on 300, so it starts at 250 and cuts the 500 wide image
  // inside it.
  EXPECT_TRUE(RectNear(*items[2].clip, {250, 250, 100, 100}));
  EXPECT_EQ(items[4].canvas, pc);
  // Depth is the position in the whole draw list, across canvases: 0 for the first item and 4 for
  // the last.
  EXPECT_EQ(items[0].graphic->Depth(), 0);
  EXPECT_EQ(items[4].graphic->Depth(), 4);
}

// The groups on an object are kept with its UI roles: they must follow
// components added and removed after the roles were read.
TEST_F(CanvasTest, GroupsAddedAndRemovedLaterStillRuleInteractionAndAlpha) {
  GameObject* canvas = MakeCanvas("C");
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* button = MakeRect("Button", panel, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  auto* selectable = button->AddComponent<Selectable>();
  EXPECT_TRUE(selectable->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button), 1.0f);

  auto* group = panel->AddComponent<CanvasGroup>();
  group->interactable = false;
  group->alpha = 0.25f;
  EXPECT_FALSE(selectable->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button), 0.25f);

  // A group lower down that ignores its parents lets the button through again.
  auto* own = button->AddComponent<CanvasGroup>();
  // The walk up the parents stops at this group, so the panel's alpha of 0.25 and its ban on
  // interaction no longer count.
  own->ignoreParentGroups = true;
  EXPECT_TRUE(selectable->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button), 1.0f);
  // A disabled group counts as absent, so the panel's group rules the button again.
  own->SetEnabled(false);
  EXPECT_FALSE(selectable->IsInteractable());

  // Removed, and another component made in its place: the panel's group is gone.
  Object::DestroyImmediate(own);
  Object::DestroyImmediate(group);
  panel->AddComponent<Image>();
  EXPECT_TRUE(selectable->IsInteractable());
  EXPECT_FLOAT_EQ(CanvasGroup::GroupAlpha(button), 1.0f);
}

// Canvases and renderers sort by the one list of sorting layers.
TEST_F(CanvasTest, CanvasesAndRenderersShareTheSortingLayers) {
  // The layer list is shared by the whole process. It is reset here, so earlier tests do not
  // matter, and again at the end for later ones.
  SortingLayer::Reset();
  const int top = SortingLayer::Add("Top");
  // Reordering changes a layer's place in the list but not its id. The sort value is the place:
  // Background 0, Default 1, Top 2.
  SortingLayer::SetLayers({"Background", "Default", "Top"});
  EXPECT_EQ(SortingLayer::NameToID("Top"), top) << "an id stays with its name";
  EXPECT_EQ(SortingLayer::Layers(), (std::vector<std::string>{"Background", "Default", "Top"}));
  GameObject* front = MakeCanvas("Front");
  front->GetComponent<Canvas>()->SetSortingLayerName("Top");
  // Has order 9 within its layer and must still be drawn first, because its layer comes first.
  GameObject* back = MakeCanvas("Back", 9);
  back->GetComponent<Canvas>()->SetSortingLayerName("Background");
  auto* r = GameObject::Create("Car")->AddComponent<MeshRenderer>();
  r->SetSortingLayerName("Top");
  EXPECT_EQ(front->GetComponent<Canvas>()->EffectiveSortingLayer(), 2);
  EXPECT_EQ(back->GetComponent<Canvas>()->EffectiveSortingLayer(), 0);
  EXPECT_EQ(SortingLayer::GetLayerValueFromID(r->SortingLayerID()), 2);
  MakeRect("F", front, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Image>();
  MakeRect("B", back, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Image>();
  UISystem::Update();
  EXPECT_EQ(Names(UISystem::BuildDrawList()), (std::vector<std::string>{"B", "F"}))
      << "the layer sorts before the order within it";
  SortingLayer::Reset();
}

TEST_F(CanvasTest, DumpShowsObjectsRectanglesTextsAndActiveState) {
  GameObject* canvas = MakeCanvas("Canvas");
  // The last argument is the pivot. At the lower left corner it makes the position the corner
  // itself; the rectangles made without it are centred on their position.
  GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {100, 50}, {200, 100}, {0, 0});
  auto* label = MakeRect("Label", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0})->AddComponent<Text>();
  label->SetText("Play");
  // Centred on the panel's lower left corner (100, 50) and 10 wide, so it starts at (95, 45).
  // Inactive objects are still listed, with a mark.
  GameObject* hidden = MakeRect("Hidden", panel, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  UISystem::Update();
  EXPECT_EQ(DumpCanvas(canvas),
            "Canvas (0.0, 0.0, 720.0 x 1280.0)\n"
            "  Panel (100.0, 50.0, 200.0 x 100.0)\n"
            "    Label (100.0, 50.0, 200.0 x 100.0) text=\"Play\"\n"
            "    Hidden [inactive] (95.0, 45.0, 10.0 x 10.0) image=none\n");
}

// A world object hit through the physics ray cast the physics layer installs.
class WorldProbe : public Behaviour, public IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

TEST_F(CanvasTest, WorldObjectsTakeClicksUnlessTheUiCoversThem) {
  MakeEventSystem();
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->AddComponent<PhysicsRaycaster>();
  GameObject* car = GameObject::Create("Car");
  auto* probe = car->AddComponent<WorldProbe>();
  // Stands in for the physics layer: the car fills the left half of the screen.
  PhysicsRaycaster::SetRayCastFunction([car](const Ray&, float, int, PhysicsRaycaster::Hit& hit) {
    hit.gameObject = car;
    hit.distance = 10;
    // Reports a hit for any ray, so nothing but the UI can keep a tap from the car.
    return true;
  });
  GameObject* canvas = MakeCanvas("Canvas");
  int uiClicks = 0;
  GameObject* button = MakeRect("Button", canvas, {0, 0}, {0, 0}, {100, 100}, {100, 100});
  button->AddComponent<Image>();
  button->AddComponent<Button>()->onClick.Add([&] { ++uiClicks; });
  h.Step();
  // The button spans 50 to 150 both ways, so this tap misses it and the next one lands on its
  // centre.
  Tap({500, 500});
  EXPECT_EQ(probe->clicks, 1);
  Tap({100, 100});
  EXPECT_EQ(uiClicks, 1);
  EXPECT_EQ(probe->clicks, 1) << "the button covers the car";
  // The function is static and holds a pointer to this test's car, so it must not stay behind.
  PhysicsRaycaster::SetRayCastFunction(nullptr);
}

// A model that hears presses on its collider without any UI involved.
class ModelProbe : public Behaviour, public IMouseEventHandler {
 public:
  void OnMouseDown() override { log.push_back("down"); }
  void OnMouseUp() override { log.push_back("up"); }
  void OnMouseUpAsButton() override { log.push_back("button"); }
  std::vector<std::string> log;
};

TEST_F(CanvasTest, PressesOnCollidersReachTheirObjectWithoutAnEventSystem) {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  GameObject* model = GameObject::Create("Model");
  auto* probe = model->AddComponent<ModelProbe>();
  // The model covers the left half of the screen.
  PhysicsRaycaster::SetRayCastFunction([model](const Ray& ray, float, int, PhysicsRaycaster::Hit& hit) {
    // The camera looks along z, so a ray leaning to positive x belongs to the right half of the
    // screen.
    if (ray.direction.x > 0) return false;
    hit.gameObject = model;
    hit.distance = 5;
    return true;
  });
  // Takes the place of the event system here: it turns touches into the mouse calls on the object
  // that was hit.
  h.Engine().GetOrAddSystem<MouseEventSystem>();
  Tap({100, 640});
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up", "button"}));
  probe->log.clear();
  // Press and release are injected apart because they must land at different points. The release
  // still goes to the pressed model, but the button call needs both on it.
  Input::InjectTouch(0, TouchPhase::Began, {100, 640});
  h.Step();
  Input::InjectTouch(0, TouchPhase::Ended, {700, 640});  // released off the model
  h.Step();
  EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"}));
  probe->log.clear();
  Tap({700, 640});
  EXPECT_TRUE(probe->log.empty());

  // Without a stand-in the physics world answers: a box in front of the camera.
  PhysicsRaycaster::SetRayCastFunction(nullptr);
  GameObject* box = GameObject::Create("Box");
  box->transform()->SetPosition({0, 0, 10});
  box->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  auto* boxProbe = box->AddComponent<ModelProbe>();
  h.Step();
  // The camera stands at the origin, so the centre ray runs straight into the box. The tap near
  // the corner passes beside it and leaves the log at three entries.
  Tap({360, 640});
  EXPECT_EQ(boxProbe->log, (std::vector<std::string>{"down", "up", "button"}));
  Tap({10, 10});
  EXPECT_EQ(boxProbe->log.size(), 3u);
}

TEST_F(CanvasTest, WorldSpaceCanvasIsHitThroughItsCamera) {
  MakeEventSystem();
  GameObject* camObj = GameObject::Create("Camera");
  camObj->transform()->SetPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  GameObject* canvas = GameObject::Create("WorldCanvas");
  auto* rt = canvas->AddComponent<RectTransform>();
  auto* c = canvas->AddComponent<Canvas>();
  c->SetRenderMode(RenderMode::WorldSpace);
  c->SetWorldCamera(cam);
  canvas->AddComponent<GraphicRaycaster>();
  rt->SetSizeDelta({200, 200});
  // Brings canvas units down to world units: the canvas becomes 2 wide and the button 1, centred
  // on the origin, hence the rectangle from -0.5.
  rt->SetLocalScale({0.01f, 0.01f, 0.01f});
  int clicks = 0;
  GameObject* b = MakeRect("Button", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  b->AddComponent<Image>();
  b->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  h.Step();
  EXPECT_TRUE(RectNear(WorldRect(b), {-0.5f, -0.5f, 1, 1}, 1e-4f));
  Tap({360, 640});  // the screen centre looks at the world origin
  EXPECT_EQ(clicks, 1);
  Tap({10, 10});
  EXPECT_EQ(clicks, 1);

  // Laid flat on the ground and seen from above, it takes only the taps on it,
  // not those far along its own up, which lies along the world's depth.
  camObj->transform()->SetPosition({0, 10, 0});
  // Turned by the same quarter as the canvas, the camera looks straight down at it from 10 above,
  // so the centre tap hits the button again.
  camObj->transform()->SetEulerAngles({90, 0, 0});
  canvas->transform()->SetEulerAngles({90, 0, 0});
  h.Step();
  Tap({360, 640});
  EXPECT_EQ(clicks, 2);
  Tap({360, 1200});
  EXPECT_EQ(clicks, 2);
  // Nor while the camera it names is off.
  cam->SetEnabled(false);
  Tap({360, 640});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace uitest
