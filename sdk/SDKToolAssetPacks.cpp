// The tool manager's game table, store asset packs, server time, domains and the GM gate.
#include "sdk/SDKToolManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/AppInfoManager.h"
#include "sdk/DomainIsolationMgr.h"
#include "sdk/ReportManager.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/boot/CLog.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SdkCall.h"
#include "sdk/SDKToolCall.h"
#include "sdk/SdkHooks.h"
#include "sdk/Util.h"

// Code 0 tells listeners the pack arrived. The entry in downingGameAssets is not removed here;
// GetGameAssetState drops it once the pack has a local path.
void SDKToolManager::downloadGoogleAssetSuccessCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetSuccessCallBack回调" + data.value_or(""));
  std::string name = Util::Field(Util::DataParse(data, "downloadGoogleAssetSuccessCallBack"), "moduleName");
  if (!DownloadGoogleAssetResultCallBack.Empty()) DownloadGoogleAssetResultCallBack.Invoke(name, 0);
}

void SDKToolManager::downloadGoogleAssetFailCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetFailCallBack回调" + data.value_or(""));
  std::optional<CallbackData> d = Util::DataParse(data, "downloadGoogleAssetFailCallBack");
  std::string name = Util::Field(d, "moduleName");
  // A missing or non-numeric errorCode becomes 2, so a failure without a usable code is not
  // mistaken for the 0 that the success callback sends.
  int32_t code = WholeNumber(Util::Field(d, "errorCode")).value_or(2);
  // A failed download is no longer running: a later DownGameAsset starts it afresh.
  downingGameAssets.erase(name);
  if (!DownloadGoogleAssetResultCallBack.Empty()) DownloadGoogleAssetResultCallBack.Invoke(name, code);
}

void SDKToolManager::downloadGoogleAssetScheduleCallBack(const Text& data) {
  CLog::SDKLog("downloadGoogleAssetScheduleCallBack回调" + data.value_or(""));
  std::optional<CallbackData> d = Util::DataParse(data, "downloadGoogleAssetScheduleCallBack");
  std::string name = Util::Field(d, "moduleName");
  // Sizes are read as 64-bit numbers. A field that does not parse is passed on as 0, so a listener
  // that computes a percentage has to expect a total of 0.
  int64_t done = WholeNumber64(Util::Field(d, "downloadSize")).value_or(0);
  int64_t total = WholeNumber64(Util::Field(d, "totalSize")).value_or(0);
  if (!DownloadGoogleAssetProgressEvent.Empty()) DownloadGoogleAssetProgressEvent.Invoke(name, done, total);
}

// --- asset packs ---

void from_json(const nlohmann::json& j, GameInfo& g) {
  // A missing key takes the default given here, but a key with the wrong JSON type makes value()
  // throw. That exception leaves the parse in LoadGameInfo, so one bad row discards the whole
  // table.
  g.GameIndex = j.value("GameIndex", 0);
  g.GameName = j.value("GameName", std::string());
  g.GPAssetPackType = static_cast<GameFrame::GPAssetPackType>(j.value("GPAssetPackType", 0));
  g.GPAssetPackName = j.value("GPAssetPackName", std::string());
}

