/*
 * Runs three events on one saved record: a race against computer racers, a ladder of consecutive
 * wins and a hundred-player race. Tick, at most once a second, compares each activity's cycle with
 * the stored one to start or reset its event, and lets the computer racers score. SettleRace
 * applies a win to all three, while ResetContinuesWinningCount, ResetLadderLevel and
 * ResetPassLevel each undo the progress of one. Failures and the ladder animation wait as saved
 * flags, which their readers clear on taking them.
 */
#include "game/events/RaceControl.h"

#include <algorithm>

#include "framework/storage/RecordField.h"

#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/runtime/RandomHelper.h"
#include "game/events/ActControl.h"
#include "game/events/EventServices.h"
#include "game/events/EventTime.h"
#include "game/items/GlobalItemManager.h"

// The record as it is saved.
JSON_RECORD_FIELDS(RaceProgressData, player, aiName, raceExp, continuesWinningCount,
                   reachCurRankTimeStamp, configId, nextTryMs)
JSON_RECORD_FIELDS(RaceData, raceCycle, IsRacing, raceEnded, raceRewardGranted, racers, frozen, Rank,
                   challengeLevel, curChallengeCount, ladderCycle, CurLadderLevel,
                   lastLadderLevel, ladderClaimed, showLadderGoUpAni, ladderFailPending,
                   hundredCycle, HundredRaceIsRacing, HundredRaceCurPassLevel,
                   lastPassLevel, HundredRaceRemainAICount, HundredRaceLastRemainAICount,
                   CurArrivePlatformID, LastArrivePlatformID, HundredRaceIsSuccess,
                   hundredRewardTaken, hundredFailPending, HasGuide)

using GameFrame::CLog;
using GameFrame::MsgDispatcher;
using GameFrame::RandomHelper;

namespace {

// Draws between the first two entries: 30, 60 gives 30 to 60, a single 30 gives 30, and an empty
// list gives the fallback. In reversed order, as 60, 30, both bounds become 60.
int RandomIn(const IntList& range, int fallback) {
  if (range.empty()) return fallback;
  const int lo = range[0];
  const int hi = range.size() > 1 ? std::max(range[0], range[1]) : range[0];
  return RandomHelper::Random(lo, hi);
}

// More experience ranks higher; on a tie, whoever reached it earlier does, so 20 points at time
// 100 beats 20 points at time 200.
bool RaceOrder(const RaceProgressData& a, const RaceProgressData& b) {
  if (a.raceExp != b.raceExp) return a.raceExp > b.raceExp;
  return a.reachCurRankTimeStamp < b.reachCurRankTimeStamp;
}

const EventSettings& Settings() { return EventConfigs::Instance().settings; }

}  // namespace

void RaceControl::OnInit() {
  manager_ = GameFrame::DataManagerPool::Instance().GetModel<RaceDataManager>();
  data_ = manager_ ? &manager_->data : nullptr;
}

void RaceControl::Save() {
  if (manager_) manager_->OnSave();
}

ActivityCycleBase* RaceControl::Cycle(int32_t id) const { return ActControl::I()->FindActivity(id); }

// The pointer leads into the racers vector, so it must not be kept across StartRace, which clears
// and refills it. A result that is not null also means data_ is set.
RaceProgressData* RaceControl::Player() {
  if (!data_) return nullptr;
  for (auto& r : data_->racers)
    if (r.player == 1) return &r;
  return nullptr;
}

void RaceControl::Updata(float, float) {
  if (!data_) return;
  const int64_t now = EventNowMs();
  if (now < nextTickMs_) return;
  nextTickMs_ = now + 1000;
  Tick(now);
}

