/*
 * Boots the framework's start-up entry on a test engine, with doubles for the modules of the boot
 * chain, the services and the game hooks, and checks what runs in which order. The doubles append
 * to one shared journal, so a single comparison covers calls across them. A test sets static
 * settings and flags on the doubles, wakes the entry, then drives the later stages through
 * LoadingUIShow, InitConfigOver, frame steps and injected focus or quit events. The settings and
 * registries are static, so the fixture resets them before and after each test. A few tests put a
 * real module back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/GamePath.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/data/GlobalData.h"
#include "framework/data/IControl.h"
#include "framework/boot/IGameStart.h"
#include "framework/data/MineGameLogicModule.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;

namespace {

// Global because the module doubles are made by factories inside the registry, where a test can't
// hand them a recorder. SetUp empties it; tests clear it between stages to compare one stage
// alone.
std::vector<std::string> journal;

// Stands in for a module that a later part builds: its priority, and whether
// Init completes at once or waits for the test.
class BootModule : public GameFrameModule {
 public:
  BootModule(int priority, bool completes) : priority_(priority), completes_(completes) {}
  int Priority() const override { return priority_; }
  void Init(const ModuleArgs& args) override {
    journal.push_back(Name() + ".Init");
    initArgs = args;
    // Completing inside Init lets the entry go on to its next step within the same call, so a
    // whole boot can run without a frame step. With completes false the chain stands still until a
    // test calls FinishInit itself.
    if (completes_) FinishInit();
  }
  void Start() override { journal.push_back(Name() + ".Start"); }
  void Update(float, float) override { journal.push_back(Name() + ".Update"); }
  void Shutdown() override { journal.push_back(Name() + ".Shutdown"); }
  // One class plays all the modules, so the journal name comes from the name it was registered
  // under: "GameFrame.UIModule" is journalled as "UIModule.Init".
  std::string Name() const { return std::string(ModuleShortName()); }
  // Kept so that a test can look at what the entry passed, such as the play mode and team given to
  // YOResourcesModule.
  ModuleArgs initArgs;

 private:
  int priority_;
  bool completes_;
};

class FakeGameStart : public IGameStart {
 public:
  void InitPatchManager() override { journal.push_back("hook.InitPatchManager"); }
  void InitConfig_newRes() override { journal.push_back("hook.InitConfig_newRes"); }
  void InitConfig(ResourcesInfo* bundle) override { journal.push_back("hook.InitConfig"); }
  void StartGame() override { journal.push_back("hook.StartGame"); }
  void MnieGameProjectSetting() override { journal.push_back("hook.MnieGameProjectSetting"); }
  void RegisterProcedure() override { journal.push_back("hook.RegisterProcedure"); }
  void RegisterLogicCtr() override { journal.push_back("hook.RegisterLogicCtr"); }
  void SetLayerCollisionMatrix() override { journal.push_back("hook.SetLayerCollisionMatrix"); }
};

struct FakeSDK : IPlatformSDKService {
  bool debug = false, supportLog = false;
  void InitSDK() override { journal.push_back("sdk.InitSDK"); }
  bool IsSupportLogStatic() override { return supportLog; }
  bool IsDebugVer() override { return debug; }
  void ShowToast(const std::string& m) override { journal.push_back("sdk.Toast:" + m); }
  void EngineGameStart_Override() override { journal.push_back("sdk.EngineGameStart"); }
};
struct FakeAudio : IAudioService {
  void InitAudioManager() override { journal.push_back("ui.InitAudio"); }
  void DestroyAudioManager() override { journal.push_back("ui.DestroyAudio"); }
};
struct FakeReport : IReportService {
  void Reportclient_error(int, const std::string&) override {}
  void ReportSaveUserData(const std::string&) override {}
  void StartMineGame() override { journal.push_back("report.StartMineGame"); }
  void ReportGMLogOpen() override { journal.push_back("report.GMLogOpen"); }
};
struct FakeIap : IIapService {
  void CloseIapProcedure() override { journal.push_back("iap.Close"); }
};
struct FakeLoader : IResourceLoadService {
  bool web = false;
  void LoadAsset(const std::string& name, std::function<void(ResourcesInfo*)> onLoaded) override {
    journal.push_back("load:" + name);
    // Calls back before returning and with a null bundle: the entry must hand even that on to the
    // InitConfig hook, and the journal needs no frame step between the two entries.
    onLoaded(nullptr);
  }
  bool IsWebPlayMode() override { return web; }
  void LoadAllAssets(const std::string& location,
                     std::function<void(const std::vector<ConfigAsset>&)> onLoaded) override {
    journal.push_back("loadAll:" + location);
    // One table with an empty JSON array is enough for a test to see that the table was stored
    // under its name.
    onLoaded({ConfigAsset{"ItemConfig", std::string("[]")}});
  }
};

// The number decides the Start and Update order, higher first. It does not decide the Init order:
// UIModule (40) is initialised before ProcedureManager (90).
struct ModuleDouble {
  const char* name;
  int priority;
};
// The modules of the boot chain with their priorities.
const std::vector<ModuleDouble> kModules = {
    {"VersionMondule", 130}, {"AssetbundleModule", 120}, {"ResourcesModule", 119}, {"ProcedureManager", 90},
    {"FsmManager", 80},      {"ObjectPoolManager", 70},  {"TimeModule", 60},       {"UIModule", 40},
    {"LangModule", 30},      {"EffectModule", 20},       {"MineGameLogicModule", 12}, {"YOResourcesModule", 0},
};

// The start-up entry's and the registry's own lines, whatever CLog put around
// them; lines of the real stores and the host object are left out.
std::vector<std::string> StartupLines(const testsupport::LogCapture& log) {
  static const std::vector<std::string> kEntryLines = {
      "VersionMondule初始化完成", "资源模块初始化完成", "UI模块初始化完成，开始初始化其他次级模块",
      "核心模块初始化完成", "LoadingUIOpen", "ConfigLoadOver", "开始初始化进游戏前的逻辑", "开始游戏",
      "数据存储完成", "客户端逻辑退出完成，开始释放资源"};
  std::vector<std::string> out;
  // Everything up to the end of this marker is dropped, which removes the time stamp and frame
  // number that change from run to run. Lines without the default tag, among them errors and
  // warnings, don't contain it and are skipped.
  const std::string marker = "[GameTAG1:] </color>";
  for (const auto& line : log.Lines()) {
    auto at = line.find(marker);
    if (at == std::string::npos) continue;
    std::string text = line.substr(at + marker.size());
    // rfind with position 0 is a starts-with test. It serves the two kinds of line with a varying
    // tail, the module name or the focus value; the fixed lines must match in full.
    bool mine = text.rfind("创建模块===", 0) == 0 || text.rfind("OnApplicationFocus:", 0) == 0 ||
                std::find(kEntryLines.begin(), kEntryLines.end(), text) != kEntryLines.end();
    if (mine) out.push_back(text);
  }
  return out;
}

// Picks the journal entries that end in the suffix, keeping their order, so Only(".Init") gives
// the order of initialisation without the hook and service entries. The size test comes first
// because the subtraction is unsigned and would wrap for an entry shorter than the suffix.
std::vector<std::string> Only(const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& j : journal)
    if (j.size() > suffix.size() && j.compare(j.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(j);
  return out;
}

class BootTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  void SetUp() override {
    GameFrame::RegisterCoreTypes();
    AppSetting::ResetForTests();
    GlobalData::ResetForTests();
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    DataManagerPool::Instance().ResetForTests();
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    journal.clear();
    // Every module name gets a double that completes at once, including YOResourcesModule, which
    // the old resource mode doesn't create. A test that wants something else calls Double or
    // UseReal after this and before the entry wakes.
    for (const auto& m : kModules) Double(m.name, m.priority, true);
    services.Use<IPlatformSDKService>(&sdk);
    services.Use<IAudioService>(&ui);
    services.Use<IReportService>(&report);
    services.Use<IIapService>(&iap);
    services.Use<IResourceLoadService>(&loader);
    // A static of the entry class, so a value set by one test would otherwise still hold in the
    // next.
    GameStartEntry::EnterGame = false;
  }
  void TearDown() override {
    GameFrameEntry::ResetForTests();
    MsgDispatcher::ClearEvent();
    // Puts back the factories found before the first Double, so tests elsewhere in the same
    // program get the modules they expect. Moving is fine here because saved is not read again.
    for (auto& [name, previous] : saved) GameFrameEntry::SetModuleFactory(name, std::move(previous));
    // The registered pointers lead to members of this fixture, so they are withdrawn before those
    // members are destroyed.
    services.Use<IPlatformSDKService>(nullptr);
    services.Use<IAudioService>(nullptr);
    services.Use<IReportService>(nullptr);
    services.Use<IIapService>(nullptr);
    services.Use<IResourceLoadService>(nullptr);
    CLog::IsShowLog = true;
    GameStartEntry::EnterGame = false;
    AppSetting::ResetForTests();
    GlobalData::ResetForTests();
    UserDataPrefs::ResetForTests();
    GamePath::ResetForTests();
    DataManagerPool::Instance().ResetForTests();
  }
  void Double(const std::string& shortName, int priority, bool completes) {
    std::string name = "GameFrame." + shortName;
    auto prev = GameFrameEntry::SetModuleFactory(
        name, [priority, completes] { return std::make_unique<BootModule>(priority, completes); });
    // Only the first replacement of a name is remembered. When a test doubles UIModule a second
    // time, prev is the double from SetUp; storing that would lose the original factory and
    // TearDown would restore a double.
    if (!saved.count(name)) saved[name] = std::move(prev);
  }
  // Builds the start scene's object: hooks first, then the entry, then wakes both.
  GameStartEntry* Boot(bool withHooks = true) {
    auto* go = engine::GameObject::Create("GameStart");
    // Kept inactive while components are added, so that fields set in between, such as AppName,
    // have their values when the entry wakes.
    go->SetActive(false);
    if (withHooks) game = go->AddComponent<FakeGameStart>();
    entry = go->AddComponent<GameStartEntry>();
    entry->AppName = "CarPark";
    // The boot runs inside this call. With doubles that all complete, it gets as far as the
    // InitPatchManager hook and then waits for LoadingUIShow.
    go->SetActive(true);
    return entry;
  }
  // Puts the module's own class back in place of its double.
  void UseReal(const std::string& shortName) {
    const std::string name = "GameFrame." + shortName;
    // The count comes first so that operator[] can't insert an empty entry for an unknown name. A
    // failed ASSERT leaves only this helper; the calling test carries on with the double still in
    // place.
    ASSERT_TRUE(saved.count(name) && saved[name]) << name << " is not linked in";
    // Passes the stored factory without moving it, as TearDown still has to restore from it. Call
    // this before the entry wakes, since a module already created keeps its class.
    GameFrameEntry::SetModuleFactory(name, saved[name]);
  }
  BootModule* M(const std::string& shortName) {
    // Null when the module was not created, and also when UseReal put the real class there,
    // because the cast accepts nothing but the double.
    return dynamic_cast<BootModule*>(GameFrameEntry::HaveModule("GameFrame." + shortName));
  }

  testsupport::EngineHarness h;
  FakeSDK sdk;
  FakeAudio ui;
  FakeReport report;
  FakeIap iap;
  FakeLoader loader;
  // Both components belong to their engine object, not to the fixture, and these pointers are not
  // cleared when that object is destroyed.
  FakeGameStart* game = nullptr;
  GameStartEntry* entry = nullptr;
  std::map<std::string, ModuleFactory> saved;
};

TEST_F(BootTest, FullChainInOrderThenPerFrameWorkUntilExitGame) {
  // Added before Boot because the message is sent while the entry wakes. The two texts tell a
  // message without arguments from one with them; the search further down accepts only the former.
  MsgDispatcher::AddEventListener("GF_InitFinish", [](const MsgArgs* a) {
    journal.push_back(a ? "GF_InitFinish(args)" : "GF_InitFinish");
  });
  sdk.debug = true;  // a development build keeps logging on
  Boot();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->Entry(), entry);

  // Steps 1 to 5 ran at once: every double completes in its Init.
  auto inits = Only(".Init");
  // Eleven entries for twelve doubles: YOResourcesModule is missing because the old resource mode
  // uses AssetbundleModule and ResourcesModule instead.
  EXPECT_EQ(inits, (std::vector<std::string>{"VersionMondule.Init", "AssetbundleModule.Init", "ResourcesModule.Init",
                                             "UIModule.Init", "LangModule.Init", "FsmManager.Init",
                                             "MineGameLogicModule.Init", "TimeModule.Init", "EffectModule.Init",
                                             "ObjectPoolManager.Init", "ProcedureManager.Init"}));
  // Started in priority order, then "GF_InitFinish", then the first hook.
  auto firstStart = std::find(journal.begin(), journal.end(), "VersionMondule.Start");
  auto finish = std::find(journal.begin(), journal.end(), "GF_InitFinish");
  auto patch = std::find(journal.begin(), journal.end(), "hook.InitPatchManager");
  ASSERT_NE(finish, journal.end());
  EXPECT_LT(firstStart, finish);
  // Adjacent entries, so nothing that writes to the journal may run between the message and the
  // first hook.
  EXPECT_EQ(finish + 1, patch);
  EXPECT_EQ(Only(".Start"), (std::vector<std::string>{"VersionMondule.Start", "AssetbundleModule.Start",
                                                      "ResourcesModule.Start", "ProcedureManager.Start",
                                                      "FsmManager.Start", "ObjectPoolManager.Start", "TimeModule.Start",
                                                      "UIModule.Start", "LangModule.Start", "EffectModule.Start",
                                                      "MineGameLogicModule.Start"}));

  // Waiting for the loading screen: only the old-mode resource module is updated.
  journal.clear();
  h.Step();
  EXPECT_EQ(journal, std::vector<std::string>{"ResourcesModule.Update"});

  journal.clear();
  game->LoadingUIShow();
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk.EngineGameStart", "load:data/config", "hook.InitConfig"}));

  journal.clear();
  game->InitConfigOver();
  EXPECT_EQ(journal, (std::vector<std::string>{"hook.SetLayerCollisionMatrix", "hook.MnieGameProjectSetting",
                                               "hook.RegisterProcedure", "hook.RegisterLogicCtr", "ui.InitAudio",
                                               "sdk.InitSDK", "report.StartMineGame", "hook.StartGame"}));
  // The log has not been cleared since Boot, so this covers the whole start: one creation line for
  // each module, with the entry's own lines in between.
  EXPECT_EQ(StartupLines(h.Log()),
            (std::vector<std::string>{"创建模块===VersionMondule", "VersionMondule初始化完成", "创建模块===AssetbundleModule",
                                      "资源模块初始化完成", "创建模块===ResourcesModule", "创建模块===UIModule",
                                      "UI模块初始化完成，开始初始化其他次级模块", "创建模块===LangModule",
                                      "创建模块===FsmManager", "创建模块===MineGameLogicModule", "创建模块===TimeModule",
                                      "创建模块===EffectModule", "创建模块===ObjectPoolManager",
                                      "创建模块===ProcedureManager", "核心模块初始化完成", "LoadingUIOpen",
                                      "ConfigLoadOver", "开始初始化进游戏前的逻辑", "开始游戏"}));

  // Running: every module each frame, higher priority first.
  journal.clear();
  h.Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"VersionMondule.Update", "AssetbundleModule.Update",
                                               "ResourcesModule.Update", "ProcedureManager.Update",
                                               "FsmManager.Update", "ObjectPoolManager.Update", "TimeModule.Update",
                                               "UIModule.Update", "LangModule.Update", "EffectModule.Update",
                                               "MineGameLogicModule.Update"}));
  EXPECT_TRUE(MsgDispatcher::HasEventListener("ExitGame"));

  // Creates the update manager's object before the exit. Without it the search for that object at
  // the end would find nothing whether or not the exit removes it.
  UpdateManager::Instance();
  journal.clear();
  h.Log().Clear();
  MsgDispatcher::SendMessage("ExitGame");
  EXPECT_EQ(journal, (std::vector<std::string>{"ui.DestroyAudio", "iap.Close"}));
  EXPECT_EQ(StartupLines(h.Log()), std::vector<std::string>{"客户端逻辑退出完成，开始释放资源"});
  // Zero includes the GF_InitFinish listener this test added itself: the exit clears the whole
  // bus, not only the entry's own listener.
  EXPECT_EQ(MsgDispatcher::ListenerCount(), 0u);
  EXPECT_TRUE(entry->IsExited());
  // A Ref turns false once its object is destroyed, which the raw entry pointer can't show. It has
  // to be taken before the steps that destroy the object.
  engine::Ref<GameStartEntry> ref(entry);
  journal.clear();
  h.Step(3);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(ref);  // the entry's object is destroyed
  EXPECT_EQ(engine::GameObject::Find("UpdateManager"), nullptr);
}

TEST_F(BootTest, ChainWaitsForEachCompletion) {
  // Replaces the completing double from SetUp with one that leaves its Init open, so the chain
  // stops at the fourth module.
  Double("UIModule", 40, /*completes=*/false);
  Boot();
  EXPECT_EQ(Only(".Init").back(), "UIModule.Init");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "hook.InitPatchManager"), 0);
  h.Step(5);  // no time-out: nothing moves on
  EXPECT_EQ(Only(".Init").back(), "UIModule.Init");
  // Completing by hand resumes the chain within this call: LangModule through ProcedureManager are
  // initialised, the modules are started and the first hook runs, with no frame step.
  M("UIModule")->FinishInit();
  EXPECT_EQ(Only(".Init").back(), "ProcedureManager.Init");
  EXPECT_EQ(journal.back(), "hook.InitPatchManager");
}