// Fills dicGameInfo from the GADConfig file and then raises m_gameInfoReadOver. If the request
// fails, dicGameInfo stays unset; if the text is bad, it is set but empty. GetGameAssetState
// answers 0 in the first case and 1 in the second.
engine::Routine SDKToolManager::LoadGameInfo() {
  const std::string path = (std::filesystem::absolute(engine::Application::StreamingAssetsPath()) / "GADConfig").string();
  auto request = engine::WebRequest::Get("file://" + path);
  co_await request->Send();
  if (request->Result() == engine::WebRequestResult::Success) {
    std::vector<GameInfo> rows;
    bool parsed = true;
    try {
      rows = nlohmann::json::parse(request->Text()).get<std::vector<GameInfo>>();
    } catch (const std::exception& e) {
      // A body that does not parse reads as an empty table: every game then loads without packs.
      CLog::Error(std::string("多玩法信息表解析失败：") + e.what());
      rows.clear();
      parsed = false;
    }
    // Set even after a failed parse, because an engaged but empty table means "no game uses
    // packs", while an unset one means "not read".
    dicGameInfo.emplace();
    for (GameInfo& row : rows) {
      // The first row with a given name wins; later duplicates are logged and dropped.
      if (dicGameInfo->count(row.GameName)) {
        CLog::Warning("多玩法信息表中有重复的GameName=[" + row.GameName + "]");
        continue;
      }
      // The key is a copy, because the row moved into the map keeps its own GameName as well.
      std::string name = row.GameName;
      dicGameInfo->emplace(std::move(name), std::move(row));
    }
    if (parsed) {
      if (!GameFrame::GlobalData::IsReleaseVersion()) ShowToast("警告：，请确认是否开启谷歌资源分包");
      CLog::FrameworkLog("加载多玩法信息配置表成功" + request->Text());
    }
  }
  // Raised on success and failure alike; otherwise a routine in AwaitLoadGameInfo would wait
  // forever after a failed request.
  m_gameInfoReadOver = true;
  CLog::FrameworkLog("加载玩法信息文件完成");
}

// Checks the flag once per frame. Its end means only that reading is over, not that a table
// exists, so callers still have to cope with a null FindGameInfo.
engine::Routine SDKToolManager::AwaitLoadGameInfo() {
  while (!m_gameInfoReadOver) co_await engine::NextFrame{};
}

// Returns null both for an unread table and for an unknown name. The pointer leads into
// dicGameInfo and dies when LoadGameInfo replaces the table, so it should not be kept.
const GameInfo* SDKToolManager::FindGameInfo(const std::string& GameName) const {
  if (!dicGameInfo) return nullptr;
  auto it = dicGameInfo->find(GameName);
  return it == dicGameInfo->end() ? nullptr : &it->second;
}

// A game without a row counts as Disable, which means it needs no separate download.
SDKToolManager::GPAssetPackType SDKToolManager::GetGameAssetType(const std::string& GameName) {
  const GameInfo* row = FindGameInfo(GameName);
  return row ? row->GPAssetPackType : GPAssetPackType::Disable;
}

// Answers 1 when the game can be used, 2 while a requested pack is still on its way, and 0 when
// the pack is absent and not requested or the table is not read yet.
int32_t SDKToolManager::GetGameAssetState(const std::string& GameName) {
  if (!dicGameInfo) {
    CLog::Warning("GameInfo集合未null");
    return 0;
  }
  if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
    CLog::FrameworkLog("[" + GameName + "]不进行资源分包");
    return 1;
  }
  if (GetGoogleAssetPath(GameName).empty()) return downingGameAssets.count(GameName) ? 2 : 0;
  // A local path proves the download is done, so this is where a successful download loses its
  // running mark.
  downingGameAssets.erase(GameName);
  return 1;
}

// Before the table is read, each game looks like Disable and this returns without downloading, so
// wait for AwaitLoadGameInfo first.
void SDKToolManager::DownGameAsset(const std::string& GameName) {
  if (GetGameAssetType(GameName) == GPAssetPackType::Disable) {
    CLog::FrameworkLog("[" + GameName + "]不进行资源分包,不触发下载");
    return;
  }
  if (!GetGoogleAssetPath(GameName).empty()) {
    CLog::FrameworkLog("本地拥有[" + GameName + "]资源包,不进行重复下载");
    return;
  }
  CLog::FrameworkLog("本地未拥有[" + GameName + "]资源包");
  // Both branches leave the same entry and go on to the request; they differ only in the log. A
  // second call during a download therefore sends the request again. The entry is written before
  // the request, so a failure reported during that call can still erase it.
  if (auto it = downingGameAssets.find(GameName); it != downingGameAssets.end()) {
    it->second = 2;
    CLog::FrameworkLog("[" + GameName + "] 重新下载");
  } else {
    downingGameAssets[GameName] = 2;
    CLog::FrameworkLog("开始下载[" + GameName + "]资源");
  }
  DownloadGoogleAsset(GameName);
}

