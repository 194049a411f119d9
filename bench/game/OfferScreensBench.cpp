// The skin mall and the offer windows over the booted game: the mall with
// 24 car skins opened to its first laid-out frame, a page switch served by
// the warm card pool, and a game-clock tick with the gift, piggy-bank and
// lucky-bag windows open.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/game/ScreenBench.h"

#include "framework/boot/CommonMsgDispatcher.h"
#include "game/events/ActControl.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/offers/TimerControl.h"
#include "game/shell/offers/TimerData.h"
#include "game/ui/main/skins/SkinMallUI.h"
#include "game/ui/widgets/MathDefine.h"

namespace {

using namespace screenbench;

// The shipped car skins and gold ones beside them, 24 in all on the car page.
void AddCarSkins(int total) {
  auto& table = ConfigMgr::Instance().dicSkinMall;
  int cars = 0;
  for (const auto& [key, row] : table) cars += row && row->skin_tp == 1 ? 1 : 0;
  const auto gold = FindRow(table, 1002);
  for (int id = 1100; gold && cars < total; ++id, ++cars) {
    SkinMallConfig row = *gold;
    row.skin_id = id;
    table.try_emplace(int64_t{id}, std::make_shared<const SkinMallConfig>(row));
  }
}

size_t Cards(const SkinMallUI& w) {
  size_t n = 0;
  for (const auto& s : w.items) n += s.size();
  return n;
}
size_t Rows(const SkinMallUI& w) {
  size_t n = 0;
  for (const auto& s : w.datas) n += s.size();
  return n;
}
// Every card arrived and the sections laid out in a frame.
bool MallReady(testsupport::GameHarness& game) {
  auto* w = UI()->GetUI<SkinMallUI>();
  if (!game.StepUntil([&] { return w && w->IsOpened() && Cards(*w) == Rows(*w); })) return false;
  game.Step(1);
  return true;
}

// Target: under 4 ms from the opening to the first laid-out frame.
void BM_SkinMallOf24OpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootAt(12);
  if (!game) {
    state.SkipWithError("the game did not boot");
  } else {
    AddCarSkins(24);
    for (auto _ : state) {
      UIModuleHelp::OpenByName("SkinMallUI", {true});
      MallReady(*game);
      state.PauseTiming();
      UI()->CloseForName("SkinMallUI");
      game->StepUntil([] { return IsGone("SkinMallUI"); });
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SkinMallOf24OpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Target: under 1 ms a page switch, its cards taken from the pool.
void BM_SkinMallPageSwitchFromTheWarmPool(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootAt(12);
  SkinMallUI* w = nullptr;
  if (game) {
    AddCarSkins(24);
    UIModuleHelp::OpenByName("SkinMallUI", {true});
    if (MallReady(*game)) w = UI()->GetUI<SkinMallUI>();
  }
  if (!w) {
    state.SkipWithError("the skin mall did not open");
  } else {
    // Both pages once, so the pool holds the cards of each.
    w->ShowPage(SkinTP::Env);
    MallReady(*game);
    w->ShowPage(SkinTP::Car);
    MallReady(*game);
    bool car = true;
    for (auto _ : state) {
      car = !car;
      w->ShowPage(car ? SkinTP::Car : SkinTP::Env);
      MallReady(*game);
    }
  }
}
BENCHMARK(BM_SkinMallPageSwitchFromTheWarmPool)->Unit(benchmark::kMillisecond);

// Target: under 20 microseconds a tick.
void BM_ClockTickWithTheGiftBankAndLuckyBagOpen(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootAt(25);
  bool open = false;
  if (game) {
    ActControl::I()->CheckPopActivityUI(TimerControl::kGreatValueGiftActivityId);
    game->StepSeconds(1.1f);
    TimerDataManager* timer = TimerControl::I()->timerDataManager;
    timer->PiggyBankHasUnlock(true);
    timer->CurSaveLevel(2);
    timer->CurSaveGoldCount(1500);
    for (const char* w : {"GreateValueGiftUI", "PiggyBankUI", "LuckyBagUI"}) UIModuleHelp::OpenByName(w);
    open = game->StepUntil([] { return IsOpen("GreateValueGiftUI") && IsOpen("PiggyBankUI") && IsOpen("LuckyBagUI"); });
  }
  if (!open) {
    state.SkipWithError("the offer windows did not open");
  } else {
    for (auto _ : state) GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage(), int64_t{1000});
  }
}
BENCHMARK(BM_ClockTickWithTheGiftBankAndLuckyBagOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
