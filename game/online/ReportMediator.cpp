/*
 * Fills an analytics record for something that happened in play and passes it to ReportManager. A
 * level, item or activity method gets the manager from Reports(), takes a record through Take,
 * writes its fields and calls the matching send method; without a manager nothing is sent. Values
 * of the running level come from two services that may be absent, so small helpers turn a null
 * service into 0 or an empty text. The list of exited cars is the one state kept between calls:
 * ExitCarToParking gathers it, and the fail and complete reports of level 2 write it out.
 */
#include "game/online/ReportMediator.h"

#include "engine/core/Time.h"
#include "framework/boot/CLog.h"
#include "game/events/ActControl.h"
#include "game/items/ItemConfigMgr.h"
#include "sdk/ReportManager.h"

using GameFrame::CLog;
namespace jp = NUVSDK::NewReport::JsonProperties;

namespace {

// Looked up at each use and not kept. It may be null, so callers test it before they take a
// record.
ReportManager* Reports() { return ReportManager::Instance(); }
IReportLevelState* Level() { return ReportMediatorServices::Level(); }

// Gives 0 when no queue is registered, the same value as a level in which no passenger has been
// carried yet.
int32_t Progress() {
  IReportQueueState* q = ReportMediatorServices::Queue();
  return q ? q->CurProgress() : 0;
}
std::string FailReason() {
  IReportQueueState* q = ReportMediatorServices::Queue();
  return q ? q->GameFailReason() : std::string();
}
// The 0 for a missing level equals neither LevelModel (1) nor ActChallengeModel (3), so code
// inside a branch for one of those modes can use Level() without its own null test.
int32_t Mode() { return Level() ? Level()->CurrentGameMode() : 0; }
bool InLevelMode() { return Mode() == IReportLevelState::LevelModel; }
// Without a level this is 0, so ExitCarToParking keeps no car and ReportActivityEnter2 sends "0".
int32_t LevelId() { return Level() ? Level()->LevelId() : 0; }

// The play count of the level or challenge: 1 for a first try, 2 for a later one.
std::optional<int32_t> PlayCountBucket() {
  // Counts of 0 and 1 both give 1; counts of 2, 3 or 40 give 2. In any other mode the result is
  // nullopt, as there is no play count to report.
  int32_t count = 0;
  if (Mode() == IReportLevelState::ActChallengeModel) {
    // A challenge is counted under its activity and level together, so both ids are read first.
    auto [actId, levelId] = ActControl::I()->CurrentActivityLevelID();
    count = ActControl::I()->GetChallengeCount(actId, levelId);
  } else if (Mode() == IReportLevelState::LevelModel) {
    count = Level()->CurLevelPlayCount();
  } else {
    return std::nullopt;
  }
  return count < 2 ? 1 : 2;
}

// Activity parameters are texts in the records, so numbers pass through here: 12 becomes "12".
std::string Text(int32_t v) { return std::to_string(v); }

// Keeps the two request flags the same for the records sent from here. Callers hold the returned
// shared_ptr until the send call is over, because the send methods get only a raw pointer or a
// reference.
template <class T>
std::shared_ptr<T> Take(ReportManager& r) {
  return r.GetNewReportJsonData<T>(true, false);
}

}  // namespace

ReportMediator& ReportMediator::Instance() {
  // Built on the first call and shared by later ones, so the list of exited cars is one list for
  // the whole program.
  static ReportMediator instance;
  return instance;
}

// --- levels ---

void ReportMediator::ReportGameStart(int32_t level) {
  // The level flow counts on normal speed from here on, whatever is reported.
  engine::Time::SetTimeScale(1.0f);
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::game_start>(*r);
  rec->mode_level = level;
  rec->model_level_param1 = PlayCountBucket();
  r->NewReportGameStart(rec.get(), level);
}

namespace {
// Each car that left, in order, followed by "_".
std::string ExitCarText(const std::vector<int32_t>& cars) {
  // The last "_" stays: cars 4, 9, 4 give "4_9_4_", and an empty list gives an empty text.
  std::string text;
  for (int32_t id : cars) text += std::to_string(id) + "_";
  return text;
}
}  // namespace