void SDKToolManager::DownloadGoogleAsset(const std::string& moduleName) {
  Shape<void>([&](ISDK& o) { o.DownloadGoogleAsset(moduleName); },
              [&] { BridgeVoid(H(), {}, "downloadGoogleAsset", Named{"moduleName", moduleName}); });
}
std::string SDKToolManager::GetGoogleAssetPath(const std::string& moduleName) {
  // No path becomes an empty string, which GetGameAssetState and DownGameAsset read as "pack not
  // on the device".
  return Java(&ISDK::GetGoogleAssetPath, "getGoogleAssetPath", moduleName).value_or("");
}
int64_t SDKToolManager::GetGoogleAssetTotalSize(const std::string& moduleName) {
  return Java(&ISDK::GetGoogleAssetTotalSize, "getGoogleAssetTotalSize", moduleName);
}
int64_t SDKToolManager::GetGoogleAssetDownloadSize(const std::string& moduleName) {
  return Java(&ISDK::GetGoogleAssetDownloadSize, "getGoogleAssetDownloadSize", moduleName);
}

// --- server time and run time ---

int64_t SDKToolManager::GetServerTimeByServerTimeZoneStatic() {
  // Spelled out instead of using Java(), because that helper has no way to pass the Quiet log
  // option.
  return Shape<int64_t>([](ISDK& o) { return o.GetServerTimeByServerTimeZoneStatic(); },
                        [] { return Bridge<int64_t>(H(), SdkCall::BridgeLog::Quiet(), "getServerTimeByServerTimeZoneStatic"); });
}
int64_t SDKToolManager::GetServerTimeStatic() { return Java(&ISDK::GetServerTimeStatic, "getServerTimeStatic"); }
int32_t SDKToolManager::GetDurationTimeStatic() { return Java(&ISDK::GetDurationTimeStatic, "getDurationTimeStatic"); }
int32_t SDKToolManager::GetDaysByFirstLaunch() { return Java(&ISDK::GetDaysByFirstLaunch, "getDaysByFirstLaunch"); }
int64_t SDKToolManager::GetServerTimeByServerTimeZone() {
  int64_t t = GetServerTimeByServerTimeZoneStatic();
  // 0 is handed back unchanged; subtracting from it would turn a missing time into -28'800'000,
  // which callers could not tell from a real value.
  return t == 0 ? 0 : t - 28'800'000;
}

// ---- domains and the GM gate ----

void SDKToolManager::InitConfig() {
  // Reads IsDebugVer, so it has to run after Awake. A missing manager, a missing or empty
  // parameter and the value "1" all leave IsActiveD false; any other text turns it on, though only
  // a debug build keeps it on.
  const std::string p = AppInfoManager::Instance() ? AppInfoManager::Instance()->GetOnlineConfigParams("NetDType").value_or("") : "";
  IsActiveD = !p.empty() && p != "1";
  if (!IsDebugVer && IsActiveD) {
    ShowToast("错误!，非法的域名获取模式");
    if (auto* reports = ReportManager::Instance()) reports->ReportGetDType();
    // An online parameter must not send a release build's login and token to another host.
    IsActiveD = false;
  }
  if (IsActiveD) {
    CLog::SDKLog("准备加载域名配置");
    if (auto* mono = GameFrame::GameFrameMono::GetInstance()) mono->StartStoredRequest();
  }
}

Text SDKToolManager::GetGameBizDomainStatic(const std::string& gamename, const std::string& businessName) {
  return Java(&ISDK::GetGameBizDomainStatic, "getGameBizDomainStatic", gamename, businessName);
}
Text SDKToolManager::GetGameBizIpStatic(const std::string& gamename, const std::string& businessName) {
  return Java(&ISDK::GetGameBizIpStatic, "getGameBizIpStatic", gamename, businessName);
}
Text SDKToolManager::GetGameCDNDomainStatic(const std::string& key) {
  return Java(&ISDK::GetGameCDNDomainStatic, "getGameCDNDomainStatic", key);
}

