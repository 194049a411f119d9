/*
 * Sends analytics events either through an ISDK object or through static Java calls. Typed records
 * are turned into a key and JSON, logged, and passed to the string overloads, which forward them
 * through Shape. The old-form and new-form switches are checked in the higher-level methods and
 * not in those string overloads, so a direct call to an overload bypasses them. The component
 * publishes itself in Awake, listens for game messages, and undoes both in OnDestroy.
 */
#include "sdk/ReportManager.h"

#include "framework/boot/MsgDispatcher.h"
#include "sdk/AndroidClass.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/SdkCall.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;
using SdkCall::Shape;
namespace jp = NUVSDK::NewReport::JsonProperties;

// --- routed ---

void ReportManager::OnEvent(const std::string& id, const std::string& label) {
  // Shape receives both ways of making the call, one for an ISDK object and one for the Java side.
  // Both must carry the same arguments, or the event would differ with the route taken.
  Shape<void>([&](ISDK& o) { o.OnEvent(id, label); }, [&] { ReportAndroid::OnEvent(id, label); });
}
void ReportManager::OnEvent(const std::string& id, const std::string& label, int32_t n) {
  Shape<void>([&](ISDK& o) { o.OnEvent(id, label, n); }, [&] { ReportAndroid::OnEvent(id, label, n); });
}
void ReportManager::OnEventDuration(const std::string& id, int32_t ms) {
  Shape<void>([&](ISDK& o) { o.OnEventDuration(id, ms); }, [&] { ReportAndroid::OnEventDuration(id, ms); });
}
void ReportManager::OnEventDuration(const std::string& id, const std::string& label, int32_t ms) {
  Shape<void>([&](ISDK& o) { o.OnEventDuration(id, label, ms); }, [&] { ReportAndroid::OnEventDuration(id, label, ms); });
}
void ReportManager::OnEventOnlyOnce(const std::string& id, const std::string& label) {
  Shape<void>([&](ISDK& o) { o.OnEventOnlyOnce(id, label); }, [&] { ReportAndroid::OnEventOnlyOnce(id, label); });
}
void ReportManager::OnEventOnlyOnce(const std::string& id, const std::string& label, int32_t n) {
  Shape<void>([&](ISDK& o) { o.OnEventOnlyOnce(id, label, n); }, [&] { ReportAndroid::OnEventOnlyOnce(id, label, n); });
}
void ReportManager::TrackVideoStatic(int32_t type) {
  Shape<void>([&](ISDK& o) { o.TrackVideoStatic(type); }, [&] { ReportAndroid::TrackVideoStatic(type); });
}
void ReportManager::OnEventHomeApp() {
  Shape<void>([](ISDK& o) { o.OnEventHomeApp(); }, [] { ReportAndroid::OnEventHomeApp(); });
}
void ReportManager::OnNewEvent(const std::string& id) {
  Shape<void>([&](ISDK& o) { o.OnNewEvent(id); }, [&] { ReportAndroid::OnNewEvent(id); });
}
// The last step for new-form events. It tests no switch, so callers that must respect
// isUseNewReport check it first.
void ReportManager::OnNewEvent(const std::string& id, const std::string& json) {
  Shape<void>([&](ISDK& o) { o.OnNewEvent(id, json); }, [&] { ReportAndroid::OnNewEvent(id, json); });
}
void ReportManager::OnNewEventOnlyOnce(const std::string& id) {
  Shape<void>([&](ISDK& o) { o.OnNewEventOnlyOnce(id); }, [&] { ReportAndroid::OnNewEventOnlyOnce(id); });
}
void ReportManager::OnNewEventOnlyOnce(const std::string& id, const std::string& json) {
  Shape<void>([&](ISDK& o) { o.OnNewEventOnlyOnce(id, json); }, [&] { ReportAndroid::OnNewEventOnlyOnce(id, json); });
}
void ReportManager::OnNewEventToGravity(const std::string& id, const std::string& json) {
  Shape<void>([&](ISDK& o) { o.OnNewEventToGravity(id, json); }, [&] { ReportAndroid::OnNewEventToGravity(id, json); });
}

// --- old form ---

void ReportManager::ReportEvent(const std::string& key, const std::string& label, int32_t count) {
  if (!isUseOldReport()) return;
  // A count of 0 means that no count was given and picks the two-argument form. A count of 3 is
  // passed on, and so is a negative one.
  if (count == 0)
    OnEvent(key, label);
  else
    OnEvent(key, label, count);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& id, const std::string& label) {
  if (!isUseOldReport()) return;
  // Without a count the event goes out with 1, through the same three-argument call as the
  // overload below, but without its log line.
  OnEventOnlyOnce(id, label, 1);
}

