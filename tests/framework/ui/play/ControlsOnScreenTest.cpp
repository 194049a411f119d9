// Long presses, click areas, scaled buttons, the reverse mask and the
// scene-transition overlay on the sample controls canvas, as a player
// touches and sees them.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "framework/storage/Utility.h"
#include "framework/ui/widgets/ButtonScale.h"
#include "framework/ui/widgets/ReverseMark.h"
#include "framework/ui/windows/ClickIsOverUI.h"
#include "framework/ui/windows/LongPressEventTrigger.h"
#include "framework/ui/windows/TransitionAnima.h"
#include "tests/framework/ui/play/ControlsFixture.h"

using namespace GameFrame;
using controlstest::ControlsFixture;
using controlstest::ControlsSampleUI;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Opens the sample window ahead of each test and looks up its parts by their path inside the
// window.
class ControlsOnScreen : public ControlsFixture {
 protected:
  void SetUp() override {
    ControlsFixture::SetUp();
    window = OpenSample();
    // A fatal failure in SetUp keeps the test body from running with a null window.
    ASSERT_NE(window, nullptr);
  }
  // Gives null for an unknown path. Nested parts are reached with slashes, as in
  // "Window/Surround".
  engine::GameObject* Part(const std::string& name) {
    engine::Transform* t = window->gameObject.Get()->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  ControlsSampleUI* window = nullptr;
};

// --- long press ---

TEST_F(ControlsOnScreen, LongPressOrClickOnTheGameClock) {
  auto* trigger = Part("HoldButton")->GetComponent<LongPressOrClickEventTrigger>();
  ASSERT_NE(trigger, nullptr);
  int clicks = 0, longs = 0;
  // Both moments are taken from the scaled clock, the one that stands still while the game is
  // paused.
  double pressedAt = 0, firedAt = 0;
  trigger->onClick.Add([&] { ++clicks; });
  trigger->onLongPress.Add([&] {
    ++longs;
    firedAt = engine::Time::ScaledTime();
  });
  const Vector2 at = Centre("HoldButton");
  const Vector2 away{at.x, at.y - 400};

  // How the press finishes once the hold time has passed.
  enum class End { Release, Leave, DragBy10, DragBy10_01, PausedFor2s };
  struct Case {
    const char* name;
    float hold;
    End end;
    int clicks, longs;
  };
  // The limit is 0.7 s: a release at 0.5 s gives a click, while 1 s gives a long press and no
  // click. The two drag rows expect neither event, with a move of 10 as well as with one slightly
  // above it.
  const Case cases[] = {
      {"held 0.5 s and released: a click", 0.5f, End::Release, 1, 0},
      {"held 1 s: a long press while held, nothing at release", 1.0f, End::Release, 0, 1},
      {"left the element at 0.5 s", 0.5f, End::Leave, 0, 0},
      {"a drag released with a last move of 10", 0.2f, End::DragBy10, 0, 0},
      {"a drag released with a last move of 10.01", 0.2f, End::DragBy10_01, 0, 0},
      {"a press while the game is paused does not advance", 0.2f, End::PausedFor2s, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The listeners stay registered for the whole table, so the counters start afresh in each row.
    clicks = longs = 0;
    firedAt = 0;
    Touch(TouchPhase::Began, at);
    pressedAt = engine::Time::ScaledTime();
    EXPECT_TRUE(trigger->IsPressing());
    game->StepSeconds(c.hold);
    switch (c.end) {
      case End::Release:
        // The press is checked once per frame, so the event may come up to one frame after 0.7 s
        // but not earlier. It has to be there before the finger is lifted below.
        if (c.longs) {
          EXPECT_EQ(longs, 1) << "raised while the finger is still down";
          EXPECT_GT(firedAt - pressedAt, 0.7);
          EXPECT_LE(firedAt - pressedAt, 0.7 + testsupport::GameHarness::kFrame + 1e-4) << "in the first frame past 0.7 s";
        }
        Touch(TouchPhase::Ended, at);
        break;
      case End::Leave:
        Touch(TouchPhase::Moved, away);
        // Had the press survived leaving the element, 1.5 s in total would be more than enough for
        // a long press.
        game->StepSeconds(1.0f);
        Touch(TouchPhase::Ended, away);
        break;
      case End::DragBy10:
      case End::DragBy10_01: {
        // The move that starts the drag ends the press for the element, with that move as its delta.
        const float move = c.end == End::DragBy10 ? 10.0f : 10.01f;
        Touch(TouchPhase::Moved, {at.x + move, at.y});
        Touch(TouchPhase::Ended, {at.x + move, at.y});
        break;
      }
      case End::PausedFor2s:
        engine::Time::SetTimeScale(0);
        // Two real seconds pass without adding to the press, which stays at about 0.2 s of game
        // time; the release therefore still counts as a click.
        game->StepSeconds(2.0f);
        EXPECT_EQ(longs, 0);
        engine::Time::SetTimeScale(1);
        Touch(TouchPhase::Ended, at);
        break;
    }
    // Nothing is raised after the finger has lifted.
    game->StepSeconds(1.0f);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(longs, c.longs);
    EXPECT_FALSE(trigger->IsPressing());
  }
}

// --- click areas ---

TEST_F(ControlsOnScreen, TheTriangleCatchesTapsInsideAndPassesTheRestToTheButton) {
  auto* button = Part("AreaButton")->GetComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  const Vector2 c = Centre("AreaButton");  // the triangle's rectangle is the button's: 300 x 300
  struct Case {
    const char* name;
    Vector2 offset;
    int clicks;
  };
  // Offsets are from the centre of a square reaching 150 each way, with the apex at the top. The
  // triangle is narrow at 120 up, so 120 to the side falls outside it, while 130 up in the middle
  // is still inside.
  for (const Case& k : {Case{"inside the triangle, low in the middle", {0, -100}, 0},
                        Case{"the rectangle's top left corner, outside the triangle", {-120, 120}, 1},
                        Case{"the rectangle's top right corner, outside the triangle", {120, 120}, 1},
                        Case{"just under the apex, inside", {0, 130}, 0}}) {
    SCOPED_TRACE(k.name);
    clicks = 0;
    game->TapAt(c.x + k.offset.x, c.y + k.offset.y);
    game->Step(1);
    // The triangle takes the taps that hit it, so a count of zero means it caught the tap and one
    // means that the button underneath got it.
    EXPECT_EQ(clicks, k.clicks);
    // True in both situations, since either the triangle or the button lies under the point.
    EXPECT_TRUE(ClickIsOverUI::Instance().IsPointerOverUIObject(c.x + k.offset.x, c.y + k.offset.y));
  }
}

TEST_F(ControlsOnScreen, APressCountsAsOnTheInterfaceOnlyOverAnElement) {
  // The mouse is touch 0: a mouse press over a button is on the interface.
  const Vector2 button = Centre("ScaledButton");
  engine::Input::InjectMousePosition(button);
  engine::Input::InjectMouseButton(0, true);
  game->Step(1);
  // Asked while the button is still held, as the answer depends on a current touch.
  EXPECT_TRUE(Utils::IsClickOnUI());
  engine::Input::InjectMouseButton(0, false);
  // The first frame still carries the release; by the second the touch is gone.
  game->Step(2);
  EXPECT_FALSE(Utils::IsClickOnUI()) << "no touch: never on the interface";
  // The window's backdrop is an element too; with the window hidden, the bare screen is not.
  window->SetVisible(false);
  game->Step(1);
  Touch(TouchPhase::Began, button);
  // The same point as before and again with a finger down, so the hidden window is the one
  // difference.
  EXPECT_FALSE(Utils::IsClickOnUI());
  Touch(TouchPhase::Ended, button);
}

TEST_F(ControlsOnScreen, AModelClickIsSilencedByTheInterfaceUnlessItDoesNotCheck) {
  // A model in the middle of the screen, pressed through the main camera.
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  // Ten units in front of the model, which stays at the origin.
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<engine::Camera>();
  auto* model = engine::GameObject::Create("Model");
  // Gives the model a shape that a press through the camera can hit.
  model->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 6});
  // Two listeners on the same model, hit by the same press. The one without the check serves as a
  // control: when it hears the press and the other does not, the interface check is the reason and
  // not a missed hit.
  auto* checking = model->AddComponent<ModelClick>();
  auto* plain = model->AddComponent<ModelClick>();
  plain->needCheck = false;
  int heard = 0, heardPlain = 0;
  checking->engineEvent.Add([&] { ++heard; });
  plain->engineEvent.Add([&] { ++heardPlain; });
  game->Step(2);
  const Vector2 middle{360, 640};

