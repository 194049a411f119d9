// The shipped configuration tables: read whole at boot, and holding the
// values that the game's code takes for granted.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/boot/APPInfo.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "game/Startup.h"
#include "game/items/ItemConfigMgr.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TableLint.h"

using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

namespace {

// Reads the game's tables from the configuration bundle, as the game's own start does.
class ReadTablesHooks : public GameFrame::IGameStart {
 public:
  // Goes straight on to LoadingUIShow, so this boot does no patch work of its own.
  void InitPatchManager() override { LoadingUIShow(); }
  // The text source has to be set before the two Initialize calls, which read through it. With a
  // null bundle the source is left as it was and the tables are still read. InitConfigOver comes
  // last, once both managers are filled.
  void InitConfig(GameFrame::ResourcesInfo* bundle) override {
    if (bundle) ConfigMgr::SetConfigABRes(std::make_shared<GameFrame::BundleTextSource>(bundle->MyAssetBundle()));
    ConfigMgr::Instance().Initialize();
    ItemConfigMgr::Instance().Initialize();
    InitConfigOver();
  }
  // Only raises the flag that BootShipped polls; no game is started behind it.
  void StartGame() override { started = true; }
  bool started = false;
};

// Copying the managers copies the tables but not their rows, which are held by shared pointers.
// Anyone who changes a copy must therefore replace a row, not write into it.
struct Shipped {
  ConfigMgr tables;
  ItemConfigMgr items;
  std::vector<std::string> errors;  // error lines of the boot about tables
};

// Boots once over the shipped content and keeps copies of what it read.
const Shipped& BootShipped() {
  // A static local is filled on the first call only, so the tests in this file share one boot
  // whichever of them runs first.
  static std::optional<Shipped> shipped = [] {
    GameHarnessOptions o;
    o.content = GameHarnessOptions::Content::Shipped;
    o.startup.startHooks = [](engine::GameObject& go) { go.AddComponent<ReadTablesHooks>(); };
    GameHarness game(o);
    EXPECT_TRUE(game.LoadScene(kStartSceneName));
    // The object and its component are looked up again on every step, because either may not exist
    // yet; a missing one just counts as not started.
    EXPECT_TRUE(game.StepUntil([&] {
      auto* go = engine::GameObject::Find(kStartSceneName);
      auto* hooks = go ? go->GetComponent<ReadTablesHooks>() : nullptr;
      return hooks && hooks->started;
    })) << "the boot did not reach StartGame";
    // The copies must be taken before the managers are cleared below.
    Shipped s{ConfigMgr::Instance(), ItemConfigMgr::Instance(), {}};
    // The fragments speak of a missing configuration file, a repeated key, a failed read and a
    // configuration field. Each is looked for in the whole log, so a fault is listed once however
    // often it was logged.
    for (const char* fault : {"配置文件不存在", "中有相同键", "读取失败", "配置字段["})
      if (game.Log().Contains(fault)) s.errors.push_back(fault);
    // The managers and the reader keep process-wide state, which would otherwise still hold these
    // tables in later tests.
    ConfigMgr::ConfigClear();
    ItemConfigMgr::Reset();
    GameFrame::ConfigRead::Reset();
    return std::optional<Shipped>(std::move(s));
  }();
  return *shipped;
}

// The platform of this build, used for the lint wherever a case names no other.
constexpr int kPlatform = static_cast<int>(GameFrame::APPInfo::releasePlatform);

// The row under `key` replaced by an edited copy.
template <class Row>
void Edit(ConfigTable<Row>& table, int32_t key, const std::function<void(Row&)>& edit) {
  auto& slot = table.at(GameFrame::ConfigKey{int64_t{key}});
  // The table still shares this row with the boot's copy. Editing a new row keeps the change out
  // of that copy and so out of the later cases.
  auto row = std::make_shared<Row>(*slot);
  edit(*row);
  // The key stays the same even when the edit changes the row's own id.
  slot = std::move(row);
}

// Builds the table anew from all other rows, which stay shared. A key that is not there leaves the
// content as it was.
template <class Row>
void Drop(ConfigTable<Row>& table, int32_t key) {
  ConfigTable<Row> kept;
  for (const auto& [k, row] : table)
    if (k != GameFrame::ConfigKey{int64_t{key}}) kept.try_emplace(k, row);
  table = std::move(kept);
}

// The same replacement for a configuration held as one record instead of a table. The record must
// be set, since it is read without a check.
template <class Row>
void EditSetting(std::shared_ptr<const Row>& record, const std::function<void(Row&)>& edit) {
  auto row = std::make_shared<Row>(*record);
  edit(*row);
  record = std::move(row);
}

}  // namespace

