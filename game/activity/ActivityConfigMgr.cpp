/*
 * Keeps the activity tables in one shared manager and answers lookups on them. Initialize has to
 * run before a lookup can find a row. Reset drops the manager together with the rows that lookups
 * handed out as pointers. Pass levels take the most work: a plain row is used where there is one,
 * else a looping row is copied, renumbered and cached.
 */
#include "game/activity/ActivityConfigMgr.h"

#include <charconv>
#include <exception>
#include <memory>

#include "framework/boot/CLog.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "game/items/OrderedTableRead.h"

// How table cells become these rows; only this file reads the tables.
CONFIG_FIELDS(ActivityConfig, id, parentId, className, activityName, launchParams, overParams, warmUpMinutes,
              storeIds)
CONFIG_FIELDS(TaskConfig, id, activityID, groupID, des, conditionParams, rewards)
CONFIG_FIELDS(TaskLivenessConfig, id, activityID, livenessValue, rewards)
CONFIG_FIELDS(PubtrafficPermitConfig, id, exp, normalRewards, highRewards)
CONFIG_FIELDS(PubtrafficPermitLoopConfig, id, exp, normalRewards, highRewards)

using GameFrame::CLog;
using GameFrame::ConfigRead;

namespace {

std::unique_ptr<ActivityConfigMgr>& Holder() {
  static std::unique_ptr<ActivityConfigMgr> holder;
  return holder;
}

}  // namespace

// The two numbers must use up the whole text: "1101_50" gives item 1101 with count 50, while
// "1101", "1101_50x" and "1101_0" all give an empty list.
std::vector<RewardData> ParseRewardText(const std::string& text) {
  const auto sep = text.find('_');
  if (sep == std::string::npos) return {};
  int32_t id = 0;
  int64_t count = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  auto r1 = std::from_chars(b, b + sep, id);
  auto r2 = std::from_chars(b + sep + 1, e, count);
  if (r1.ec != std::errc() || r1.ptr != b + sep || r2.ec != std::errc() || r2.ptr != e || count <= 0) return {};
  return {RewardData(id, count)};
}

std::vector<RewardData> PubtrafficPermitConfig::NormalRewards() const { return ToRewards(normalRewards); }
std::vector<RewardData> PubtrafficPermitConfig::HighRewards() const { return ParseRewardText(highRewards); }

ActivityConfigMgr& ActivityConfigMgr::Instance() {
  auto& h = Holder();
  if (!h) h = std::make_unique<ActivityConfigMgr>();
  return *h;
}

// The next Instance call makes a new manager with empty tables, which needs its own Initialize.
void ActivityConfigMgr::Reset() { Holder().reset(); }

void ActivityConfigMgr::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  ReadOrderedTable(dicActivity);
  ReadOrderedTable(dicTask);
  ReadOrderedTable(dicLiveness);
  ReadOrderedTable(dicTrafficPermit);
  ReadOrderedTable(dicTrafficPermitLoop);
}

const ActivityConfig* ActivityConfigMgr::GetActivityConfig(int32_t id) const { return dicActivity.Find(id); }

const PubtrafficPermitConfig* ActivityConfigMgr::GetTrafficConfig(int32_t activityId, int32_t lv) {
  if (lv < 1) return nullptr;
  // Ids leave three digits for the level. Level 1000 of activity 2001 would become 2002000, which
  // reads as activity 2002.
  if (lv > MaxTrafficLv) lv = MaxTrafficLv;
  const int32_t id = activityId * 1000 + lv;
  if (const PubtrafficPermitConfig* row = dicTrafficPermit.Find(id)) return row;
  if (auto it = loopCopies_.find(id); it != loopCopies_.end()) return &it->second;
  std::vector<const PubtrafficPermitLoopConfig*> loop;
  for (const PubtrafficPermitLoopConfig& r : dicTrafficPermitLoop)
    if (r.activityId() == activityId) loop.push_back(&r);
  if (loop.empty()) return nullptr;
  // The looping rows follow the last plain level, over and over.
  int32_t lastPlain = 0;
  // Takes the highest plain level, whatever order the rows stand in.
  for (const PubtrafficPermitConfig& r : dicTrafficPermit)
    if (r.activityId() == activityId && r.lv() > lastPlain) lastPlain = r.lv();
  if (lv <= lastPlain) return nullptr;  // a hole in the plain table
  // With 30 plain levels and 3 looping rows, level 31 takes index 0 and level 35 takes (35 - 30 -
  // 1) % 3 = 1, the second row.
  PubtrafficPermitConfig copy = *loop[static_cast<size_t>(lv - lastPlain - 1) % loop.size()];
  // lv() and activityId() are worked out from the id, so without this the copy would report the
  // looping row's own number.
  copy.id = id;
  return &loopCopies_.emplace(id, std::move(copy)).first->second;
}

int32_t ActivityConfigMgr::TrafficMaxLv(int32_t activityId) const {
  for (const PubtrafficPermitLoopConfig& r : dicTrafficPermitLoop)
    if (r.activityId() == activityId) return -1;
  int32_t last = 0;
  // Each matching row overwrites the one before, so the last one in table order gives the level.
  for (const PubtrafficPermitConfig& r : dicTrafficPermit)
    if (r.activityId() == activityId) last = r.lv();
  return last;
}

// The pointers lead into the table itself and end with Reset; an activity without tasks gives an
// empty list.
std::vector<const TaskConfig*> ActivityConfigMgr::GetTaskConfigs(int32_t childActivityId) const {
  std::vector<const TaskConfig*> out;
  for (const TaskConfig& r : dicTask)
    if (r.activityID == childActivityId) out.push_back(&r);
  return out;
}

std::vector<const TaskLivenessConfig*> ActivityConfigMgr::GetLivenessConfigs(int32_t childActivityId) const {
  std::vector<const TaskLivenessConfig*> out;
  for (const TaskLivenessConfig& r : dicLiveness)
    if (r.activityID == childActivityId) out.push_back(&r);
  return out;
}