  enum class Press { Finger, MouseOffAPhone };
  struct Case {
    const char* name;
    Press press;
    bool eventSystem, windowShown;
    int heard;
  };
  // The last row hides the window as well, so its silence can come from nothing but the disabled
  // event system.
  for (const Case& c : {Case{"a finger on the interface", Press::Finger, true, true, 0},
                        Case{"a finger on the bare screen", Press::Finger, true, false, 1},
                        Case{"no touch at all: a mouse press off a phone", Press::MouseOffAPhone, true, true, 1},
                        Case{"no event system: every point counts as on the interface", Press::Finger, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    heard = heardPlain = 0;
    // Kept in a variable so that the same system can be enabled again at the end of the row.
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    events->SetEnabled(c.eventSystem);
    window->SetVisible(c.windowShown);
    // Lets the changed visibility and event system take effect before the press.
    game->Step(1);
    if (c.press == Press::Finger) {
      Touch(TouchPhase::Began, middle);
      Touch(TouchPhase::Ended, middle);
    } else {
      // On a phone the mouse would be turned into touch 0, so phone mode is off for the whole
      // press and release and comes back on for the next row.
      engine::Input::SetPhone(false);
      engine::Input::InjectMousePosition(middle);
      engine::Input::InjectMouseButton(0, true);
      game->Step(1);
      engine::Input::InjectMouseButton(0, false);
      game->Step(1);
      engine::Input::SetPhone(true);
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(heardPlain, 1) << "without the check every press is heard";
    events->SetEnabled(true);
  }
}

// --- scaled button ---

TEST_F(ControlsOnScreen, ButtonScaleFeedback) {
  engine::GameObject* go = Part("ScaledButton");
  auto* scale = go->GetComponent<ButtonScale>();
  auto* button = go->GetComponent<engine::Button>();
  ASSERT_NE(scale, nullptr);
  engine::Transform* t = go->transform();
  const Vector2 at = Centre("ScaledButton");
  // Long enough for a size change to finish, so the checks after it read the final size and not
  // one on the way.
  auto settle = [&] { game->StepSeconds(0.4f); };
  auto scaleX = [&] { return t->LocalScale().x; };
  engine::EventSystem* events = engine::EventSystem::current();

  // While pressed, leaving and entering leave the size alone.
  Touch(TouchPhase::Began, at);
  settle();
  EXPECT_NEAR(scaleX(), 0.8f, 1e-3f);
  // Handed straight to the handlers below to mimic a pointer that leaves and returns, while the
  // injected finger stays where it is.
  engine::PointerEventData pointer;
  scale->OnPointerExit(pointer);
  settle();
  EXPECT_NEAR(scaleX(), 0.8f, 1e-3f);
  scale->OnPointerEnter(pointer);
  settle();
  EXPECT_NEAR(scaleX(), 0.8f, 1e-3f);
  Touch(TouchPhase::Ended, at);
  settle();
  EXPECT_NEAR(scaleX(), 1.0f, 1e-3f) << "a lifted finger leaves: back to the initial size";

  // Without hover feedback, a release on the selected button (a pressed button selects itself)
  // settles at the hover size.
  scale->showHover = false;
  Touch(TouchPhase::Began, at);
  settle();
  EXPECT_EQ(events->currentSelectedGameObject(), go);
  Touch(TouchPhase::Ended, at);
  settle();
  // The hover size is reached although hover feedback is off, because the press made the button
  // the selected object.
  EXPECT_NEAR(scaleX(), 1.1f, 1e-3f);
  Touch(TouchPhase::Began, at);
  // Has to happen between press and release: the press selects the button, so clearing the
  // selection earlier would have no effect.
  events->SetSelectedGameObject(nullptr);
  Touch(TouchPhase::Ended, at);
  settle();
  EXPECT_NEAR(scaleX(), 1.0f, 1e-3f) << "not selected: the initial size";

  // A button not interactable at the press neither shrinks nor scales at release.
  button->SetInteractable(false);
  Touch(TouchPhase::Began, at);
  settle();
  EXPECT_NEAR(scaleX(), 1.0f, 1e-3f);
  // Selected by hand, so that a release would go to the hover size of 1.1 if the button had been
  // interactable at the press.
  events->SetSelectedGameObject(go);
  Touch(TouchPhase::Ended, at);
  settle();
  EXPECT_NEAR(scaleX(), 1.0f, 1e-3f);
  button->SetInteractable(true);
}

TEST_F(ControlsOnScreen, RepeatingPulsesAreFactorsOnTheInitialScale) {
  struct Case {
    const char* name;
    engine::Vector3 initial;
  };
  // The hover scale multiplies the initial one: 1 * 1.2 gives 1.2 and 2 * 1.2 gives 2.4. The
  // second row would fail if 1.2 were used as the absolute size.
  for (const Case& c : {Case{"initial scale one", {1, 1, 1}}, Case{"initial scale two", {2, 2, 2}}}) {
    SCOPED_TRACE(c.name);
    auto* go = engine::GameObject::Create("Pulse", window->gameObject.Get());
    go->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 100});
    // Set before the component is added, so this is the scale it finds as its initial one.
    go->transform()->SetLocalScale(c.initial);
    auto* scale = go->AddComponent<ButtonScale>();
    scale->IsRepeating = true;
    scale->hoverScale = {1.2f, 1.2f, 1.2f};
    game->Step(1);
    scale->OnHold();
    // A pulse has begun, and until it is over further hold ticks are turned away.
    EXPECT_FALSE(scale->HoldReady());
    game->StepSeconds(0.03f);
    scale->OnHold();  // a tick during the pulse is ignored
    // About 0.23 s after the first tick the pulse is over. The object keeps the enlarged size
    // rather than going back.
    game->StepSeconds(0.2f);
    EXPECT_TRUE(scale->HoldReady());
    EXPECT_NEAR(go->transform()->LocalScale().x, c.initial.x * 1.2f, 1e-3f);
    // Press and release leave a repeating button's size alone.
    engine::PointerEventData e;
    scale->OnPointerDown(e);
    game->StepSeconds(0.2f);
    EXPECT_NEAR(go->transform()->LocalScale().x, c.initial.x * 1.2f, 1e-3f);
    scale->OnPointerUp(e);
    // Removes the object before the next row creates its own under the same name.
    engine::Object::Destroy(go);
    game->Step(1);
  }
}

// --- reverse mask ---

TEST_F(ControlsOnScreen, TheReverseMaskDrawsOnlyAroundItsMask) {
  engine::GameObject* maskObject = Part("Window");
  auto* surround = Part("Window/Surround")->GetComponent<ReverseMark>();
  ASSERT_NE(surround, nullptr);
  EXPECT_EQ(surround->StencilDepth(), 1);
  const Vector2 c = Centre("Window");
  // The pixels read below come from this drawing, so it has to be done first.
  game->Draw();
  // Three points on one horizontal line: the centre inside the mask, 200 to the right between the
  // mask's edge and the image's edge, and 300 to the right past the image.
  const engine::Color32 inside = game->PixelAt(c.x, c.y);
  const engine::Color32 around = game->PixelAt(c.x + 200, c.y);
  const engine::Color32 beyond = game->PixelAt(c.x + 300, c.y);
  EXPECT_GT(around.r, 150) << "red outside the mask";
  EXPECT_LT(around.g, 100);
  EXPECT_GT(inside.g, 150) << "the mask's own light picture shows through the hole";
  EXPECT_LT(beyond.r, 100) << "nothing beyond the image's own rectangle";
  EXPECT_TRUE(game->ShowsText("Mask"));
  EXPECT_FALSE(game->SavePng("controls_reverse_mask").empty());
  (void)maskObject;
}

// --- scene transition ---

class Transition : public ControlsOnScreen {
 protected:
  TransitionAnima* T() { return TransitionAnima::I(); }
  float Alpha() { return T()->Overlay()->GetColor().a; }
  // Taps the corner of the button that the triangle leaves free, where a click would normally get
  // through; no click means that something above took the tap. The probe sends a real tap and uses
  // up frames, so it belongs after the timing checks.
  bool Blocks() {
    const Vector2 at = Centre("AreaButton");
    int clicks = 0;
    auto* button = Part("AreaButton")->GetComponent<engine::Button>();
    auto token = button->onClick.Add([&] { ++clicks; });
    game->TapAt(at.x - 120, at.y + 120);
    game->Step(1);
    // The listener refers to a local counter, so it must be gone before the function returns.
    button->onClick.Remove(token);
    return clicks == 0;
  }
};

TEST_F(Transition, ShowOnAFreshOverlayFadesFromBlackToClearThenLetsTapsThrough) {
  EXPECT_EQ(TransitionAnima::currentType(), TransitionAnimaType::None);
  bool done = false;
  T()->Show([&] { done = true; });
  // Opaque right after the call, before a single frame has run, so the fade has something to start
  // from.
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // Around the middle of a fade, which the tests in this group place between 0.45 s and 0.55 s
  // long; the wide alpha limits leave room for its curve.
  game->StepSeconds(0.25f);
  EXPECT_GT(Alpha(), 0.1f);
  EXPECT_LT(Alpha(), 0.9f);
  EXPECT_FALSE(done);
  EXPECT_FALSE(game->SavePng("controls_transition_mid_fade").empty());
  game->StepSeconds(0.3f);
  EXPECT_TRUE(done);
  // The overlay is switched off once it is clear, and that is what lets taps reach the window
  // again.
  EXPECT_FALSE(T()->Overlay()->IsActiveAndEnabled());
  EXPECT_FALSE(Blocks()) << "the clear overlay no longer blocks";
}

TEST_F(Transition, HideBlacksOutAndBlocksAndASecondHideCallsBackAtOnce) {
  int first = 0, second = 0;
  T()->Hide([&] { ++first; });
  game->StepSeconds(0.55f);
  EXPECT_EQ(first, 1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  game->Draw();
  const engine::Color32 p = game->PixelAt(360, 640);
  // The sum of the three channels is zero only if each of them is.
  EXPECT_EQ(p.r + p.g + p.b, 0) << "the screen is black";
  EXPECT_TRUE(Blocks());
  T()->Hide([&] { ++second; });
  // Checked with no step in between: on a screen that is already black the callback runs inside
  // the call.
  EXPECT_EQ(second, 1) << "at once, no second fade";
  EXPECT_FALSE(T()->IsFading());
  EXPECT_EQ(first, 1);
}

TEST_F(Transition, AFadeRunsOnRealTimeWhileTheGameIsPaused) {
  bool done = false;
  // Paused before the fade begins, so no game time can contribute to it. The fixture's TearDown
  // sets the scale back.
  engine::Time::SetTimeScale(0);
  T()->Hide([&] { done = true; });
  // The fade must still be running at 0.45 s and be done at 0.55 s, so a paused game neither stops
  // nor shortens it.
  game->StepSeconds(0.45f);
  EXPECT_FALSE(done);
  game->StepSeconds(0.1f);
  EXPECT_TRUE(done);
}

TEST_F(Transition, RequestsDuringAFadeWaitTheirTurnAndCallBackOnceInOrder) {
  struct Case {
    const char* name;
    TransitionAnimaType second;
    std::vector<std::string> onceBlack;  // the callbacks run when the first fade ends
    float blackAtSecond;                 // the overlay's alpha when the second callback runs
    float endAlpha;
    bool endBlocks;
  };
  // In the first row the overlay turns black, runs "hide" and then needs another fade, so "second"
  // comes at alpha 0. In the second row the screen is already as requested, so "second" follows at
  // once at alpha 1.
  for (const Case& c : {Case{"Show during Hide: black, then back to clear", TransitionAnimaType::Show, {"hide"}, 0.0f, 0.0f, false},
                        Case{"Hide during Hide: called back once black", TransitionAnimaType::Hide, {"hide", "second"}, 1.0f, 1.0f, true}}) {
    SCOPED_TRACE(c.name);
    // From clear: the overlay shown first.
    T()->Show(nullptr);
    game->StepSeconds(0.6f);
    std::vector<std::string> calls;
    // Outside the range of an alpha, so a callback that did not run cannot pass for one that saw 0
    // or 1.
    float alphaAtFirst = -1, alphaAtSecond = -1;
    T()->Hide([&] {
      calls.push_back("hide");
      alphaAtFirst = Alpha();
    });
    // Well inside the first fade, so the second request has to wait for it.
    game->StepSeconds(0.2f);
    auto second = [&] {
      calls.push_back("second");
      alphaAtSecond = Alpha();
    };
    if (c.second == TransitionAnimaType::Show) T()->Show(second);
    else T()->Hide(second);
    EXPECT_TRUE(calls.empty()) << "nothing runs before the screen is black";
    // Now 0.55 s after the first request: that fade is over, while a queued fade back to clear has
    // barely begun.
    game->StepSeconds(0.35f);
    EXPECT_EQ(calls, c.onceBlack);
    EXPECT_FLOAT_EQ(alphaAtFirst, 1.0f) << "the switch runs on a covered screen";
    // Time enough for a queued fade to finish; where there is none, nothing more may happen.
    game->StepSeconds(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "second"}));
    EXPECT_FLOAT_EQ(alphaAtSecond, c.blackAtSecond);
    EXPECT_FLOAT_EQ(Alpha(), c.endAlpha);
    // Runs last in the checks on the overlay's look, because its tap moves the game on by some
    // frames.
    EXPECT_EQ(Blocks(), c.endBlocks);
    EXPECT_EQ(TransitionAnima::currentType(), c.second);
  }
}

