/*
 * Checks how injected touch and mouse input becomes pointer events: which object is hit, how an
 * event climbs to a parent that handles it, and in what order handlers run. Buttons append their
 * names to a shared click list, while probes write every event they get to a log, so a test
 * compares whole sequences and also catches events that should not occur. Later tests cover
 * handlers that destroy their own object or throw in the middle of a dispatch. Objects are built
 * first and stepped once before any input is injected.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Records the pointer events it receives as "<name>.<event>".
class Probe : public Behaviour,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IDropHandler,
              public IScrollHandler {
 public:
  // The log is borrowed, so the vector must exist for as long as events can reach the probe.
  // Probes given the same vector record the order of events across objects.
  explicit Probe(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    Note("click");
    clickCount = e.clickCount;
  }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& e) override {
    Note("drag");
    // Holds the latest delta only, and OnScroll writes to the same field, so read it before
    // another drag or scroll event arrives.
    lastDelta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  void OnScroll(PointerEventData& e) override {
    Note("scroll");
    lastDelta = e.scrollDelta;
  }
  int clickCount = 0;
  Vector2 lastDelta;

 private:
  // The object's name is read at the time of the event and forms the prefix that tells probes
  // sharing a log apart.
  void Note(const char* what) { log_->push_back(gameObject()->Name() + "." + what); }
  std::vector<std::string>* log_;
};

// No canvas is made here, since several tests need more than one or set their own sorting order.
class EventSystemTest : public UiTest {
 protected:
  void SetUp() override { MakeEventSystem(); }

  // A 200 x 200 button centred at (x, y) of the canvas.
  Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre, std::vector<std::string>* clicks) {
    GameObject* g = MakeRect(name, parent, {0, 0}, {0, 0}, centre, {200, 200});
    g->AddComponent<Image>();
    auto* b = g->AddComponent<Button>();
    // The name is copied into the callback, but the list is held by pointer and must outlive the
    // button.
    b->onClick.Add([clicks, name] { clicks->push_back(name); });
    return b;
  }

  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickGoesToTheTopmostRaycastTargetOnly) {
  struct Case {
    const char* name;
    std::function<void(GameObject* low, GameObject* high)> setup;
    std::vector<std::string> clicks;
  } cases[] = {
      {"higher sorting order wins", [](GameObject*, GameObject*) {}, {"High"}},
      {"the higher canvas may be made first", [](GameObject* low, GameObject* high) {
         low->GetComponent<Canvas>()->SetSortingOrder(10);
       }, {"Low"}},
      {"a canvas group that does not block lets it through", [](GameObject*, GameObject* high) {
         high->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       }, {"Low"}},
      {"a group that ignores its parents blocks again", [](GameObject*, GameObject* high) {
         // The outer group alone would let the tap through to Low. The inner group no longer
         // listens to it and goes by its own blocksRaycasts, which is left at its default.
         high->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         high->transform()->GetChild(0)->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
       }, {"High"}},
      {"not a raycast target", [](GameObject*, GameObject* high) {
         high->transform()->GetChild(0)->GetComponent<Image>()->SetRaycastTarget(false);
       }, {"Low"}},
      {"a non-interactable button still takes the hit", [](GameObject*, GameObject* high) {
         high->transform()->GetChild(0)->GetComponent<Button>()->SetInteractable(false);
       }, {}},
      {"a disabled raycaster leaves its canvas out", [](GameObject*, GameObject* high) {
         high->GetComponent<GraphicRaycaster>()->SetEnabled(false);
       }, {"Low"}},
  };
  // The Low button covers 200 to 400 on both axes and High covers 250 to 450, so the tap at (330,
  // 330) is inside both and only the setup decides who gets it. An empty expectation means the hit
  // was taken without a click, not passed on to Low. Both canvases are destroyed at once, so that
  // no button from one case can catch the next tap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    GameObject* low = MakeCanvas("LowCanvas", 0);
    GameObject* high = MakeCanvas("HighCanvas", 5);
    MakeButton(low, "Low", {300, 300}, &clicks);
    MakeButton(high, "High", {350, 350}, &clicks);
    c.setup(low, high);
    h.Step();
    Tap({330, 330});
    EXPECT_EQ(clicks, c.clicks);
    Object::DestroyImmediate(low);
    Object::DestroyImmediate(high);
  }
}

TEST_F(EventSystemTest, MaskedOutButtonLetsTheOneBehindTakeTheClick) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Behind", {300, 300}, &clicks);
  // A mask window at the left; the button inside it reaches out to the right.
  GameObject* window = MakeRect("Window", canvas, {0, 0}, {0, 0}, {150, 300}, {100, 400});
  window->AddComponent<Image>();
  window->AddComponent<Mask>();
  // The position counts from the window's lower left corner at (100, 100), so the button is
  // centred at (220, 300) and spans x = 120 to 320. The window shows it only up to x = 200.
  MakeButton(window, "Inside", {120, 200}, &clicks);
  h.Step();
  Tap({300, 300});  // inside the button, outside the mask
  EXPECT_EQ(clicks, (std::vector<std::string>{"Behind"}));
  // Behind starts at x = 200, so this point belongs to Inside alone.
  Tap({170, 300});  // inside both
  EXPECT_EQ(clicks, (std::vector<std::string>{"Behind", "Inside"}));
}

TEST_F(EventSystemTest, ClickOnAChildBubblesToTheButton) {
  GameObject* canvas = MakeCanvas("Canvas");
  Button* b = MakeButton(canvas, "Button", {300, 300}, &clicks);
  GameObject* label = MakeRect("Label", b->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // The text covers the button and is hit first, so the click has to climb to the parent, and the
  // selection must name the button and not the label.
  label->AddComponent<Text>()->SetText("OK");
  h.Step();
  Tap({300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Button"}));
  EventSystem* es = EventSystem::current();
  EXPECT_EQ(es->currentSelectedGameObject(), b->gameObject()) << "a press selects the selectable";
  Tap({700, 1200});
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr) << "a press elsewhere drops the selection";
}

TEST_F(EventSystemTest, DragBeginsMovesAndEndsWithoutAClick) {
  std::vector<std::string> log;
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* target = MakeRect("Pad", canvas, {0, 0}, {0, 0}, {300, 300}, {300, 300});
  target->AddComponent<Image>();
  // Pad and Drop write to one log, so the expected list also fixes the order between the two
  // objects.
  Probe* probe = target->AddComponent<Probe>(&log);
  GameObject* drop = MakeRect("Drop", canvas, {0, 0}, {0, 0}, {600, 300}, {100, 100});
  drop->AddComponent<Image>();
  drop->AddComponent<Probe>(&log);
  h.Step();
  Input::InjectTouch(0, TouchPhase::Began, {300, 300});
  h.Step();
  // Five pixels start no drag, which is why the log holds nothing between down and begin.
  Input::InjectTouch(0, TouchPhase::Moved, {305, 300});  // under the threshold
  h.Step();
  Input::InjectTouch(0, TouchPhase::Moved, {330, 300});
  h.Step();
  Input::InjectTouch(0, TouchPhase::Moved, {600, 310});
  h.Step();
  // The delta is measured from the previous position, (600 - 330, 310 - 300), not from the press.
  EXPECT_EQ(probe->lastDelta, (Vector2{270, 10}));
  Input::InjectTouch(0, TouchPhase::Ended, {600, 310});
  h.Step();
  // When the finger crosses over to Drop, exit and enter come before that frame's drag. On
  // release, the pressed object gets up first, then the object underneath gets drop, then the
  // dragged one gets end. There is no click, and Drop is left last because the touch is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"Pad.enter", "Pad.down", "Pad.begin", "Pad.drag", "Pad.exit", "Drop.enter",
                                           "Pad.drag", "Pad.up", "Drop.drop", "Pad.end", "Drop.exit"}));

  // Under the threshold it stays a click, counted as the second of a double click.
  log.clear();
  h.StepSeconds(1.0f);  // well past the double-click interval since the drag's press
  Tap({300, 300});
  Tap({304, 300});
  // Taps also log down, up and hover events, so only the clicks are counted. The second tap is 4
  // pixels off and still counts as part of the double click.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Pad.click"), 2);
  EXPECT_EQ(probe->clickCount, 2);
}

TEST_F(EventSystemTest, ScrollAndHoverOnTheDesktop) {
  std::vector<std::string> log;
  // Hover and wheel input come from a mouse, so the test leaves phone mode before building
  // anything.
  Input::SetPhone(false);
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* parent = MakeRect("List", canvas, {0, 0}, {0, 0}, {300, 300}, {300, 300});
  parent->AddComponent<Probe>(&log);
  GameObject* row = MakeRect("Row", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  // Only the row has a graphic to hit, and only its parent has a probe, so both the hover and the
  // scroll must climb from Row to List.
  row->AddComponent<Image>();
  h.Step();
  Input::InjectMousePosition({300, 300});
  h.Step();
  Input::InjectScroll({0, 2});
  h.Step();
  Input::InjectMousePosition({700, 700});
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"List.enter", "List.scroll", "List.exit"}));
  EXPECT_EQ(parent->GetComponent<Probe>()->lastDelta, (Vector2{0, 2}));
}

// Destroys its object at once from a handler, as a close button may.
class SelfDestroyer : public Behaviour, public IPointerDownHandler, public IPointerClickHandler, public IPointerEnterHandler {
 public:
  // Picks the one event that destroys the object. The value is set after the component is added
  // and before any input, so the default does not matter to the test.
  enum class When { Enter, Down, Click } when = When::Down;
  void OnPointerEnter(PointerEventData&) override { if (when == When::Enter) Object::DestroyImmediate(gameObject()); }
  void OnPointerDown(PointerEventData&) override { if (when == When::Down) Object::DestroyImmediate(gameObject()); }
  void OnPointerClick(PointerEventData&) override { if (when == When::Click) Object::DestroyImmediate(gameObject()); }
};

TEST_F(EventSystemTest, HandlersThatDestroyTheirObjectAtOnceAreSurvived) {
  // Each choice removes the target at a different stage of a tap. With Enter or Down, the press
  // and release still have to finish with their target gone. The second tap hits the same spot to
  // show that no reference to the destroyed object is used; Panel has no graphic of its own.
  for (auto when : {SelfDestroyer::When::Enter, SelfDestroyer::When::Down, SelfDestroyer::When::Click}) {
    SCOPED_TRACE(static_cast<int>(when));
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {0, 0}, {0, 0}, {300, 300}, {200, 200});
    GameObject* g = MakeRect("Close", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    g->AddComponent<Image>();
    g->AddComponent<SelfDestroyer>()->when = when;
    h.Step();
    Tap({300, 300});
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Close"), nullptr);
    Tap({300, 300});
    Object::DestroyImmediate(canvas);
  }
}

TEST_F(EventSystemTest, PointerOverUiQuery) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeButton(canvas, "Button", {300, 300}, &clicks);
  h.Step();
  EventSystem* es = EventSystem::current();
  EXPECT_TRUE(es->IsPointerOverAnyObject({300, 300}));
  EXPECT_FALSE(es->IsPointerOverAnyObject({600, 600}));
  Input::InjectTouch(0, TouchPhase::Began, {300, 300});
  h.Step();
  EXPECT_TRUE(es->IsPointerOverGameObject(0));
  // The query must notice the inactive canvas at once, since no step runs in between.
  canvas->SetActive(false);
  EXPECT_FALSE(es->IsPointerOverAnyObject({300, 300}));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The fixture is visible here because reopening an unnamed namespace in the same source file
// continues the same namespace.
TEST_F(EventSystemTest, AThrowingClickHandlerIsLoggedOnceAndTheNextFrameRuns) {
  GameObject* canvas = MakeCanvas("Canvas");
  Button* b = MakeButton(canvas, "OK", {300, 300}, &clicks);
  // Added after the listener that records the name, so OK is already in the list when this one
  // throws.
  b->onClick.Add([] { throw std::runtime_error("boom"); });
  MakeButton(canvas, "Other", {600, 600}, &clicks);
  h.Step();
  // Clearing the log leaves only what the tap writes, so the counts below prove a single report:
  // one line with the exact message, and no other error beside it.
  h.Log().Clear();
  Tap({300, 300});
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(h.Log().Count("Exception in engine::IPointerClickHandler of engine::Button on 'OK': boom"), 1u);
  EXPECT_EQ(h.Log().Lines(LogType::Error).size(), 1u);
  Tap({600, 600});  // later frames and clicks go on
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK", "Other"}));
}

}  // namespace
}  // namespace uitest