void RaceControl::Tick(int64_t now) {
  bool changed = false;
  ActivityCycleBase* race = Cycle(RaceActivityId);
  if (race && race->IsUnlocked()) {
    const int32_t cycle = race->CycleCount();
    // Must come before StartRace, because EndRace takes the final ranking from the racers that
    // StartRace clears.
    if (data_->IsRacing && (!race->CheckBeInActivity() || cycle != data_->raceCycle)) EndRace();
    // EndRace leaves raceCycle as it is, so a race that ended within its cycle is not started
    // again until the cycle changes.
    if (race->CheckBeInActivity() && cycle != data_->raceCycle) {
      StartRace(cycle);
      changed = true;
    }
  }
  ActivityCycleBase* ladder = Cycle(LadderActivityId);
  // A new cycle puts the ladder back to level 0 and makes its rewards claimable again.
  if (ladder && ladder->CheckBeInActivity() && ladder->CycleCount() != data_->ladderCycle) {
    data_->ladderCycle = ladder->CycleCount();
    data_->CurLadderLevel = data_->lastLadderLevel = 0;
    data_->ladderClaimed.clear();
    changed = true;
  }
  ActivityCycleBase* hundred = Cycle(HundredRaceActivityId);
  if (hundred && hundred->CheckBeInActivity() && hundred->CycleCount() != data_->hundredCycle) {
    data_->hundredCycle = hundred->CycleCount();
    // Only prepares the new cycle: the player still has to enter through SetToHunderedRace.
    // Clearing hundredRewardTaken is what lets CheckBeInHundredRaceActivity be true again.
    data_->HundredRaceIsRacing = data_->HundredRaceIsSuccess = data_->hundredRewardTaken = false;
    data_->HundredRaceCurPassLevel = data_->lastPassLevel = 0;
    // Platforms count from 1, passed levels from 0.
    data_->CurArrivePlatformID = data_->LastArrivePlatformID = 1;
    changed = true;
  }
  // Covers the cycle changes above; the racers' moves below stay in memory until a later Save.
  if (changed) Save();

  // Computer racers try a level now and then and win it by chance.
  if (!data_->IsRacing) return;
  bool moved = false;
  for (RaceProgressData& r : data_->racers) {
    // The player's entry moves only by SettleRace or GM_AddRace.
    if (r.player == 1 || now < r.nextTryMs) continue;
    const RaceConfig* row = EventConfigs::Instance().dicRace.Find(r.configId);
    const int interval = row ? std::max(1, RandomIn(row->passSpeedRange, 60)) : 60;
    // Timed from now, so a racer makes one attempt after a long pause, however many intervals went
    // by. Without a row it is put off for 60 seconds and cannot score.
    r.nextTryMs = now + int64_t{interval} * 1000;
    if (row && RandomHelper::Random(1, 100) <= row->fristWinningRate) {
      r.raceExp += Settings().RaceBasicExp;
      // The time breaks ties in RaceOrder, so it has to change together with the experience.
      r.reachCurRankTimeStamp = now;
      moved = true;
    }
  }
  // Sent once for the whole pass, however many racers moved.
  if (moved) MsgDispatcher::SendMessage("UpdateRaceDatas");
}

// Needs data_ set and does not save; Tick does both.
void RaceControl::StartRace(int32_t cycle) {
  const int64_t now = EventNowMs();
  data_->raceCycle = cycle;
  data_->IsRacing = true;
  data_->raceEnded = false;
  data_->raceRewardGranted = false;
  data_->Rank = 0;
  data_->frozen.clear();
  data_->racers.clear();
  RaceProgressData me;
  me.player = 1;
  me.aiName = "Race.Player";
  me.reachCurRankTimeStamp = now;
  data_->racers.push_back(me);
  // RaceDataCount includes the player: 5 gives four computer racers, 0 or 1 gives none.
  const int32_t others = std::max(0, Settings().RaceDataCount - 1);
  for (int32_t i = 1; i <= others; ++i) {
    RaceProgressData ai;
    ai.aiName = "Race.AIName" + std::to_string(i);
    ai.reachCurRankTimeStamp = now;
    for (const RaceConfig& row : EventConfigs::Instance().dicRace) {
      // The racer's number picks its row, and the first match wins: a rankRange of 1, 3 serves
      // racers 1 to 3. A racer that no row covers keeps the default configId and nextTryMs.
      if (row.rankRange.size() >= 2 && i >= row.rankRange[0] && i <= row.rankRange[1]) {
        ai.configId = row.id;
        ai.nextTryMs = now + int64_t{std::max(1, RandomIn(row.passSpeedRange, 60))} * 1000;
        break;
      }
    }
    data_->racers.push_back(ai);
  }
}

