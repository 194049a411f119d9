// The game's tables read from a packed configuration bundle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/ResourcesModule.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/ContentPack.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// One row per table under key 1 unless a test gives the table's text.
std::map<std::string, std::string> MinimalTables() {
  // Maps a table's name to the field holding its row key. The spellings differ from table to table
  // and must match the row types, so a new keyed table needs its own entry here.
  const std::map<std::string, std::string> keyOf = {
      {"LevelGenerateRuleConfig", "id"}, {"LevelGenerateRuleBConfig", "id"}, {"SceneModelConfig", "model_id"},
      {"ColorConfig", "colorID"}, {"ParkingCarConfig", "id"}, {"BLLActivityConfig", "id"}, {"BLLTaskConfig", "id"},
      {"VChallengeLevelConfig", "id"}, {"VPassLevelConfig", "id"}, {"ActivityCycleConfig", "activityId"},
      {"HomePersonConfig", "id"}, {"LevelDuelConfig", "id"}, {"RaceConfig", "id"}, {"RaceWinningRateConfig", "id"},
      {"RaceRewardConfig", "id"}, {"LevelConfig", "id"}, {"ProcesChannelConfig", "ChannelID"},
      {"SceneConstructionConfig", "ID"}, {"LadderConfig", "level"}, {"HeadConfig", "id"}, {"LuckyRewardConfig", "ID"},
      {"LevelCameraConfig", "levelID"}, {"WbjLevelGenerateRuleConfig", "id"}, {"WbjSceneModelConfig", "model_id"},
      {"SceneModelRandomConfig", "id"}, {"RankConfig", "id"}, {"RankRewardConfig", "rank"},
      {"CollectionConfig", "id"}, {"DailyChallengeRewardConfig", "level"}, {"ActiveRewardConfig", "level"},
      {"ProcessConfig", "ProcessID"}, {"PiggyBankConfig", "id"}, {"HundredRaceConfig", "id"},
      {"SkinMallConfig", "skin_id"}, {"SevenDaySignConfig", "day"}};
  std::map<std::string, std::string> t;
  // For ColorConfig this gives {"Datas":[{"colorID":1}]}; the other fields are left out of the
  // row.
  for (const auto& [name, key] : keyOf) t[name] = R"({"Datas":[{")" + key + R"(":1}]})";
  // These two are single records without a Datas list. The field given here is the one that
  // UniqueID returns for the record.
  t["SettingConfig"] = R"({"reliveCD":3})";
  t["SceneConstructionArgsConfig"] = R"({"ComponentRoot":"Root"})";
  return t;
}

// The packed file of a bundle, from the file list's "name|file|md5|size" lines.
std::string BundleFile(const std::string& gameDir, const std::string& bundle) {
  std::ifstream list(std::filesystem::path(gameDir) / "ABFiles.txt");
  for (std::string line; std::getline(list, line);) {
    // The separator is part of the comparison, so a bundle whose name merely begins with the
    // wanted one does not match.
    if (line.rfind(bundle + "|", 0) != 0) continue;
    // For "data/config.engine3d|abc.bin|..." the name has 20 characters, so the file name starts
    // at 21; the next separator is at 28 and substr takes the 7 characters between.
    const size_t from = bundle.size() + 1;
    return (std::filesystem::path(gameDir) / line.substr(from, line.find('|', from) - from)).string();
  }
  // Marks the test failed without ending it; the caller goes on with an empty path.
  ADD_FAILURE() << bundle << " is not in the file list";
  return {};
}

class ConfigMgrTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The table holder and the reader's settings are both static, so a test that left them set
    // would hand its tables, source or flags to the next one.
    ConfigMgr::ConfigClear();
    GameFrame::ConfigRead::Reset();
  }
  // Packs the tables as the build packs content and reads them from the bundle.
  ConfigMgr& Load(const std::map<std::string, std::string>& tables) {
    // Each table becomes one JSON file named after it. A table missing from the map is never
    // written, which is how a test leaves one out of the bundle.
    for (const auto& [name, text] : tables) testsupport::WriteText(dir / ("content/config/" + name + ".json"), text);
    GameFrame::PackResult packed = testsupport::PackTestContent(dir / "content", dir / "streaming");
    auto bundle = engine::AssetBundle::LoadFromFile(BundleFile(packed.gameDir, "data/config.engine3d"));
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded and the function carries on.
    EXPECT_NE(bundle, nullptr);
    // The source must be set before Initialize, which reads the tables from it.
    ConfigMgr::SetConfigABRes(std::make_shared<GameFrame::BundleTextSource>(bundle));
    ConfigMgr& m = ConfigMgr::Instance();
    m.Initialize();
    return m;
  }
  // Holds both the written tables and the packed bundle. As a member it lasts until after TearDown
  // has cleared the holder and the reader.
  testsupport::TempDir dir;
  testsupport::LogCapture log;
};

