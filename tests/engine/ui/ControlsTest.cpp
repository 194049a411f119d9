/*
 * Drives UI controls through injected touches, text and keys, and compares the resulting layout,
 * values and callbacks with numbers worked out from the rectangles built here. Each test builds
 * its objects under one shared canvas, steps once so the new components are set up, then
 * alternates an injection with a step so that every phase is processed before the next one
 * arrives. Expected positions depend on the exact sizes passed to MakeRect, so changing a
 * rectangle means working out the touch points and expectations again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// The event system and canvas are made before each test body, so the helpers below can parent
// their objects to canvas at once.
class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    MakeEventSystem();
    canvas = MakeCanvas("Canvas");
  }

  // Presses at `from`, moves past the drag threshold (the drag begins there),
  // then travels by `to - from` in `steps` frames and lifts the finger.
  void Drag(Vector2 from, Vector2 to, int steps) {
    // The extra 10 pixels are added to every later position, so they cancel out: the distance from
    // where the drag begins to where it ends is exactly to - from. Drag({250, 200}, {250, 400}, 5)
    // begins at y = 210 and lifts at y = 410, which moves the content by 200. Without the nudge in
    // the later positions the content would fall 10 short.
    Vector2 nudge = (to - from).Normalized() * 10.0f;
    Input::InjectTouch(0, TouchPhase::Began, from);
    h.Step();
    Input::InjectTouch(0, TouchPhase::Moved, from + nudge);
    h.Step();
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps the division in floating point; with integers every step but the last would
      // give 0. At i == steps the factor is 1, so the last move already reaches the lifting point
      // and the release adds no travel.
      Input::InjectTouch(0, TouchPhase::Moved, Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps) + nudge);
      h.Step();
    }
    to = to + nudge;
    Input::InjectTouch(0, TouchPhase::Ended, to);
    h.Step();
  }

  // A 300 x 300 view at (100, 100)-(400, 400) over a 300 x 900 list hung from its top.
  ScrollRect* MakeScrollView(ScrollRect::MovementType type) {
    GameObject* view = MakeRect("Scroll View", canvas, {0, 0}, {0, 0}, {100, 100}, {300, 300}, {0, 0});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    // The anchors span the view's top edge, so a width of 0 means as wide as the view. With the
    // pivot at the top left, the anchored y is the distance scrolled: 0 shows the top, and 900 -
    // 300 = 600 shows the bottom.
    GameObject* content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 900}, {0, 1});
    auto* sr = view->AddComponent<ScrollRect>();
    sr->SetContent(RT(content));
    sr->horizontal = false;
    sr->movementType = type;
    // Without inertia the content stays where the release left it, so tests can compare exact
    // offsets. A test of coasting has to switch it on.
    sr->inertia = false;
    return sr;
  }

  GameObject* canvas = nullptr;
};

TEST_F(ControlsTest, ScrollViewContentIsMovedByADragAndClamped) {
  struct Case {
    const char* name;
    float dragBy;  // upward, screen pixels
    float expected;
  } cases[] = {{"within the content", 200, 200}, {"past the end", 900, 600}, {"past the start", -200, 0}};
  // Normalized position runs the other way from the offset: 1 at the top, 0 at the bottom. An
  // offset of 200 gives 1 - 200 / 600 = 0.667. The 900 pixel drag leaves the view, whose top is at
  // y = 400, and must still scroll. The view is destroyed at once so that the next case has the
  // canvas to itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScrollRect* sr = MakeScrollView(ScrollRect::MovementType::Clamped);
    h.Step();
    Drag({250, 200}, {250, 200 + c.dragBy}, 5);
    EXPECT_NEAR(sr->Content()->AnchoredPosition().y, c.expected, 0.01f);
    EXPECT_NEAR(sr->VerticalNormalizedPosition(), 1 - c.expected / 600, 1e-4f);
    Object::DestroyImmediate(sr->gameObject());
  }
}

TEST_F(ControlsTest, ElasticContentSpringsBackAndInertiaCoasts) {
  ScrollRect* sr = MakeScrollView(ScrollRect::MovementType::Elastic);
  h.Step();
  Input::InjectTouch(0, TouchPhase::Began, {250, 200});
  h.Step();
  Input::InjectTouch(0, TouchPhase::Moved, {250, 190});  // the drag begins here
  h.Step();
  // The finger is 100 below where the drag began, with the content already at its top. Elastic
  // movement follows only in part, so the offset must lie strictly between -100 and 0.
  Input::InjectTouch(0, TouchPhase::Moved, {250, 90});
  h.Step();
  float stretched = sr->Content()->AnchoredPosition().y;
  EXPECT_LT(stretched, 0) << "pulled past the top";
  EXPECT_GT(stretched, -100) << "but less than the finger moved";
  Input::InjectTouch(0, TouchPhase::Ended, {250, 90});
  // Inertia is still off here, so the return to 0 comes from the elastic spring alone.
  h.StepSeconds(1.0f);
  EXPECT_NEAR(sr->Content()->AnchoredPosition().y, 0, 0.5f);

  // The content rests near the top again, so an upward drag of 200 stays inside the 0 to 600 range
  // and the later motion is coasting, not the spring.
  sr->inertia = true;
  Drag({250, 100}, {250, 300}, 4);
  float released = sr->Content()->AnchoredPosition().y;
  EXPECT_GT(sr->Velocity().y, 0);
  h.Step(3);
  EXPECT_GT(sr->Content()->AnchoredPosition().y, released) << "keeps moving after the release";
  sr->StopMovement();
  // The offset is read after StopMovement and compared one step later, so any velocity left over
  // would show as a difference.
  float stopped = sr->Content()->AnchoredPosition().y;
  h.Step();
  EXPECT_FLOAT_EQ(sr->Content()->AnchoredPosition().y, stopped);

  sr->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(sr->Content()->AnchoredPosition().y, 600, 0.01f);
}

TEST_F(ControlsTest, ButtonInsideAScrollViewIsNotClickedByADrag) {
  ScrollRect* sr = MakeScrollView(ScrollRect::MovementType::Clamped);
  GameObject* row = MakeRect("Row", sr->Content()->gameObject(), {0, 1}, {1, 1}, {0, -50}, {0, 100});
  row->AddComponent<Image>();
  int clicks = 0;
  row->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
  h.Step();
  // The row covers y = 300 to 400 and has moved up by 30 when the finger lifts at 390, so the
  // release is still over the row. The missing click is therefore due to the drag and not to a
  // release elsewhere.
  Drag({250, 350}, {250, 380}, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(sr->Content()->AnchoredPosition().y, 30, 0.01f);
  // After scrolling, the row starts at y = 330, so 370 hits it. This shows that the button does
  // work when tapped.
  Tap({250, 370});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ScrollbarsFollowAndDriveTheScrollView) {
  ScrollRect* sr = MakeScrollView(ScrollRect::MovementType::Clamped);
  // A vertical bar at the right of the view: track 20 x 300, handle filling its share.
  GameObject* bar = MakeRect("Bar", canvas, {0, 0}, {0, 0}, {400, 100}, {20, 300}, {0, 0});
  bar->AddComponent<Image>();
  GameObject* area = MakeRect("Sliding Area", bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* handle = MakeRect("Handle", area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  handle->AddComponent<Image>();
  auto* sb = bar->AddComponent<Scrollbar>();
  sb->SetHandleRect(RT(handle));
  sb->SetDirection(Scrollbar::Direction::BottomToTop);
  sr->SetVerticalScrollbar(sb);
  h.Step();
  // The view shows 300 of 900, so the handle takes a third of the 300 track, which is 100. At
  // value 1 it sits at the top, from y = 300 to 400.
  EXPECT_NEAR(sb->Size(), 300.0f / 900, 1e-4f);
  EXPECT_FLOAT_EQ(sb->Value(), 1.0f) << "the content starts at its top";
  EXPECT_TRUE(RectNear(WorldRect(handle), {400, 300, 20, 100}));
  sb->SetValue(0.5f);
  EXPECT_NEAR(sr->Content()->AnchoredPosition().y, 300, 0.01f);
  // Dragging the handle down by its travel's half moves to the bottom.
  Drag({410, 250}, {410, 150}, 2);
  // The handle has 300 - 100 = 200 of travel. At 0.5 it covers y = 200 to 300, so the press at 250
  // grabs it, and 100 downward takes off 100 / 200 = 0.5.
  EXPECT_NEAR(sb->Value(), 0.0f, 1e-4f);
  EXPECT_NEAR(sr->Content()->AnchoredPosition().y, 600, 0.01f);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  GameObject* groupObj = MakeRect("Tabs", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10});
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    GameObject* g = MakeRect("Tab" + std::to_string(i), canvas, {0, 0}, {0, 0}, {100.0f + 200 * i, 100}, {150, 100});
    g->AddComponent<Image>();
    auto* t = g->AddComponent<Toggle>();
    t->SetGroup(group);
    // The loop index is captured by value because the callback runs after the loop has ended.
    t->onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  h.Step();
  EXPECT_TRUE(toggles[0]->IsOn()) << "a group that cannot be all off starts with its first on";
  // Drops whatever the group reported while choosing its first toggle, so the next comparison
  // holds just the tap's changes.
  changes.clear();
  Tap({300, 100});
  // The order matters: the old toggle reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
  Tap({300, 100});
  EXPECT_TRUE(toggles[1]->IsOn()) << "the only one on stays on";
  group->allowSwitchOff = true;
  Tap({300, 100});
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsThePointer) {
  GameObject* s = MakeRect("Slider", canvas, {0, 0}, {0, 0}, {100, 100}, {400, 40}, {0, 0});
  s->AddComponent<Image>();
  GameObject* fillArea = MakeRect("Fill Area", s, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  GameObject* fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0});
  auto* slider = s->AddComponent<Slider>();
  slider->SetFillRect(RT(fill));
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  h.Step();
  // The slider spans x = 100 to 500, so x = 200 is (200 - 100) / 400 = 0.25 of the way, or 2.5 on
  // the 0 to 10 range. The fill shows the same fraction through its right anchor. Press and
  // release together must notify once.
  Tap({200, 120});
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(slider->Value(), 2.5f, 1e-4f);
  EXPECT_NEAR(RT(fill)->AnchorMax().x, 0.25f, 1e-5f);
  EXPECT_TRUE(RectNear(WorldRect(fill), {100, 100, 100, 40}));
  // Rounding 2.5 to 2 changes the value, so it notifies a second time.
  slider->SetWholeNumbers(true);
  EXPECT_EQ(slider->Value(), 2.0f) << "halves round to even";
  // The value is still clamped to the maximum, but the count below stays at 2 because this setter
  // skips the callback.
  slider->SetValueWithoutNotify(20);
  EXPECT_EQ(slider->Value(), 10.0f);
  EXPECT_EQ(values.size(), 2u);
}

TEST_F(ControlsTest, ButtonTintsItsGraphicByState) {
  GameObject* g = MakeRect("Button", canvas, {0, 0}, {0, 0}, {300, 300}, {200, 200});
  auto* image = g->AddComponent<Image>();
  auto* b = g->AddComponent<Button>();
  h.Step();
  Input::InjectTouch(0, TouchPhase::Began, {300, 300});
  h.Step();
  EXPECT_EQ(image->TintColor(), b->Colors().pressedColor);
  Input::InjectTouch(0, TouchPhase::Ended, {300, 300});
  h.Step();
  // Lifting the finger leaves the button selected, so it takes the selected colour and not the
  // normal one.
  EXPECT_EQ(image->TintColor(), b->Colors().selectedColor);
  // Both the tint and the loss of selection are checked without a step, so they must happen inside
  // this call.
  b->SetInteractable(false);
  EXPECT_EQ(image->TintColor(), b->Colors().disabledColor);
  EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);

  // The scale transition shrinks the button while it is held.
  b->SetInteractable(true);
  b->SetTransition(Selectable::Transition::Scale);
  // The scale is doubled after the transition is chosen, so the press must shrink the current
  // scale, 2 * 0.9 = 1.8, and the release must restore 2 and not 1. The tint must be back to
  // white.
  g->transform()->SetLocalScale({2, 2, 2});
  Input::InjectTouch(0, TouchPhase::Began, {300, 300});
  h.Step();
  EXPECT_EQ(g->transform()->LocalScale(), (Vector3{1.8f, 1.8f, 1.8f}));
  EXPECT_EQ(image->TintColor(), Color::white());
  Input::InjectTouch(0, TouchPhase::Ended, {300, 300});
  h.Step();
  EXPECT_EQ(g->transform()->LocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(ControlsTest, InputFieldTakesTypedText) {
  GameObject* g = MakeRect("Input", canvas, {0, 0}, {0, 0}, {300, 300}, {300, 60});
  g->AddComponent<Image>();
  GameObject* label = MakeRect("Text", g, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->AddComponent<Text>();
  // The label and the placeholder cover the whole field; with raycasts off, the tap lands on the
  // field's own image.
  text->SetRaycastTarget(false);
  GameObject* hint = MakeRect("Placeholder", g, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* placeholder = hint->AddComponent<Text>();
  placeholder->SetRaycastTarget(false);
  auto* field = g->AddComponent<InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  field->SetCharacterLimit(4);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  std::vector<std::string> ended;
  field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
  h.Step();
  EXPECT_TRUE(placeholder->Enabled());
  Tap({300, 300});
  EXPECT_TRUE(field->IsFocused());
  // Characters are judged one at a time: the minus, 1 and 2 go in, a is refused, 3 fills the
  // fourth place, and the rest no longer gets in.
  Input::InjectText("-12a3-45");
  h.Step();
  EXPECT_EQ(field->GetText(), "-123") << "letters and a late minus refused; four characters at most";
  EXPECT_EQ(text->GetText(), "-123");
  EXPECT_FALSE(placeholder->Enabled());
  Input::InjectKey(KeyCode::Backspace, true);
  h.Step();
  EXPECT_EQ(field->GetText(), "-12");
  // Typing goes in at the caret.
  Input::InjectKey(KeyCode::LeftArrow, true);
  h.Step();
  // The caret moved from 3 to 2, between the 1 and the 2, so the 9 lands there and leaves the
  // caret at 3.
  Input::InjectText("9");
  h.Step();
  EXPECT_EQ(field->GetText(), "-192");
  EXPECT_EQ(field->CaretPosition(), 3);
  Input::InjectKey(KeyCode::Home, true);
  h.Step();
  Input::InjectKey(KeyCode::Delete, true);
  h.Step();
  EXPECT_EQ(field->GetText(), "192");
  // Home put the caret at 0 and Delete took the old minus, so there is room for a fourth
  // character.
  Input::InjectText("-");
  h.Step();
  EXPECT_EQ(field->GetText(), "-192") << "a minus is allowed at the start";
  field->SetText("-12");
  Input::InjectKey(KeyCode::Return, true);
  h.Step();
  EXPECT_FALSE(field->IsFocused());
  // One entry shows that Return ended the edit once, and that SetText and the earlier typing did
  // not report an end.
  EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));

  field->SetContentType(InputField::ContentType::Password);
  field->SetText("ab");
  EXPECT_EQ(text->GetText(), "**");
}

}  // namespace
}  // namespace uitest