TEST(ShippedTables, BootReadsEveryTableWithoutFaults) {
  const Shipped& s = BootShipped();
  EXPECT_TRUE(s.errors.empty()) << "boot logged: " << testing::PrintToString(s.errors);
  const ConfigMgr& t = s.tables;
  ASSERT_TRUE(t.IsInitialize());
  // Layouts come per level from their own files, so only those whole tables stay empty.
  const std::pair<const char*, size_t> filled[] = {
      {"SceneModelConfig", t.dicSceneModel.size()}, {"ColorConfig", t.dicColor.size()},
      {"ParkingCarConfig", t.dicParkingCar.size()}, {"BLLActivityConfig", t.dicBLLActivity.size()},
      {"BLLTaskConfig", t.dicBLLTask.size()}, {"VChallengeLevelConfig", t.dicVChallengeLevel.size()},
      {"VPassLevelConfig", t.dicVPassLevel.size()}, {"ActivityCycleConfig", t.dicActivityCycle.size()},
      {"HomePersonConfig", t.dicHomePerson.size()}, {"LevelDuelConfig", t.dicLevelDuel.size()},
      {"RaceConfig", t.dicRace.size()}, {"RaceWinningRateConfig", t.dicRaceWinningRate.size()},
      {"RaceRewardConfig", t.dicRaceReward.size()}, {"LevelConfig", t.dicLevel.size()},
      {"ProcesChannelConfig", t.dicProcesChannel.size()}, {"SceneConstructionConfig", t.dicSceneConstruction.size()},
      {"LadderConfig", t.dicLadder.size()}, {"HeadConfig", t.dicHead.size()},
      {"LuckyRewardConfig", t.dicLuckyReward.size()}, {"LevelCameraConfig", t.dicLevelCamera.size()},
      {"WbjSceneModelConfig", t.dicWbjSceneModel.size()}, {"SceneModelRandomConfig", t.dicSceneModelRandom.size()},
      {"RankConfig", t.dicRank.size()}, {"RankRewardConfig", t.dicRankReward.size()},
      {"CollectionConfig", t.dicCollection.size()}, {"DailyChallengeRewardConfig", t.dicDailyChallengeReward.size()},
      {"ActiveRewardConfig", t.dicActiveReward.size()}, {"ProcessConfig", t.dicProcess.size()},
      {"PiggyBankConfig", t.dicPiggyBank.size()}, {"HundredRaceConfig", t.dicHundredRace.size()},
      {"SkinMallConfig", t.dicSkinMall.size()}, {"SevenDaySignConfig", t.dicSevenDaySign.size()}};
  // EXPECT rather than ASSERT, so one run names every empty table.
  for (const auto& [name, rows] : filled) EXPECT_GT(rows, 0u) << name;
  EXPECT_TRUE(t.settingConfig);
  EXPECT_TRUE(t.sceneConstructionArgsConfig);
  // Compared with an empty list instead of asking empty(), so a failure prints the lint's
  // messages.
  EXPECT_EQ(testsupport::LintTables(t, s.items, kPlatform), std::vector<std::string>{});
}