TEST_F(BootTest, MissingHooksStopBootAfterTheirSearch) {
  Boot(/*withHooks=*/false);
  EXPECT_TRUE(h.Log().Contains("游戏启动失败，缺少游戏启动入口脚本"));
  // Exactly one error, and the checks below show that no module was created and that later frames
  // don't try the boot again.
  EXPECT_EQ(h.Log().Lines(engine::LogType::Error).size(), 1u);
  EXPECT_TRUE(GameFrameEntry::GetAllModule().empty());
  h.Step(2);
  EXPECT_TRUE(journal.empty());
}

TEST_F(BootTest, ConfiguredHooksWinOverTheComponentOnTheObject) {
  auto* other = engine::GameObject::Create("OtherHooks")->AddComponent<FakeGameStart>();
  auto* go = engine::GameObject::Create("GameStart");
  go->SetActive(false);
  game = go->AddComponent<FakeGameStart>();
  entry = go->AddComponent<GameStartEntry>();
  // Built by hand instead of through Boot because startHooks must be set before the entry wakes.
  // The hooks that were chosen get the entry as their Entry(); the component left aside keeps
  // null.
  entry->startHooks = other;
  go->SetActive(true);
  EXPECT_EQ(other->Entry(), entry);
  EXPECT_EQ(game->Entry(), nullptr);
}