// Outside country 100 the cdnType is ignored and the key is "cdn-xjp"; this also covers a missing
// AppInfoManager, which gives country 0. Within country 100 a type that is neither Old nor New
// gives no domain at all.
Text SDKToolManager::GetGameCDNDomainStatic_Override(int32_t cdnType) {
  const int32_t country = AppInfoManager::Instance() ? AppInfoManager::Instance()->GetLocaleCountryCode() : 0;
  std::string key = "cdn-xjp";
  if (country == 100) {
    if (cdnType == static_cast<int32_t>(CdnType::Old)) {
      key = "pelquinapposs";
    } else if (cdnType == static_cast<int32_t>(CdnType::New)) {
      key = "cdn-hz";
    } else {
      return std::nullopt;
    }
  }
  return GetGameCDNDomainStatic(key);
}

std::pair<std::string, std::string> SDKToolManager::GetCDNGroupURLByTeam(GameFrame::TeamType teamType, bool IsRelease) {
  return Util::GetCDNGroupURLByTeam(teamType, IsRelease);
}

std::string SDKToolManager::GetGameNewCDNDomainByTeam(GameFrame::TeamType teamType) {
  const std::string d = GetGameCDNDomainStatic_Override(static_cast<int32_t>(CdnType::New)).value_or("");
  // The build kind selects the environment part, so a release and a test build of the same game
  // read from different folders. The parts are joined as domain/group/environment/game/platform.
  const auto [group, environment] = Util::GetCDNGroupURLByTeam(teamType, GameFrame::GlobalData::IsReleaseVersion());
  const std::string url =
      d + "/" + group + "/" + environment + "/" + AppSetting::MineGameName() + "/" + AppSetting::PlatformName();
  CLog::SDKLog("获取的CDN地址：" + url);
  return url;
}

// RD domains come from DomainIsolationMgr in native XYX mode and from the platform otherwise. The
// other types are served only while IsActiveD is on, from the values GameFrameMono holds; when it
// is off the result is an empty string.
std::string SDKToolManager::GetGameBizDomainStatic_Override(const std::string& gamename, int32_t dType,
                                                            const std::string& businessName) {
  if (dType == static_cast<int32_t>(GameFrame::DType::RD)) {
    if (AppSetting::IsXYXNativeMode()) {
      CLog::Log(GameFrame::LogTAG::GFDefault, "使用框架接口获取域名");
      return DomainIsolationMgr::GetGameDonmain(gamename, businessName);
    }
    CLog::Log(GameFrame::LogTAG::GFDefault, "使用平台接口获取域名");
    return GetGameBizDomainStatic(gamename, businessName).value_or("");
  }
  if (IsActiveD) {
    auto* mono = GameFrame::GameFrameMono::GetInstance();
    return mono ? mono->GetDomainValue(gamename, static_cast<GameFrame::DType>(dType), businessName) : std::string();
  }
  CLog::SDKLog("要获取测试域名，请打开[NetDType]在线参数");
  return {};
}

// Runs the callback within the same call, so IsIntranetCheckOver is already true when this returns
// and IsCanShowGM can decide at once.
void SDKToolManager::IsIntranet() {
  IntranetResult = false;
  IsIntranetCheckOver = false;
  checkTestModeCallback(R"({"code":1})");
}

// The text counts only in the XYX environment; elsewhere IsSupportLogStatic decides. This method
// can raise IntranetResult but never lowers it, which is why IsIntranet clears it first.
void SDKToolManager::checkTestModeCallback(const std::string& text) {
  if (AppSetting::IsXYXEnvironment()) {
    CLog::Log("获取内网情况：" + text);
    if (WholeNumber(Util::Field(Util::DataParse(text, "checkTestModeCallback"), "code")).value_or(0) == 1)
      IntranetResult = true;
  } else if (IsSupportLogStatic()) {
    IntranetResult = true;
  }
  // Set last, since routines in Await go on to read IntranetResult as soon as this is true.
  IsIntranetCheckOver = true;
}

