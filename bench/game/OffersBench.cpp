// The timed offers as home and the HUD ask them once a second, and a frame
// of the home diorama with its townspeople walking.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "framework/runtime/WallClock.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/shell/config/ConfigRows.h"
#include "game/shell/home/HomeControl.h"
#include "game/shell/home/HomePersonMono.h"
#include "game/shell/offers/TimerControl.h"
#include "tests/support/ContentPack.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/GameHarness.h"

namespace {

// Every offer query of the home screen and the HUD's once-a-second refresh.
// Target: under 10 microseconds.
void BM_OfferQueriesOfOneSecond(benchmark::State& state) {
  if (testsupport::ShippedStreamingAssets().empty()) {
    state.SkipWithError("CARPARK_BINARY_DIR names no build with packed content");
    return;
  }
  // The echo switch is process-wide, so its old value is kept and put back on both ways out after
  // this point: the failed boot and the end of the loop. A new early return below has to restore
  // it too, as no guard object does it.
  const bool echo = engine::Log::StderrEcho();
  engine::Log::SetStderrEcho(false);
  // The clock and its scope are declared before the game, so they are destroyed after it and the
  // game's teardown still runs on the manual time. Starting from a fixed date keeps the offers'
  // answers from depending on the day of the run.
  GameFrame::ManualWallClock clock(GameFrame::DateTime::FromCivil(2026, 3, 4, 10), 480);
  GameFrame::ScopedWallClock useClock(clock);
  testsupport::GameHarnessOptions o;
  o.content = testsupport::GameHarnessOptions::Content::Shipped;
  testsupport::GameHarness game(o);
  if (!game.LoadScene(kStartSceneName) ||
      !game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); }, 1800)) {
    state.SkipWithError("the game did not boot");
    engine::Log::SetStderrEcho(echo);
    return;
  }
  // A player past the pass's unlock level, so the pass rules run in full.
  LevelControl::I()->LevelRecord()->Jump(12);
  TimerControl& t = *TimerControl::I();
  // Results are summed so that the compiler can't drop the calls: a bool adds 0 or 1, a countdown
  // text adds its length. The total itself means nothing.
  size_t sink = 0;
  for (auto _ : state) {
    sink += t.CheckPiggyBankIsOpen() + t.CheckPiggyBankIsCanBuy() + t.CheckPiggyBankIsFull();
    sink += static_cast<size_t>(t.CurPiggyBankSaveGoldCount());
    sink += t.CheckPassIsActive() + t.CheckPassPremiumIsActive() + t.CheckPassHasRewardCanClaim();
    sink += t.GetPassCountDown(true).size();
    sink += t.CheckGVGiftIsStart() + t.CheckHasGVGiftToGet();
    sink += t.GetGVGiftCountDown().size();
    sink += t.ShowNewComerPackBanner() + t.HasBuyNewComerPack();
    sink += t.GetADCountDown().size() + t.GetForeverNoADActive();
    sink += t.CheckLuckyBayIsOpen() + t.CheckCanClaimLuckyBagNow();
    sink += t.CheckCanSignUp() + t.CheckSevenDaySignIsOver();
    benchmark::DoNotOptimize(sink);
    // Each pass is one game second, so the countdowns are asked at a new time on every pass; 3600
    // passes move the clock from 10:00 to 11:00.
    clock.AdvanceSeconds(1);
  }
  engine::Log::SetStderrEcho(echo);
}
BENCHMARK(BM_OfferQueriesOfOneSecond)->Unit(benchmark::kMicrosecond);

// One frame of the diorama with 30 walkers between their two way points.
// Target: under 30 microseconds.
void BM_DioramaFrameWith30Walkers(benchmark::State& state) {
  // The reset comes before the registration, and a second one follows the inner block, when the
  // harness is already destroyed, so the scene built here is not handed on to the next benchmark
  // in the process.
  ResetProgramState();
  RegisterProgramTypes();
  {
    testsupport::EngineHarness harness;
    engine::GameObject* root = engine::GameObject::Create("HomeDiorama");
    // The root stays inactive until the road, the car with its idle clip and HomeControl are in
    // place, so that activation meets a finished hierarchy. The walkers join afterwards, under a
    // root that is already active.
    root->SetActive(false);
    engine::GameObject::Create("Road")->transform()->SetParent(root->transform(), false);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform()->SetParent(root->transform(), false);
    car->AddComponent<engine::Animation>()->AddClip("zelk_car_idle", 1.0f, engine::AnimationWrapMode::Loop);
    root->AddComponent<HomeControl>();
    root->SetActive(true);
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* person = engine::GameObject::Create("Person" + std::to_string(i));
      person->transform()->SetParent(root->transform(), false);
      person->AddComponent<engine::Animator>();
      // The Role child with its renderer, like the Animator above, is attached before InitData
      // runs, so the walker is set up with its parts present.
      engine::GameObject* role = engine::GameObject::Create("Role");
      role->transform()->SetParent(person->transform(), false);
      role->AddComponent<engine::MeshRenderer>();
      auto row = std::make_shared<HomePersonConfig>();
      row->id = i + 1;
      row->type = 4;
      // Each walker gets its own lane, z from -15 to 14. For i = 0 the row reads "-8;0;-15" to
      // "8;0;-15", a walk of 16 units along x, so no two walkers share a way point.
      const std::string z = std::to_string(-15 + i);
      row->startPos = "-8;0;" + z;
      row->endPos = "8;0;" + z;
      person->AddComponent<HomePersonMono>()->InitData(row);
    }
    for (auto _ : state) harness.Step(1);
  }
  ResetProgramState();
}
BENCHMARK(BM_DioramaFrameWith30Walkers)->Unit(benchmark::kMicrosecond);

}  // namespace
