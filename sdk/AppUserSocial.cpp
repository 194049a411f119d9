// AppUserManager's sharing, achievements, policy pages and the rating prompt.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/ServiceRegistration.h"
#include "framework/boot/CLog.h"
#include "framework/data/GlobalData.h"
#include "engine/core/Routine.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/UserDataPrefs.h"
#include "sdk/AndroidClass.h"
#include "sdk/ReportManager.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkCall.h"

using GameFrame::CLog;
using GameFrame::LogTAG;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;

namespace {

// Java class that the Bridge and BridgeVoid calls in this file go through. ShareAndroid::ShareApp
// uses ShareHelper instead.
const engine::AndroidJavaClass& Act() { return AndroidClass::GameActHelper(); }

// Gives no value when AppInfoManager does not exist, so callers treat "no manager" and "parameter
// not set" the same way.
std::optional<std::string> OnlineParam(const std::string& key) {
  AppInfoManager* info = AppInfoManager::Instance();
  return info ? info->GetOnlineConfigParams(key) : std::nullopt;
}

// A missing NUVSDKManager counts as switched off, and false is also passed as the default state.
// Checks built on this therefore refuse until the manager exists.
bool SwitchOn(SDKOpenFunction f) {
  NUVSDKManager* sdk = NUVSDKManager::Instance();
  return sdk && sdk->GetSDKOpenFunctionState(f, false);
}

// The slot may be empty, so each caller tests the pointer before using it.
IEvaluateWindow* EvaluateWindow() { return GameFrame::ServiceSlotOf<IEvaluateWindow>().Get(); }

// Builds text for the log line in ShareAndroid::ShareApp; the Java call gets the vector itself.
// {"a", "b"} gives "a,b".
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
  return out;
}

// The enum's numeric value is the index into the table, so the order of names must follow the
// order of DomainGroup. Value 1 gives "A"; a value past the table, such as 9, gives "9" instead of
// reading out of bounds. ShowEvaluate_M builds a template name from this text, so changing an
// entry changes which template is looked up.
std::string GroupName(GameFrame::DomainGroup g) {
  static const char* const names[] = {"None", "A", "B", "C", "D", "E", "F", "G", "H"};
  const auto i = static_cast<size_t>(g);
  return i < std::size(names) ? names[i] : std::to_string(i);
}

}  // namespace

// An unset field is written as null, not left out, so the three keys are present in every result.
// ordered_json keeps them in the order they are assigned here; plain nlohmann::json would sort
// them by name.
std::string DynamicLinksData::ToJson() const {
  auto text = [](const std::optional<std::string>& t) { return t ? nlohmann::ordered_json(*t) : nlohmann::ordered_json(nullptr); };
  nlohmann::ordered_json j;
  j["title"] = text(title);
  j["content"] = text(content);
  j["urlparam"] = text(urlparam);
  return j.dump();
}