TEST_F(Transition, TheGameSwitchHidesThroughTheOverlay) {
  bool exiting = false;
  float alphaAtExit = -1;
  // Notes the alpha at the very moment the exit is announced, as later frames may already show
  // something else.
  MsgDispatcher::AddEventListener("ReadyExitGame", [&](const MsgArgs*) {
    exiting = true;
    alphaAtExit = Alpha();
  });
  GameFrameEntry::StartGame("OtherGame", "");
  EXPECT_FALSE(exiting) << "waits for the screen to go black";
  EXPECT_TRUE(T()->IsFading());
  // The fade as a sequence of pictures, each darker than the one before.
  int last = 1 << 30;
  // The pictures are taken at about 0, 0.2 and 0.4 s, all before the fade ends. On a screen
  // already black the strict comparison could not hold. The starting value of last is far above
  // the largest possible sum, 3 * 255 = 765.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(game->SavePng("controls_game_switch_fade_" + std::to_string(i)).empty());
    const engine::Color32 p = game->PixelAt(360, 1000);
    EXPECT_LT(p.r + p.g + p.b, last);
    last = p.r + p.g + p.b;
    game->StepSeconds(0.2f);
  }
  ASSERT_TRUE(game->StepUntil([&] { return exiting; }, 60));
  EXPECT_FLOAT_EQ(alphaAtExit, 1.0f) << "the switch runs on a black screen";
  // The switch scene reached, the overlay fades back in and lets taps through again.
  ASSERT_TRUE(game->StepUntil([&] { return TransitionAnima::currentType() == TransitionAnimaType::Show; }, 60));
  EXPECT_FALSE(game->SavePng("controls_game_switch_fade_3").empty());
  // The type changes when the fade back starts, so its end has to be awaited separately before the
  // overlay is checked.
  ASSERT_TRUE(game->StepUntil([&] { return !T()->IsFading(); }, 60));
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(T()->Overlay()->IsActiveAndEnabled());
}

}  // namespace