void ReportMediator::ReportGameFail(int32_t level, const std::string& activityParam, const std::string& activityName) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::game_fail>(*r);
  rec->mode_level = level;
  // An empty argument leaves its field as Take delivered it.
  if (!activityParam.empty()) rec->activity_param = activityParam;
  if (!activityName.empty()) rec->activity_name = activityName;
  rec->mode_level_progress = Progress();
  rec->fail_type = FailReason();
  rec->model_level_param1 = PlayCountBucket();
  // The mode test keeps out a challenge level that also has the number 2. The list is not emptied
  // here; that is left to ResetExitCarList.
  if (InLevelMode() && level == 2) rec->steps_num = ExitCarText(exitCars_);
  r->NewReportGameFail(rec.get(), level);
}

void ReportMediator::ReportGameComplete(int32_t level) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::game_complete>(*r);
  rec->mode_level = level;
  rec->mode_level_progress = Progress();
  // Both modes send the exact count in param3 and its bucket in param1, so a fifth play sends 5
  // and 2. In other modes neither field is written.
  if (Mode() == IReportLevelState::ActChallengeModel) {
    rec->model_level_param1 = PlayCountBucket();
    auto [actId, levelId] = ActControl::I()->CurrentActivityLevelID();
    rec->model_level_param3 = ActControl::I()->GetChallengeCount(actId, levelId);
  } else if (InLevelMode()) {
    rec->model_level_param1 = PlayCountBucket();
    rec->model_level_param3 = Level()->CurLevelPlayCount();
    if (level == 2) rec->steps_num = ExitCarText(exitCars_);
  }
  // Written in every mode, with 0 when no level is registered.
  rec->model_level_param2 = Level() ? Level()->WatchADCount() : 0;
  r->NewReportGameComplete(rec.get(), level);
}

void ReportMediator::ReportGameRelive(int32_t level) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::game_revive>(*r);
  rec->mode_level = level;
  rec->mode_level_progress = Progress();
  rec->model_level_param1 = PlayCountBucket();
  r->NewReportGameRevive(rec.get());
}

// Sends the level number alone, without progress or play count.
void ReportMediator::ReportGameSkip(int32_t level) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::game_skip>(*r);
  rec->mode_level = level;
  r->NewReportGameSkip(rec.get());
}

void ReportMediator::ExitCarToParking(int32_t carId) {
  // This tests the id from the level service, while the fail and complete reports test the number
  // passed to them; both must be 2 for a car to reach a record. A car that exits twice is listed
  // twice.
  if (LevelId() == 2) exitCars_.push_back(carId);
}

// --- items ---

namespace {
// T picks the record and send the matching manager method, so gains and costs share the same
// steps. An item without a row ends the call, since both item types are copied from that row.
template <class T>
void ItemChange(int32_t itemId, int32_t number, int32_t count, void (ReportManager::*send)(T&)) {
  const GameItemConfig* row = ItemConfigMgr::Instance().dicGameItem.Find(itemId);
  if (!row) {
    CLog::Error("该道具配置不存在", itemId);
    return;
  }
  // Tested after the lookup, so an unknown item is logged even when there is no manager.
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<T>(*r);
  rec->item_id = itemId;
  rec->item_number = number;
  rec->item_count = count;
  rec->item_type1 = row->type1;
  rec->item_type2 = row->type2;
  // Progress is written only in the start, success or failure state; elsewhere, or without a
  // level, the field is left alone.
  if (Level() && Level()->InPlayOrResult()) rec->mode_level_progress = Progress();
  (r->*send)(*rec);
}
}  // namespace

void ReportMediator::ReportItemGet(int32_t itemId, int32_t number, int32_t count) {
  ItemChange<jp::item_get>(itemId, number, count, &ReportManager::NewReport_item_get);
}

void ReportMediator::ReportItemCost(int32_t itemId, int32_t number, int32_t count) {
  ItemChange<jp::item_cost>(itemId, number, count, &ReportManager::NewReport_item_cost);
}

// Uses the same record as ReportItemGet but does not look the id up in the item table, so an id
// without a row is reported too and neither item type is written.
void ReportMediator::ReportCollectionItemGet(int32_t collectionId, int32_t number, int32_t count) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<jp::item_get>(*r);
  rec->item_id = collectionId;
  rec->item_number = number;
  rec->item_count = count;
  if (Level() && Level()->InPlayOrResult()) rec->mode_level_progress = Progress();
  r->NewReport_item_get(*rec);
}