// The pattern used by the wrappers below: Shape gets two lambdas, one that calls an ISDK object
// and one that calls the Java method by name. A new method needs both, with the same result type.
// The Java name and the Named labels are plain strings, so the compiler does not notice when one
// is misspelt.
int32_t AppUserManager::GetShareMode() {
  return Shape<int32_t>([](ISDK& o) { return o.GetShareMode(); }, [] { return Bridge<int32_t>(Act(), {}, "getShareMode"); });
}
std::optional<std::string> AppUserManager::GetShareUrl() {
  return Shape<std::optional<std::string>>([](ISDK& o) { return o.GetShareUrl(); },
                                           [] { return Bridge<std::optional<std::string>>(Act(), {}, "getShareUrl"); });
}
void AppUserManager::ShareText(const std::string& title, const std::string& content, const std::string& url) {
  Shape<void>([&](ISDK& o) { o.ShareText(title, content, url); },
              [&] { BridgeVoid(Act(), {}, "shareText", Named{"title", title}, Named{"content", content}, Named{"url", url}); });
}
void AppUserManager::ShareImage(const std::string& title, const std::string& content, const std::string& url,
                                const std::string& imgFile) {
  Shape<void>([&](ISDK& o) { o.ShareImage(title, content, url, imgFile); },
              [&] {
                BridgeVoid(Act(), {}, "shareImage", Named{"title", title}, Named{"content", content}, Named{"url", url},
                           Named{"imgFile", imgFile});
              });
}
// The ShowShareApp overloads and WXShareAppMessage all end here. The method passes count on as
// given and does not compare it with Args.size(), so the caller must keep the two in step.
void AppUserManager::ShareApp(int32_t Sharetype, const std::string& title, const std::string& content,
                              const std::string& imgFile, const std::vector<std::string>& Args, int32_t count) {
  Shape<void>([&](ISDK& o) { o.ShareApp(Sharetype, title, content, imgFile, Args, count); },
              [&] { ShareAndroid::ShareApp(Sharetype, title, content, imgFile, Args, count); });
}
void ShareAndroid::ShareApp(int32_t Sharetype, const std::string& title, const std::string& content,
                            const std::string& imgFile, const std::vector<std::string>& Args, int32_t count) {
  // Arguments go by position and without Named labels, so their order and types have to fit the
  // Java method's parameter list.
  AndroidClass::ShareHelper().CallStatic<void>("shareApp", Sharetype, title, content, imgFile, Args, count);
  CLog::SDKLog("调用安卓shareApp: Sharetype[" + std::to_string(Sharetype) + "]title[" + title + "]content[" + content +
               "]imgFile[" + imgFile + "]Args[" + Joined(Args) + "]count[" + std::to_string(count) + "]");
}
void AppUserManager::GameShareDynamicLinks(const std::string& aJson) {
  Shape<void>([&](ISDK& o) { o.GameShareDynamicLinks(aJson); },
              [&] { BridgeVoid(Act(), {}, "gameShareDynamicLinks", Named{"aJson", aJson}); });
  // Logged after Shape, outside both lambdas, so the line appears whichever route was taken.
  CLog::SDKLog("调用代理层gameShareDynamicLinks:aJson[" + aJson + "]");
}
std::optional<std::string> AppUserManager::GameGetCurDynamicLinks() {
  auto r = Shape<std::optional<std::string>>(
      [](ISDK& o) { return o.GameGetCurDynamicLinks(); },
      [] { return Bridge<std::optional<std::string>>(Act(), {}, "gameGetCurDynamicLinks"); });
  SdkCall::ProxyLog(LogTAG::SDK, "gameGetCurDynamicLinks", ":", r);
  return r;
}

// Resolves the title first, then the link, and hands both to ShareText. With title "Play" and link
// "L", title and content are both "PlayL" and the url is "L". If GetShareUrl gives nothing, the
// link is empty and the title goes out alone.
void AppUserManager::ShowShare(const std::string& DefaultTitle, const std::string& /*Url*/) {
  // The link shared is always the SDK's own share link.
  std::string title = OnlineParam("EnShare").value_or("");
  // An EnShare parameter that is set but empty counts as not set, so DefaultTitle is used for it
  // too.
  if (title.empty()) title = DefaultTitle;
  const std::string link = GetShareUrl().value_or("");
  ShareText(title + link, title + link, link);
}
void AppUserManager::ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent) {
  ShareApp(ShareType, Title, DefaulContent, "", {}, 0);
}
void AppUserManager::ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent,
                                  const std::optional<std::vector<std::string>>& Args) {
  ShowShareApp(ShareType, Title, DefaulContent, "", Args);
}
// The overload that derives count from the list: absent Args become an empty list with count 0,
// and {"x", "y"} gives count 2. The overload without an image comes through here with an empty
// ShareImg.
void AppUserManager::ShowShareApp(int32_t ShareType, const std::string& Title, const std::string& DefaulContent,
                                  const std::string& ShareImg, const std::optional<std::vector<std::string>>& Args) {
  const std::vector<std::string> args = Args.value_or(std::vector<std::string>{});
  ShareApp(ShareType, Title, DefaulContent, ShareImg, args, static_cast<int32_t>(args.size()));
}
// Shares with type 0, empty content and no extra arguments; only the title and image vary.
void AppUserManager::WXShareAppMessage(const std::string& title, const std::string& imgURL) {
  ShareApp(0, title, "", imgURL, {}, 0);
}
void AppUserManager::FirebaseDynamicLinks(const std::string& Title, const std::string& DefaulContent,
                                          const std::string& urlparam) {
  GameShareDynamicLinks(DynamicLinksData{Title, DefaulContent, urlparam}.ToJson());
}

