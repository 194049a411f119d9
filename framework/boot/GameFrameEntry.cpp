/*
 * Keeps the table of module factories and the list of live modules, and drives those modules
 * through start, update and shutdown. GetModule looks up a factory by dotted name, creates the
 * module once and inserts it by priority; the other calls walk that list, forwards for Start and
 * Update and backwards for Shutdown. Start must run before Update has any effect. Scene switching,
 * pausing and the final run-time settings also live here and reach optional services through
 * pointers that are tested for null.
 */
#include "framework/boot/GameFrameEntry.h"

#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/data/GlobalData.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/storage/Utility.h"

namespace GameFrame {

namespace {

constexpr std::string_view kNamespacePrefix = "GameFrame.";

// Held apart from Registry, so ResetForTests drops the modules but leaves their types registered.
std::map<std::string, ModuleFactory, std::less<>>& Factories() {
  static std::map<std::string, ModuleFactory, std::less<>> factories;
  return factories;
}

// The list owns the modules. Being a std::list, it keeps iterators valid when a module is inserted
// during a walk.
struct Registry {
  std::list<std::unique_ptr<GameFrameModule>> modules;
  bool isStarted = false;
  std::string gameMenuSceneName;
  bool isGoGameMenu = false;
  int homeEnterCount = 0;
  std::vector<std::pair<GameFrameEntry::DisposableToken, std::function<void()>>> disposableActions;
  // ResetForTests does not rewind this, so a token from before a reset cannot match an action
  // added later.
  GameFrameEntry::DisposableToken nextToken = 1;
};

Registry& R() {
  static Registry r;
  return r;
}

// substr clamps to the length of the name, so a shorter or empty name just compares unequal. The
// dot is part of the prefix: "GameFrameX.Foo" is refused.
bool InFrameworkNamespace(std::string_view name) { return name.substr(0, kNamespacePrefix.size()) == kNamespacePrefix; }

}  // namespace

namespace detail {

// Turns the compiler's function signature text into the registry key: "[with T =
// GameFrame::TimeModule; ...]" is cut to "GameFrame::TimeModule" and becomes
// "GameFrame.TimeModule". Text without "T = " is converted whole.
std::string DottedTypeName(std::string_view pretty) {
  // GCC writes "... [with T = GameFrame::TimeModule; ...]" or "... [with T = X]".
  std::string_view name = pretty;
  auto at = name.find("T = ");
  if (at != std::string_view::npos) {
    name = name.substr(at + 4);
    auto end = name.find_first_of(";]");
    if (end != std::string_view::npos) name = name.substr(0, end);
  }
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
      out += '.';
      ++i;
    } else {
      out += name[i];
    }
  }
  return out;
}

// Overwrites an existing factory of the same name; the test for an earlier registration is made by
// GameFrameEntry::RegisterModule.
bool RegisterModuleType(const std::string& qualifiedName, ModuleFactory factory) {
  if (!InFrameworkNamespace(qualifiedName)) return false;
  Factories()[qualifiedName] = std::move(factory);
  return true;
}

}  // namespace detail

ModuleFactory GameFrameEntry::SetModuleFactory(const std::string& qualifiedName, ModuleFactory factory) {
  if (!InFrameworkNamespace(qualifiedName)) return {};
  auto& f = Factories();
  ModuleFactory previous;
  auto it = f.find(qualifiedName);
  // Moving out leaves an unspecified function in the map, but the entry is then either overwritten
  // or, for an empty factory, erased.
  if (it != f.end()) previous = std::move(it->second);
  if (factory)
    f[qualifiedName] = std::move(factory);
  else if (it != f.end())
    f.erase(it);
  return previous;
}

bool GameFrameEntry::HasModuleType(const std::string& qualifiedName) {
  return Factories().find(qualifiedName) != Factories().end();
}

// Matches the name GetModule stored at creation, so asking for a base class does not find a module
// registered under its derived class.
GameFrameModule* GameFrameEntry::HaveModule(const std::string& qualifiedName) {
  auto& modules = R().modules;
  for (auto it = modules.rbegin(); it != modules.rend(); ++it)
    if ((*it)->typeName_ == qualifiedName) return it->get();
  return nullptr;
}