TEST_F(ConfigMgrTest, ReadsEveryFieldTypeUnderItsKey) {
  auto t = MinimalTables();
  // The text starts with a UTF-8 byte order mark and a comment line, neither of which is valid
  // JSON, so the reader has to find the object itself.
  t["LevelConfig"] =
      "\xEF\xBB\xBF// exported\n"  // text before the first brace is skipped
      R"({"Datas":[{"id":7,"reward":40,"doubleQueue":true,"levelDiff":[1,2],"carCount":[3],)"
      R"("carColors":[{"datas":[1,2]},{"datas":[3]}],"carSizes":[{"datas":[4]}],"ConveyorBeltCarCount":[],)"
      R"("ConveyorBelt_carColors":[],"ConveyorBelt_carSizes":[{"datas":[]}]}]})";
  // The title is given as an object with a key field, while the activity name in the next table is
  // a plain string; both must end up in the key member of the field they fill.
  t["VChallengeLevelConfig"] = R"({"Datas":[{"id":2,"loadLevelId":5,"titlelang":{"key":"Challenge.Title"}}]})";
  t["ActivityCycleConfig"] = R"({"Datas":[{"activityId":3001001,"activieyNameKey":"Activity.Race"}]})";
  t["SceneConstructionConfig"] =
      R"({"Datas":[{"ID":4,"NameKey":"Scene.Park","Components":[{"datas":["a","b"]}],"Cost":[5,6],"Rewards":[{"datas":[1000,10]}]}]})";
  t["SettingConfig"] = R"({"reliveCD":3,"CarSpeed":12.5,"GoldMultiply":[2,3],"LevelDuelWinRewards":[{"datas":[1000,5]}],"WbjLevelCount":10})";
  t["LadderConfig"] = R"({"Datas":[{"level":3,"chestIcon":"chest"}]})";
  t["LevelCameraConfig"] = R"({"Datas":[{"levelID":12,"camera_pos":[0,10,-5],"camera_field_view":40}]})";
  t["RankRewardConfig"] = R"({"Datas":[{"rank":2}]})";
  t["SevenDaySignConfig"] = R"({"Datas":[{"day":6,"rewardParams":[{"datas":[1000,60]}]}]})";
  t["SkinMallConfig"] = R"({"Datas":[{"skin_id":2001,"itemID":3001,"skin_icon":"icon","skin_tp":1,"skinResName":"car_red"}]})";
  t["SceneModelConfig"] = R"({"Datas":[{"model_id":101,"model_tp":0,"car_size":4,"seatCount":4}]})";
  t["ColorConfig"] = R"({"Datas":[{"colorID":9}]})";
  t["ProcesChannelConfig"] = R"({"Datas":[{"ChannelID":2,"noAB":10,"channelB":11}]})";
  // The tables not replaced above keep their single row under key 1.
  ConfigMgr& m = Load(t);

  ASSERT_TRUE(m.IsInitialize());
  auto level = FindRow(m.dicLevel, 7);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->reward, 40);
  EXPECT_TRUE(level->doubleQueue);
  EXPECT_EQ(level->levelDiff, (IntList{1, 2}));
  ASSERT_EQ(level->carColors.size(), 2u);
  EXPECT_EQ(level->carColors[0].datas, (IntList{1, 2}));
  EXPECT_EQ(level->carColors[1].datas, (IntList{3}));
  // An entry whose datas list is empty still counts as an entry, so positions in the outer list
  // are kept.
  EXPECT_EQ(level->ConveyorBelt_carSizes.size(), 1u);
  EXPECT_EQ(FindRow(m.dicVChallengeLevel, 2)->titlelang.key, "Challenge.Title");
  EXPECT_EQ(FindRow(m.dicActivityCycle, 3001001)->activieyNameKey.key, "Activity.Race");
  auto scene = FindRow(m.dicSceneConstruction, 4);
  ASSERT_EQ(scene->Components.size(), 1u);
  EXPECT_EQ(scene->Components[0].datas, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(scene->Rewards[0].datas, (IntList{1000, 10}));
  ASSERT_NE(m.settingConfig, nullptr);
  EXPECT_DOUBLE_EQ(m.settingConfig->CarSpeed, 12.5);
  EXPECT_EQ(m.settingConfig->GoldMultiply, (IntList{2, 3}));
  EXPECT_EQ(m.settingConfig->LevelDuelWinRewards[0].datas, (IntList{1000, 5}));
  EXPECT_EQ(m.settingConfig->WbjLevelCount, 10);
  // UniqueID returns a variant: a number for this record and a string for the arguments record.
  // std::get throws if the other kind is held, so the type is checked along with the value.
  EXPECT_EQ(std::get<int64_t>(m.settingConfig->UniqueID()), 3);
  ASSERT_NE(m.sceneConstructionArgsConfig, nullptr);
  EXPECT_EQ(std::get<std::string>(m.sceneConstructionArgsConfig->UniqueID()), "Root");

  // Each table under its own key field.
  EXPECT_NE(FindRow(m.dicLadder, 3), nullptr);
  EXPECT_EQ(FindRow(m.dicLevelCamera, 12)->camera_pos, (IntList{0, 10, -5}));
  EXPECT_NE(FindRow(m.dicRankReward, 2), nullptr);
  EXPECT_EQ(FindRow(m.dicSevenDaySign, 6)->rewardParams[0].datas, (IntList{1000, 60}));
  EXPECT_NE(FindRow(m.dicSceneModel, 101), nullptr);
  EXPECT_NE(FindRow(m.dicColor, 9), nullptr);
  EXPECT_EQ(FindRow(m.dicProcesChannel, 2)->channelB, 11);
  // The reference outlives the pointer returned by FindRow because the dictionary shares ownership
  // of the row. Reading through ISkin checks that the interface hands out the row's own fields.
  const ISkin& skin = *FindRow(m.dicSkinMall, 2001);
  EXPECT_EQ(skin.Interface_itemID(), 3001);
  EXPECT_EQ(skin.Interface_skin_tp(), 1);
  EXPECT_EQ(skin.Interface_skinResName(), "car_red");
  // These are the tables left at their minimal row, so each must have come through with one entry.
  for (size_t n : {m.dicLevelGenerateRule.size(), m.dicLevelGenerateRuleB.size(), m.dicParkingCar.size(),
                   m.dicBLLActivity.size(), m.dicBLLTask.size(), m.dicVPassLevel.size(), m.dicHomePerson.size(),
                   m.dicLevelDuel.size(), m.dicRace.size(), m.dicRaceWinningRate.size(), m.dicRaceReward.size(),
                   m.dicHead.size(), m.dicLuckyReward.size(), m.dicWbjLevelGenerateRule.size(),
                   m.dicWbjSceneModel.size(), m.dicSceneModelRandom.size(), m.dicRank.size(), m.dicCollection.size(),
                   m.dicDailyChallengeReward.size(), m.dicActiveReward.size(), m.dicProcess.size(),
                   m.dicPiggyBank.size(), m.dicHundredRace.size()})
    EXPECT_EQ(n, 1u);
  EXPECT_EQ(log.Lines(engine::LogType::Error).size(), 0u);
}