void AppUserManager::GameServiceUnlockAchievements(int32_t atype, const std::string& achievementId, int32_t increment) {
  Shape<void>([&](ISDK& o) { o.GameServiceUnlockAchievements(atype, achievementId, increment); },
              [&] {
                BridgeVoid(Act(), {}, "gameServiceUnlockAchievements", Named{"atype", atype},
                           Named{"achievementId", achievementId}, Named{"increment", increment});
              });
  CLog::SDKLog("调用代理层gameServiceUnlockAchievements:atype[" + std::to_string(atype) + "]achievementId[" +
               achievementId + "]increment[" + std::to_string(increment) + "]");
}
void AppUserManager::GameServiceShowAchievements() {
  Shape<void>([](ISDK& o) { o.GameServiceShowAchievements(); },
              [] { BridgeVoid(Act(), {}, "gameServiceShowAchievements"); });
  CLog::SDKLog("调用代理层gameServiceShowAchievements:");
}
bool AppUserManager::GameServiceIsShowAchievements() {
  const bool r = Shape<bool>([](ISDK& o) { return o.GameServiceIsShowAchievements(); },
                             [] { return Bridge<bool>(Act(), {}, "gameServiceIsShowAchievements"); });
  SdkCall::ProxyLog(LogTAG::SDK, "gameServiceIsShowAchievements", ":", r);
  return r;
}
bool AppUserManager::IsShowForeignPolicy() {
  return Shape<bool>([](ISDK& o) { return o.IsShowForeignPolicy(); },
                     [] { return Bridge<bool>(Act(), {}, "isShowForeignPolicy"); });
}
void AppUserManager::GotoPrivacyPolicyForeignStatic() {
  Shape<void>([](ISDK& o) { o.GotoPrivacyPolicyForeignStatic(); },
              [] { BridgeVoid(Act(), {}, "gotoPrivacyPolicyForeignStatic"); });
}
void AppUserManager::GotoTermsServiceForeignStatic() {
  Shape<void>([](ISDK& o) { o.GotoTermsServiceForeignStatic(); },
              [] { BridgeVoid(Act(), {}, "gotoTermsServiceForeignStatic"); });
}

int32_t AppUserManager::GetEvaluateMode() {
  return Shape<int32_t>([](ISDK& o) { return o.GetEvaluateMode(); },
                        [] { return Bridge<int32_t>(Act(), {}, "getEvaluateMode"); });
}
void AppUserManager::ShowEvaluate() {
  Shape<void>([](ISDK& o) { o.ShowEvaluate(); }, [] { BridgeVoid(Act(), {}, "showEvaluate"); });
}