TEST_F(BootTest, StartupLogSwitchSilencesOnlyTheStartupLines) {
  auto* go = engine::GameObject::Create("GameStart");
  go->SetActive(false);
  game = go->AddComponent<FakeGameStart>();
  entry = go->AddComponent<GameStartEntry>();
  entry->isShowInitGameLog = false;
  go->SetActive(true);
  auto lines = StartupLines(h.Log());
  // The two texts come from different writers. The entry's own completion line obeys
  // isShowInitGameLog, while the creation line still appears, and the boot itself runs on to the
  // first hook.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "VersionMondule初始化完成"), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "创建模块===VersionMondule"), 1);
  EXPECT_EQ(journal.back(), "hook.InitPatchManager");
}

TEST_F(BootTest, FocusChangesReachTheBusOnlyOnceTheGameRuns) {
  sdk.debug = true;
  Boot();
  std::vector<std::string> pauses;
  MsgDispatcher::AddEventListener("GamePause", [&](const MsgArgs* a) {
    // The argument is the pause state, the opposite of the focus: losing focus sends true and is
    // recorded as "paused".
    pauses.push_back(std::any_cast<bool>(a->at(0)) ? "paused" : "resumed");
  });
  h.Log().Clear();
  h.InjectFocus(false);
  EXPECT_TRUE(pauses.empty());
  EXPECT_EQ(StartupLines(h.Log()), std::vector<std::string>{"OnApplicationFocus:False"});

  // Set by hand here. Before it the focus change is only logged; after it both gaining and losing
  // focus are sent.
  GameStartEntry::EnterGame = true;
  h.InjectFocus(true);
  h.InjectFocus(false);
  EXPECT_EQ(pauses, (std::vector<std::string>{"resumed", "paused"}));
}

