/*
 * Feeds touches, mouse, wheel and keys into the input manager one frame at a time and compares the
 * exact list of notifications that come out. The fixture's listeners log their calls as short text
 * such as begin(100,100), so the order is checked along with the content. Events are injected
 * first and take effect in the frame stepped afterwards. Further tests cover the listener list on
 * its own, including changes made while it is notifying, and a booted game whose shutdown drops
 * the listeners.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/ui/input/InputManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"

using namespace GameFrame;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// Stream output drops trailing zeros, so 149.0f becomes "149" and 0.5f stays "0.5"; std::to_string
// would give "149.000000" and miss the expected texts.
std::string Num(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Every listener of the manager writes what it heard, in order.
struct InputFixture : ::testing::Test {
  testsupport::EngineHarness h;
  std::vector<std::string> calls;
  // A copy of the last multi-touch list, taken because the listener gets it by reference and the
  // tests read it after the frame.
  std::vector<MulTouchData> lastList;

  void SetUp() override {
    // Builds a listener that logs under the given name. The name is held as a pointer, which is
    // fine for string literals since they live as long as the program.
    auto touch = [this](const char* what) {
      return [this, what](float x, float y) { calls.push_back(std::string(what) + "(" + Num(x) + "," + Num(y) + ")"); };
    };
    InputManager::AddTouchBeginListener(touch("begin"));
    InputManager::AddTouchMoveListener(touch("move"));
    InputManager::AddTouchHoldListener(touch("hold"));
    InputManager::AddTouchEndListener(touch("end"));
    InputManager::AddClickListener(touch("click"));
    auto mul = [this](const char* what) {
      return [this, what](int count, const std::vector<MulTouchData>& list) {
        calls.push_back(std::string(what) + "(" + std::to_string(count) + ")");
        lastList = list;
      };
    };
    InputManager::AddMulTouchMoveListener(mul("mulMove"));
    InputManager::AddMulTouchHoldListener(mul("mulHold"));
    InputManager::AddMulTouchEndListener([this] { calls.push_back("mulEnd"); });
    InputManager::AddScaleListener([this](float s) { calls.push_back("scale(" + Num(s) + ")"); });
    InputManager::AddKeyDownListener([this](KeyCode k) { calls.push_back("down(" + Key(k) + ")"); });
    InputManager::AddKeyUpListener([this](KeyCode k) { calls.push_back("up(" + Key(k) + ")"); });
    // Held keys arrive together in one call, so two of them are logged as hold[AB] and not as two
    // entries.
    InputManager::AddKeyHoldListener([this](const std::vector<KeyCode>& held) {
      std::string s = "hold[";
      for (KeyCode k : held) s += Key(k);
      calls.push_back(s + "]");
    });
  }

  // Works for letter keys: the distance from KeyCode::A is added to 'A', so KeyCode::B, one
  // further, gives "B".
  static std::string Key(KeyCode k) { return std::string(1, static_cast<char>('A' + (static_cast<int>(k) - static_cast<int>(KeyCode::A)))); }

  // One frame with these touch events; the calls it made.
  std::vector<std::string> Frame(std::initializer_list<std::tuple<int, TouchPhase, engine::Vector2>> events = {}) {
    for (const auto& [finger, phase, pos] : events) engine::Input::InjectTouch(finger, phase, pos);
    // Cleared right before the step, so the result holds the calls of this frame alone.
    calls.clear();
    h.Step();
    return calls;
  }
  // A button value of 1 presses, 0 releases and the default -1 leaves the button as it was, which
  // lets a drag continue over several frames.
  std::vector<std::string> MouseFrame(engine::Vector2 pos, int button = -1) {
    engine::Input::InjectMousePosition(pos);
    if (button >= 0) engine::Input::InjectMouseButton(0, button == 1);
    calls.clear();
    h.Step();
    return calls;
  }
  std::vector<std::string> KeyFrame(KeyCode k, bool down) {
    engine::Input::InjectKey(k, down);
    calls.clear();
    h.Step();
    return calls;
  }
  using V = std::vector<std::string>;
};

// The radius is 50 pixels and exclusive: starting from x = 100, an end at 149 is 49 away and
// clicks, while one at 150 does not. For a touch the end comes before the click.
TEST_F(InputFixture, ATouchClicksAfterItsEndOnlyWithinTheRadius) {
  struct Case {
    float endX;
    V end;
  };
  const Case cases[] = {{149, {"end(149,100)", "click(149,100)"}}, {150, {"end(150,100)"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(Frame({{0, TouchPhase::Began, {100, 100}}}), V{"begin(100,100)"}) << c.endX;
    EXPECT_EQ(Frame({{0, TouchPhase::Ended, {c.endX, 100}}}), c.end) << c.endX;
    EXPECT_EQ(Frame(), V{"mulEnd"}) << "one multi-touch end after the gesture";
    EXPECT_EQ(Frame(), V{}) << "and only one";
  }
}

TEST_F(InputFixture, OffAPhoneTheMouseClicksBeforeItsEnd) {
  engine::Application::SetPlatform("WindowsPlayer");
  struct Case {
    float endX;
    V release;
  };
  const Case cases[] = {{149, {"click(149,100)", "end(149,100)"}}, {150, {"end(150,100)"}}};
  for (const auto& c : cases) {
    EXPECT_EQ(MouseFrame({100, 100}, 1), V{"begin(100,100)"});
    // A held mouse that has not moved since the last frame reports a hold; the next frame changes
    // the position and reports a move instead.
    EXPECT_EQ(MouseFrame({100, 100}), V{"hold(100,100)"});
    EXPECT_EQ(MouseFrame({120, 100}), V{"move(120,100)"});
    EXPECT_EQ(MouseFrame({c.endX, 100}, 0), c.release) << c.endX;
    EXPECT_EQ(MouseFrame({c.endX, 100}), V{}) << "no multi-touch end for the mouse";
  }
  // The wheel's vertical value is passed on unchanged as the scale, without the division by 50
  // that finger distances get.
  engine::Input::InjectScroll({0, 0.5f});
  EXPECT_EQ(Frame(), V{"scale(0.5)"});
  EXPECT_FLOAT_EQ(InputManager::Instance()->LastScale(), 0.5f);
}

TEST_F(InputFixture, OnAPhoneTheMouseIsTouchZero) {
  // The fixture relies on starting as a phone; this also catches a platform left over from another
  // test.
  ASSERT_EQ(engine::Application::Platform(), "Android");
  EXPECT_EQ(MouseFrame({100, 100}, 1), V{"begin(100,100)"});
  // A travel of 20 pixels is inside the click radius, and the order is that of a touch: end first,
  // then click.
  EXPECT_EQ(MouseFrame({120, 100}, 0), (V{"end(120,100)", "click(120,100)"}));
  EXPECT_EQ(Frame(), V{"mulEnd"});
  // A wheel on a phone (a mouse plugged in, or a desktop window of a phone build) pinches.
  engine::Input::InjectScroll({0, -2});
  EXPECT_EQ(Frame(), V{"scale(-2)"});
}

TEST_F(InputFixture, TwoFingersApartBy50MorePixelsPinchOneAndRestingFingersHold) {
  // Two fingers landing in the same frame skip the single-touch begin and count as a resting pair
  // from the start.
  EXPECT_EQ(Frame({{0, TouchPhase::Began, {100, 300}}, {1, TouchPhase::Began, {200, 300}}}), V{"mulHold(2)"});
  // The distance grows from 100 to 150, and (150 - 100) / 50 gives a scale of 1.
  EXPECT_EQ(Frame({{1, TouchPhase::Moved, {250, 300}}}), (V{"mulMove(2)", "scale(1)"}));
  EXPECT_EQ(Frame(), V{"mulHold(2)"}) << "at rest: hold, no scale";
  // With both fingers ending in the same frame no touch is left to count, so neither a move nor a
  // hold is reported.
  EXPECT_EQ(Frame({{0, TouchPhase::Ended, {100, 300}}, {1, TouchPhase::Ended, {250, 300}}}), V{});
}

TEST_F(InputFixture, ThreeTouchesWithOneEndedCountTwoWithTheirFrameIndices) {
  Frame({{0, TouchPhase::Began, {10, 10}}, {1, TouchPhase::Began, {20, 20}}, {2, TouchPhase::Began, {30, 30}}});
  // The ended touch is still part of this frame but is left out of the count and the list, so the
  // remaining entries have ids 0 and 2 with a gap between them.
  EXPECT_EQ(Frame({{1, TouchPhase::Ended, {20, 20}}}), V{"mulHold(2)"});
  ASSERT_EQ(lastList.size(), 2u);
  EXPECT_EQ(lastList[0].id, 0);
  EXPECT_EQ(lastList[0].x, 10);
  EXPECT_EQ(lastList[1].id, 2);
  EXPECT_EQ(lastList[1].y, 30);
  EXPECT_EQ(InputManager::Instance()->MulTouchLen, 2);
}

TEST_F(InputFixture, ANewPinchMeasuresFromItsOwnFirstFrame) {
  Frame({{0, TouchPhase::Began, {100, 300}}, {1, TouchPhase::Began, {200, 300}}});
  // Leaves the old pinch at a distance of 150, the value that must not carry over into the next
  // one.
  Frame({{1, TouchPhase::Moved, {250, 300}}});
  Frame({{1, TouchPhase::Ended, {250, 300}}});
  Frame();
  // A second finger lands 300 px away while the first moves a little: no
  // jump of (300 - 150) / 50 from the old pinch.
  EXPECT_EQ(Frame({{0, TouchPhase::Moved, {101, 300}}, {1, TouchPhase::Began, {401, 300}}}), V{"mulMove(2)"});
  // The distance goes from 300 to 350, measured from the new pinch's first frame, which again
  // makes a scale of 1.
  EXPECT_EQ(Frame({{1, TouchPhase::Moved, {451, 300}}}), (V{"mulMove(2)", "scale(1)"}));
}

TEST_F(InputFixture, TheLastFingerOfAPinchDoesNotClick) {
  EXPECT_EQ(Frame({{0, TouchPhase::Began, {100, 100}}}), V{"begin(100,100)"});
  Frame({{1, TouchPhase::Began, {400, 100}}});
  Frame({{1, TouchPhase::Ended, {400, 100}}});
  // The finger lifts exactly where it landed, so the radius alone would allow a click; the second
  // finger seen during the gesture is what rules it out.
  EXPECT_EQ(Frame({{0, TouchPhase::Ended, {100, 100}}}), V{"end(100,100)"});
  EXPECT_EQ(Frame(), V{"mulEnd"});
  // The next gesture is a tap again.
  Frame({{0, TouchPhase::Began, {100, 100}}});
  EXPECT_EQ(Frame({{0, TouchPhase::Ended, {100, 100}}}), (V{"end(100,100)", "click(100,100)"}));
}

TEST_F(InputFixture, KeysGoDownHoldAndUp) {
  EXPECT_EQ(KeyFrame(KeyCode::A, true), (V{"down(A)", "hold[A]"}));
  EXPECT_EQ(KeyFrame(KeyCode::B, true), (V{"down(B)", "hold[AB]"}));
  EXPECT_EQ(KeyFrame(KeyCode::A, true), V{"hold[AB]"}) << "a repeated press only holds";
  EXPECT_EQ(KeyFrame(KeyCode::A, false), (V{"up(A)", "hold[B]"}));
  // With no key left down there is no hold call at all, rather than one with an empty list.
  EXPECT_EQ(KeyFrame(KeyCode::B, false), V{"up(B)"});
  EXPECT_EQ(InputManager::Instance()->LastKey(), KeyCode::B);
}

TEST(InputListeners, AChangeDuringANotificationCountsFromTheNextOne) {
  InputListeners<std::function<void()>> list;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference, and filled in below
  // before anything is notified.
  uint64_t second = 0;
  bool changed = false;
  list.Add([&] {
    calls.push_back("first");
    // Makes the change once; otherwise the second round would add yet another listener.
    if (changed) return;
    changed = true;
    list.Remove(second);
    list.Add([&] { calls.push_back("added"); });
  });
  second = list.Add([&] { calls.push_back("second"); });
  list.Notify();
  // The listener removed during this round still runs in it, and the one added has to wait.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  list.Notify();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(InputListeners, RemoveTakesTheTokensLatestRegistration) {
  InputListeners<std::function<void()>> list;
  std::string calls;
  auto t = list.Add([&] { calls += "a"; });
  // Passing an existing token files a second listener under it. The first round logs "ab"; Remove
  // then takes b, the later one, so the second round adds "a", which makes "aba". The next Remove
  // takes a, and the last round adds nothing.
  list.Add([&] { calls += "b"; }, t);
  list.Notify();
  list.Remove(t);
  list.Notify();
  list.Remove(t);
  list.Remove(t);  // nothing left under it
  list.Notify();
  EXPECT_EQ(calls, "aba");
  EXPECT_TRUE(list.Empty());
}

TEST_F(InputFixture, NothingRunsAfterShutdownUntilNewListenersCome) {
  InputManager::Instance()->Shutdown();
  EXPECT_EQ(Frame({{0, TouchPhase::Began, {1, 1}}}), V{});
  EXPECT_EQ(KeyFrame(KeyCode::A, true), V{});
  // Adding a listener is enough to bring the manager back to work. Since it is the one listener
  // now, the lift logs "end" and nothing else.
  InputManager::AddTouchEndListener([this](float, float) { calls.push_back("end"); });
  EXPECT_EQ(Frame({{0, TouchPhase::Ended, {1, 1}}}), V{"end"});
}

TEST_F(InputFixture, TheManagerIsOnePersistentObject) {
  auto* m = InputManager::Instance();
  EXPECT_EQ(m->gameObject()->Name(), "InputManager");
  EXPECT_EQ(InputManager::Instance(), m);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<InputManager>().size(), 1u);
}

// The booted game: taps reach the manager through the touch path, and the
// framework's shutdown drops its listeners.
TEST(InputInTheGame, TapsClickUntilTheFrameworkShutsDown) {
  testsupport::GameHarness game;
  int clicks = 0;
  InputManager::AddClickListener([&](float, float) { ++clicks; });
  game.TapAt(360, 640);
  EXPECT_EQ(clicks, 1);
  GameFrameEntry::Shutdown();
  // The same tap as before, so the unchanged count can be put down to the shutdown and not to the
  // position.
  game.TapAt(360, 640);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