// Gate shared by the three ShowEvaluate_M overloads. The checks run in order and the first that
// fails logs its reason and returns false, so the log names only one cause even when several
// apply. It is more than a query: it calls CheckNewDay and writes log lines on each pass.
bool AppUserManager::IsCanShowEvaluate() {
  using GameFrame::GlobalData;
  // Read first, so every check reports it.
  const std::optional<std::string> value = OnlineParam("pingjia2020");
  auto fail = [](const char* line) {
    CLog::SDKLog(line);
    return false;
  };
  SDKToolManager* tool = SDKToolManager::Instance();
  // A missing SDKToolManager is reported as no network. This early return is also what lets the
  // code further down use tool without testing it again.
  if (!tool || tool->GetNetworkingStateStatic() == 0) return fail("显示评价失败----网络未打开");
  if (GlobalData::IsShowEvaluate() == 1) return fail("显示评价失败----已经弹出了评价");
  // Must come before the day comparison below, so that Day() is read after the check for a new
  // day.
  GlobalData::CheckNewDay();
  // The prompt is held back while the stored day is the current one or later: with a stored day of
  // 5, day 5 is refused and day 6 passes.
  if (GlobalData::LastShowEvaluateUIDay() >= GlobalData::Day()) return fail("显示评价失败----今天已经弹出了评价了");
  if (!SwitchOn(SDKOpenFunction::ShowEvaluate)) return fail("显示评价失败----评价开关被关闭");
  // Only the exact text "0" switches the prompt off. An absent parameter does not equal "0" and
  // passes this check.
  if (value == "0") return fail("显示评价失败----pingjia2020在线参数为0");
  // Passes only when the DesignMode state is true; a false state stops the prompt here.
  if (!SwitchOn(SDKOpenFunction::DesignMode)) return fail("显示评价失败----开了审核");
  const float time = static_cast<float>(tool->GetDurationTimeStatic());
  // Reaching the limit exactly is enough. The result is kept in a variable so that both times and
  // the outcome are logged before a refusal returns.
  const bool reached = time >= FirstEvaluateTimes;
  std::string line = "App运行时长为[";
  GameFrame::logtext::Append(line, time);
  line += "],设置的评价第一次显示时间为[";
  GameFrame::logtext::Append(line, FirstEvaluateTimes);
  line += "] 是否显示评价[";
  GameFrame::logtext::Append(line, reached);
  CLog::SDKLog(line + "]");
  if (!reached) return fail("显示评价失败----时长还未达到");
  // These two values end in a refusal even after all the checks above have passed. The match is on
  // exact text, so any other value, or none, goes on to return true.
  if (value == "3.4" || value == "3.5") {
    CLog::SDKLog("使用激励评价");
    return fail("显示激励评价失败----该用户是自然量用户");
  }
  return true;
}

namespace {
// The shared_ptr is taken by value on purpose: the coroutine keeps its own copy, so the procedure
// stays alive through the five-second wait. A reference or raw pointer could dangle by the time
// SendReward runs.
engine::Routine RewardAfterStorePage(std::shared_ptr<IDriveEvaluateProcedure> procedure) {
  co_await engine::WaitRealSeconds{5};
  procedure->SendReward();
}
}  // namespace

// Sets the number of stars that leads to the store page: 4 for "3.4" and 5 for "3.5". Any other
// text leaves version and passStars as they were, and the window still opens.
void IDriveEvaluateProcedure::StartDriveEvaluate(const std::string& versionText) {
  if (versionText == "3.4") {
    version = EvaluateVersion::new3Point4;
    passStars = 4;
  } else if (versionText == "3.5") {
    version = EvaluateVersion::new3Point5;
    passStars = 5;
  }
  OpenDirveEvaluateUI();
}

void IDriveEvaluateProcedure::OnUserChoice(int32_t stars) {
  // Only the first answer counts. A second tap would otherwise report the event again, reopen the
  // store page and start another reward.
  if (answered) return;
  answered = true;
  if (ReportManager* report = ReportManager::Instance()) report->ReportEvent("jilihaoping", std::to_string(stars) + "X", 0);
  // With passStars at 4, a choice of 4 or 5 goes to the store and 3 does not; with 5, only 5 does.
  // A lower choice skips both the store page and the reward.
  if (stars >= passStars) {
    if (AppUserManager* user = AppUserManager::Instance()) user->ShowEvaluate();
    // The reward comes whatever the player does on the store page.
    if (auto* host = GameFrame::UpdateManager::Instance()) host->StartRoutine(RewardAfterStorePage(shared_from_this()));
  }
  CloseDirveEvaluateUI();
  // Done for low and high choices alike, and before OnSave so that the save comes after the
  // change.
  GameFrame::GlobalData::SetShowEvaluate(1);
  GameFrame::UserDataPrefs::OnSave();
}

// Passes the stars to the current procedure, which must have been set beforehand; without one the
// choice is only logged.
void AppUserManager::DriveEvaluateUserChoise(int32_t StarNum) {
  if (driveEvaluate)
    driveEvaluate->OnUserChoice(StarNum);
  else
    CLog::SDKLog("激励评价流程未赋值，请调用:SetDriveEvaluateProcedure");
}

