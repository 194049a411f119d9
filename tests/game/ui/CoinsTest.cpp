// The coin counter and its flying coins: shares per particle, a newer
// flight taking the counter over, the pulse, and the direct spend.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/effects/TargetedParticleSpawner.h"
#include "game/ui/widgets/CoinsDisplay.h"
#include "game/ui/widgets/FlyItemControl.h"
#include "game/ui/widgets/SpendCurrencyDisplay.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// Builds a counter and a coin flight by hand on the game's canvas. SpendCurrencyDisplay starts the
// flights through the spawner, and CoinsDisplay holds the amount, the number text and the icon.
class Coins : public screens::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The boot comes first because the objects below hang under the canvas of the running UI.
    ASSERT_TRUE(BootToLogin());
    auto* root = engine::GameObject::Create("CoinTest", UI()->canvas.Get());
    root->SetLayer(5);
    root->AddComponent<engine::RectTransform>();
    auto* counter = engine::GameObject::Create("Counter", root);
    counter->AddComponent<engine::RectTransform>();
    auto* icon = engine::GameObject::Create("Icon", counter);
    icon->AddComponent<engine::RectTransform>();
    auto* number = engine::GameObject::Create("Number", counter);
    number->AddComponent<engine::RectTransform>();
    text = number->AddComponent<engine::Text>();
    coins = counter->AddComponent<CoinsDisplay>();
    coins->SetIcon(icon->transform());
    coins->SetAmountDisplay(text);
    // The spending tests start their flights from this same point, while earnings start at 100,
    // 100.
    icon->transform()->SetPosition({600, 1200, 0});

    auto* fly = engine::GameObject::Create("Fly", root);
    auto* ui = fly->AddComponent<engine::UIParticle>();
    ps = fly->AddComponent<engine::ParticleSystem>();
    // Without this, particles could be alive before the first flight and upset the count of 0 for
    // an empty earning.
    ps->Main().playOnAwake = false;
    ps->Main().startLifetime = 0.5f;
    ps->Main().maxParticles = 1000;
    ps->Main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    spawner = fly->AddComponent<GameFrame::UI::TargetedParticleSpawner>();
    spawner->SetParticleSystem(ps);
    spawner->SetParticleRenderer(ui);
    display = fly->AddComponent<SpendCurrencyDisplay>();
    display->SetParts(spawner, coins);
    // Parts are wired before these frames so that each component finds them when it starts.
    game->Step(2);  // the components start
  }

  // Borrowed pointers to components of the objects made in SetUp; the fixture deletes none of
  // them.
  engine::Text* text = nullptr;
  CoinsDisplay* coins = nullptr;
  engine::ParticleSystem* ps = nullptr;
  GameFrame::UI::TargetedParticleSpawner* spawner = nullptr;
  SpendCurrencyDisplay* display = nullptr;
};

TEST_F(Coins, AnEarningFliesItsAmountInSharesAtTheDefaults) {
  struct Case {
    int64_t amount;
    int particles;
    int64_t share;
  };
  // One hundred particles carry the larger amounts: 100 gives shares of 1, and 1000 gives 1000 /
  // 100 = 10.
  for (const Case c : {Case{0, 0, 0}, Case{100, 100, 1}, Case{1000, 100, 10}}) {
    SCOPED_TRACE(c.amount);
    // The counter has to hold the new total before the flight starts. For 1000 it goes to 6000,
    // EmitEarning takes it back to 5000, and the landings bring it up to 6000 again.
    coins->SetAmount(5000 + c.amount);
    int landed = 0;
    bool done = false;
    std::vector<int64_t> seen;
    display->EmitEarning({100, 100, 0}, c.amount, [&] {
      ++landed;
      seen.push_back(coins->Amount());
    }, [&] { done = true; });
    if (c.amount == 0) {
      EXPECT_TRUE(done) << "nothing to fly ends at once";
      EXPECT_EQ(ps->ParticleCount(), 0);
      continue;
    }
    EXPECT_EQ(coins->Amount(), 5000) << "the number drops back to the old total";
    ASSERT_TRUE(game->StepUntil([&] { return done; }, 400));
    EXPECT_EQ(landed, c.particles);
    EXPECT_EQ(coins->Amount(), 5000 + c.amount);
    EXPECT_EQ(text->GetText(), std::to_string(5000 + c.amount));
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i] - seen[i - 1], c.share);
  }
}

TEST_F(Coins, ARateOrDurationOfZeroSendsTheAmountAsOneParticle) {
  // Duration times rate is 0 in both pairs, 2 x 0 and 0 x 50, yet the 300 coins must still arrive,
  // in a single landing.
  for (auto [duration, rate] : {std::pair{2.0f, 0}, std::pair{0.0f, 50}}) {
    display->SetData(duration, rate);
    coins->SetAmount(300);
    int landed = 0;
    bool done = false;
    display->EmitEarning({100, 100, 0}, 300, [&] { ++landed; }, [&] { done = true; });
    ASSERT_TRUE(game->StepUntil([&] { return done; }, 200));
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(coins->Amount(), 300);
  }
}

