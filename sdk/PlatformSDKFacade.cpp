/*
 * Connects the framework's service interfaces to the SDK managers, registers the SDK component
 * types and resets the layer's shared state. Most calls look their manager up at call time and
 * turn a missing one into a default: false, an empty string or no action. Some go straight to
 * static functions and need no instance here. SdkServices ties the service objects to their
 * registrations, so the framework's calls arrive at the forwarding methods below. Nothing is
 * cached in the forwarding objects themselves.
 */
#include "sdk/PlatformSDKFacade.h"

#include "engine/core/ComponentFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/ComponentRegistration.h"
#include "sdk/AdsManager.h"
#include "sdk/IDFAHelper.h"
#include "sdk/PermissionMgr.h"
#include "sdk/AppInfoManager.h"
#include "sdk/IapManager.h"
#include "sdk/ImmersiveAdManager.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/VideoBtnManager.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/DomainIsolationMgr.h"
#include "sdk/AppUserManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"

void PlatformSDKFacade::InitSDK() { NUVSDKManager::InitSDK(); }

bool PlatformSDKFacade::IsSupportLogStatic() {
  SDKToolManager* t = SDKToolManager::Instance();
  // The null test comes first, so a missing manager answers false and is never dereferenced.
  return t && t->IsSupportLogStatic();
}

bool PlatformSDKFacade::IsDebugVer() {
  SDKToolManager* t = SDKToolManager::Instance();
  return t && t->IsDebugVer;
}

void PlatformSDKFacade::ShowToast(const std::string& message) { SDKToolManager::ShowToast(message); }

void PlatformSDKFacade::EngineGameStart_Override() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->EngineGameStart_Override();
}

void PlatformSDKFacade::ShowUpdateDalogStatic() {
  if (AppUserManager* u = AppUserManager::Instance()) u->ShowUpdateDalogStatic();
}

std::string PlatformSDKFacade::GetGameNetGroup() {
  SDKToolManager* t = SDKToolManager::Instance();
  // The manager returns an optional. No manager, no value and an empty value all come out as the
  // same empty string, so a caller can't tell them apart.
  return t ? t->GetGameNetGroup().value_or("") : std::string();
}

std::string PlatformSDKFacade::GetOnlineConfigParams(const std::string& key) {
  AppInfoManager* i = AppInfoManager::Instance();
  // Flattened in the same way: an empty result may mean that the key has no value or that there is
  // no AppInfoManager.
  return i ? i->GetOnlineConfigParams(key).value_or("") : std::string();
}

void PlatformSDKFacade::RequestDuePermission(int homeEnterCount, float secondsPlayed) {
  PermissionMgr::RequestDuePermission(homeEnterCount, secondsPlayed);
}
void PlatformSDKFacade::ClearPermissions() { PermissionMgr::ClearPermissions(); }

void PlatformSDKFacade::LoadDomainCongfig() { DomainIsolationMgr::LoadDomainCongfig(); }

void PlatformSDKFacade::AdddStartGameAction(std::function<void(const std::string&)> action) {
  NUVSDKManager::Instance()->AdddStartGameAction(std::move(action));
}

void PlatformSDKFacade::GoUnionGameHomeStatic() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->GoUnionGameHomeStatic();
}

void PlatformSDKFacade::ShowUnionGameStatic(int gameType, const std::string& gameName) {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->ShowUnionGameStatic(gameType, gameName);
}

void PlatformSDKFacade::SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                              const std::string& serverId) {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->SetGameLoginAccountId(accountId, serverGroupId, serverId);
}

namespace {
// One answer of the app information, empty while there is none.
template <class Read>
std::string AppInfo(Read read) {
  // The reader runs only when the manager exists, and it must return an optional string. The four
  // getters that use this helper pass just the one call in which they differ.
  AppInfoManager* info = AppInfoManager::Instance();
  return info ? read(*info).value_or(std::string()) : std::string();
}
}  // namespace

std::string PlatformSDKFacade::GetVersionName() { return AppInfo([](AppInfoManager& i) { return i.GetVersionName(); }); }
std::string PlatformSDKFacade::GetPackageName() { return AppInfo([](AppInfoManager& i) { return i.GetPackageName(); }); }
// Asks SDKToolManager, not AppInfoManager, and gets a plain string with no optional to unwrap, so
// it doesn't go through AppInfo.
std::string PlatformSDKFacade::GetGameNewCDNDomainByTeam(GameFrame::TeamType team) {
  SDKToolManager* t = SDKToolManager::Instance();
  return t ? t->GetGameNewCDNDomainByTeam(team) : std::string();
}
std::string PlatformSDKFacade::GetNuvId() { return AppInfo([](AppInfoManager& i) { return i.GetNuvId(); }); }
std::string PlatformSDKFacade::GetDeviceId() { return AppInfo([](AppInfoManager& i) { return i.GetDeviceId(); }); }
void PlatformSDKFacade::LogDonmainInfo() { DomainIsolationMgr::LogDonmainInfo(); }