TEST_F(BootTest, DestroyedEntryLeavesNoExitListener) {
  sdk.debug = true;
  Boot();
  game->LoadingUIShow();
  game->InitConfigOver();
  EXPECT_TRUE(MsgDispatcher::HasEventListener("ExitGame"));
  engine::Object::Destroy(entry->gameObject());
  // Destruction is carried out during the step, so the listener is looked for only afterwards. A
  // listener left behind would call into a destroyed entry on the next ExitGame.
  h.Step();
  EXPECT_FALSE(MsgDispatcher::HasEventListener("ExitGame"));
}

TEST_F(BootTest, NewResourceModeWithDefaultHooksAndWebPlayMode) {
  // Must be set before Boot, because it decides which resource modules the chain creates.
  AppSetting::UseNewRes = true;
  loader.web = true;
  sdk.debug = true;
  Boot();
  auto* yo = M("YOResourcesModule");
  ASSERT_NE(yo, nullptr);
  ASSERT_EQ(yo->initArgs.size(), 2u);
  EXPECT_EQ(std::any_cast<PackagePlayMode>(yo->initArgs[0]), PackagePlayMode::Host);
  EXPECT_EQ(std::any_cast<TeamType>(yo->initArgs[1]), TeamType::Team3);
  EXPECT_TRUE(h.Log().Contains("cdnTeamType:Team3 appPlayMode:Host"));
  EXPECT_EQ(M("AssetbundleModule"), nullptr);
  EXPECT_EQ(M("ResourcesModule"), nullptr);
  // YOResourcesModule takes the place of two modules, so the UI module is initialised third, at
  // index 2, where the old mode has it at index 3.
  EXPECT_EQ(Only(".Init")[2], "UIModule.Init");

  journal.clear();
  h.Step();  // the old-mode resource update acts only in the old mode
  EXPECT_TRUE(journal.empty());

  game->LoadingUIShow();
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk.EngineGameStart", "loadAll:all", "hook.InitConfig_newRes"}));
  EXPECT_TRUE(h.Log().Contains("WebPlayMode Laod ALL Config"));
  // The table can only have come from the fake loader's LoadAllAssets, so finding it shows that
  // the entry stored what it was given.
  EXPECT_NE(ConfigRead::GetConfigDataForNewResWebgl("ItemConfig"), nullptr);
}