TEST(ShippedTables, LintNamesEachBrokenValueRule) {
  struct Case {
    const char* name;
    // Gets copies made for this case alone, so it may change them freely.
    std::function<void(ConfigMgr&, ItemConfigMgr&)> breakIt;
    std::string message;
    int platform = kPlatform;
  };
  const Shipped& shipped = BootShipped();
  int32_t levels = 0;  // base levels; variant rows start at 10001
  for (const auto& [key, row] : shipped.tables.dicLevel) levels += row->id < 10001 ? 1 : 0;
  // The level count is taken from the shipped table, so the expected messages follow when levels
  // are added.
  const std::string n = std::to_string(levels);
  const Case cases[] = {
      {"a second VIP spot", [](ConfigMgr& t, ItemConfigMgr&) {
         // Spot 1 keeps its type, so two spots now have type 3.
         Edit<ParkingCarConfig>(t.dicParkingCar, 2, [](auto& r) { r.unlockType = 3; });
       }, "ParkingCarConfig: spot 1 must be the only VIP spot"},
      {"a gap in the spot ids", [](ConfigMgr& t, ItemConfigMgr&) {
         // The row stays under key 3 and only its id says 9, so the lint has to go by the ids to
         // notice.
         Edit<ParkingCarConfig>(t.dicParkingCar, 3, [](auto& r) { r.id = 9; });
       }, "ParkingCarConfig: spot 9 where 3 belongs"},
      {"no ad spot", [](ConfigMgr& t, ItemConfigMgr&) {
         // Spot 7 is the one ad spot; with another type the count drops to 0.
         Edit<ParkingCarConfig>(t.dicParkingCar, 7, [](auto& r) { r.unlockType = 0; });
       }, "ParkingCarConfig: one ad spot expected, found 0"},
      {"two level-pass spots", [](ConfigMgr& t, ItemConfigMgr&) {
         // Spot 5 joins the existing spot of type 1, which makes two.
         Edit<ParkingCarConfig>(t.dicParkingCar, 5, [](auto& r) { r.unlockType = 1; r.unlock_condition = 3; });
       }, "ParkingCarConfig: one level-pass spot expected, found 2"},
      {"a car size without a model", [](ConfigMgr& t, ItemConfigMgr&) { t.CarSizeDic.erase(5); },
       "SceneModelConfig: no car model of size 5"},
      {"a car model without seats", [](ConfigMgr& t, ItemConfigMgr&) {
         // CarSizeDic holds its own pointers to the models by size. Putting a new row there
         // changes the lookup by size and leaves dicSceneModel alone.
         auto row = std::make_shared<SceneModelConfig>(*t.CarSizeDic.at(2));
         row->seatCount = 0;
         t.CarSizeDic[2] = row;
       }, "SceneModelConfig: car model of size 2 has no seats"},
      {"a port with a car size", [](ConfigMgr& t, ItemConfigMgr&) {
         Edit<SceneModelConfig>(t.dicSceneModel, 201, [](auto& r) { r.car_size = 2; });
       }, "SceneModelConfig: port or barrier model 201 has a car size"},
      {"a level without reward", [](ConfigMgr& t, ItemConfigMgr&) {
         Edit<LevelConfig>(t.dicLevel, 3, [](auto& r) { r.reward = 0; });
       }, "LevelConfig: level 3 rewards nothing"},
      {"Looplevel at the last level", [levels](ConfigMgr& t, ItemConfigMgr&) {
         // The highest value allowed is one below the last level. With 300 base levels 299 would
         // pass and 300 is reported.
         EditSetting<SettingConfig>(t.settingConfig, [levels](auto& r) { r.Looplevel = levels; });
       }, "SettingConfig: Looplevel " + n + " outside 1.." + std::to_string(levels - 1)},
      {"feature levels out of order", [](ConfigMgr& t, ItemConfigMgr&) {
         // All three could be valid levels; only the step from 9 down to 6 breaks the rule.
         EditSetting<SettingConfig>(t.settingConfig, [](auto& r) { r.UnlockNewsOnLevel = {9, 6, 12}; });
       }, "SettingConfig: UnlockNewsOnLevel must be three rising levels within 1.." + n},
      {"a ninth colour", [](ConfigMgr& t, ItemConfigMgr&) {
         // The row goes in under a new key, 9, because try_emplace would leave an existing row in
         // place.
         auto row = std::make_shared<ColorConfig>();
         row->colorID = 9;
         t.dicColor.try_emplace(GameFrame::ConfigKey{int64_t{9}}, row);
       }, "ColorConfig: 9 colours, 1..8 expected"},
      {"no head 1", [](ConfigMgr& t, ItemConfigMgr&) { Drop(t.dicHead, 1); }, "HeadConfig: no head 1"},
      {"no new-style default car skin", [](ConfigMgr& t, ItemConfigMgr&) { Drop(t.dicSkinMall, 1010); },
       "SkinMallConfig: no skin 1010"},
      {"a gap in the rotation", [](ConfigMgr& t, ItemConfigMgr&) {
         // Type 0 takes 2003 out of the rotation, so the lint meets 2004 next and reports it at
         // the place of 2003.
         Edit<SkinMallConfig>(t.dicSkinMall, 2003, [](auto& r) { r.skin_unlock_tp = 0; });
       }, "SkinMallConfig: rotation skin 2004 where 2003 belongs"},
      {"a skin item granting another skin", [](ConfigMgr& t, ItemConfigMgr&) {
         Edit<SkinMallConfig>(t.dicSkinMall, 1003, [](auto& r) { r.itemID = 3001; });
       }, "SkinMallConfig: skin 1003 item 3001 does not grant it"},
      {"bank points off the deposit steps", [](ConfigMgr& t, ItemConfigMgr&) {
         // Points that fit the step of 20, such as 200, no longer do after adding 5.
         Edit<PiggyBankConfig>(t.dicPiggyBank, 2, [](auto& r) { r.canBuyPoint += 5; });
       }, "PiggyBankConfig: bank 2 points off the steps of 20"},
      {"a bank without its product", [](ConfigMgr&, ItemConfigMgr& items) {
         // This table is rebuilt through Add, in the old order, with only product 60103 left out.
         OrderedTable<GameProductConfig> kept;
         for (const GameProductConfig& p : items.dicGameProduct)
           if (p.id != 60103) kept.Add(p, p.id);
         items.dicGameProduct = std::move(kept);
       }, "PiggyBankConfig: bank 3 product 60103 missing"},
      {"a bank product that grants gold", [](ConfigMgr&, ItemConfigMgr& items) {
         OrderedTable<GameProductConfig> kept;
         // Taken by value, unlike in the case above, because one product is changed on its way
         // into the new table.
         for (GameProductConfig p : items.dicGameProduct) {
           if (p.id == 60104) p.itemId = 1000;
           kept.Add(p, p.id);
         }
         items.dicGameProduct = std::move(kept);
       }, "PiggyBankConfig: bank 4 product 60104 does not pay that bank"},
      {"no tokens spent per second", [](ConfigMgr& t, ItemConfigMgr&) {
         EditSetting<SceneConstructionArgsConfig>(t.sceneConstructionArgsConfig, [](auto& r) { r.CostPerSec = 0; });
       }, "SceneConstructionArgsConfig: CostPerSec below 1"},
      {"a stage that costs nothing", [](ConfigMgr& t, ItemConfigMgr&) {
         // Index 1 is the second stage; one free stage is enough for the message.
         Edit<SceneConstructionConfig>(t.dicSceneConstruction, 1, [](auto& r) { r.Cost[1] = 0; });
       }, "SceneConstructionConfig: scene 1 has a stage that costs nothing"},
      {"no channel row for the platform", [](ConfigMgr&, ItemConfigMgr&) {}, "ProcesChannelConfig: no row for platform 6",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh copies for each case, so no broken value reaches the next one.
    ConfigMgr tables = shipped.tables;
    ItemConfigMgr items = shipped.items;
    c.breakIt(tables, items);
    const std::vector<std::string> found = testsupport::LintTables(tables, items, c.platform);
    // Only the named message has to be among those found, since one broken value may break further
    // rules.
    EXPECT_NE(std::find(found.begin(), found.end(), c.message), found.end()) << testing::PrintToString(found);
  }
}
