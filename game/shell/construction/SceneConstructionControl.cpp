/*
 * Runs the rules of a staged building feature on top of one saved record and a cost table. OnInit
 * copies the table, applies the online settings and then brings the record inside the table, in
 * that order, since the last step can switch the feature off again. A position is three numbers:
 * scene index, stage within the scene and progress within the stage. Completion and percentages
 * are worked out from these and the row's Cost list on each call, so no cached total can go stale.
 */
#include "game/shell/construction/SceneConstructionControl.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "framework/Services.h"
#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "game/shell/OnlineParams.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionData.h"

using GameFrame::CLog;

namespace {

constexpr const char* kFeatureName = "islandBuild";

// Adds up the first count costs in 64 bits, so large 32-bit costs do not overflow; a count past
// the end is cut to the list's length. With costs {3, 5, 4}, count 2 gives 8 and count 9 gives 12.
int64_t Sum(const std::vector<int32_t>& costs, size_t count) {
  return std::accumulate(costs.begin(), costs.begin() + static_cast<std::ptrdiff_t>(std::min(count, costs.size())),
                         int64_t{0});
}

int32_t LevelId() {
  IShellLevelService* level = ShellServices::Level();
  return level ? level->GetlevelID() : 0;
}

}  // namespace

void ParseSceneBuildParam(const std::string& value, bool& open, int32_t& unlockLevel, int32_t& buildFlow) {
  const auto parts = SplitOnlineParam(value);
  if (parts.empty()) return;
  // A part without a valid number leaves open alone, while a valid number other than 1 switches it
  // off. The values passed in double as the fallbacks for the other two parts.
  if (parts[0]) open = *parts[0] == 1;
  unlockLevel = OnlineParamPart(parts, 1, unlockLevel);
  buildFlow = OnlineParamPart(parts, 2, buildFlow);
}

void SceneConstructionControl::OnInit() {
  DataManager = GameFrame::DataManagerPool::Instance().GetModel<SceneConstructionDataManager>();
  SceneConstructionConfig.clear();
  // Keyed by the row's own ID instead of the source key. Null rows are dropped here, which is why
  // later code dereferences rows of this copy without a check.
  for (const auto& [key, row] : ConfigMgr::Instance().dicSceneConstruction)
    if (row) SceneConstructionConfig.emplace(GameFrame::ConfigKey{int64_t{row->ID}}, row);
  ReadOnlineParams();
  CheckTable();
  // Players who already meet the unlock level at this point skip the guide. This has to follow
  // CheckTable, which may turn the feature off, because IsUnlocked can save and report the unlock.
  if (IsUnlocked() && !IsFinishedGuide()) FinishedGuide();
}

void SceneConstructionControl::OnDispose() {
  // Another instance being disposed must not clear the shared one. The reset may destroy this
  // object, so no member may be touched after it.
  if (instance.get() == this) instance.reset();
}

void SceneConstructionControl::ReadOnlineParams() {
  auto args = ConfigMgr::Instance().sceneConstructionArgsConfig;
  // The table's level is only the default; a valid second part of the online value replaces it.
  UnlockLevel = args ? args->UnlockLevel : 0;
  GameFrame::IPlatformSDKService* sdk = GameFrame::Services::SDK();
  const std::string value = sdk ? sdk->GetOnlineConfigParams(onlineParamKey) : std::string();
  ParseSceneBuildParam(value, IsOpenBuilsScene, UnlockLevel, buildFlow);
  CLog::LogByColor(std::string_view("FF0000"), "场景建造在线参数", onlineParamKey, value, "是否开启", IsOpenBuilsScene,
                   "解锁关卡", UnlockLevel, "建造流程", buildFlow);
}

