/*
 * Builds the analytics records and hands them to ReportManager's senders. Macros generate the
 * methods that take a ready record, while the others create one, fill its fields and pass it to
 * OnNewEvent, which drops it while new-form reporting is off. ReportVideo and ReportGameStartTimes
 * instead send plain key and label pairs through OnEvent, and check the old-form switch
 * themselves. Mode name and mode level come from shared statics read at the moment of the report.
 */
#include <charconv>

#include "engine/core/Time.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/ReportManager.h"

using GameFrame::AppSetting;
using GameFrame::CLog;
namespace jp = NUVSDK::NewReport::JsonProperties;

// Writes the current mode name into the caller's own record before sending, so a mode_name set by
// the caller is overwritten.
#define REPORT_DEFINE_WITH_MODE(R)                          \
  void ReportManager::NewReport_##R(jp::R& ReportClass) {   \
    ReportClass.mode_name = AppSetting::mineGameModelName;  \
    OnNewEvent(ReportClass);                                \
  }
// For records sent just as the caller filled them; the caller's object gets no mode name here.
#define REPORT_DEFINE_AS_IS(R) \
  void ReportManager::NewReport_##R(jp::R& ReportClass) { OnNewEvent(ReportClass); }
// Each list applies the given macro to its record names, so a name R yields a method NewReport_R
// taking a jp::R. A record belongs in one list only, since being in both would define the same
// method twice.
REPORT_RECORDS_WITH_MODE(REPORT_DEFINE_WITH_MODE)
REPORT_RECORDS_AS_IS(REPORT_DEFINE_AS_IS)
#undef REPORT_DEFINE_WITH_MODE
#undef REPORT_DEFINE_AS_IS

void ReportManager::NewReportSkinUnlock(jp::skin_unlock& r) { OnNewEvent(r); }
void ReportManager::NewReportSkinUse(jp::skin_use& r) { OnNewEvent(r); }

void ReportManager::NewReportOpenUI(const std::string& UIName, const std::string&, const std::string& LastUIName,
                                    const std::string&) {
  // OnNewEvent checks this switch too; testing it here avoids building a record that would be
  // dropped. The two unnamed parameters are not sent.
  if (!isUseNewReport()) return;
  auto r = GetNewReportJsonData<jp::ui_open>(true, false);
  r->ui_name = UIName;
  // With no previous window the field keeps the value the new record came with.
  if (!LastUIName.empty()) r->ui_name_last = LastUIName;
  OnNewEvent(*r);
}

// Only the window name is reported; the unnamed number and string are ignored. The switch is left
// to OnNewEvent.
void ReportManager::NewReportCloseUI(const std::string& UIName, int32_t, const std::string&) {
  auto r = GetNewReportJsonData<jp::ui_close>(true, false);
  r->ui_name = UIName;
  OnNewEvent(*r);
}

namespace {
// Fills the fields common to the video records. Level and mode are read now, so they must be set
// before the video event is reported.
template <class T>
void FillVideo(T& r, const std::string& name) {
  r.video_name = name;
  r.mode_level = ReportManager::mode_Level;
  r.mode_name = AppSetting::mineGameModelName;
}
}  // namespace

void ReportManager::NewReportVideoUnable(const std::string& video_name) {
  auto r = GetNewReportJsonData<jp::video_unable>(true, false);
  FillVideo(*r, video_name);
  OnNewEvent(*r);
}
void ReportManager::NewReportVideoNoAds(const std::string& video_name) {
  auto r = GetNewReportJsonData<jp::video_noAds>(true, false);
  FillVideo(*r, video_name);
  OnNewEvent(*r);
}

// The five video steps differ only in method name and record type. Both extra parameters are
// assigned even when empty.
#define REPORT_DEFINE_VIDEO(Op, R)                                                                  \
  void ReportManager::Op(const std::string& video_name, const std::string& video_param1,           \
                         const std::string& video_param2) {                                        \
    auto r = GetNewReportJsonData<jp::R>(true, false);                                             \
    FillVideo(*r, video_name);                                                                     \
    r->video_param1 = video_param1;                                                                \
    r->video_param2 = video_param2;                                                                \
    OnNewEvent(*r);                                                                                \
  }
REPORT_DEFINE_VIDEO(NewReportVideoShow, video_show)
REPORT_DEFINE_VIDEO(NewReportVideoClick, video_click)
REPORT_DEFINE_VIDEO(NewReportVideoPlay, video_play)
REPORT_DEFINE_VIDEO(NewReportVideoSuccess, video_success)
REPORT_DEFINE_VIDEO(NewReportVideoFail, video_fail)
#undef REPORT_DEFINE_VIDEO

void ReportManager::NewReportPayEvent(const std::string& type, const std::string& status, const std::string& msg) {
  auto r = GetNewReportJsonData<jp::game_pay_event>(true, false);
  r->type = type;
  r->status = status;
  r->msg = msg;
  OnNewEvent(*r);
}

void ReportManager::NewReoirtPayClick_WebGL(const std::string& sku) {
  // The action is always "start" here; this method reports the click and no later stage of the
  // purchase.
  auto r = GetNewReportJsonData<jp::in_app_purchase>(true, false);
  r->action = "start";
  r->sku = sku;
  OnNewEvent(*r);
}

