// The emoji bubble: its shrink, its follow of a car, and how each ends the other.
#include "tests/game/play/sidemode/SideModeFixture.h"

#include "engine/ui/RectTransform.h"
#include "game/play/sidemode/GameEmoji.h"

namespace sidetest {
namespace {

// Drives one GameEmoji under a screen-centred hud rect through its two timed modes, a shrink
// started by DoScale and a follow started by Follow, each lasting a second and ending in a
// callback. The callbacks bump local counters, so a test moves time on and then reads scale,
// position, timer id and count. The two modes exclude one another: starting either one cancels the
// other together with its callback.
class Emoji : public SideMode {
 protected:
  void SetUp() override {
    SideMode::SetUp();
    car = Car("car", {2, 0, -3});
    EnterSideMode();
    hud = engine::GameObject::Create("Hud")->AddComponent<engine::RectTransform>();
    hud->SetPosition({kWidth / 2.0f, kHeight / 2.0f, 0});
    engine::GameObject* g = engine::GameObject::Create("emoji");
    g->AddComponent<engine::RectTransform>();
    // The hud is the parent, so the bubble's local position can be compared directly with what
    // WorldToLocalPos gives for that rect.
    g->transform()->SetParent(hud, false);
    bubble = g->AddComponent<GameEmoji>();
    Frames(1);
  }
  // The callback keeps n by reference, so the counter must live until the bubble has finished or
  // dropped it.
  std::function<void()> Counting(int& n) {
    return [&n] { ++n; };
  }
  WbjPlayerControl* car = nullptr;
  engine::RectTransform* hud = nullptr;
  GameEmoji* bubble = nullptr;
};

TEST_F(Emoji, TheShrinkTakesASecondEasingInAndThenSaysSo) {
  int done = 0;
  // Starts from a wrong scale on purpose: DoScale has to reset it to one before shrinking.
  bubble->transform()->SetLocalScale({0.3f, 0.3f, 0.3f});
  bubble->DoScale(Counting(done));
  EXPECT_EQ(bubble->transform()->LocalScale(), Vector3::one());
  Seconds(0.5f);
  // Cubic ease-in: at half time 1 - 0.5^3 = 0.875, where a linear shrink would give 0.5.
  EXPECT_NEAR(bubble->transform()->LocalScale().x, 0.875f, 0.03f);
  EXPECT_EQ(done, 0);
  Seconds(0.55f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(bubble->transform()->LocalScale().x, 0, 1e-5f);
}

TEST_F(Emoji, TheFollowTracksTheCarForASecond) {
  int done = 0;
  bubble->Follow(car, hud, Counting(done));
  EXPECT_TRUE(bubble->IsFollowing());
  Frames(1);
  // Works the target out afresh at each call, since the car is moved in between: a quarter of the
  // car's length ahead of its centre and one unit up.
  auto expected = [&] {
    engine::Transform* t = car->transform();
    return Lc().WorldToLocalPos(hud, t->Position() + t->Forward() * car->CarHalfLenth() * 0.5f + Vector3(0, 1, 0));
  };
  engine::Vector2 want = expected();
  EXPECT_NEAR(bubble->transform()->LocalPosition().x, want.x, 0.01f);
  EXPECT_NEAR(bubble->transform()->LocalPosition().y, want.y, 0.01f);
  car->transform()->SetPosition({-3, 0, 4});
  Frames(1);
  want = expected();
  EXPECT_NEAR(bubble->transform()->LocalPosition().y, want.y, 0.01f);
  // Shows that the target really lies above the hud's centre, not at local zero.
  EXPECT_GT(want.y, 0);
  Seconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(bubble->IsFollowing());
  EXPECT_EQ(bubble->TimerId(), -1);
}

TEST_F(Emoji, EachEndsTheOtherSoTheBubbleIsHandedBackOnce) {
  struct Row {
    const char* name;
    bool followFirst;
  } rows[] = {{"a shrink ends a follow and its timer", true}, {"a follow ends a shrink", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int done = 0;
    if (r.followFirst) {
      bubble->Follow(car, hud, Counting(done));
      Seconds(0.5f);
      bubble->DoScale(Counting(done));
      EXPECT_FALSE(bubble->IsFollowing());
      EXPECT_EQ(bubble->TimerId(), -1);
    } else {
      bubble->DoScale(Counting(done));
      Seconds(0.5f);
      bubble->Follow(car, hud, Counting(done));
      EXPECT_FALSE(bubble->IsShrinking());
    }
    // Counted from the second call, the cancelled first mode would have ended at 0.5 s and the
    // second ends at 1 s. At 0.45 s neither is due; at 1.05 s both would be, so a first mode left
    // running would make the count 2.
    Seconds(0.45f);
    EXPECT_EQ(done, 0);
    Seconds(0.6f);
    EXPECT_EQ(done, 1);
    Seconds(1.5f);
    EXPECT_EQ(done, 1) << "handed back once";
  }
}

TEST_F(Emoji, ASecondFollowRestartsTheSecond) {
  int first = 0, second = 0;
  bubble->Follow(car, hud, Counting(first));
  Seconds(0.5f);
  bubble->Follow(car, hud, Counting(second));
  // 1.2 s after the first call, so the first follow's second is long over; 0.4 s later the second
  // follow has had 1.1 s.
  Seconds(0.7f);
  EXPECT_EQ(first + second, 0);
  Seconds(0.4f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Emoji, TheResetHidesAFollowingBubbleWithoutItsCallback) {
  int done = 0;
  bubble->Follow(car, hud, Counting(done));
  Frames(2);
  GameFrame::MsgDispatcher::SendMessage("ResetGameEmojiState");
  EXPECT_FALSE(bubble->gameObject()->ActiveSelf());
  EXPECT_FALSE(bubble->IsFollowing());
  EXPECT_EQ(done, 0);
  // The HUD's own close drops the timer.
  bubble->RemoveTimer();
  // Longer than a whole follow, so a callback still pending would show up in the count.
  Seconds(1.2f);
  EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace sidetest