TEST_F(BootTest, NewResourceModeOutsideWebPlayReadsTablesAtOnce) {
  AppSetting::UseNewRes = true;
  Boot();
  journal.clear();
  game->LoadingUIShow();
  // No "load:" or "loadAll:" entry: with web play mode off the entry goes straight to the hook
  // without using the loader.
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk.EngineGameStart", "hook.InitConfig_newRes"}));
}

TEST_F(BootTest, OldResourceModeWithoutAResourceLoaderLogsAndGoesNoFurther) {
  services.Use<IResourceLoadService>(nullptr);
  Boot();
  journal.clear();
  game->LoadingUIShow();
  // The InitConfig hook is missing from the journal, so without a loader the start stops here with
  // a log line and the game doesn't go on without its tables.
  EXPECT_EQ(journal, (std::vector<std::string>{"sdk.EngineGameStart"}));
  EXPECT_TRUE(h.Log().Contains("ConfigLoad: no resource front end to load data/config"));
}

// The mini-game web build is also its native mode, so its new resource mode
// takes the game's own play mode and the plain prefix; the "cdnTeamTypeXYX:"
// branch needs a platform that is one without the other, and there is none.
TEST_F(BootTest, NewResourceModeOnTheMiniGamePlatformTakesTheNativeBranch) {
  AppSetting::UseNewRes = true;
  AppSetting::EPlatformType = EReleasePlatform::RPWebGL_DY;
  // Checks what the test rests on: this platform counts as both the mini-game environment and its
  // native mode. If either changed, the expectations below would no longer be about the native
  // branch.
  ASSERT_TRUE(AppSetting::IsXYXEnvironment());
  ASSERT_TRUE(AppSetting::IsXYXNativeMode());
  Boot();
  auto* yo = M("YOResourcesModule");
  ASSERT_NE(yo, nullptr);
  ASSERT_EQ(yo->initArgs.size(), 2u);
  EXPECT_NE(std::any_cast<PackagePlayMode>(yo->initArgs[0]), PackagePlayMode::Web);
  EXPECT_TRUE(h.Log().Contains("cdnTeamType:Team3 appPlayMode:"));
  EXPECT_FALSE(h.Log().Contains("cdnTeamTypeXYX:"));
}

