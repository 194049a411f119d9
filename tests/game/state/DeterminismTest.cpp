/*
 * Plays one small scene twice, each time in a harness of its own, and demands the same text for
 * each recorded step. PlayOnce loads the scene, taps its button at two fixed frames and turns the
 * ball, the box, the wanderer and a fresh random number into one line per step or tap. The test
 * compares the two lists, then looks at chosen lines to prove that something moved. Physics,
 * tweens, routines and the random stream all feed those lines, so each has to repeat.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "framework/runtime/RandomHelper.h"
#include "tests/support/GameHarness.h"

using testsupport::GameHarness;

namespace {

// Jumps to a random spot every half second of game time, by a routine.
class Wanderer : public engine::Behaviour {
 public:
  void Start() override { StartRoutine(Wander()); }
  engine::Routine Wander() {
    for (;;) {
      co_await engine::WaitSeconds{0.5f};
      // Braces evaluate from left to right, so x takes the first draw and z the second; plain call
      // arguments would leave that order open. A draw of 37 becomes 3.7.
      transform()->SetPosition({static_cast<float>(GameFrame::RandomHelper::Random(-50, 50)) / 10.0f, 0,
                                static_cast<float>(GameFrame::RandomHelper::Random(-50, 50)) / 10.0f});
      ++jumps;
    }
  }
  int jumps = 0;
};

constexpr const char* kScene = "Determinism";

// A ball on the ground that a button pushes, a box on a looping tween, a wanderer.
void BuildScene(engine::Scene&) {
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The collider is 1 high and centred at -0.5, so its top lies at 0 and the ball, of radius 0.5,
  // comes to rest with its centre near 0.5.
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 3, 0});
  ball->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  engine::Ref<engine::Rigidbody> body = ball->AddComponent<engine::Rigidbody>();
  engine::GameObject* box = engine::GameObject::Create("Box");
  engine::Tweens::Move(box->transform(), {4, 0, 2}, 1.3f)->SetLoops(-1, engine::LoopType::Yoyo);
  engine::GameObject::Create("Wanderer")->AddComponent<Wanderer>();

  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  auto* crt = canvas->AddComponent<engine::RectTransform>();
  crt->SetAnchors({0, 0}, {0, 0});
  crt->SetPivot({0, 0});
  crt->SetSizeDelta({720, 1280});
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* push = engine::GameObject::Create("Push", canvas);
  auto* prt = push->AddComponent<engine::RectTransform>();
  prt->SetAnchors({0, 0}, {0, 0});
  prt->SetPivot({0, 0});
  prt->SetSizeDelta({200, 100});
  prt->SetAnchoredPosition({260, 100});
  auto* image = push->AddComponent<engine::Image>();
  auto* button = push->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->onClick.Add([body] {
    if (auto* b = body.Get()) b->AddForce({2, 4, 1}, engine::ForceMode::Impulse);
  });
}

std::string Describe(const char* path) {
  engine::GameObject* g = engine::GameObject::Find(path);
  if (!g) return std::string(path) + ":missing";
  engine::Vector3 p = g->transform()->Position();
  std::ostringstream s;
  // Nine significant digits tell any two different floats apart, so a difference in the last bit
  // still shows in the text.
  s.precision(9);
  s << path << ":" << p.x << "," << p.y << "," << p.z;
  return s.str();
}

// 600 frames with taps on the button at fixed frames; a line of state after each step and each tap.
std::vector<std::string> PlayOnce() {
  GameHarness game;
  game.Engine().RegisterScene(kScene, BuildScene);
  EXPECT_TRUE(game.LoadScene(kScene));
  std::vector<std::string> frames;
  for (int frame = 0; frame < 600;) {
    // The loop header has no increment because a tap uses two frames. Counting 120, 122, 123 and
    // on, it still meets 360 exactly; 600 frames with two taps give 598 lines.
    if (frame == 120 || frame == 360) {
      EXPECT_TRUE(game.Tap("Canvas/Push"));  // two frames
      frame += 2;
    } else {
      game.Step();
      ++frame;
    }
    auto* w = engine::GameObject::Find("Wanderer")->GetComponent<Wanderer>();
    // The extra draw exposes a run that used the random stream more or less often, even while all
    // positions agree. It also moves the stream on, so it shapes the wanderer's later jumps.
    frames.push_back(Describe("Ball") + " " + Describe("Box") + " " + Describe("Wanderer") + " jumps:" +
                     std::to_string(w->jumps) + " next:" + std::to_string(GameFrame::RandomHelper::Random(0, 1 << 20)));
  }
  return frames;
}

TEST(Determinism, TheSameTapsOnTheSameStartGiveTheSameSixHundredFrames) {
  std::vector<std::string> first = PlayOnce();
  std::vector<std::string> second = PlayOnce();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // Not trivially still: the tap moved the ball sideways, the tween and the routine ran.
  // (A tap takes two frames and records one line.)
  auto ballX = [](const std::string& line) { return std::stof(line.substr(5, line.find(',') - 5)); };
  auto box = [](const std::string& line) { return line.substr(line.find("Box:"), line.find(" Wanderer") - line.find("Box:")); };
  // Entry 110 precedes the first tap; entry 200 is the state after 202 frames, 80 after that tap
  // ended.
  EXPECT_NEAR(ballX(first[110]), 0.0f, 0.01f);
  EXPECT_GT(ballX(first[200]), 0.5f);
  EXPECT_NE(box(first[10]), box(first[50]));
  EXPECT_NE(first.back().find("jumps:19"), std::string::npos) << first.back();
}

}  // namespace
