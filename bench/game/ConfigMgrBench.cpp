// Reading every table of the game: 35 tables of 1,000 rows and the two records.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/ConfigRead.h"
#include "game/shell/config/ConfigMgr.h"

namespace {

// Serves table texts from memory, so no file reading enters the measurement. The benchmark fills
// texts before handing the source over, and lookups leave the map unchanged, so every pass reads
// the same data.
class MemoryTables : public GameFrame::IConfigTextSource {
 public:
  std::optional<std::string> LoadText(std::string_view name) override {
    // A std::map with the default comparison cannot be searched by string_view, hence the
    // temporary string.
    auto it = texts.find(std::string(name));
    // An unknown name gives nullopt, which a caller can tell apart from a table whose text is
    // empty.
    if (it == texts.end()) return std::nullopt;
    // The text is copied out, so the cost of that copy is part of the measured time.
    return it->second;
  }
  std::map<std::string, std::string> texts;
};

// Rows of realistic width: every table gets the key plus a few cells of each kind.
std::string Table(const std::string& key, int rows) {
  std::string s = R"({"Datas":[)";
  // The key cell counts from 1, and the comma goes before every row but the first. With key "id"
  // and two rows the result is {"Datas":[{"id":1,...},{"id":2,...}]}; with no rows the array is
  // empty but still valid JSON.
  for (int i = 1; i <= rows; ++i) {
    if (i > 1) s += ",";
    s += "{\"" + key + "\":" + std::to_string(i) +
         R"(,"level_id":3,"model_id":12,"pos":[1,2],"dir":"up","rewards":[{"datas":[1000,50]},{"datas":[1004,1]}],)"
         R"("carColors":[{"datas":[1,2,3]}],"className":"Row","car_size":4,"model_tp":0,"titlelang":{"key":"T.k"}})";
  }
  return s + "]}";
}

void BM_ConfigMgrInitialize(benchmark::State& state) {
  auto source = std::make_shared<MemoryTables>();
  // Each table is paired with its key column because the spelling differs between them: id, ID,
  // colorID, level and others.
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
  // The texts are built once, before the loop, so making them is not timed.
  for (const auto& [name, key] : keyOf) source->texts[name] = Table(key, 1000);
  // The two records are single objects with no "Datas" array around them.
  source->texts["SettingConfig"] = R"({"reliveCD":3,"CarSpeed":12.5,"GoldMultiply":[2,3],"WbjLevelCount":10})";
  source->texts["SceneConstructionArgsConfig"] = R"({"ComponentRoot":"Root","CostPerSec":2})";
  // The source must be in place before the first Initialize below.
  GameFrame::ConfigRead::SetConfigRes(source);
  for (auto _ : state) {
    // Each pass starts from cleared tables, and the clearing is timed together with the reading.
    ConfigMgr::ConfigClear();
    ConfigMgr::Instance().Initialize();
    benchmark::DoNotOptimize(ConfigMgr::Instance().dicLevel.size());
  }
  // Both steps undo global state: the bench's rows are dropped first, then the reader lets go of
  // the in-memory source, so neither carries over into later benchmarks.
  ConfigMgr::ConfigClear();
  GameFrame::ConfigRead::Reset();
}
BENCHMARK(BM_ConfigMgrInitialize)->Unit(benchmark::kMillisecond);

}  // namespace
