/*
 * Times two pieces of game logic without a booted game: granting 1,000 item rewards in one call,
 * and one frame of seven event controllers. Each benchmark first builds a World, which resets the
 * program state, fills the item table and initialises the data pool under a manual clock. The
 * managers and controllers are shared singletons, so the World has to live as long as the
 * benchmark uses them. The controller benchmark also fills the event tables and takes the
 * controllers through login before its timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/EventServices.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/items/GlobalItemManager.h"
#include "tests/support/EngineHarness.h"

namespace {

struct Level : ILevelControlService {
  int32_t CurrentLevel() override { return 50; }
};

// The item record and every event record in the pool, on a manual clock.
class World {
 public:
  // The item rows are added before the pool initialises its records, so a record that reads the
  // table then finds them.
  World() {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("bench");
    GameFrame::GamePath::Instance().FindMineGamePath();
    GameFrame::RandomHelper::Seed(1);
    for (int32_t id : {1000, 1004, 1005, 1006, 2000}) {
      GameItemConfig row;
      row.id = id;
      row.type1 = 1;
      // Gives 0 for item 1000, 1 for item 2000 and 4 for the three items between them.
      row.type2 = id == 1000 ? 0 : id == 2000 ? 1 : 4;
      ItemConfigMgr::Instance().dicGameItem.Add(row, id);
    }
    GameFrame::DataManagerPool::Instance().SetFullInitialization(true);
    GameFrame::DataManagerPool::Instance().OnInit();
    levelReg_ = EventServices::Register<ILevelControlService>(level_);
  }
  // The service goes before the program state is reset, while level_ still exists.
  ~World() {
    levelReg_.Reset();
    ResetProgramState();
  }
  // Declared first because useClock_ is built from it: members are built in this order and
  // destroyed in reverse, so the clock outlives useClock_.
  GameFrame::ManualWallClock clock{GameFrame::DateTime::FromCivil(2026, 3, 4, 10)};

 private:
  testsupport::EngineHarness harness_;
  GameFrame::ScopedWallClock useClock_{clock};
  Level level_;
  GameFrame::ServiceRegistration levelReg_;
};

// 1,000 rewards with their messages (a listener on each) and one save. Target: under 2 ms.
void BM_Grant1000Rewards(benchmark::State& state) {
  World world;
  int64_t heard = 0;
  // The space that ends the last name is part of the string; trimming it would name another event.
  for (const char* name : {"Item_ItemChange", "ItemUI_RefreshUserItem", "ItemGet_Coin", "ItemGet_ConsumableItem "})
    GameFrame::MsgDispatcher::AddEventListener(name, [&heard](const GameFrame::MsgArgs*) { ++heard; });
  GlobalItemManager::Instance().ReportDel = [&heard](int32_t, int64_t, int32_t) { ++heard; };
  std::vector<RewardData> rewards;
  const int32_t ids[] = {1000, 1004, 1005, 1006, 2000};
  // Each item gets 200 of the rewards, in amounts from 1 to 7. For i = 8 that is item 1006 with
  // amount 2.
  for (int i = 0; i < 1000; ++i) rewards.emplace_back(ids[i % 5], 1 + i % 7);
  for (auto _ : state) GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_Grant1000Rewards)->Unit(benchmark::kMicrosecond);

// One frame of all seven controllers' Updata during a 50-racer race and the
// other events. Target: under 20 microseconds.
void BM_SevenControllersFrame(benchmark::State& state) {
  World world;
  EventConfigs& t = EventConfigs::Instance();
  for (int32_t id : {3001001, 3001002, 3001003, 3001004, 3001005, 3001006}) {
    ActivityCycleConfig row;
    row.activityId = id;
    // 1000 hours are 216 million frames of 1/60 s, far more than a run steps through.
    row.activeHours = 1000;
    row.coolingHours = 24;
    AddRow(t.dicActivityCycle, row);
  }
  RaceConfig ai;
  ai.id = 1;
  ai.rankRange = {1, 49};
  ai.passSpeedRange = {5, 30};
  ai.fristWinningRate = 50;
  AddRow(t.dicRace, ai);
  LevelDuelConfig duel;
  duel.id = 1;
  duel.passSpeed = 20;
  duel.WinningRate = {50};
  AddRow(t.dicLevelDuel, duel);
  t.settings.RaceDataCount = 50;
  t.settings.OneRoundLevelDuelTime = 100000;
  std::vector<GameFrame::IControl*> controls = {RankControl::I(),      RaceControl::I(),       ActiveRewardControl::I(),
                                                LuckyDrawControl::I(), LevelDuelControl::I(),  ActControl::I(),
                                                DailyChallengeControl::I()};
  for (auto* c : controls) c->OnInit();
  ActControl::I()->OnLoginComplete();
  RankControl::I()->OnLoginComplete();
  LuckyDrawControl::I()->OnLoginComplete();
  for (int32_t id : {3001001, 3001002, 3001003, 3001004, 3001005, 3001006}) ActControl::I()->CheckPopActivityUI(id);
  // A first update with no time passed keeps any first-call work out of the timed loop.
  for (auto* c : controls) c->Updata(0, 0);
  LevelDuelControl::I()->BeginCurRoundDuel();
  // No return is needed: after SkipWithError the loop below runs zero times.
  if (RaceControl::I()->GetRaceProgressDatas().size() != 50) state.SkipWithError("no 50-racer race");
  for (auto _ : state) {
    // The wall clock moves by the same 1/60 s that Updata receives, so both measures of time
    // agree.
    world.clock.AdvanceMilliseconds(1000.0 / 60.0);
    for (auto* c : controls) c->Updata(1.0f / 60, 1.0f / 60);
  }
}
BENCHMARK(BM_SevenControllersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