// Reports through the callback, possibly on a later frame, whether the GM tools may be shown. A
// debug build gets true immediately, without the online parameter being read and without
// OpenGMModules.
void SDKToolManager::IsCanShowGM(std::function<void(bool)> answer) {
  if (IsDebugVer) {
    answer(true);
    return;
  }
  if (AppSetting::IsXYXNativeMode()) {
    StartRoutine(WebGLIsIntranet());
  } else {
    IsIntranet();
  }
  auto decide = [this, answer = std::move(answer)] {
    const bool intranet = IntranetResult;
    const std::string p =
        AppInfoManager::Instance() ? AppInfoManager::Instance()->GetOnlineConfigParams("gm_tool_param").value_or("") : "";
    // A non-empty parameter settles the matter alone. "0" or a text that is no number refuses even
    // on the intranet; "1" admits any non-release build, but a release build only on the intranet.
    // Only an empty parameter leaves the decision to the intranet check.
    if (!p.empty()) {
      const int32_t n = WholeNumber(p).value_or(0);
      CLog::ReleaseLog("GM在线参数值为" + std::to_string(n));
      // In a release build the online switch alone does not open the tools for every player.
      if (n == 1 && (!GameFrame::GlobalData::IsReleaseVersion() || intranet)) {
        ShowToast("警告！，GM在线参数为1");
        OpenGMModules();
        answer(true);
        return;
      }
      answer(false);
      return;
    }
    if (intranet) {
      OpenGMModules();
      answer(true);
      return;
    }
    answer(false);
  };
  // The Android check answers at once; the mini-game check on a later frame.
  if (IsIntranetCheckOver) {
    decide();
    return;
  }
  // The lambda takes its data as parameters instead of captures: the closure is a temporary that
  // is gone after this statement, while parameters are kept in the coroutine frame across the
  // wait.
  StartRoutine([](SDKToolManager* self, std::function<void()> then) -> engine::Routine {
    co_await self->Await();
    then();
  }(this, std::move(decide)));
}

engine::Routine SDKToolManager::Await() { co_await engine::WaitUntil{[this] { return IsIntranetCheckOver; }}; }

engine::Routine SDKToolManager::WebGLIsIntranet() {
  CLog::Log(GameFrame::LogTAG::GFDefault, "发送网络请求");
  auto request = engine::WebRequest::Get(devTestHost + "/devTest.txt");
  co_await request->Send();
  if (request->Result() == engine::WebRequestResult::Success) {
    CLog::Log(GameFrame::LogTAG::GFDefault, "connet:" + request->Text());
    std::string body = request->Text();
    const auto first = body.find_first_not_of(" \t\r\n");
    const auto last = body.find_last_not_of(" \t\r\n");
    // A body of only white space has no first character to find and becomes empty. "1\r\n" gives
    // first 0 and last 0, so substr(0, 1) leaves "1".
    body = first == std::string::npos ? std::string() : body.substr(first, last - first + 1);
    if (body == "1") {
      checkTestModeCallback(R"({"code":1})");
      co_return;
    }
  }
  // A failed request and any other body end here. The callback still has to run, because it raises
  // the flag that Await is waiting for.
  checkTestModeCallback(R"({"code":0})");
}

// Turns logging on in any build, but only a release build shows the warning and reports that the
// tools were opened.
void SDKToolManager::OpenGMModules() {
  CLog::SetIsShowLog(true);
  if (GameFrame::GlobalData::IsReleaseVersion()) {
    ShowToast("警告：正式包开启GM模块");
    if (auto* reports = ReportManager::Instance()) reports->ReportGMLogOpen();
  }
}
