/*
 * Drives a game switch frame by frame, from entering the GameFrameLoad scene through the chain of
 * module initialisations to the loading of the main scene. Fake modules replace four real
 * factories and queue themselves in a journal instead of completing, and RunSwitch steps the
 * engine and completes them, so the test decides when each initialisation ends. Other tests cover
 * the paths without a chosen game, the return to a menu and the application's own start-up. The
 * fixture saves the factories it replaces and puts them back, since they and the settings are
 * static.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/boot/APPInfo.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/runtime/GameFrameLoad.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/data/GlobalData.h"
#include "framework/Services.h"
#include "framework/boot/TeamType.h"
#include "framework/runtime/TimeModule.h"
#include "tests/support/EngineHarness.h"
#include "framework/boot/CoreRegistration.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;

namespace {

using Strings = std::vector<std::string>;

// What the fake start-up modules saw: names in initialisation order, with
// the frame of each, and the modules still waiting for their completion.
struct Journal {
  Strings inits;
  std::vector<int64_t> frames;
  // Plain pointers: the modules were handed over as unique_ptr by their factory, so they are
  // usable only while the registry keeps them.
  std::vector<GameFrameModule*> waiting;
  ModuleArgs packageArgs;
  int started = 0;
};
// The factories give a module nothing but its priority, so this pointer is how it finds the
// journal of the running test.
Journal* g_journal = nullptr;

// Completes on a later frame, when the test says so.
class FakeModule : public GameFrameModule {
 public:
  explicit FakeModule(int priority) : priority_(priority) {}
  int Priority() const override { return priority_; }
  void Init(const ModuleArgs& args) override {
    // The short name comes from the name the module was created under, which lets this one class
    // play all four start-up modules.
    g_journal->inits.push_back(std::string(ModuleShortName()));
    g_journal->frames.push_back(engine::Time::FrameCount());
    if (ModuleShortName() == "YOResourcesModule") g_journal->packageArgs = args;
    // FinishInit is not called here. The chain therefore stands still until RunSwitch takes the
    // module from this list.
    g_journal->waiting.push_back(this);
  }
  void Start() override { ++g_journal->started; }
  void Update(float, float) override {}
  void Shutdown() override { IsInitialized = false; }

 private:
  int priority_;
};

class PlatformSpy : public IPlatformSDKService {
 public:
  Strings calls;
  // The action handed over by the framework; a test calls it to act as the platform choosing a
  // game.
  std::function<void(const std::string&)> startGame;
  void AdddStartGameAction(std::function<void(const std::string&)> action) override { startGame = std::move(action); }
  void GoUnionGameHomeStatic() override { calls.push_back("GoUnionGameHome"); }
  void ShowUnionGameStatic(int type, const std::string& name) override { calls.push_back("ShowUnionGame:" + name); }
  void LoadDomainCongfig() override { calls.push_back("LoadDomainCongfig"); }
  void InitSDK() override { calls.push_back("InitSDK"); }
};

class GameSwitchTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  // Members are initialised before this body runs, whatever their place in the class, so the
  // journal, platform and harness can already be used here.
  GameSwitchTest() {
    g_journal = &journal;
    // Comes before the replacement loop, so that the factories saved there are the real ones.
    GameFrame::RegisterCoreTypes();
    GameFrameEntry::ResetForTests();
    GlobalData::ResetForTests();
    AppSetting::ResetForTests();
    // Entering the load scene clears this static flag, so it is set again to make each test begin
    // with a first entry.
    GameFrameLoad::IsFirstEnterLoadScene = true;
    services.Use<IPlatformSDKService>(&platform);
    for (auto [name, priority] : {std::pair<const char*, int>{"GameFrame.VersionMondule", 130},
                                  {"GameFrame.AssetbundleModule", 120},
                                  {"GameFrame.ResourcesModule", 119},
                                  {"GameFrame.YOResourcesModule", 0}}) {
      // A lambda cannot capture a structured binding before C++20, so it captures this copy.
      const int p = priority;
      // SetModuleFactory returns the factory it replaced, which the destructor puts back.
      saved.emplace_back(name, GameFrameEntry::SetModuleFactory(name, [p] { return std::make_unique<FakeModule>(p); }));
    }
    GameFrameLoad::RegisterSwitchScene();
    // Counters rather than flags, so that a scene loaded twice by mistake would show as 2.
    h.RegisterScene("MineGameMain", [this](engine::Scene&) { ++mainLoads; });
    h.RegisterScene("Menu", [this](engine::Scene&) { ++menuLoads; });
  }
  ~GameSwitchTest() override {
    // Drops the fake modules first; once the loop is done, the next request for one of these names
    // builds the real class.
    GameFrameEntry::ResetForTests();
    for (auto& [name, factory] : saved) GameFrameEntry::SetModuleFactory(name, std::move(factory));
    services.Use<IPlatformSDKService>(nullptr);
    GlobalData::ResetForTests();
    AppSetting::ResetForTests();
    GameFrameLoad::IsFirstEnterLoadScene = true;
    // The journal is a member and dies right after this body, so its address must not stay behind.
    g_journal = nullptr;
  }

  // Steps frames, completing every waiting module right after its frame,
  // until the main scene loads or the frame budget runs out.
  void RunSwitch(int frames = 20) {
    // Does nothing once the main scene has loaded. A chain that never finishes ends after `frames`
    // steps instead of hanging the test.
    for (int i = 0; i < frames && mainLoads == 0; ++i) {
      h.Step();
      // The list is taken over before anything completes. FinishInit runs the completion callback,
      // which may lead to the next module's Init and so to a push_back on journal.waiting;
      // iterating over that same vector could then use invalid iterators. A module added this way
      // waits for the next round.
      auto waiting = std::move(journal.waiting);
      journal.waiting.clear();
      for (GameFrameModule* m : waiting) m->FinishInit();
    }
  }

  testsupport::EngineHarness h;
  Journal journal;
  PlatformSpy platform;
  std::vector<std::pair<std::string, ModuleFactory>> saved;
  int mainLoads = 0;
  int menuLoads = 0;
};

}  // namespace

TEST_F(GameSwitchTest, SwitchingToAChosenGameInTheOldMode) {
  // The previous game's framework is running.
  auto* timers = GameFrameEntry::GetModule<TimeModule>();
  // A real module is initialised and started so that the switch has something to shut down.
  GameFrameEntry::Initialize(timers, nullptr);
  GameFrameEntry::Start();
  ASSERT_TRUE(timers->IsInitialized);

  GlobalData::MineAppName = "SecondGame";
  GameFrameEntry::StartGame("SecondGame", "");
  RunSwitch();

  EXPECT_TRUE(h.Log().Contains("进入到GameFrameLoad场景"));
  EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), nullptr);  // shut down and dropped
  EXPECT_EQ(AppSetting::MineGameName(), "SecondGame");
  // YOResourcesModule has a fake as well, but does not appear because UseNewRes is not set here.
  EXPECT_EQ(journal.inits, (Strings{"VersionMondule", "AssetbundleModule", "ResourcesModule"}));
  // One per frame, each in a later frame than the one before.
  ASSERT_EQ(journal.frames.size(), 3u);
  EXPECT_LT(journal.frames[0], journal.frames[1]);
  EXPECT_LT(journal.frames[1], journal.frames[2]);
  EXPECT_TRUE(h.Log().Contains("模块Initialize完成"));
  EXPECT_EQ(mainLoads, 1);
  EXPECT_TRUE(GameFrameEntry::IsStarted());
  // One Start for each of the three modules, made after the whole chain has completed.
  EXPECT_EQ(journal.started, 3);
}

TEST_F(GameSwitchTest, ANeverCompletingModuleStopsTheChain) {
  GlobalData::MineAppName = "SecondGame";
  engine::SceneManager::LoadScene("GameFrameLoad");
  for (int i = 0; i < 10; ++i) h.Step();  // nobody completes the version module
  // The step to the next module hangs on the completion of the current one, so ten frames still
  // show a single Init.
  EXPECT_EQ(journal.inits, Strings{"VersionMondule"});
  EXPECT_EQ(mainLoads, 0);
  EXPECT_FALSE(h.Log().Contains("模块Initialize完成"));
}

TEST_F(GameSwitchTest, NewModeHandsThePackageModuleItsPlayModeAndGroup) {
  // Selects the chain in which YOResourcesModule takes the place of the AssetbundleModule and
  // ResourcesModule pair.
  AppSetting::UseNewRes = true;
  GlobalData::MineAppName = "SecondGame";
  engine::SceneManager::LoadScene("GameFrameLoad");
  RunSwitch();
  EXPECT_EQ(journal.inits, (Strings{"VersionMondule", "YOResourcesModule"}));
  // Must hold before the elements are indexed. The play mode comes first and the group second, and
  // any_cast throws if a stored type is not exactly the one named.
  ASSERT_EQ(journal.packageArgs.size(), 2u);
  EXPECT_EQ(std::any_cast<PackagePlayMode>(journal.packageArgs[0]), PackagePlayMode::Host);
  EXPECT_EQ(std::any_cast<TeamType>(journal.packageArgs[1]), TeamType::Team3);
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(GameSwitchTest, NoGameChosen) {
  // First entry: wait for the platform without asking it anything.
  engine::SceneManager::LoadScene("GameFrameLoad");
  RunSwitch(3);
  EXPECT_TRUE(platform.calls.empty());
  // The first entry clears the flag, and this is what makes the next load of the same scene ask
  // the platform.
  EXPECT_FALSE(GameFrameLoad::IsFirstEnterLoadScene);
  EXPECT_TRUE(journal.inits.empty());

  // Later entries ask the platform to show its collection.
  GlobalData::GameName = "Collection";
  engine::SceneManager::LoadScene("GameFrameLoad");
  RunSwitch(3);
  EXPECT_EQ(platform.calls, Strings{"ShowUnionGame:Collection"});

  // The platform names a game: stored, and the modules start.
  ASSERT_TRUE(platform.startGame);
  // The app name changes within this call; the modules follow in the frames that RunSwitch steps.
  platform.startGame("ThirdGame");
  EXPECT_EQ(GlobalData::MineAppName, "ThirdGame");
  RunSwitch();
  EXPECT_EQ(AppSetting::MineGameName(), "ThirdGame");
  EXPECT_EQ(journal.inits.size(), 3u);
  EXPECT_EQ(mainLoads, 1);
}

TEST_F(GameSwitchTest, ReturningToTheMenu) {
  struct Case {
    const char* name;
    const char* appName;
    const char* menuScene;
    Strings platformCalls;
    int menuLoads;
    bool errorLine;
  } cases[] = {
      {"no game chosen: the platform's collection home", "-1", "Menu", {"GoUnionGameHome"}, 0, false},
      {"a game chosen: the menu scene", "SecondGame", "Menu", {}, 1, false},
      {"a game chosen, no menu scene: the error line", "SecondGame", "", {}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.calls.clear();
    // Scene counts add up over the fixture's life, so each row starts again from zero.
    menuLoads = 0;
    h.Log().Clear();
    GameFrameEntry::ResetForTests();
    // This flag sends the load scene to the menu instead of the module chain, so no row may
    // initialise a module. The first row reaches the platform although IsFirstEnterLoadScene is
    // still true, unlike a first entry without the flag.
    GameFrameEntry::SetIsGoGameMenu(true);
    GameFrameEntry::SetGameMenuSceneName(c.menuScene);
    GlobalData::MineAppName = c.appName;
    engine::SceneManager::LoadScene("GameFrameLoad");
    RunSwitch(3);
    EXPECT_EQ(platform.calls, c.platformCalls);
    EXPECT_EQ(menuLoads, c.menuLoads);
    EXPECT_EQ(h.Log().Contains("游戏菜单场景是空的"), c.errorLine);
    EXPECT_TRUE(journal.inits.empty());
  }
}

TEST_F(GameSwitchTest, ApplicationLoad) {
  int hooks = 0;
  EventBridgeForInit::OnInitializeRequested = [&] { ++hooks; };
  engine::Application::SetPlatform("Android");
  APPInfo::InitializeApp();
  // The hook is static and its lambda refers to a local variable, so it must be gone before the
  // test returns.
  EventBridgeForInit::OnInitializeRequested = nullptr;

  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(AppSetting::EPlatformType, EReleasePlatform::RPGoogle);
  EXPECT_TRUE(AppSetting::IsReleaseAB);
  EXPECT_FALSE(AppSetting::IsEngineEdition);
  // The order counts: the domain configuration is loaded before the SDK is initialised.
  EXPECT_EQ(platform.calls, (Strings{"LoadDomainCongfig", "InitSDK"}));
  EXPECT_TRUE(h.Log().Contains("InitAppInfo"));
  EXPECT_TRUE(h.Log().Contains("当前平台==Android"));
  ASSERT_NE(GameFrameMono::GetInstance(), nullptr);
  EXPECT_TRUE(GameFrameMono::GetInstance()->IsInitialized);
  EXPECT_EQ(APPInfo::releasePlatform, EReleasePlatform::RPGoogle);
}