void RaceControl::EndRace() {
  if (!data_ || data_->raceEnded) return;
  // Read before the flag is cleared below, since only a race that was running brings up its
  // window.
  const bool wasRacing = data_->IsRacing;
  // A sorted copy, so the final ranking no longer depends on the live racers.
  data_->frozen = GetRaceProgressDatas();
  data_->Rank = 0;
  // Rank counts from 1 and stays 0 when the player is not among the racers.
  for (size_t i = 0; i < data_->frozen.size(); ++i)
    if (data_->frozen[i].player == 1) data_->Rank = static_cast<int32_t>(i) + 1;
  data_->raceEnded = true;
  data_->IsRacing = false;
  if (wasRacing) {
    auto* windows = EventServices::Windows();
    // A window already open is told to refresh instead of being opened a second time.
    if (windows && windows->IsOpen("RaceActUI")) MsgDispatcher::SendMessage("UpdateSettleUI");
    else EventServices::OpenUI("RaceActUI", {false});
  }
  Save();
}

bool RaceControl::CheckUnlockedRace() { return Cycle(RaceActivityId) && Cycle(RaceActivityId)->IsUnlocked(); }
bool RaceControl::IsOpenRace() { return Cycle(RaceActivityId) && Cycle(RaceActivityId)->isOpen; }
bool RaceControl::CheckRaceLevelUnlock() { return EventServices::CurrentLevel() >= raceUnlokLevel(); }
bool RaceControl::CheckBeInActivity() {
  ActivityCycleBase* c = Cycle(RaceActivityId);
  return c && c->IsUnlocked() && c->CheckBeInActivity();
}
std::string RaceControl::GetRaceCountDown() {
  ActivityCycleBase* c = Cycle(RaceActivityId);
  return c ? c->GetActivityCountDown(false) : RemainingTimeText(-1);
}
int32_t RaceControl::raceUnlokLevel() { return Cycle(RaceActivityId) ? Cycle(RaceActivityId)->unlockLevel : 0; }

bool RaceControl::ShowRaceMutiplyUp() {
  RaceProgressData* p = Player();
  return CheckBeInActivity() && data_->curChallengeCount <= 1 && p && p->continuesWinningCount > 0;
}

// The winning streak is used as a position in the rate table and stops at the last row: with 4
// rows, a streak of 2 gives 2 and a streak of 7 gives 3. No player, no rows or a negative streak
// gives 0.
int32_t RaceControl::GetCurMutiplyRateIndex() const {
  const RaceProgressData* p = nullptr;
  if (data_)
    for (const auto& r : data_->racers)
      if (r.player == 1) p = &r;
  const auto rows = static_cast<int32_t>(EventConfigs::Instance().dicRaceWinningRate.size());
  if (!p || rows == 0 || p->continuesWinningCount < 0) return 0;
  return std::min(p->continuesWinningCount, rows - 1);
}

int32_t RaceControl::GetCurMutiplyRateByIndex(int32_t i) const {
  const auto& rows = EventConfigs::Instance().dicRaceWinningRate.Rows();
  // Outside the table, and so also for an empty one, the multiplier is 1 and GetExp gives the
  // basic experience.
  if (i < 0 || static_cast<size_t>(i) >= rows.size()) return 1;
  return rows[static_cast<size_t>(i)].multiplyRate;
}