TEST_F(Coins, TwoFlightsInARowMoveTheNumberByTheSecondOnly) {
  int firstDone = 0, secondDone = 0;
  coins->SetAmount(1100);
  ASSERT_TRUE(FlyItemControl::Instance().FlyCurrency(display, 100, 100, 100, [&] { ++firstDone; }));
  game->Step(10);
  // The total already includes both gains, 1100 + 100. The second flight starts while the first is
  // under way and ends it inside the call, so the first callback has run by the next line.
  coins->SetAmount(1200);
  ASSERT_TRUE(FlyItemControl::Instance().FlyCurrency(display, 100, 100, 100, [&] { ++secondDone; }));
  EXPECT_EQ(firstDone, 1) << "the flight taken over ends there";
  const int64_t from = coins->Amount();
  int64_t highest = from;
  ASSERT_TRUE(game->StepUntil([&] {
    // Tracks the peak as well as the end: a late landing from the first flight would push the
    // number past 1200 for a moment.
    highest = std::max(highest, coins->Amount());
    return secondDone == 1;
  }, 600));
  EXPECT_EQ(coins->Amount(), 1200);
  EXPECT_EQ(highest, 1200);
  EXPECT_EQ(firstDone, 1);
  EXPECT_FALSE(coins->isScaling());
}

TEST_F(Coins, ANegativeChangeNeverPulses) {
  coins->SetAmount(50);
  coins->IncrementDisplayedAmount(-5);
  game->Step(10);
  EXPECT_FALSE(coins->isScaling());
  EXPECT_EQ(coins->IconTransform()->LocalScale().x, 1.0f);
  EXPECT_EQ(text->GetText(), "45");
  coins->IncrementDisplayedAmount(5);
  game->Step(10);
  EXPECT_TRUE(coins->isScaling());
  EXPECT_NEAR(coins->IconTransform()->LocalScale().x, 1.5f, 1e-3f);
  // Without argument the stored amount follows the gold, the text the next change.
  coins->SetAmount();
  EXPECT_EQ(text->GetText(), "50");
}

TEST_F(Coins, ADirectSpendAboveWhatIsLeftSpendsWhatIsLeft) {
  // Starts at -1 so that a report of 0 coins left differs from no report at all.
  int64_t reported = -1;
  display->OnCurrencyChanged = [&](int64_t left) { reported = left; };
  coins->SetAmount(50);
  int landed = 0;
  // Asks for 80 with 50 in hand. The counter falls to 0 at once, before any particle lands, and 50
  // particles of 1 coin follow.
  display->EmitSpending({600, 1200, 0}, {100, 100, 0}, 80, 1, true, false, [&] { ++landed; });
  EXPECT_TRUE(game->Log().Contains("Trying to spend more coins that the existing ones"));
  EXPECT_EQ(coins->Amount(), 0);
  EXPECT_EQ(reported, 0);
  ASSERT_TRUE(game->StepUntil([&] { return landed == 50; }, 200));
  // Waits on after the fiftieth landing, so that surplus particles would be counted too.
  game->StepSeconds(1);
  EXPECT_EQ(landed, 50) << "one particle per coin spent, not per coin asked";

  // From the coins set aside, with coins of 5 each.
  coins->SetAmount(100);
  display->CommitCoins(30);
  EXPECT_EQ(reported, 70);
  landed = 0;
  // The last flag draws on the 30 coins set aside. Ten coins of 5 would need 50, so the 30 are
  // used up as 30 / 5 = 6 particles, and the counter stays at 70 because CommitCoins already took
  // them off.
  display->EmitSpending({600, 1200, 0}, {100, 100, 0}, 10, 5, true, true, [&] { ++landed; });
  EXPECT_EQ(display->committedCoins, 0);
  EXPECT_EQ(coins->Amount(), 70);
  game->StepSeconds(1);
  EXPECT_EQ(landed, 6);
  // A factor of 0 spends nothing and flies nothing.
  display->EmitSpending({600, 1200, 0}, {100, 100, 0}, 10, 0, true, false, nullptr);
  EXPECT_EQ(coins->Amount(), 70);
}

TEST_F(Coins, NothingFliesForNoGainOrAnInactiveDisplay) {
  bool done = false;
  // A refused flight returns false and leaves the callback uncalled, unlike EmitEarning, which
  // reports the end at once for an amount of 0. A caller must not wait for the callback after
  // false.
  EXPECT_FALSE(FlyItemControl::Instance().FlyCurrency(display, 0, 0, 0, [&] { done = true; }));
  display->gameObject()->SetActive(false);
  EXPECT_FALSE(FlyItemControl::Instance().FlyCurrency(display, 0, 0, 10, [&] { done = true; }));
  EXPECT_FALSE(done);
}

}  // namespace