void ReportManager::OnEvenToOnlyOnce(const std::string& id, const std::string& label, int32_t n) {
  if (!isUseOldReport()) return;
  CLog::ReportLog("上报：OnEvenToOnlyOnce:key[<b>" + id + "</b>]--label[" + label + "]--count[" + std::to_string(n) + "]");
  OnEventOnlyOnce(id, label, n);
}

// --- new form ---

std::optional<std::string> ReportManager::GameName() {
  // The game code wins when it is set and not empty; otherwise the game's own name is used, so the
  // optional returned here always holds a value.
  const auto& code = GameFrame::AppSetting::gameCode;
  if (code && !code->empty()) return *code;
  return GameFrame::AppSetting::MineGameName();
}

void ReportManager::OnNewEvent(NUVSDK::NewReportJsonProperties& record) {
  if (!isUseNewReport()) return;
  // Key and JSON are taken from the record once, so the log shows exactly what is sent. The
  // closing call has two strings and so picks the string overload, not this method again.
  std::string key = record.GetEventKey();
  std::string json = record.ToJson();
  // Testing the flag here avoids joining a long string when no log is shown.
  if (CLog::IsShowLog) CLog::ReportLog("上报：OnNewEvent:key[<b>" + key + "</b>]--JsonProperties[" + json + "]");
  OnNewEvent(key, json);
}

void ReportManager::OnNewEventOnlyOnce(NUVSDK::NewReportJsonProperties& record) {
  if (!isUseNewReport()) return;
  std::string key = record.GetEventKey();
  // The same path as OnNewEvent, ending in the once-only sender. No list of sent ids is kept here.
  std::string json = record.ToJson();
  if (CLog::IsShowLog) CLog::ReportLog("上报：OnNewEventOnlyOnce:key[<b>" + key + "</b>]--JsonProperties[" + json + "]");
  OnNewEventOnlyOnce(key, json);
}

void ReportManager::ReportAttEvent(jp::AFReportBaseData& record) {
  std::string key = record.GetEventKey();
  // These records must be sent with att set. A record without it is corrected in the caller's own
  // object and a warning is logged, and this must happen before the JSON is built or the old value
  // would be sent.
  if (!record.att) {
    record.att = true;
    CLog::Warning("RGBA(0.000, 1.000, 1.000, 1.000)", "AF归因上报[" + key + "],att属性设置错误");
  }
  // Uses ToJsonObject, unlike the ordinary events, which use ToJson. The event is sent whatever
  // the new-form switch says.
  std::string json = record.ToJsonObject();
  CLog::ReportLog("AF归因上报：key[" + key + "]--JsonProperties[" + json + "]");
  OnNewEvent(key, json);
}

void ReportManager::ReportToGravity(NUVSDK::NewReportJsonProperties& obj) {
  // Unpacks the record for the string overload, which logs and sends without testing a report
  // switch.
  ReportToGravity(obj.GetEventKey(), obj.ToJson());
}

void ReportManager::ReportToGravity(const std::string& eventId, const std::string& json) {
  CLog::ReportLog("引力归因上报：key[" + eventId + "]--JsonProperties[" + json + "]");
  OnNewEventToGravity(eventId, json);
}

// Answers true the first time an id is seen and false from then on. The id is recorded before the
// caller sends anything, so true must be followed by the report: asking again will not give a
// second chance.
bool ReportManager::CheckWebGLEventOnce(const std::string& eventId) {
  // Before the cache is loaded the earlier ids are unknown. Refusing without recording the id
  // leaves it free to be asked for again later.
  if (!CacheDataUtility::IsLoaded()) {
    CLog::Error("SDK未初始化完成");
    return false;
  }
  // A reference into the cached data, so the push_back below changes the cache itself and the save
  // that follows includes the new id.
  auto& keys = CacheDataUtility::SDKCacheData().OnceReportKeys;
  for (const auto& k : keys)
    if (k == eventId) {
      CLog::SDKLog("WX：单次上报事件[" + eventId + "]已经上报过");
      return false;
    }
  keys.push_back(eventId);
  CacheDataUtility::SaveSDKCacheData();
  return true;
}

// --- lifecycle ---

void ReportManager::Awake() {
  // From here on Instance() can be used by the forwarders, and the online-config hook leads to
  // this object.
  instance_ = this;
  onlineConfigReport_ = SdkHooks::Register<IOnlineConfigReport>(*this);
  InitReportManager();
}