// A negative streak stands for the player's current one. With a basic experience of 10 and
// multipliers 1, 2, 3, a streak of 1 gives 20 and a streak of 9 is clamped to the last row and
// gives 30.
int32_t RaceControl::GetExp(int32_t streak) const {
  const auto rows = static_cast<int32_t>(EventConfigs::Instance().dicRaceWinningRate.size());
  const int32_t index = streak < 0 ? GetCurMutiplyRateIndex() : std::clamp(streak, 0, std::max(0, rows - 1));
  return Settings().RaceBasicExp * GetCurMutiplyRateByIndex(index);
}

std::vector<RaceProgressData> RaceControl::GetRaceProgressDatas() const {
  if (!data_) return {};
  std::vector<RaceProgressData> out = data_->racers;
  // Sorts a copy and leaves the stored order alone. The sort is stable, so at the start, when all
  // racers tie, the player stays first, as StartRace placed it.
  std::stable_sort(out.begin(), out.end(), RaceOrder);
  return out;
}

// Gives the ranking kept by EndRace, not the live one; it is empty from StartRace until the race
// ends. The static vector gives the reference something to refer to when there is no record.
const std::vector<RaceProgressData>& RaceControl::GetRaceProgressDatasAfterSort() const {
  static const std::vector<RaceProgressData> none;
  return data_ ? data_->frozen : none;
}

// A rank wins if the reward table reaches that far: with 3 rows, ranks 1 to 3 succeed. Rank 0,
// meaning no ranking yet, does not.
bool RaceControl::GetRaceIsSuccess() const {
  const int32_t rank = Rank();
  return rank >= 1 && static_cast<size_t>(rank) <= EventConfigs::Instance().dicRaceReward.size();
}

// Pauses or resumes a race. One that has ended cannot be resumed, because raceEnded stays set
// until StartRace.
void RaceControl::SetIsRacing(bool racing) {
  if (!data_ || data_->raceEnded || data_->IsRacing == racing) return;
  data_->IsRacing = racing;
  Save();
}

// True once for each ended race; the mark is saved before the caller hears of it, and StartRace
// clears it.
bool RaceControl::MarkRaceRewardGranted() {
  if (!data_ || !data_->raceEnded || data_->raceRewardGranted) return false;
  data_->raceRewardGranted = true;
  Save();
  return true;
}

void RaceControl::SettleRace() {
  if (!data_ || !EventServices::IsNormalMode()) return;
  const int64_t now = EventNowMs();
  if (RaceProgressData* p = Player(); p && CheckBeInActivity() && data_->IsRacing) {
    // Uses the streak from before this win, so the increment has to come after: a first win takes
    // the multiplier of row 0.
    p->raceExp += GetExp(-1);
    p->reachCurRankTimeStamp = now;
    ++p->continuesWinningCount;
  }
  if (CheckBeInLadderActivity() && data_->CurLadderLevel < MaxLadderLevel()) {
    // Keeps the level being left, so going from 3 to 4 stores 3. At the top level nothing changes
    // and no animation is flagged.
    data_->lastLadderLevel = data_->CurLadderLevel;
    ++data_->CurLadderLevel;
    data_->showLadderGoUpAni = true;
  }
  // HundredRaceWin does not save; the Save below stores the changes of all three events together.
  if (data_->HundredRaceIsRacing && !data_->HundredRaceIsSuccess) HundredRaceWin();
  Save();
  MsgDispatcher::SendMessage("UpdateRaceDatas");
}

void RaceControl::ResetContinuesWinningCount() {
  RaceProgressData* p = Player();
  // The streak survives while no attempt has been counted. Testing p first also covers a missing
  // record, since Player gives null then.
  if (!p || !data_->IsRacing || !EventServices::IsNormalMode() || data_->curChallengeCount <= 0) return;
  p->continuesWinningCount = 0;
  Save();
}

