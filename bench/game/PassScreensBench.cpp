// Home's feature entries and the season pass over the booted game: one
// game-clock tick with every entry live and the pass window open, and the
// pass window of 60 levels opened to its first laid-out frame.
#include "bench/game/ScreenBench.h"

#include "engine/core/Log.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/ui/widgets/DynamicList.h"
#include "game/activity/ActivityConfigMgr.h"
#include "game/activity/TrafficPermitActivity.h"
#include "game/events/EventConfigs.h"
#include "game/items/ItemManager.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/offers/TimerControl.h"
#include "game/ui/main/home/HomeEntryStates.h"
#include "game/ui/widgets/MathDefine.h"
#include "tests/support/ServiceUse.h"

namespace {

using screenbench::BootAt;
using screenbench::HavePackedContent;
using screenbench::IsGone;
using screenbench::UI;

// Every feature unlocked and running, so that each entry has its text to write.
struct AllLive : IHomeEntryStates {
  FeatureGate Gate(HomeFeature) override { return {true, true, true, true, true, 5}; }
  bool CollectCarStarted() override { return true; }
};

// A pass table of 60 levels, the pass running from today, at level 30.
void SixtyLevelPass() {
  ActivityConfigMgr& configs = ActivityConfigMgr::Instance();
  for (int32_t lv = 1; lv <= 60; ++lv) {
    if (configs.GetTrafficConfig(1401, lv)) continue;
    PubtrafficPermitConfig row;
    row.id = 1401 * 1000 + lv;
    row.exp = 100 + 10 * lv;
    row.normalRewards.push_back({{1000, 50 + lv}});
    row.highRewards = "1000_200";
    AddRow(configs.dicTrafficPermit, row);
  }
  TimerControl& t = *TimerControl::I();
  const GameFrame::DateTime now = ItemManager::GetNowDateTime();
  t.passStartDate = GameFrame::DateTime::FromCivil(now.Year(), now.Month(), now.Day());
  t.passStartDateValid = true;
  if (t.passChildActivity) t.passChildActivity->moduleData().ext.lv = 30;
}

GameFrame::DynamicList* LaidOutPass() {
  GameFrame::BaseUI* w = UI()->GetUI("PassUI");
  auto* l = w && w->IsOpened() ? w->Get<GameFrame::DynamicList>("DynamicList") : nullptr;
  return l && !l->Dirty() ? l : nullptr;
}

// Target: under 100 microseconds for one clock tick with home (every entry live) and the pass window open.
void BM_ClockTickWithHomeAndPassOpen(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  screenbench::QuietLog quiet;
  AllLive live;
  testsupport::ServiceUse services;
  services.Use<IHomeEntryStates>(&live);
  auto game = BootAt(12);
  if (game) SixtyLevelPass();
  if (!game || !UIModuleHelp::OpenByName("PassUI") || !game->StepUntil([] { return LaidOutPass() != nullptr; })) {
    state.SkipWithError("the pass window did not open");
    return;
  }
  for (auto _ : state) GameFrame::CommonMsgDispatcher::SendMessage(GameClockMessage());
}
BENCHMARK(BM_ClockTickWithHomeAndPassOpen)->Unit(benchmark::kMicrosecond);

// Target: under 3 ms from the opening to the first frame with the rows laid out.
void BM_PassOf60LevelsOpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  screenbench::QuietLog quiet;
  auto game = BootAt(12);
  if (!game) {
    state.SkipWithError("the game did not boot");
    return;
  }
  SixtyLevelPass();
  for (auto _ : state) {
    UIModuleHelp::OpenByName("PassUI");
    game->StepUntil([] { return LaidOutPass() != nullptr; });
    state.PauseTiming();
    UI()->CloseForName("PassUI");
    game->StepUntil([] { return IsGone("PassUI"); });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PassOf60LevelsOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