void SceneConstructionControl::CheckTable() {
  if (!ConfigMgr::Instance().sceneConstructionArgsConfig) {
    CLog::Error("场景建造参数表缺失,关闭场景建造");
    IsOpenBuilsScene = false;
    return;
  }
  if (SceneConstructionConfig.empty()) {
    CLog::Error("场景建造表为空,关闭场景建造");
    IsOpenBuilsScene = false;
    return;
  }
  // IDs must run 0, 1, 2 and so on in table order, because StartNextSubScene advances by adding 1
  // and the last scene is taken as size - 1. IDs 0, 2 fail at the second row, where 1 is expected.
  int32_t expect = 0;
  for (const auto& [key, row] : SceneConstructionConfig) {
    if (row->ID != expect++ || row->Cost.empty()) {
      CLog::Error("场景建造表的id须为0到N-1且每个场景至少一个阶段,关闭场景建造", row->ID);
      IsOpenBuilsScene = false;
      return;
    }
    for (int32_t c : row->Cost)
      if (c <= 0) CLog::Warning("场景建造阶段消耗为0,视为已完成", row->ID, c);
  }
  // The returns above mean the record is only ever corrected against a usable table; a broken one
  // leaves the player's position untouched.
  if (!DataManager) return;
  const int32_t last = static_cast<int32_t>(SceneConstructionConfig.size()) - 1;
  int32_t scene = DataManager->CurrentSceneIndex();
  int32_t stage = DataManager->CurrentComponentStage();
  int32_t progress = DataManager->CurrentComponentProgress();
  if (scene < 0) {
    scene = stage = progress = 0;
  } else if (scene > last) {
    // Past the end of a shorter table: everything there is built.
    scene = last;
    // The largest value forces the stage branch below, which turns it into the last stage, fully
    // paid. With three scenes, the last costing {5, 8}, a record at scene 7 becomes scene 2, stage
    // 1, progress 8.
    stage = std::numeric_limits<int32_t>::max();
  }
  // The row is certain to exist: scene now lies within 0 to last, and the loop above has confirmed
  // those IDs.
  const auto& costs = FindRow(SceneConstructionConfig, scene)->Cost;
  const int32_t lastStage = static_cast<int32_t>(costs.size()) - 1;
  if (stage < 0) {
    stage = progress = 0;
  } else if (stage > lastStage) {
    stage = lastStage;
    progress = std::max(costs.back(), 0);
  }
  // Only the lower bound is enforced here. Progress above the stage's cost is kept and still
  // counts as complete.
  progress = std::max(progress, 0);
  if (scene == DataManager->CurrentSceneIndex() && stage == DataManager->CurrentComponentStage() &&
      progress == DataManager->CurrentComponentProgress())
    return;
  CLog::Warning("场景建造记录超出表格,移到表内最近的状态", DataManager->CurrentSceneIndex(),
                DataManager->CurrentComponentStage(), DataManager->CurrentComponentProgress(), "->", scene, stage,
                progress);
  // These setters change the record in memory; the next Save writes the corrected position.
  DataManager->CurrentSceneIndex(scene);
  DataManager->CurrentComponentStage(stage);
  DataManager->CurrentComponentProgress(progress);
}

void SceneConstructionControl::Save() {
  if (DataManager) DataManager->OnSave();
}

int32_t SceneConstructionControl::BuildCurrency() const {
  auto args = ConfigMgr::Instance().sceneConstructionArgsConfig;
  return args ? args->BuildCurrency : 0;
}

// The stored flag only guards the one-time report and does not keep the feature open. The switch
// and the level are tested on each call, so a higher UnlockLevel can lock it again. A true result
// also guarantees that DataManager is not null.
bool SceneConstructionControl::IsUnlocked() {
  if (!IsOpenBuilsScene || !DataManager) return false;
  if (LevelId() < UnlockLevel) return false;
  if (DataManager->IsUnlock() == 0) {
    DataManager->IsUnlock(1);
    Save();
    if (IShellReportService* report = ShellServices::Report()) report->ReportActivityUnlock(kFeatureName);
  }
  return true;
}