TEST_F(BootTest, GameCollectionTakesItsSettingsFromTheGlobalData) {
  // In a collection the values flow from GlobalData into the entry, so the "CarPark" that Boot
  // writes is replaced by "ParkingJam" on waking. The language test at the end covers the opposite
  // direction.
  AppSetting::IsGameColletion = true;
  GlobalData::MineAppName = "ParkingJam";
  GlobalData::localELangLibrary = LocalELangLibrary::EN;
  GlobalData::appDefaultLangType = ELangType::EN;
  auto* e = Boot();
  EXPECT_EQ(e->AppName, "ParkingJam");
  EXPECT_EQ(AppSetting::MineGameName(), "ParkingJam");
  EXPECT_EQ(e->langLibrary, LocalELangLibrary::EN);
  EXPECT_EQ(e->appDefaultLangType, ELangType::EN);
  game->LoadingUIShow();
  game->InitConfigOver();
  EXPECT_FLOAT_EQ(engine::Time::FixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(engine::Physics::Gravity().y, -9.81f);
}

TEST_F(BootTest, FocusLossSavesAndPausesAsTheSettingsSay) {
  // The rows follow two rules. A pause is sent when the game is entered and no rewarded video is
  // showing; the save happens when the game is entered and auto-save is on. In the last row the
  // video holds back the pause but not the save.
  struct Case {
    const char* name;
    bool enterGame, lookVideo, autoSave;
    bool pauseSent, saved;
  };
  const std::vector<Case> cases = {
      {"before the game's main procedure", false, false, true, false, false},
      {"running, no auto-save", true, false, false, true, false},
      {"running with auto-save", true, false, true, true, true},
      {"rewarded video with auto-save", true, true, true, false, true},
  };
  sdk.debug = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = engine::GameObject::Create("GameStart");
    go->SetActive(false);
    go->AddComponent<FakeGameStart>();
    auto* e = go->AddComponent<GameStartEntry>();
    e->m_AutoSaveData = c.autoSave;
    go->SetActive(true);
    int pauses = 0;
    MsgDispatcher::AddEventListener("GamePause", [&](const MsgArgs*) { ++pauses; });
    GameStartEntry::EnterGame = c.enterGame;
    GlobalData::IsLookVideo = c.lookVideo;
    // Writes the row's position, 1 to 4, so each case has a new value to save.
    UserDataPrefs::SetInt("boot.case", static_cast<int32_t>(&c - cases.data()) + 1);
    // Removes what an earlier case saved, so that an existing file proves a save in this case.
    // Removing a file that isn't there is not an error.
    std::filesystem::remove(UserDataPrefs::FilePath());
    h.Log().Clear();

    h.InjectFocus(false);
    EXPECT_EQ(pauses, c.pauseSent ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(UserDataPrefs::FilePath()), c.saved);
    EXPECT_EQ(h.Log().Contains("数据存储完成"), c.saved);
    // Gives the focus back so that the next case starts focused and its loss of focus is a real
    // change.
    h.InjectFocus(true);
    engine::Object::DestroyImmediate(go);
    // The listener holds a reference to this pass's pauses counter, so it has to go before the
    // counter leaves scope.
    MsgDispatcher::ClearEvent();
    GameFrameEntry::ResetForTests();
  }
}

