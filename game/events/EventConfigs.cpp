#include "game/events/EventConfigs.h"

#include <exception>
#include <memory>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "game/shell/config/ConfigRowFields.h"

// How table cells become the event settings; the rows read as the game reads them.
CONFIG_FIELDS(EventSettings, RankDataCount, RefreshRankLoginInterval, RaceBasicExp, RaceDataCount, LuckyDrawUnlockLevel,
              RotateLuckyWithADCount, PassLevelToGetRotating, OneRoundLevelDuelTime, LevelDuelExps,
              HundredRacePassLevelCount, WbjLevelCount, DailyChallengeUnlockLevel)

using GameFrame::CLog;
using GameFrame::ConfigRead;

namespace {

std::unique_ptr<EventConfigs>& Holder() {
  static std::unique_ptr<EventConfigs> holder;
  return holder;
}

template <class T>
void ReadTable(OrderedTable<T>& table) {
  const std::string name = GameFrame::ConfigTableName<T>();
  auto text = ConfigRead::FindText(name, true);
  if (!text) return;
  try {
    auto root = nlohmann::json::parse(ConfigRead::CutJson(*text, '{'));
    auto datas = root.find("Datas");
    if (!root.is_object() || datas == root.end() || !datas->is_array()) return;
    for (const auto& r : *datas) {
      T row = r.get<T>();
      const int32_t key = row.Key();
      if (!table.Add(std::move(row), key)) ConfigRead::LogDuplicate(name, int64_t{key});
    }
  } catch (const std::exception& e) {
    CLog::Error("表[" + name + "]读取失败:", e.what());
    table.Clear();
  }
}

}  // namespace

std::vector<RewardData> ToRewards(const IntLists& lists) {
  std::vector<RewardData> out;
  for (const auto& l : lists)
    if (l.datas.size() >= 2) out.emplace_back(l.datas[0], l.datas[1]);
  return out;
}

EventConfigs& EventConfigs::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<EventConfigs>();
  return *h;
}

void EventConfigs::Reset() { Holder().reset(); }

void EventConfigs::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  ReadTable(dicActivityCycle);
  ReadTable(dicRace);
  ReadTable(dicRaceWinningRate);
  ReadTable(dicRaceReward);
  ReadTable(dicLadder);
  ReadTable(dicHundredRace);
  ReadTable(dicRank);
  ReadTable(dicLevelDuel);
  ReadTable(dicActiveReward);
  ReadTable(dicLuckyReward);
  ReadTable(dicDailyChallengeReward);
  ReadTable(dicBLLActivity);
  ReadTable(dicVPassLevel);
  try {
    if (auto s = ConfigRead::readConfigVByEngineJson<EventSettings>()) settings = *s;
  } catch (const std::exception& e) {
    CLog::Error("表[SettingConfig]读取失败:", e.what());
  }
}