GameFrameModule* GameFrameEntry::GetModule(const std::string& qualifiedName) {
  if (!InFrameworkNamespace(qualifiedName))
    throw GameFrameException("You must get a game frame module, but '" + qualifiedName + "' is not.");
  // The factory is required even when the module already exists: once it is removed, this call
  // throws while HaveModule still finds the live module.
  auto factory = Factories().find(qualifiedName);
  if (factory == Factories().end() || !factory->second)
    throw GameFrameException("Can not find game frame module type '" + qualifiedName + "'.");

  if (GameFrameModule* existing = HaveModule(qualifiedName)) return existing;

  std::unique_ptr<GameFrameModule> module = factory->second();
  if (!module) throw GameFrameException("Can not create module '" + qualifiedName + "'.");
  // Must be set before the module joins the list, because HaveModule finds it by this name.
  module->typeName_ = qualifiedName;
  CLog::Log("创建模块===" + std::string(module->ModuleShortName()));

  auto& modules = R().modules;
  // Skips entries of higher or equal priority. With 10, 5, 5, 1 in the list, a new 5 goes after
  // the second 5, which keeps equal priorities in creation order.
  const int priority = module->Priority();
  auto pos = modules.begin();
  while (pos != modules.end() && (*pos)->Priority() >= priority) ++pos;
  return modules.insert(pos, std::move(module))->get();
}

void GameFrameEntry::Initialize(GameFrameModule* module, std::function<void()> onDone, const ModuleArgs& args) {
  if (!module) return;
  if (module->IsInitialized) {
    // A second request after a game switch: the module is ready, so it must not be initialised twice.
    module->InitCallback = std::move(onDone);
    if (module->InitCallback) module->InitCallback();
    return;
  }
  // Stored before Init runs, so the callback is already in place if Init completes at once.
  module->InitCallback = std::move(onDone);
  module->Init(args);
}

void GameFrameEntry::Start() {
  AppSetting::SetCultureBasedOnSetting();
  // A module already started (it survived a game switch) is not started again.
  for (auto& m : R().modules) {
    if (m->started_) continue;
    m->Start();
    // Set only after Start returns, so a module whose Start throws is tried again by the next
    // call. Modules created later are not started by GetModule; another Start call picks them up.
    m->started_ = true;
  }
  // Set last, so Update does nothing while modules are still being started for the first time.
  R().isStarted = true;
}

void GameFrameEntry::ResourcesModuleUpdate(float elapsed, float realElapsed) {
  if (AppSetting::UseNewRes || !R().isStarted) return;
  // Creates the module on first use and throws if no factory is registered under this name.
  GetModule("GameFrame.ResourcesModule")->Update(elapsed, realElapsed);
}

void GameFrameEntry::Update(float elapsed, float realElapsed) {
  if (!R().isStarted) return;
  auto& modules = R().modules;
  // A module may create another from its Update. If the new one lands behind the current position,
  // it is updated in this same pass.
  for (auto it = modules.begin(); it != modules.end(); ++it) (*it)->Update(elapsed, realElapsed);
}

void GameFrameEntry::Shutdown() {
  auto& modules = R().modules;
  // Runs from lowest to highest priority, the reverse of the update order.
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    if ((*it)->IsInitialized)
      (*it)->Shutdown();
    else
      engine::Log::Warning((*it)->typeName_ + "模块没有初始化，不进行Shutdown操作");
  }
  // Modules are freed only after the loop, so one being shut down can still reach the others
  // through HaveModule.
  modules.clear();
  if (auto* input = Services::Input()) input->InputShutdown();
  if (auto* sdk = Services::SDK()) sdk->ClearPermissions();
  ConfigRead::IsUserJsonUtility = false;
  // A callback may add or remove others; run the ones present now.
  auto actions = R().disposableActions;
  // Because this walks a copy, an action removed by an earlier callback still runs in this pass.
  // The stored list is not cleared, so actions not removed run again at the next Shutdown.
  for (auto& [token, action] : actions)
    if (action) action();
}