TEST_F(BootTest, QuitSavesTheOptionsWhateverAutoSaveSays) {
  Boot();
  UserDataPrefs::SetInt("boot.quit", 1);
  // Deleted first, so the file can only exist afterwards if quitting wrote it.
  std::filesystem::remove(UserDataPrefs::FilePath());
  h.InjectQuit();
  EXPECT_TRUE(std::filesystem::exists(UserDataPrefs::FilePath()));
}

struct CountingControl : IControl {
  int inits = 0, updates = 0;
  void OnInit() override { ++inits; }
  void Updata(float, float) override { ++updates; }
  void OnDispose() override {}
};

// Registers its controller with the real logic module, as the game's hooks do.
class ControllerGameStart : public FakeGameStart {
 public:
  // Part of the component, so it lives exactly as long as the hooks object; the logic module gets
  // a plain pointer to it.
  CountingControl control;
  void RegisterLogicCtr() override {
    GameFrameEntry::GetModule<MineGameLogicModule>()->RegisterLogicCtr(&control, false);
  }
};

TEST_F(BootTest, FastModeRegistersAndUpdatesControllersWithoutInitialisingThem) {
  UseReal("MineGameLogicModule");
  sdk.debug = true;
  // The full start has to come first. The log is not cleared between passes, so a fast-mode line
  // from an earlier pass would still be found when the full start expects none.
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "fast mode" : "full start");
    GameFrameEntry::ResetForTests();
    auto* go = engine::GameObject::Create("GameStart");
    go->SetActive(false);
    auto* hooks = go->AddComponent<ControllerGameStart>();
    auto* e = go->AddComponent<GameStartEntry>();
    e->m_Fastmode = fast;
    go->SetActive(true);
    hooks->LoadingUIShow();
    hooks->InitConfigOver();
    h.Step(2);
    EXPECT_EQ(hooks->control.inits, fast ? 0 : 1);
    // Two steps give two updates in both modes; fast mode leaves out OnInit but not the per-frame
    // work.
    EXPECT_EQ(hooks->control.updates, 2);
    EXPECT_EQ(h.Log().Contains("框架急速模式启动"), fast);
    // Shut down while the controller still exists, because the next line destroys the component
    // that contains it.
    GameFrameEntry::GetModule<MineGameLogicModule>()->Shutdown();
    engine::Object::DestroyImmediate(go);
    MsgDispatcher::ClearEvent();
  }
}

TEST_F(BootTest, LanguageSettingsReachTheLanguageModuleAfterTheStart) {
  UseReal("LangModule");
  auto* go = engine::GameObject::Create("GameStart");
  go->SetActive(false);
  go->AddComponent<FakeGameStart>();
  auto* e = go->AddComponent<GameStartEntry>();
  e->langLibrary = LocalELangLibrary::EN | LocalELangLibrary::ZH_CN;
  e->appDefaultLangType = ELangType::EN;
  go->SetActive(true);
  // Both flags must arrive: the library setting is a combination of languages, not a single
  // choice.
  EXPECT_EQ(GlobalData::localELangLibrary, LocalELangLibrary::EN | LocalELangLibrary::ZH_CN);
  EXPECT_EQ(GlobalData::appDefaultLangType, ELangType::EN);
}

}  // namespace