// Looks the window up by domain group: a group with value 1 asks for the template "EvaluateA".
// CloseBackCall is handed over only in the final Show call, so this method drops it unused when it
// returns false earlier.
bool AppUserManager::ShowEvaluate_M(GameFrame::DomainGroup domainGroup, std::function<void()> CloseBackCall) {
  if (!IsCanShowEvaluate()) return false;
  IEvaluateWindow* ui = EvaluateWindow();
  engine::GameObject* window = ui ? ui->MakeFromTemplate("Evaluate" + GroupName(domainGroup)) : nullptr;
  // Covers both a missing window service and a missing template. Past this point ui cannot be
  // null, because a window can only have come from it.
  if (!window) {
    engine::Log::Warning("显示评价失败：请导入对应域名[" + GroupName(domainGroup) + "]的相应评价资源");
    return false;
  }
  return ui->Show(OnlineParam("pingjia2020"), window, std::move(CloseBackCall));
}

// Takes the group and template name from ResourceCollection instead of from the caller. Unlike the
// domain group overload, it does not stop when there is no window: Show then receives a null
// window.
bool AppUserManager::ShowEvaluate_M(std::function<void()> CloseBackCall) {
  if (!IsCanShowEvaluate()) return false;
  IEvaluateWindow* ui = EvaluateWindow();
  if (!ui) return false;
  engine::GameObject* window = nullptr;
  std::string failure;
  if (auto assets = GameFrame::ResourceCollection::Load(&failure)) {
    // The window stays null for group None or an empty template name; the log line below is
    // written either way.
    if (assets->domainGroup != GameFrame::DomainGroup::None && !assets->Evaluate.empty())
      window = ui->MakeFromTemplate(assets->Evaluate);
    CLog::SDKLog("评价采取域名[" + GroupName(assets->domainGroup) + "]的资源[" + assets->Evaluate + "]");
  } else if (!failure.empty()) {
    engine::Log::Warning("线上评价异常：" + failure);
  }
  return ui->Show(OnlineParam("pingjia2020"), window, std::move(CloseBackCall));
}

// Uses the caller's prefab as it is, without a template lookup. The online value is read before
// the gate runs, and that same value goes to Show.
bool AppUserManager::ShowEvaluate_M(engine::GameObject* EvaluatePrefab, std::function<void()> CloseBackCall) {
  const std::optional<std::string> value = OnlineParam("pingjia2020");
  if (!IsCanShowEvaluate()) return false;
  IEvaluateWindow* ui = EvaluateWindow();
  return ui && ui->Show(value, EvaluatePrefab, std::move(CloseBackCall));
}

void AppUserManager::CheckNeedCertification() {
  Shape<void>([](ISDK& o) { o.CheckNeedCertification(); }, [] { BridgeVoid(Act(), {}, "checkNeedCertification"); });
}
void AppUserManager::ShowCertification() {
  Shape<void>([](ISDK& o) { o.ShowCertification(); }, [] { BridgeVoid(Act(), {}, "showCertification"); });
}
void AppUserManager::ShowCertificationDialog() {
  Shape<void>([](ISDK& o) { o.ShowCertificationDialog(); }, [] { BridgeVoid(Act(), {}, "showCertificationDialog"); });
}
// Passes status on unchanged, with no range check here.
void AppUserManager::SetCertification(int32_t status) {
  Shape<void>([&](ISDK& o) { o.SetCertification(status); },
              [&] { BridgeVoid(Act(), {}, "setCertification", Named{"status", status}); });
}
int32_t AppUserManager::GetUnderAgeLimitLevelStatic() {
  return Shape<int32_t>([](ISDK& o) { return o.GetUnderAgeLimitLevelStatic(); },
                        [] { return Bridge<int32_t>(Act(), {}, "getUnderAgeLimitLevelStatic"); });
}
void AppUserManager::ShowEligibleAgeAlertStatic() {
  Shape<void>([](ISDK& o) { o.ShowEligibleAgeAlertStatic(); }, [] { BridgeVoid(Act(), {}, "showEligibleAgeAlertStatic"); });
}
// False when AppInfoManager does not exist.
bool AppUserManager::IsShowGameCollection() {
  AppInfoManager* info = AppInfoManager::Instance();
  return info && info->ShowMoreGameStatic();
}