void GameFrameEntry::CommonSettings() {
  IPlatformSDKService* sdk = Services::SDK();
  if (sdk) sdk->InitSDK();
  float dpi = engine::Screen::Dpi();
  // A reading of 0 or less becomes 96, while 320 stays 320.
  Utility::Converter::ScreenDpi = dpi <= 0 ? 96.0f : dpi;
  engine::Application::SetTargetFrameRate(60);
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  AppSetting::SetCultureBasedOnSetting();
  if (auto* ads = Services::Ads()) ads->SetGameName(AppSetting::MineGameName() + "," + AppSetting::mineGameModelName);

  const bool release = GlobalData::IsReleaseVersion();
  // Non-release builds log without asking the SDK; a release build logs only if an SDK service
  // exists and allows it.
  const bool logOn = !release || (sdk && sdk->IsSupportLogStatic());
  CLog::SetIsShowLog(logOn);
  if (release && logOn) {
    if (sdk) sdk->ShowToast("警告：正式包开启了日志");
    if (auto* report = Services::Report()) report->ReportGMLogOpen();
  }
  if (!AppSetting::IsXYXEnvironment())
    if (auto assets = ResourceCollection::Load()) assets->CheckDomainGroup();
  GameFrameMono::GetInstance()->InitNetReportFilter();
}

// Resuming sets the time scale to 1, not to the value it had before the pause.
void GameFrameEntry::PauseGame(bool pause, bool applyTimeScale) {
  if (applyTimeScale) engine::Time::SetTimeScale(pause ? 0.0f : 1.0f);
  // Only a host that exists and was initialised at load takes the request; none is made for it.
  engine::GameObject* host = engine::GameObject::Find("GameFrameMono");
  GameFrameMono* mono = host ? host->GetComponent<GameFrameMono>() : nullptr;
  if (mono && mono->IsInitialized) mono->SetPause(pause, PauseSource::ActiveTriggerPause);
}

void GameFrameEntry::StartGame(const std::string& appName, const std::string& menuScene) {
  // Captures copies of both strings, so it stays valid if the window layer calls it after
  // StartGame has returned.
  auto proceed = [appName, menuScene] {
    // An empty menu scene keeps the name set earlier.
    if (!menuScene.empty()) R().gameMenuSceneName = menuScene;
    // Sent before MineAppName changes and before the load scene is requested.
    MsgDispatcher::SendMessage("ReadyExitGame");
    if (auto* ads = Services::Ads()) ads->HideBanner();
    R().isGoGameMenu = false;
    GlobalData::MineAppName = appName;
    engine::SceneManager::LoadScene("GameFrameLoad");
  };
  // Without a window layer there is no overlay to hide.
  if (auto* ui = Services::UI())
    ui->TransitionHide(proceed);
  else
    proceed();
}

void GameFrameEntry::EnterHomeUI() {
  // Counts even without an SDK service; the first entry passes 1 to the permission request.
  int count = ++R().homeEnterCount;
  if (auto* sdk = Services::SDK()) {
    sdk->RequestDuePermission(count, static_cast<float>(engine::Time::ScaledTime()));
    sdk->ShowUpdateDalogStatic();
  }
}

// The pointers stay owned by the registry and dangle after Shutdown or ResetForTests.
std::queue<GameFrameModule*> GameFrameEntry::GetAllModule() {
  std::queue<GameFrameModule*> q;
  for (auto& m : R().modules) q.push(m.get());
  return q;
}

bool GameFrameEntry::IsStarted() { return R().isStarted; }
const std::string& GameFrameEntry::GameMenuSceneName() { return R().gameMenuSceneName; }
void GameFrameEntry::SetGameMenuSceneName(std::string name) { R().gameMenuSceneName = std::move(name); }
bool GameFrameEntry::IsGoGameMenu() { return R().isGoGameMenu; }
void GameFrameEntry::SetIsGoGameMenu(bool on) { R().isGoGameMenu = on; }
int GameFrameEntry::HomeEnterCount() { return R().homeEnterCount; }

// An empty action is accepted and skipped when Shutdown runs the list.
GameFrameEntry::DisposableToken GameFrameEntry::AddDisposableAction(std::function<void()> action) {
  auto token = R().nextToken++;
  R().disposableActions.emplace_back(token, std::move(action));
  return token;
}

// An unknown or already removed token is ignored.
void GameFrameEntry::RemoveDisposableAction(DisposableToken token) {
  auto& a = R().disposableActions;
  for (auto it = a.begin(); it != a.end(); ++it)
    if (it->first == token) {
      a.erase(it);
      return;
    }
}

void GameFrameEntry::ResetForTests() {
  Registry& r = R();
  r.modules.clear();
  r.isStarted = false;
  r.gameMenuSceneName.clear();
  r.isGoGameMenu = false;
  r.homeEnterCount = 0;
  // Pending clean-up actions are discarded without being run.
  r.disposableActions.clear();
}

}  // namespace GameFrame