void RaceControl::AddCurChallengeCount() {
  if (!data_) return;
  const int32_t level = EventServices::CurrentLevel();
  // Attempts belong to one level: on a new level the count goes to 0 first, so its first attempt
  // counts as 1.
  if (level != data_->challengeLevel) {
    data_->challengeLevel = level;
    data_->curChallengeCount = 0;
  }
  ++data_->curChallengeCount;
  Save();
}

void RaceControl::ResetChallengeCount() {
  if (!data_ || !EventServices::IsNormalMode()) return;
  data_->curChallengeCount = 0;
  Save();
}

bool RaceControl::CheckUnlockedLadder() { return Cycle(LadderActivityId) && Cycle(LadderActivityId)->IsUnlocked(); }
bool RaceControl::CheckBeInLadderActivity() {
  ActivityCycleBase* c = Cycle(LadderActivityId);
  return c && c->IsUnlocked() && c->CheckBeInActivity();
}
std::string RaceControl::GetLadderCountDown() {
  ActivityCycleBase* c = Cycle(LadderActivityId);
  return c ? c->GetActivityCountDown(false) : RemainingTimeText(-1);
}
int32_t RaceControl::LadderUnlokLevel() { return Cycle(LadderActivityId) ? Cycle(LadderActivityId)->unlockLevel : 0; }
// The number of rows serves as the highest level, so the rows must be numbered from 1 without
// gaps.
int32_t RaceControl::MaxLadderLevel() const { return static_cast<int32_t>(EventConfigs::Instance().dicLadder.size()); }

void RaceControl::ResetLastLadderLevel() {
  if (!data_ || data_->lastLadderLevel == 0) return;
  data_->lastLadderLevel = 0;
  Save();
}

bool RaceControl::TakeLadderGoUpAni() {
  if (!data_ || !data_->showLadderGoUpAni) return false;
  data_->showLadderGoUpAni = false;
  Save();
  return true;
}

int32_t RaceControl::LadderCycleCount() {
  ActivityCycleBase* c = Cycle(LadderActivityId);
  return c ? c->CycleCount() : 0;
}

std::vector<LadderData> RaceControl::GetLadderDatas() const {
  std::vector<LadderData> out;
  // State 1 marks a claimed level and 0 one that is not; without a record every level shows 0.
  for (const LadderConfig& row : EventConfigs::Instance().dicLadder)
    out.push_back({row.level, data_ && data_->ladderClaimed.count(row.level) ? 1 : 0});
  std::sort(out.begin(), out.end(), [](const LadderData& a, const LadderData& b) { return a.level < b.level; });
  return out;
}

const LadderConfig* RaceControl::GetLadderConfig(int32_t level) const {
  const LadderConfig* row = EventConfigs::Instance().dicLadder.Find(level);
  if (!row) CLog::Error("阶梯配置不存在:", level);
  return row;
}

// Looks at the current level alone. Claims last for the whole cycle, so climbing back to a claimed
// level after a fall offers nothing.
bool RaceControl::CheckHasLadderRewards() const {
  return data_ && data_->CurLadderLevel > 0 && !data_->ladderClaimed.count(data_->CurLadderLevel) &&
         EventConfigs::Instance().dicLadder.Find(data_->CurLadderLevel);
}

bool RaceControl::GetLadderReward() {
  if (!CheckHasLadderRewards()) return false;
  const int32_t level = data_->CurLadderLevel;
  data_->ladderClaimed.insert(level);
  // CheckHasLadderRewards has already found this row, so the lookup can be dereferenced.
  const auto rewards = ToRewards(EventConfigs::Instance().dicLadder.Find(level)->rewards);
  GlobalItemManager::Instance().AddRewardsByItemSelf(rewards);
  Save();
  EventServices::ReportEvent("WinStreak", {"reward", std::to_string(level)});
  EventServices::OpenUI("GiftRewardClaimUI", {rewards, 0});
  return true;
}