TEST_F(ConfigMgrTest, ADuplicateKeyKeepsTheFirstRowAndLogsOnce) {
  auto t = MinimalTables();
  // Three rows with keys 7, 8, 7 give two entries, and key 7 keeps the reward 1 of its first row
  // instead of the later 2.
  t["LevelConfig"] = R"({"Datas":[{"id":7,"reward":1},{"id":8},{"id":7,"reward":2}]})";
  ConfigMgr& m = Load(t);
  EXPECT_EQ(m.dicLevel.size(), 2u);
  EXPECT_EQ(FindRow(m.dicLevel, 7)->reward, 1);
  EXPECT_EQ(log.Count("表[LevelConfig]中有相同键(7)"), 1u);
}

TEST_F(ConfigMgrTest, MissingAndBrokenTablesAreLoggedAndStartUpGoesOn) {
  auto t = MinimalTables();
  t.erase("HeadConfig");
  // A missing keyed table leaves an empty dictionary, but a missing single record leaves a null
  // pointer, so code using settingConfig has to allow for null.
  t.erase("SettingConfig");
  t["RankConfig"] = R"({"Datas":[{"id":1},)";  // cut short
  ConfigMgr& m = Load(t);
  EXPECT_TRUE(m.IsInitialize());
  EXPECT_TRUE(m.dicHead.empty());
  EXPECT_TRUE(m.dicRank.empty());
  EXPECT_EQ(m.settingConfig, nullptr);
  EXPECT_TRUE(log.Contains("配置文件不存在HeadConfig"));
  EXPECT_TRUE(log.Contains("配置文件不存在SettingConfig"));
  EXPECT_TRUE(log.Contains("表[RankConfig]读取失败"));
  // Tables after the missing ones were still read.
  EXPECT_EQ(m.dicSevenDaySign.size(), 1u);
  EXPECT_NE(m.sceneConstructionArgsConfig, nullptr);
}

