/*
 * Loads the event tables and the tuning values into one shared object that is created on first
 * use. Instance alone gives empty tables and default settings; Initialize has to run before the
 * rows can be found.
 */
#include "game/events/EventConfigs.h"

#include <exception>
#include <memory>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "game/items/OrderedTableRead.h"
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

}  // namespace

// A list needs at least an item id and a count: {5, 10} becomes one reward, {5} is skipped, and
// values after the second are ignored.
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

// References and row pointers obtained earlier are invalid afterwards. The next Instance call
// builds an empty object that needs Initialize again.
void EventConfigs::Reset() { Holder().reset(); }

void EventConfigs::Initialize() {
  if (initialized_) return;
  // Set before reading, so a failed read is not retried by a later call.
  initialized_ = true;
  ReadOrderedTable(dicActivityCycle);
  ReadOrderedTable(dicRace);
  ReadOrderedTable(dicRaceWinningRate);
  ReadOrderedTable(dicRaceReward);
  ReadOrderedTable(dicLadder);
  ReadOrderedTable(dicHundredRace);
  ReadOrderedTable(dicRank);
  ReadOrderedTable(dicLevelDuel);
  ReadOrderedTable(dicActiveReward);
  ReadOrderedTable(dicLuckyReward);
  ReadOrderedTable(dicDailyChallengeReward);
  ReadOrderedTable(dicBLLActivity);
  ReadOrderedTable(dicVPassLevel);
  try {
    // An empty result or an exception leaves the defaults from EventSettings in place, and
    // start-up continues.
    if (auto s = ConfigRead::readConfigVByEngineJson<EventSettings>()) settings = *s;
  } catch (const std::exception& e) {
    CLog::Error("表[SettingConfig]读取失败:", e.what());
  }
}