void ReportMediator::ReportItemUse(int32_t itemId, int32_t value) {
  const GameItemConfig* row = ItemConfigMgr::Instance().GetGameItemConfig(itemId);
  ReportManager* r = Reports();
  // An unknown item sends nothing and, unlike in ItemChange, this method logs no error for it.
  if (!row || !r) return;
  auto rec = Take<jp::item_use>(*r);
  rec->item_id = row->id;
  rec->item_game = row->item_game;
  rec->item_type1 = row->type1;
  rec->item_type2 = row->type2;
  // The caller's value goes into the third type field; the shell service passes a skin id here.
  rec->item_type3 = value;
  r->NewReport_item_use(*rec);
}

// --- windows and attribution ---

void ReportMediator::ReportUIOpen(const std::string& uiName) {
  if (ReportManager* r = Reports()) r->NewReportOpenUI(uiName, "", "", "");
}

void ReportMediator::ReportUIClose(const std::string& uiName) {
  if (ReportManager* r = Reports()) r->NewReportCloseUI(uiName, 0, "");
}

namespace {
// No field is filled here. The type alone decides the event, because GetEventKey returns the class
// name.
template <class T>
void SendAtt() {
  T record;
  if (ReportManager* r = Reports()) r->ReportAttEvent(record);
}
}  // namespace

void ReportMediator::AFReportGameComplete(int32_t level) {
  // The number in the record's name is the milestone's place in this list and not the level: level
  // 5 sends level_1 and level 100 sends level_11. The last step is wider, so 110 sends nothing and
  // 120 sends level_12.
  switch (level) {
    case 5: return SendAtt<level_1>();
    case 10: return SendAtt<level_2>();
    case 20: return SendAtt<level_3>();
    case 30: return SendAtt<level_4>();
    case 40: return SendAtt<level_5>();
    case 50: return SendAtt<level_6>();
    case 60: return SendAtt<level_7>();
    case 70: return SendAtt<level_8>();
    case 80: return SendAtt<level_9>();
    case 90: return SendAtt<level_10>();
    case 100: return SendAtt<level_11>();
    case 120: return SendAtt<level_12>();
    default: return;
  }
}

void ReportMediator::AFReportBuyNewComerPack() { SendAtt<pay_level_1>(); }

// --- activities ---

namespace {
// Callers name T themselves, because the compiler can't deduce it from a lambda passed as a
// std::function. The fill function runs at once, before the send, so lambdas may capture the
// caller's arguments by reference. Without a manager it isn't run.
template <class T>
void Activity(const std::string& name, const std::function<void(T&)>& fill, void (ReportManager::*send)(T&)) {
  ReportManager* r = Reports();
  if (!r) return;
  auto rec = Take<T>(*r);
  rec->activity_name = name;
  fill(*rec);
  (r->*send)(*rec);
}
using Unlock = jp::activity_unlock;
using Enter = jp::activity_enter;
using Success = jp::activity_success;
using Reward = jp::activity_reward;
using Fail = jp::activity_fail;
using Reset = jp::activity_reset;
using Complete = jp::activity_complete;
}  // namespace