void ReportManager::OnDestroy() {
  // Cleared only if it still points here, so destroying an older manager doesn't unpublish a newer
  // one that has since run Awake.
  if (instance_ == this) instance_ = nullptr;
  // Assigning an empty handle gives up the hook registration made in Awake.
  onlineConfigReport_ = {};
  // The dispatcher was given this object's address, so the listeners must be removed before the
  // object goes. Name, object and method have to match those used when adding.
  if (IsalreadyAddListener) {
    MsgDispatcher::RemoveEventListener("MineGameExitLogic", this, &ReportManager::MineGameExitLogic);
    MsgDispatcher::RemoveEventListener("GF_GameFocus", this, &ReportManager::GameFocus);
    MsgDispatcher::RemoveEventListener("GF_NewGamePause", this, &ReportManager::GamePause);
  }
}

void ReportManager::InitReportManager() {
  // A second call does nothing, so no message is handled twice. A listener added below needs its
  // matching removal in OnDestroy.
  if (IsalreadyAddListener) return;
  IsalreadyAddListener = true;
  MsgDispatcher::AddEventListener("MineGameExitLogic", this, &ReportManager::MineGameExitLogic);
  MsgDispatcher::AddEventListener("GF_GameFocus", this, &ReportManager::GameFocus);
  MsgDispatcher::AddEventListener("GF_NewGamePause", this, &ReportManager::GamePause);
}


void ReportManager::Reportclient_error(int errorId, const std::string& errorMsg) {
  // No switch test is needed in this method, because OnNewEvent for records makes it before
  // anything is sent.
  auto r = GetNewReportJsonData<jp::engine_error>(true, false);
  r->engine_errorid = errorId;
  r->engine_errormsg = errorMsg;
  OnNewEvent(*r);
}

void ReportManager::ReportSaveUserData(const std::string& info) {
  auto r = GetNewReportJsonData<jp::engine_save_userdata>(true, false);
  r->engine_data_info = info;
  OnNewEvent(*r);
}

void ReportManager::NewReport(const std::string& eventKey, const std::string& propertiesJson) {
  // For callers that bring finished JSON. It applies the same switch and log as the record form,
  // then sends the text unchanged.
  if (!isUseNewReport()) return;
  if (CLog::IsShowLog)
    CLog::ReportLog("上报：OnNewEvent:key[<b>" + eventKey + "</b>]--JsonProperties[" + propertiesJson + "]");
  OnNewEvent(eventKey, propertiesJson);
}

// --- Java side ---

namespace {
// The Java class behind most of the calls below. TrackVideoStatic and OnEventHomeApp use other
// classes.
const engine::AndroidJavaClass& Base() { return AndroidClass::BaseActivityHelper(); }
}  // namespace

void ReportAndroid::OnEvent(const std::string& id, const std::string& label) { Base().CallStatic("onEvent", id, label); }
void ReportAndroid::OnEvent(const std::string& id, const std::string& label, int32_t n) {
  // Overloads share one Java method name, so the number and types of the arguments tell them
  // apart. Keep the count an int32_t to match a Java int.
  Base().CallStatic("onEvent", id, label, n);
}
void ReportAndroid::OnEventDuration(const std::string& id, int32_t ms) { Base().CallStatic("onEventDuration", id, ms); }
void ReportAndroid::OnEventDuration(const std::string& id, const std::string& label, int32_t ms) {
  Base().CallStatic("onEventDuration", id, label, ms);
}
void ReportAndroid::OnEventOnlyOnce(const std::string& id, const std::string& label) {
  Base().CallStatic("onEventOnlyOnce", id, label);
}
void ReportAndroid::OnEventOnlyOnce(const std::string& id, const std::string& label, int32_t n) {
  Base().CallStatic("onEventOnlyOnce", id, label, n);
}
// Goes to the ads manager class, as the event belongs to video tracking there.
void ReportAndroid::TrackVideoStatic(int32_t type) { AndroidClass::AdsManagerTemplate().CallStatic("trackVideoStatic", type); }
void ReportAndroid::OnEventHomeApp() {
  AndroidClass::GameActHelper().CallStatic("onEventHomeApp");
  // Logged after the Java call has returned.
  CLog::ReportLog("调用安卓onEventHomeApp: ");
}
void ReportAndroid::OnNewEvent(const std::string& id) { Base().CallStatic("onNewEvent", id); }
void ReportAndroid::OnNewEvent(const std::string& id, const std::string& json) { Base().CallStatic("onNewEvent", id, json); }
void ReportAndroid::OnNewEventOnlyOnce(const std::string& id) { Base().CallStatic("onNewEventOnlyOnce", id); }
void ReportAndroid::OnNewEventOnlyOnce(const std::string& id, const std::string& json) {
  Base().CallStatic("onNewEventOnlyOnce", id, json);
}
void ReportAndroid::OnNewEventToGravity(const std::string& id, const std::string& json) {
  // Sent under its own Java method name, which keeps these events apart from the ordinary
  // onNewEvent ones.
  Base().CallStatic("onNewEventToGravity", id, json);
}