bool SceneConstructionControl::IsFinishedGuide() const { return DataManager && DataManager->finishedGuide() == 1; }

SceneConstructionControl::Row SceneConstructionControl::CurrentSceneConstructionConfig() const {
  return FindRow(SceneConstructionConfig, GetUserCurrentSceneIndex());
}

int32_t SceneConstructionControl::GetUserCurrentSceneIndex() const {
  return DataManager ? DataManager->CurrentSceneIndex() : 0;
}
int32_t SceneConstructionControl::GetUserCurrentComponentStage() const {
  return DataManager ? DataManager->CurrentComponentStage() : 0;
}
int32_t SceneConstructionControl::GetUserCurrentComponentProgress() const {
  return DataManager ? DataManager->CurrentComponentProgress() : 0;
}
int32_t SceneConstructionControl::GetUserCurrentToken() const { return DataManager ? DataManager->TokenCount() : 0; }
int32_t SceneConstructionControl::GetCurrentSelectSceneIndex() const {
  return DataManager ? DataManager->CurrentSelectIndex() : 0;
}

// The result points into a row that the config table shares. The local Row ends with this call, so
// the pointer is good only while the table still holds that row.
const std::vector<int32_t>* SceneConstructionControl::Costs() const {
  Row row = CurrentSceneConstructionConfig();
  return row ? &row->Cost : nullptr;
}

int32_t SceneConstructionControl::CurrentComponentRequiredStarCount() const {
  const auto* costs = Costs();
  const int32_t stage = GetUserCurrentComponentStage();
  // A missing row or a stage outside the list costs 0, which the completion and percentage queries
  // read as already built.
  if (!costs || stage < 0 || static_cast<size_t>(stage) >= costs->size()) return 0;
  return (*costs)[static_cast<size_t>(stage)];
}

int64_t SceneConstructionControl::CurrentSceneTotalRequiredCount() const {
  const auto* costs = Costs();
  return costs ? Sum(*costs, costs->size()) : 0;
}

// Counts the full cost of the stages before the current one, plus the progress in this one. Costs
// {10, 20, 30} at stage 1 with progress 5 give 15 of 60, or 0.25 as a percentage value.
int64_t SceneConstructionControl::GetUserCurrentSubSceneProgress() const {
  const auto* costs = Costs();
  const int32_t stage = std::max(GetUserCurrentComponentStage(), 0);
  return (costs ? Sum(*costs, static_cast<size_t>(stage)) : 0) + GetUserCurrentComponentProgress();
}

// Goes below zero when progress exceeds the stage's cost.
int32_t SceneConstructionControl::GetUserCurrentComponentRemainingRequiredToken() const {
  return CurrentComponentRequiredStarCount() - GetUserCurrentComponentProgress();
}

float SceneConstructionControl::GetUserCurrentComponentPercentage() const {
  const int32_t cost = CurrentComponentRequiredStarCount();
  if (cost <= 0) return 1.0f;
  return static_cast<float>(GetUserCurrentComponentProgress()) / static_cast<float>(cost);
}

float SceneConstructionControl::GetUserCurrentSubScenePercentage() const {
  const int64_t total = CurrentSceneTotalRequiredCount();
  if (total <= 0) return 1.0f;
  return static_cast<float>(GetUserCurrentSubSceneProgress()) / static_cast<float>(total);
}

bool SceneConstructionControl::IsComponentConstructionComplete() const {
  return GetUserCurrentComponentProgress() >= CurrentComponentRequiredStarCount();
}

bool SceneConstructionControl::IsSubSceneConstructionComplete() const {
  return GetUserCurrentSubSceneProgress() >= CurrentSceneTotalRequiredCount();
}

// Only the last row is examined: standing on it is taken to mean that the earlier ones are built.
// An empty table answers false.
bool SceneConstructionControl::IsAllSubScenesCompleted() const {
  if (SceneConstructionConfig.empty()) return false;
  const auto& last = (SceneConstructionConfig.end() - 1)->second;
  if (GetUserCurrentSceneIndex() < last->ID) return false;
  return IsSubSceneConstructionComplete();
}