void RaceControl::ResetLadderLevel() {
  // Level 0 has nothing to lose, and the top level is kept: with 5 rows, levels 1 to 4 fall to 0
  // and level 5 stays.
  if (!data_ || !CheckBeInLadderActivity() || data_->CurLadderLevel <= 0 || data_->CurLadderLevel >= MaxLadderLevel())
    return;
  // Must be stored before the level is cleared, since the report below reads it.
  data_->lastLadderLevel = data_->CurLadderLevel;
  data_->CurLadderLevel = 0;
  data_->ladderFailPending = true;
  EventServices::ReportEvent("WinStreak", {"fail", std::to_string(data_->lastLadderLevel)});
  Save();
}

bool RaceControl::CheckPopLadderFailUI() {
  if (!data_ || !data_->ladderFailPending) return false;
  data_->ladderFailPending = false;
  Save();
  return true;
}

bool RaceControl::HundredRaceIsUnlock() {
  return Cycle(HundredRaceActivityId) && Cycle(HundredRaceActivityId)->IsUnlocked();
}
bool RaceControl::HundredRaceIsOpen() { return Cycle(HundredRaceActivityId) && Cycle(HundredRaceActivityId)->isOpen; }
bool RaceControl::CheckHundredRaceLevelUnlock() { return EventServices::CurrentLevel() >= HundredRaceUnlockLevel(); }
bool RaceControl::CheckBeInHundredRaceActivity() {
  ActivityCycleBase* c = Cycle(HundredRaceActivityId);
  // Unlike the other two events, this one closes for the player once its reward is taken, until
  // Tick sees a new cycle.
  return c && c->IsUnlocked() && c->CheckBeInActivity() && data_ && !data_->hundredRewardTaken;
}
std::string RaceControl::GetHundredRaceCountDown() {
  ActivityCycleBase* c = Cycle(HundredRaceActivityId);
  return c ? c->GetActivityCountDown(false) : RemainingTimeText(-1);
}
int32_t RaceControl::HundredRaceUnlockLevel() {
  return Cycle(HundredRaceActivityId) ? Cycle(HundredRaceActivityId)->unlockLevel : 0;
}

const HundredRaceConfig* RaceControl::GetHundredRaceConfig(int32_t platformId) const {
  // An id of -1 asks for the platform the player stands on. An id with no row is logged and gives
  // null.
  const int32_t id = platformId == -1 && data_ ? data_->CurArrivePlatformID : platformId;
  const HundredRaceConfig* row = EventConfigs::Instance().dicHundredRace.Find(id);
  if (!row) CLog::Error("百人赛配置不存在:", id);
  return row;
}

// Begins a run from the first platform. It can be called again after a failed run in the same
// cycle, as long as the reward has not been taken.
void RaceControl::SetToHunderedRace() {
  if (!data_ || !CheckBeInHundredRaceActivity()) return;
  data_->HundredRaceIsRacing = true;
  data_->HundredRaceIsSuccess = false;
  data_->HundredRaceCurPassLevel = data_->lastPassLevel = 0;
  data_->CurArrivePlatformID = data_->LastArrivePlatformID = 1;
  // A hundred players: the player and 99 computer players (the platforms' rows
  // count the heads drawn, not the racers).
  data_->HundredRaceRemainAICount = data_->HundredRaceLastRemainAICount = kHundredRaceRivals;
  EventServices::ReportEvent("HundredEvent", {"enter", std::to_string(data_->hundredCycle)});
  Save();
  MsgDispatcher::SendMessage("UpDateHundredRaceRp");
}

