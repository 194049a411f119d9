/*
 * Keeps the level, experience, premium unlock and reward claims of a pass, and pays the rewards of
 * its level rows. The operations fetch the record through moduleData(), check their conditions,
 * alter it and finish with Changed(), which saves at once without waiting for login and tells the
 * listeners to refresh. Refused calls return before altering the record, so they cause neither a
 * save nor a message.
 */
#include "game/activity/TrafficPermitActivity.h"

#include "framework/boot/CLog.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "game/items/GlobalItemManager.h"

#include "framework/storage/RecordField.h"

JSON_RECORD_FIELDS(TrafficPermitExt, activityId, lv, exp, advance, uniqueId)
JSON_RECORD_FIELDS(TrafficPermitItemData, id, norm, adv)
JSON_RECORD_FIELDS(TrafficPermitModuleData, activityId, ext, items)
JSON_RECORD_FIELDS(TrafficPermitRecords, children)

using GameFrame::CLog;

TrafficPermitDataManager* TrafficPermitChildActivity::Manager() {
  if (!manager_) manager_ = ActivityRecordManager<TrafficPermitRecords>::Take<TrafficPermitDataManager>();
  return manager_;
}

TrafficPermitModuleData& TrafficPermitChildActivity::moduleData() {
  TrafficPermitDataManager* m = Manager();
  if (!data_ || m->generation != dataGeneration_) {
    data_ = &m->data.children[ActivityId()];
    data_->activityId = ActivityId();
    // A saved table id is kept; only a new record takes the activity's own id.
    if (data_->ext.activityId == 0) data_->ext.activityId = ActivityId();
    // Levels count from 1, so a lower stored value is raised before it is used to find a row.
    if (data_->ext.lv < 1) data_->ext.lv = 1;
    dataGeneration_ = m->generation;
  }
  return *data_;
}

void TrafficPermitChildActivity::OnInit() { moduleData(); }

int32_t TrafficPermitChildActivity::MaxLv() const {
  // Being const, this cannot load the record; until moduleData() has run, it falls back to the
  // activity's own id.
  return ActivityConfigMgr::Instance().TrafficMaxLv(data_ ? data_->ext.activityId : ActivityId());
}

void TrafficPermitChildActivity::Changed() {
  // The pass moves with item grants, which save the item record at once; so does the pass.
  Manager()->OnSave();
  GameFrame::CommonMsgDispatcher::SendMessage("CommonGameModule_TrafficPermit_RefreshExt", ActivityId());
}

// Returns a copy and does not insert the blank one, so asking about an unclaimed row leaves the
// saved record alone.
TrafficPermitItemData TrafficPermitChildActivity::GetTrafficPermitItemData(int32_t configId) {
  auto& items = moduleData().items;
  if (auto it = items.find(configId); it != items.end()) return it->second;
  TrafficPermitItemData fresh;
  fresh.id = configId;
  return fresh;
}

bool TrafficPermitChildActivity::GetReward(int32_t configId, int32_t track, int32_t index) {
  TrafficPermitModuleData& d = moduleData();
  // A row id is the table id times 1000 plus the level: 1401005 is level 5 of table 1401.
  const int32_t lv = configId % 1000;
  const PubtrafficPermitConfig* row = configId / 1000 == d.ext.activityId
                                          ? ActivityConfigMgr::Instance().GetTrafficConfig(d.ext.activityId, lv)
                                          : nullptr;
  // The lookup goes by level, so the id is compared again to make sure the row found is the one
  // asked for.
  if (!row || row->id != configId) {
    CLog::Warning("通行证配置不存在:", configId);
    return false;
  }
  if (lv > d.ext.lv) {
    CLog::Warning("通行证等级不足:", configId, d.ext.lv);
    return false;
  }
  TrafficPermitItemData claims = GetTrafficPermitItemData(configId);
  std::vector<RewardData> rewards;
  if (track == TrackFree) {
    if (claims.norm != 0) {
      CLog::Warning("通行证奖励已领取:", configId, track);
      return false;
    }
    claims.norm = 1;
    rewards = row->NormalRewards();
  } else if (track == TrackPremium) {
    const size_t i = static_cast<size_t>(index);
    if (index < 0 || i >= d.ext.advance.size() || d.ext.advance[i] == 0) {
      CLog::Warning("通行证高级奖励未解锁:", configId, index);
      return false;
    }
    if (i < claims.adv.size() && claims.adv[i] != 0) {
      CLog::Warning("通行证奖励已领取:", configId, track);
      return false;
    }
    // The claim list grows only as needed, and a missing entry means unclaimed: claiming index 1
    // on an empty list gives {0, 1}.
    if (claims.adv.size() <= i) claims.adv.resize(i + 1, 0);
    claims.adv[i] = 1;
    rewards = row->HighRewards();
  } else {
    CLog::Warning("通行证奖励类型不存在:", configId, track);
    return false;
  }
  // The claims were edited in a copy, so refusals above changed nothing. They are stored before
  // the grant, so a repeated claim during it is refused.
  d.items[configId] = claims;
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  Changed();
  return true;
}

void TrafficPermitChildActivity::ResetPassProgress() {
  TrafficPermitModuleData& d = moduleData();
  d.ext.lv = 1;
  d.ext.exp = 0;
  // An empty list closes the premium track, since GetReward() refuses an index beyond its size.
  // The table id in ext is kept.
  d.ext.advance.clear();
  ++d.ext.uniqueId;
  d.items.clear();
  Changed();
}

void TrafficPermitChildActivity::AddExp(int64_t count) {
  if (count <= 0) return;
  TrafficPermitExt& ext = moduleData().ext;
  const int32_t max = MaxLv();
  // A looping table has no last plain row, so the general level limit applies instead.
  const int32_t top = max == -1 ? ActivityConfigMgr::MaxTrafficLv : max;
  if (ext.lv >= top) return;
  ext.exp += count;
  // One grant can pass several levels. From level 1 with rows asking 100 and 150, 260 experience
  // gives level 3 with 10 left, if row 3 asks for more.
  while (ext.lv < top) {
    const PubtrafficPermitConfig* row = ActivityConfigMgr::Instance().GetTrafficConfig(ext.activityId, ext.lv);
    // A row that asks for no experience would level up for ever.
    if (!row || row->exp <= 0 || ext.exp < row->exp) break;
    ext.exp -= row->exp;
    ++ext.lv;
  }
  // The last level holds no experience: there is nothing to fill.
  if (ext.lv >= top) ext.exp = 0;
  Changed();
}

// The count only has to be positive: the track is a switch, so further items change nothing and
// are not saved. Only premium index 0 is opened here.
void TrafficPermitChildActivity::UnlockAdvance(int64_t count) {
  if (count <= 0) return;
  TrafficPermitExt& ext = moduleData().ext;
  if (ext.advance.empty()) ext.advance.push_back(0);
  if (ext.advance[0] != 0) return;
  ext.advance[0] = 1;
  Changed();
}