TEST_F(ConfigMgrTest, ASecondInitializeReadsNothingAndClearGivesAFreshHolder) {
  ConfigMgr& m = Load(MinimalTables());
  auto kept = FindRow(m.dicLevel, 1);
  // Turned off so that the second Initialize can be seen to turn it on again even though it reads
  // no table.
  GameFrame::ConfigRead::IsUserJsonUtility = false;
  log.Clear();
  GameFrame::ConfigRead::SetConfigRes(nullptr);  // a re-read would log the missing source
  m.Initialize();
  EXPECT_TRUE(GameFrame::ConfigRead::IsUserJsonUtility);
  EXPECT_EQ(log.Lines().size(), 0u);
  // The same row object is still there, so the rows were not rebuilt with equal contents.
  EXPECT_EQ(FindRow(m.dicLevel, 1), kept);

  // The reference m is not used after this point; the holder is fetched again through Instance.
  ConfigMgr::ConfigClear();
  ConfigMgr& fresh = ConfigMgr::Instance();
  EXPECT_FALSE(fresh.IsInitialize());
  EXPECT_TRUE(fresh.dicLevel.empty());
  EXPECT_TRUE(fresh.CarSizeDic.empty());
  EXPECT_EQ(fresh.settingConfig, nullptr);
  EXPECT_EQ(kept->id, 1);  // a kept row outlives its holder
}

TEST_F(ConfigMgrTest, CarSizeIndexTakesTheFirstTypeZeroModelOfEachSize) {
  auto t = MinimalTables();
  // Model 5 has type 1 and is passed over, 6 is the first type 0 model of size 4, 7 comes too late
  // for that size, 8 has size 0 and gets no entry, and 9 takes size 6. The index is therefore 4 to
  // model 6 and 6 to model 9.
  t["SceneModelConfig"] = R"({"Datas":[)"
                          R"({"model_id":5,"model_tp":1,"car_size":4},)"
                          R"({"model_id":6,"model_tp":0,"car_size":4},)"
                          R"({"model_id":7,"model_tp":0,"car_size":4},)"
                          R"({"model_id":8,"model_tp":0,"car_size":0},)"
                          R"({"model_id":9,"model_tp":0,"car_size":6}]})";
  ConfigMgr& m = Load(t);
  ASSERT_EQ(m.CarSizeDic.size(), 2u);
  EXPECT_EQ(m.CarSizeDic.at(4)->model_id, 6);
  EXPECT_EQ(m.CarSizeDic.at(6)->model_id, 9);
  EXPECT_EQ(m.CarSizeDic.count(0), 0u);
}

}  // namespace

// The shipped island table reads as the construction rules need it: ids 0 to
// N-1 in order, a cost for every stage, and its arguments record.
TEST_F(ConfigMgrTest, TheShippedIslandTablesCarryTheConstructionRules) {
  const char* source = std::getenv("CARPARK_SOURCE_DIR");
  // A null pointer fails here and ends the test before a path is built from it.
  ASSERT_TRUE(source) << "run through ctest to know the source folder";
  auto tables = MinimalTables();
  // The two shipped files replace their minimal versions, and the rest stay minimal so that the
  // read still finds every table.
  for (const char* name : {"SceneConstructionConfig", "SceneConstructionArgsConfig"}) {
    std::ifstream in(std::filesystem::path(source) / "content/config" / (std::string(name) + ".json"));
    tables[name] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  ConfigMgr& m = Load(tables);
  ASSERT_EQ(m.dicSceneConstruction.size(), 3u);
  int32_t id = 0;
  for (const auto& [key, row] : m.dicSceneConstruction) {
    // The counter advances with the walk over the dictionary, so a gap, a wrong start or a
    // different order shows as a mismatch: the three rows must have ids 0, 1, 2.
    EXPECT_EQ(row->ID, id++);
    // Costs and component groups are matched by stage, so the lists must be equally long.
    EXPECT_EQ(row->Cost.size(), row->Components.size());
    EXPECT_FALSE(row->Rewards.empty());
  }
  ASSERT_NE(m.sceneConstructionArgsConfig, nullptr);
  EXPECT_GT(m.sceneConstructionArgsConfig->BuildCurrency, 0);
  EXPECT_GT(m.sceneConstructionArgsConfig->UnlockLevel, 0);
}