// Needs data_ set and a run in progress, which SettleRace checks.
void RaceControl::HundredRaceWin() {
  // The three old values are copied before anything advances, so that both ends of the step stay
  // readable.
  data_->lastPassLevel = data_->HundredRaceCurPassLevel;
  data_->LastArrivePlatformID = data_->CurArrivePlatformID;
  data_->HundredRaceLastRemainAICount = data_->HundredRaceRemainAICount;
  ++data_->HundredRaceCurPassLevel;
  const int32_t platforms = std::max<int32_t>(1, static_cast<int32_t>(EventConfigs::Instance().dicHundredRace.size()));
  // The platform is one ahead of the passed levels and stops at the last: with 7 platforms, the
  // first win leads to 2, and the sixth and later ones to 7.
  data_->CurArrivePlatformID = std::min(data_->HundredRaceCurPassLevel + 1, platforms);
  // The number of rivals can only fall: with 40 left, a draw of 55 keeps 40 and a draw of 25 gives
  // 25. Without a row the number stays as it is.
  if (const HundredRaceConfig* next = EventConfigs::Instance().dicHundredRace.Find(data_->CurArrivePlatformID))
    data_->HundredRaceRemainAICount = std::min(data_->HundredRaceRemainAICount, RandomIn(next->reaminPersons, 0));
  // The finish is judged by levels passed, not by the platform reached, as the two limits come
  // from different settings.
  if (data_->HundredRaceCurPassLevel >= Settings().HundredRacePassLevelCount) {
    // The survivors drawn for the last platform share the pot with the player.
    data_->HundredRaceIsSuccess = true;
  }
  // Set on the controller itself, not in the saved record.
  HundredRacePassLevelIsSuc = true;
}

void RaceControl::ResetPassLevel() {
  // A run already won can no longer fail, so a later loss leaves its reward waiting.
  if (!data_ || !data_->HundredRaceIsRacing || data_->HundredRaceIsSuccess) return;
  data_->HundredRaceIsRacing = false;
  data_->hundredFailPending = true;
  EventServices::ReportEvent("HundredEvent", {"fail", std::to_string(data_->HundredRaceCurPassLevel)});
  Save();
}

bool RaceControl::CheckPopHundredRaceFailUI() {
  if (!data_ || !data_->hundredFailPending) return false;
  data_->hundredFailPending = false;
  Save();
  return true;
}

// The caller works out the amount, which is credited as given. Marking it taken also ends the run
// and makes a second call return false.
bool RaceControl::GetHundredRaceReward(int64_t gold) {
  if (!data_ || !data_->HundredRaceIsSuccess || data_->hundredRewardTaken) return false;
  data_->hundredRewardTaken = true;
  data_->HundredRaceIsRacing = false;
  GlobalItemManager::Instance().AddRewardsByItemSelf({RewardData(ItemConst::ItemId_Gold, gold)});
  Save();
  EventServices::ReportEvent("HundredEvent", {"reward", std::to_string(gold)});
  return true;
}

void RaceControl::ResetLastPassLevel() {
  if (!data_ || data_->lastPassLevel == 0) return;
  data_->lastPassLevel = 0;
  Save();
}

void RaceControl::GuideFinished() {
  if (!data_) return;
  data_->HasGuide = true;
  Save();
}

void RaceControl::GM_AddRace(int32_t n) {
  if (RaceProgressData* p = Player()) {
    p->raceExp += n;
    // Updated as for a real win, so that ties are ordered the same way.
    p->reachCurRankTimeStamp = EventNowMs();
    Save();
    MsgDispatcher::SendMessage("UpdateRaceDatas");
  }
}

// The cycle number stays, so Tick starts no new race before the next cycle.
void RaceControl::GM_EndRace() { EndRace(); }

void RaceControl::GM_SetHundredRacePlatform(int32_t n) {
  if (!data_) return;
  // Keeps the pairing that HundredRaceWin uses: platform 4 goes with 3 passed levels, and 0 or
  // less gives platform 1 with none passed.
  data_->HundredRaceCurPassLevel = std::max(0, n - 1);
  data_->CurArrivePlatformID = std::max(1, n);
  Save();
}
