/*
 * Reads the first configured start or end date of an activity and turns a moment into the text a
 * window shows. Both lookups go through one helper, and failure comes back as an empty optional,
 * so callers must test the result before they ask for a countdown.
 */
#include "game/ui/activity/ActivityDates.h"

#include <vector>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "game/activity/ActivityBase.h"
#include "game/activity/ActivityControl.h"
#include "game/events/ActControl.h"
#include "game/shell/ModuleHelp.h"
#include "game/ui/widgets/MathDefine.h"

namespace {
std::optional<int64_t> FirstDate(int32_t activityId, bool launch) {
  ActivityBase* act = ActivityControl::I()->GetActivity<ActivityBase>(activityId);
  const ActivityConfig* row = act ? act->Config() : nullptr;
  if (!row) {
    GameFrame::CLog::Error("活动不存在,不显示倒计时:", activityId);
    return std::nullopt;
  }
  const std::vector<std::string>& params = launch ? row->launchParams : row->overParams;
  GameFrame::DateTime date;
  // An empty parameter list and an unreadable date end here without a log; only a missing activity
  // or row is reported.
  if (params.empty() || !ActControl::TryParseStringToDate(params[0], date)) return std::nullopt;
  return GameFrame::TimeHelper::ToTimestampLong(date);
}
}  // namespace

std::optional<int64_t> ActivityDates::Start(int32_t activityId) { return FirstDate(activityId, true); }
std::optional<int64_t> ActivityDates::End(int32_t activityId) { return FirstDate(activityId, false); }

std::string ActivityDates::CountDown(int64_t atMs, const std::string& passedKey) {
  // No remaining text means the moment has passed; without a language module the key itself is
  // shown.
  if (std::optional<std::string> left = RemainingTimeTextBefore(atMs)) return *left;
  auto* lang = ModuleHelp::LangModule();
  return lang ? lang->Get(passedKey) : passedKey;
}