namespace {
// The three reports below share one record type and differ only in the activity name.
void ActivityStart(ReportManager& m, const char* name) {
  auto r = m.GetNewReportJsonData<jp::activity_start>(true, false);
  r->activity_name = name;
  m.OnNewEvent(*r);
}
}  // namespace

void ReportManager::ReportGMToolOpen() { ActivityStart(*this, "gmtool_open"); }
void ReportManager::ReportGMLogOpen() { ActivityStart(*this, "gmtool_showlog"); }
void ReportManager::ReportGetDType() { ActivityStart(*this, "GetDomain_illegal"); }

void ReportManager::ReportLoginUserIDChange(const std::string& preUserId, const std::string& userId) {
  // Only equal, non-empty ids count as no change. "u1" to "u1" is skipped, while two empty ids
  // pass the test and are reported with the placeholder on both sides.
  if (!preUserId.empty() && preUserId == userId) return;
  auto r = GetNewReportJsonData<jp::login_userid_change>(true, false);
  // An empty id is replaced by a visible word, so a first login reads as a change from that word
  // to the new id.
  r->login_lastuid = preUserId.empty() ? std::string("空") : preUserId;
  r->login_uid = userId.empty() ? std::string("空") : userId;
  OnNewEvent(*r);
}

void ReportManager::ReportOnlineConfigParams(const std::string& key, const std::string& result,
                                             const std::string& serial_num) {
  auto r = GetNewReportJsonData<jp::engine_online_config_params>(true, false);
  r->result = result;
  r->parameter_name = key;
  r->serial_num = serial_num;
  OnNewEvent(*r);
}

void ReportManager::ReportGameNetInfo(int netType, const std::string& url, const std::string& result, int errorCode,
                                      const std::string& errorMsg, int time) {
  if (url.empty()) return;
  // A URL starting with either filter prefix is never reported, and the drop is logged only while
  // logging is on.
  if (url.starts_with(FilterheadJar) || url.starts_with(FilterheadFile)) {
    if (CLog::IsShowLog) CLog::Log("上报URL地址不合法：" + url);
    return;
  }
  // Filtered until the start-up sampling picks this player.
  GameFrame::GameFrameMono* mono = GameFrame::GameFrameMono::GetInstance();
  // Without a GameFrameMono there is no sampling result, which counts as filtered.
  if (mono == nullptr || mono->IsNetReportFiltered) return;
  auto r = GetNewReportJsonData<jp::login_ReportGameNetInfo>(true, false);
  r->result = result;
  r->login_errormsg = errorMsg;
  r->login_errorcode = errorCode;
  r->login_time = time;
  r->login_nettype = netType;
  r->login_url = url;
  OnNewEvent(*r);
}

void ReportManager::NewReportPayShow(const std::vector<std::shared_ptr<jp::pay_show>>* pay_show) {
  if (!isUseNewReport()) return;
  // A null list earns a warning, whereas null entries inside a list are passed over silently.
  if (pay_show == nullptr) {
    CLog::Warning("上报：payShow数据为null");
    return;
  }
  for (const auto& r : *pay_show)
    if (r) OnNewEvent(*r);
}

void ReportManager::ReportVideo(const std::string& videFlag) {
  if (!isUseOldReport()) return;
  int value = -1;
  if (videFlag == "Flag1" || videFlag == "Flag2" || videFlag == "Flag3") {
    // The digit at index 4 becomes a zero-based index: "Flag2" gives '2' - '1' = 1, which is
    // "videoalive".
    value = videFlag[4] - '1';
  } else {
    // Any other text must be a whole number that is already zero-based, so "2" means
    // "videounlock". Text such as "2x" stops short of the end and is refused with a warning, as
    // are empty and overflowing input.
    auto [end, ec] = std::from_chars(videFlag.data(), videFlag.data() + videFlag.size(), value);
    if (ec != std::errc() || end != videFlag.data() + videFlag.size() || videFlag.empty()) {
      CLog::Warning("上报：视频类型无法识别[" + videFlag + "]");
      return;
    }
  }
  static const char* const kWords[] = {"videoreward", "videoalive", "videounlock"};
  // Keeps the index inside kWords. A number such as 3 or -1 parses well and is therefore dropped
  // without a warning.
  if (value < 0 || value > 2) return;
  const std::string word = kWords[value];
  const std::string& game = AppSetting::MineGameName();
  OnEvent(word, game);
  // The second event moves the game into the key and uses the mode as label. The mode name "None"
  // means there is no mode to report.
  if (AppSetting::mineGameModelName != "None") OnEvent(word + "_" + game, AppSetting::mineGameModelName);
}

void ReportManager::ReportGameStartTimes() {
  // The cast cuts off the fraction, so 12.9 seconds is sent as 12.
  const auto seconds = std::to_string(static_cast<int64_t>(engine::Time::RealtimeSinceStartup()));
  if (GameFrame::GlobalData::IsFirstStart() == 0) {
    if (isUseOldReport()) OnEvent("OpenTime", "firstOpentimes_" + seconds);
    // The flag is set and saved even when old-form reporting is off, so switching it on later
    // doesn't make an old player look like a first start.
    GameFrame::GlobalData::SetIsFirstStart(1);
    GameFrame::UserDataPrefs::OnSave();
  } else if (isUseOldReport()) {
    OnEvent("OpenTime", "Opentimes_" + seconds);
  }
}