void ReportServiceForwarder::Reportclient_error(int errorId, const std::string& errorMsg) {
  // The manager is looked up again for every report, so no pointer is kept that could outlive it.
  // A report that finds none is lost, not queued for later.
  if (ReportManager* r = ReportManager::Instance()) r->Reportclient_error(errorId, errorMsg);
}
void ReportServiceForwarder::ReportSaveUserData(const std::string& info) {
  if (ReportManager* r = ReportManager::Instance()) r->ReportSaveUserData(info);
}
void ReportServiceForwarder::StartMineGame() {
  if (ReportManager* r = ReportManager::Instance()) r->StartMineGame();
}
void ReportServiceForwarder::ReportGMLogOpen() {
  if (ReportManager* r = ReportManager::Instance()) r->ReportGMLogOpen();
}
void ReportServiceForwarder::ReportLoginUserIDChange(const std::string& oldId, const std::string& newId) {
  if (ReportManager* r = ReportManager::Instance()) r->ReportLoginUserIDChange(oldId, newId);
}
void ReportServiceForwarder::ReportGameNetInfo(int netType, const std::string& url, const std::string& result,
                                               int errorCode, const std::string& errorMsg, int time) {
  if (ReportManager* r = ReportManager::Instance()) r->ReportGameNetInfo(netType, url, result, errorCode, errorMsg, time);
}
void ReportServiceForwarder::NewReport(const std::string& eventKey, const std::string& propertiesJson) {
  // The JSON is passed on as text; ReportManager::NewReport applies the new-report switch.
  if (ReportManager* r = ReportManager::Instance()) r->NewReport(eventKey, propertiesJson);
}

namespace {
// Registers a factory under a name for components that need nothing from their template. The
// unnamed TemplateFields argument is ignored, and the component is added to the owner only when
// the factory is called.
template <class T>
void RegisterComponent(const char* name) {
  engine::ComponentFactory::Register(name, [](engine::GameObject& owner, const engine::TemplateFields&) -> engine::Component* {
    return owner.AddComponent<T>();
  });
}
}  // namespace

void RegisterSdkTypes() {
  RegisterComponent<NUVSDKManager>("NUVSDKManager");
  RegisterComponent<ReportManager>("ReportManager");
  RegisterComponent<AppInfoManager>("AppInfoManager");
  RegisterComponent<AppUserManager>("AppUserManager");
  RegisterComponent<SDKToolManager>("SDKToolManager");
  RegisterComponent<AdsManager>("AdsManager");
  RegisterComponent<IapManager>("IapManager");
  // UIVideoBtn and IDFAMono do read settings from their template, so they use the factory form
  // that hands over the component together with its fields.
  engine::ComponentFactory::Register<UIVideoBtn>("UIVideoBtn", [](UIVideoBtn& b, const engine::TemplateFields& f) {
    b.FromTemplate(f);
  });
  engine::ComponentFactory::Register<IDFAMono>("IDFAMono", [](IDFAMono& m, const engine::TemplateFields& f) {
    m.FromTemplate(f);
  });
}

// Puts static state back to its starting values, so that switches set by one game don't carry over
// into the next. A new process-wide switch in this layer needs a line here as well.
void ResetSdkState() {
  CacheDataUtility::Reset();
  SDKToolManager::ResetGameInfoRead();
  ReportManager::useReportType = UseReportType::ALL;
  // Video reports copy this level into their records, so a value left over would be reported for
  // the next game.
  ReportManager::mode_Level = 0;
  NUVSDKManager::useCommonGameActHelper = true;
  NUVSDKManager::CloseAdsTips = false;
  VideoBtnManager::MarkNotLoaded();
  ImmersiveAdManager::Reset();
  DomainIsolationMgr::Reset();
  EvaluateUI::Reset();
  IDFAHelper::State = 0;
  // Turns the permission switch off as well as emptying the map, so a later request call only logs
  // until both are set up again.
  PermissionMgr::ClearPermissions();
}

// Members are initialised in the order the class declares them, not the order written here. Each
// service object is declared before its own registration, so it is fully built when it is
// registered. Destruction runs backwards, so each registration goes before the object it was made
// for. Keep that order when adding a service.
SdkServices::SdkServices()
    : sdkRegistration_(GameFrame::Services::Register<GameFrame::IPlatformSDKService>(facade_)),
      reportRegistration_(GameFrame::Services::Register<GameFrame::IReportService>(report_)),
      soundPoolRegistration_(GameFrame::Services::Register<GameFrame::ISoundPoolService>(soundPool_)),
      evaluateRegistration_(evaluate_.Register()) {}