SceneConstructionControl::Row SceneConstructionControl::GetSceneConstructionConfigByIndex(int32_t id) const {
  Row row = FindRow(ConfigMgr::Instance().dicSceneConstruction, id);
  if (!row) CLog::Error("不包含该建造场景id", id);
  return row;
}

void SceneConstructionControl::AddToken() {
  if (!IsUnlocked()) return;
  IsShowBuildFinger = true;
  // The sum is made in 64 bits and capped. A wrapped 32-bit sum would turn negative, and the
  // TokenCount setter would then store 0.
  const int64_t sum = int64_t{DataManager->TokenCount()} + BuildCurrency();
  DataManager->TokenCount(static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max())));
  Save();
  IsPopUI = true;
}

// Expects the current stage to be paid in full, since GetUserCurrentSubSceneProgress counts a
// stage left behind at its whole cost. A finished sub-scene is left as it is; StartNextSubScene
// takes over from there.
void SceneConstructionControl::StartNextComponent() {
  if (!DataManager || IsSubSceneConstructionComplete()) return;
  DataManager->CurrentComponentStage(DataManager->CurrentComponentStage() + 1);
  DataManager->CurrentComponentProgress(0);
  Save();
  const int64_t total = CurrentSceneTotalRequiredCount();
  // Measured after the step and rounded down. Costs {10, 20, 30}, moving from stage 0 to stage 1,
  // report 10 * 100 / 60 = 16.
  const int64_t percent = total > 0 ? GetUserCurrentSubSceneProgress() * 100 / total : 100;
  if (IShellReportService* report = ShellServices::Report())
    report->ReportActivitySuccess(kFeatureName, LevelId(), DataManager->CurrentSceneIndex(),
                                  static_cast<int32_t>(percent));
}

bool SceneConstructionControl::StartNextSubScene() {
  if (!DataManager) return false;
  if (IsAllSubScenesCompleted()) {
    Save();
    return true;
  }
  // The three values move together, because the old stage and progress would be misread against
  // the new row's costs.
  DataManager->CurrentSceneIndex(DataManager->CurrentSceneIndex() + 1);
  DataManager->CurrentComponentStage(0);
  DataManager->CurrentComponentProgress(0);
  Save();
  return false;
}

void SceneConstructionControl::FinishedGuide() {
  if (!DataManager) return;
  DataManager->finishedGuide(1);
  Save();
}

// Choosing a sub-scene is possible only after the whole table is built; earlier calls change
// nothing.
void SceneConstructionControl::SetCurrentSelectSceneIndex(int32_t index) {
  if (!DataManager || !IsAllSubScenesCompleted()) return;
  DataManager->CurrentSelectIndex(index);
  Save();
}

void SceneConstructionControl::GM_AddToken(int32_t count) {
  if (!DataManager) return;
  // A negative count takes tokens away, stopping at 0: 5 tokens with count -8 leave 0.
  const int64_t sum = int64_t{DataManager->TokenCount()} + count;
  DataManager->TokenCount(static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max())));
  Save();
}

void SceneConstructionControl::GM_UnlockAllBuildings() {
  if (!DataManager || SceneConstructionConfig.empty()) return;
  const auto& last = (SceneConstructionConfig.end() - 1)->second;
  if (last->Cost.empty()) return;
  // The built state: last sub-scene, last stage, that stage's cost paid.
  DataManager->CurrentSceneIndex(last->ID);
  // With last costs {5, 8} this is stage 1 and progress 8, so the progress sum reaches 13 of 13
  // and IsAllSubScenesCompleted turns true.
  DataManager->CurrentComponentStage(static_cast<int32_t>(last->Cost.size()) - 1);
  DataManager->CurrentComponentProgress(last->Cost.back());
}