void ReportMediator::ReportActivityUnlock(const std::string& name, int32_t a) {
  Activity<Unlock>(name, [&](Unlock& r) { r.activity_param1 = Text(a); }, &ReportManager::NewReport_activity_unlock);
}
void ReportMediator::ReportActivityUnlock(const std::string& name) {
  // The empty lambda is needed: Activity calls fill without a test, and an empty std::function
  // would throw.
  Activity<Unlock>(name, [](Unlock&) {}, &ReportManager::NewReport_activity_unlock);
}
void ReportMediator::ReportActivityEnter(const std::string& name, int32_t a, int32_t b) {
  Activity<Enter>(name, [&](Enter& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_enter);
}
void ReportMediator::ReportActivityEnter(const std::string& name, int32_t a) {
  Activity<Enter>(name, [&](Enter& r) { r.activity_param1 = Text(a); }, &ReportManager::NewReport_activity_enter);
}
void ReportMediator::ReportActivityEnter2(const std::string& name, int32_t a) {
  // The current level comes first, so a = 3 in level 12 goes out as "12" and "3".
  ReportActivityEnter(name, LevelId(), a);
}
void ReportMediator::ReportActivitySuccess2(const std::string& name, int32_t a, int32_t b) {
  Activity<Success>(name, [&](Success& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_success);
}
void ReportMediator::ReportActivitySuccess(const std::string& father, const std::string& name, int32_t a,
                                           int32_t oldStep, int32_t newStep) {
  Activity<Success>(name, [&](Success& r) {
    r.activity_father_name = father;
    r.activity_param1 = Text(a);
    // The step fields take the numbers as they are, while the parameters take text.
    r.activity_step_old = oldStep;
    r.activity_step_new = newStep;
  }, &ReportManager::NewReport_activity_success);
}
void ReportMediator::ReportActivitySuccess(const std::string& father, const std::string& name, int32_t oldStep,
                                           int32_t newStep) {
  Activity<Success>(name, [&](Success& r) {
    r.activity_father_name = father;
    r.activity_step_old = oldStep;
    r.activity_step_new = newStep;
  }, &ReportManager::NewReport_activity_success);
}
// The number of arguments decides which fields are written: three numbers after the name fill the
// parameters, two numbers go to the step overload instead.
void ReportMediator::ReportActivitySuccess(const std::string& name, int32_t a, int32_t b, int32_t c) {
  Activity<Success>(name, [&](Success& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
    r.activity_param3 = Text(c);
  }, &ReportManager::NewReport_activity_success);
}
void ReportMediator::ReportActivitySuccess(const std::string& name, int32_t oldStep, int32_t newStep) {
  Activity<Success>(name, [&](Success& r) {
    r.activity_step_old = oldStep;
    r.activity_step_new = newStep;
  }, &ReportManager::NewReport_activity_success);
}
void ReportMediator::ReportActivityReward(const std::string& name, int32_t a, int32_t b) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_reward);
}
// Two texts and a number mean parent, name and old step here. With one text and two numbers, the
// overload above writes two parameters.
void ReportMediator::ReportActivityReward(const std::string& father, const std::string& name, int32_t oldStep) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_father_name = father;
    r.activity_step_old = oldStep;
  }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityReward(const std::string& name, int32_t a, const std::string& b, int32_t c) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = b;
    // A c of 0 or less leaves the third parameter unwritten. The overload that takes a text right
    // after the name writes its c whatever the value.
    if (c > 0) r.activity_param3 = Text(c);
  }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityReward(const std::string& name, const std::string& a, int32_t b, int32_t c) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_param1 = a;
    r.activity_param2 = Text(b);
    r.activity_param3 = Text(c);
  }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityReward(const std::string& name, int32_t a) {
  Activity<Reward>(name, [&](Reward& r) { r.activity_param1 = Text(a); }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityReward3(const std::string& name, const std::string& a, int32_t b) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_param1 = a;
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityReward2(const std::string& father, const std::string& name, int32_t a) {
  Activity<Reward>(name, [&](Reward& r) {
    r.activity_father_name = father;
    r.activity_param1 = Text(a);
  }, &ReportManager::NewReport_activity_reward);
}
void ReportMediator::ReportActivityFail(const std::string& name, int32_t a, int32_t b) {
  Activity<Fail>(name, [&](Fail& r) {
    r.activity_param1 = Text(a);
    // With b = 0 only the first parameter is written; with b = 4 the second becomes "4".
    if (b > 0) r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_fail);
}
// Unlike ReportActivityFail, this writes b even when it is 0 or negative.
void ReportMediator::ReportActivityReset(const std::string& name, int32_t a, int32_t b) {
  Activity<Reset>(name, [&](Reset& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_reset);
}
void ReportMediator::ReportActivityReset(const std::string& name, int32_t a) {
  Activity<Reset>(name, [&](Reset& r) { r.activity_param1 = Text(a); }, &ReportManager::NewReport_activity_reset);
}
// A b of 0 goes out as "0", while the overload without b leaves the second parameter unwritten.
void ReportMediator::ReportActivityComplete(const std::string& name, int32_t a, int32_t b) {
  Activity<Complete>(name, [&](Complete& r) {
    r.activity_param1 = Text(a);
    r.activity_param2 = Text(b);
  }, &ReportManager::NewReport_activity_complete);
}
void ReportMediator::ReportActivityComplete(const std::string& name, int32_t a) {
  Activity<Complete>(name, [&](Complete& r) { r.activity_param1 = Text(a); },
                     &ReportManager::NewReport_activity_complete);
}
