/*
 * Tests the module registry of GameFrameEntry: creation by class or by name, ordering by priority,
 * and the initialise, start, update and shutdown cycle. A module is built by a factory found under
 * a dotted name such as "GameFrame.UIModule"; Fake installs a double under such a name and Get
 * creates or fetches it. Modules and service doubles write to one journal, from which the tests
 * read the exact order of calls. Factories outlast a reset while modules do not, so TearDown drops
 * the modules and then restores the replaced factories.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/boot/GameFrameEntry.h"
#include "framework/Services.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

using namespace GameFrame;

namespace {
std::vector<std::string> journal;
}

namespace GameFrame::regtest {

// A module of a real class, registered the way framework modules register (SetUp).
class Typed : public GameFrameModule {
 public:
  int Priority() const override { return 5; }
  void Init(const ModuleArgs&) override;
  void Start() override { journal.push_back("Typed.Start"); }
  void Update(float, float) override { journal.push_back("Typed.Update"); }
  void Shutdown() override { journal.push_back("Typed.Shutdown"); }
};
void Typed::Init(const ModuleArgs&) {
  journal.push_back("Typed.Init");
  FinishInit();
}

// Adds nothing to its base; it exists to show that a request for one class is not answered with
// the other.
class TypedChild : public Typed {};

// Has the right namespace but no factory, so a request passes the namespace check and fails at the
// type lookup.
class Unregistered : public GameFrameModule {
 public:
  void Init(const ModuleArgs&) override {}
  void Start() override {}
  void Update(float, float) override {}
  void Shutdown() override {}
};

}  // namespace GameFrame::regtest

// Derives from the module base but lies outside the GameFrame namespace, which is enough for the
// registry to refuse it.
class OutsideModule : public GameFrame::GameFrameModule {
 public:
  void Init(const ModuleArgs&) override {}
  void Start() override {}
  void Update(float, float) override {}
  void Shutdown() override {}
};

namespace {

// A double with a chosen priority that journals its calls under its short name.
class FakeModule : public GameFrameModule {
 public:
  FakeModule(int priority, bool completes) : priority_(priority), completes_(completes) {}
  int Priority() const override { return priority_; }
  void Init(const ModuleArgs& args) override {
    journal.push_back(Name() + ".Init");
    ++inits;
    lastArgs = args;
    // When this is skipped the module stays uninitialised until a test calls FinishInit itself.
    if (completes_) FinishInit();
  }
  void Start() override {
    // Written before the throw, so that a failed Start still leaves its trace in the journal.
    journal.push_back(Name() + ".Start");
    if (throwOnStart) throw std::runtime_error("start failed");
  }
  void Update(float e, float r) override { journal.push_back(Name() + ".Update"); }
  void Shutdown() override { journal.push_back(Name() + ".Shutdown"); }
  // The registry name decides this, so one class can stand in for any number of modules.
  std::string Name() const { return std::string(ModuleShortName()); }

  int inits = 0;
  bool throwOnStart = false;
  ModuleArgs lastArgs;

 private:
  int priority_;
  bool completes_;
};

class ModuleRegistryTest : public ::testing::Test {
 protected:
  testsupport::ServiceUse services;
  void SetUp() override {
    GameFrameEntry::RegisterModule<regtest::Typed>();
    GameFrameEntry::RegisterModule<regtest::TypedChild>();
    // Drops the modules but not the factories registered just above, which the tests go on to use.
    GameFrameEntry::ResetForTests();
    // Comes after the reset, so anything written during it does not count.
    journal.clear();
  }
  void TearDown() override {
    GameFrameEntry::ResetForTests();
    // Handing back an empty factory takes the name off the registry again, the effect
    // GetModuleErrors checks at its end.
    for (auto& [name, previous] : saved) GameFrameEntry::SetModuleFactory(name, std::move(previous));
  }
  // Installs a factory only; the module itself is created by the first Get.
  void Fake(const std::string& shortName, int priority, bool completes = true) {
    std::string name = "GameFrame." + shortName;
    auto prev = GameFrameEntry::SetModuleFactory(name, [priority, completes] {
      return std::make_unique<FakeModule>(priority, completes);
    });
    // Keeps the first replaced factory. On a second Fake of the same name, `prev` is the earlier
    // double, and storing it would lose the real one.
    if (!saved.count(name)) saved[name] = std::move(prev);
  }
  FakeModule* Get(const std::string& shortName) {
    // Creates the module if there is none yet, and gives null when the module under that name is
    // not a FakeModule.
    return dynamic_cast<FakeModule*>(GameFrameEntry::GetModule("GameFrame." + shortName));
  }
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    // A copy of the queue, so popping it leaves the registry as it was.
    auto q = GameFrameEntry::GetAllModule();
    for (; !q.empty(); q.pop()) names.emplace_back(q.front()->ModuleShortName());
    return names;
  }
  std::map<std::string, ModuleFactory> saved;
  testsupport::LogCapture log;
};

TEST_F(ModuleRegistryTest, InsertionKeepsDescendingPriorityAndCreationOrder) {
  Fake("ProcedureManager", 90);
  Fake("A", 0);
  Fake("VersionMondule", 130);
  Fake("UIModule", 40);
  Fake("B", 0);
  Fake("C40", 40);
  // Creation order is deliberately not priority order. A and B share priority 0 and so show the
  // rule for ties: the one created first stays ahead. C40 has a factory but is not requested yet,
  // so the first list lacks it.
  for (auto n : {"ProcedureManager", "A", "VersionMondule", "UIModule", "B"}) Get(n);
  EXPECT_EQ(Order(), (std::vector<std::string>{"VersionMondule", "ProcedureManager", "UIModule", "A", "B"}));
  Get("C40");  // equal priority: after the one created earlier
  // C40 passes UIModule, which also has 40 but is older, and stops before A with 0.
  EXPECT_EQ(Order(), (std::vector<std::string>{"VersionMondule", "ProcedureManager", "UIModule", "C40", "A", "B"}));
  EXPECT_TRUE(log.Contains("创建模块===UIModule"));
}

TEST_F(ModuleRegistryTest, SecondRequestReturnsTheSameModuleAndLogsNothing) {
  auto* first = GameFrameEntry::GetModule<regtest::Typed>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(log.Count("创建模块===Typed"), 1u);
  log.Clear();
  EXPECT_EQ(GameFrameEntry::GetModule<regtest::Typed>(), first);
  EXPECT_TRUE(log.Lines().empty());
  // The C++ name GameFrame::regtest::Typed is written with dots, the form in which factories are
  // keyed.
  EXPECT_EQ(first->ModuleTypeName(), "GameFrame.regtest.Typed");
}

TEST_F(ModuleRegistryTest, ExactClassOnly) {
  // The derived module is created first, so a lookup that accepted subclasses would return it for
  // the base.
  auto* child = GameFrameEntry::GetModule<regtest::TypedChild>();
  EXPECT_EQ(GameFrameEntry::HaveModule<regtest::Typed>(), nullptr);
  auto* base = GameFrameEntry::GetModule<regtest::Typed>();
  // Converted to the base type so that the two pointers can be compared.
  EXPECT_NE(static_cast<regtest::Typed*>(child), base);
  EXPECT_EQ(Order().size(), 2u);
}

TEST_F(ModuleRegistryTest, ModuleOfAnotherClassUnderTheNameReadsAsNull) {
  Fake("regtest.Typed", 5);  // a double in place of the real class
  EXPECT_EQ(GameFrameEntry::GetModule<regtest::Typed>(), nullptr);
  // The null comes from the class check, not from a failed creation: the double was built and
  // stays in the list.
  EXPECT_EQ(Order(), std::vector<std::string>{"Typed"});
}

TEST_F(ModuleRegistryTest, HaveModuleNeverCreates) {
  EXPECT_EQ(GameFrameEntry::HaveModule<regtest::Typed>(), nullptr);
  EXPECT_TRUE(Order().empty());
  GameFrameEntry::GetModule<regtest::Typed>();
  EXPECT_NE(GameFrameEntry::HaveModule<regtest::Typed>(), nullptr);
}

TEST_F(ModuleRegistryTest, GetModuleErrors) {
  // The factory exists but yields nothing, so the lookup succeeds and the request fails at
  // creation.
  GameFrameEntry::SetModuleFactory("GameFrame.regtest.Null", [] { return std::unique_ptr<GameFrameModule>(); });
  struct Case {
    const char* name;
    std::function<void()> request;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"outside the namespace", [] { GameFrameEntry::GetModule<OutsideModule>(); },
       "You must get a game frame module, but 'OutsideModule' is not."},
      {"outside the namespace by name", [] { GameFrameEntry::GetModule("Game.TimeModule"); },
       "You must get a game frame module, but 'Game.TimeModule' is not."},
      {"unknown type", [] { GameFrameEntry::GetModule<regtest::Unregistered>(); },
       "Can not find game frame module type 'GameFrame.regtest.Unregistered'."},
      {"cannot be created", [] { GameFrameEntry::GetModule("GameFrame.regtest.Null"); },
       "Can not create module 'GameFrame.regtest.Null'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.request();
      // Reached when nothing was thrown; an exception of another type would leave the test body
      // and fail it too.
      ADD_FAILURE() << "no exception";
    } catch (const GameFrameException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // A failed request must not leave an entry in the list.
    EXPECT_TRUE(Order().empty());
  }
  // This factory was set directly and not through Fake, so TearDown knows nothing of it and it is
  // removed here.
  GameFrameEntry::SetModuleFactory("GameFrame.regtest.Null", {});
  EXPECT_FALSE(GameFrameEntry::HasModuleType("GameFrame.regtest.Null"));
}

TEST_F(ModuleRegistryTest, FactoriesOutsideTheNamespaceAreRefused) {
  // The refusal is silent: nothing is thrown, and the name is simply unknown afterwards.
  GameFrameEntry::SetModuleFactory("Game.Fake", [] { return std::make_unique<FakeModule>(0, true); });
  EXPECT_FALSE(GameFrameEntry::HasModuleType("Game.Fake"));
  EXPECT_FALSE(detail::RegisterModule<OutsideModule>());
}

TEST_F(ModuleRegistryTest, UpdateBeforeStartDoesNothingThenHeadFirst) {
  Fake("Low", 10);
  Fake("High", 100);
  // The low priority is created first, so High leading the journal shows that list order counts
  // and not creation order.
  Get("Low");
  Get("High");
  GameFrameEntry::Update(0.1f, 0.1f);
  EXPECT_TRUE(journal.empty());
  GameFrameEntry::Start();
  GameFrameEntry::Update(0.1f, 0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"High.Start", "Low.Start", "High.Update", "Low.Update"}));
}

TEST_F(ModuleRegistryTest, ExceptionInStartLeavesTheFrameworkNotStarted) {
  Fake("Bad", 10);
  Get("Bad")->throwOnStart = true;
  // The exception reaches the caller and the started flag stays false, which is why the Update
  // below adds nothing to the journal.
  EXPECT_THROW(GameFrameEntry::Start(), std::runtime_error);
  EXPECT_FALSE(GameFrameEntry::IsStarted());
  GameFrameEntry::Update(0.1f, 0.1f);
  EXPECT_EQ(journal, std::vector<std::string>{"Bad.Start"});
}

TEST_F(ModuleRegistryTest, InitialiseAndStartRunOncePerModule) {
  Fake("Version", 130);
  Fake("Later", 12);
  auto* v = Get("Version");
  int callbacks = 0;
  GameFrameEntry::Initialize(v, [&] { ++callbacks; }, {std::any(3)});
  EXPECT_EQ(std::any_cast<int>(v->lastArgs.at(0)), 3);
  GameFrameEntry::Start();
  // A second start-up (after a game switch) requests the module again.
  GameFrameEntry::Initialize(v, [&] { ++callbacks; });
  Get("Later");
  // Starts just the module added since the first Start. Later has no Init entry because it was
  // created without Initialize, and yet it is started.
  GameFrameEntry::Start();
  EXPECT_EQ(v->inits, 1);
  EXPECT_EQ(callbacks, 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"Version.Init", "Version.Start", "Later.Start"}));
}

TEST_F(ModuleRegistryTest, InitialiseWithoutCompletionLeavesTheCallbackPending) {
  Fake("Slow", 1, /*completes=*/false);
  auto* m = Get("Slow");
  bool done = false;
  GameFrameEntry::Initialize(m, [&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_FALSE(m->IsInitialized);
  // The callback given to Initialize was kept until now and runs within this call.
  m->FinishInit();
  EXPECT_TRUE(done);
  GameFrameEntry::Initialize(m, nullptr);  // null callback allowed
}

class RecordingSDK : public IPlatformSDKService {
 public:
  void ClearPermissions() override { journal.push_back("ClearPermissions"); }
  // The count is part of the entry, so the journal also shows which number was passed.
  void RequestDuePermission(int count, float secs) override { journal.push_back("Permission" + std::to_string(count)); }
  void ShowUpdateDalogStatic() override { journal.push_back("UpdateDialog"); }
};
class RecordingInput : public IInputService {
 public:
  void InputShutdown() override { journal.push_back("InputShutdown"); }
};

TEST_F(ModuleRegistryTest, ShutdownSkipsUninitialisedModulesAndEmptiesTheList) {
  RecordingSDK sdk;
  RecordingInput input;
  services.Use<IPlatformSDKService>(&sdk);
  services.Use<IInputService>(&input);
  Fake("Ready", 50);
  Fake("Never", 40, /*completes=*/false);
  GameFrameEntry::Initialize(Get("Ready"), nullptr);
  Get("Never");
  GameFrameEntry::Start();
  auto token = GameFrameEntry::AddDisposableAction([] { journal.push_back("dispose"); });
  auto removed = GameFrameEntry::AddDisposableAction([] { journal.push_back("removed"); });
  // Removal goes by token, so the other action stays registered.
  GameFrameEntry::RemoveDisposableAction(removed);
  // Discards the Init and Start entries, leaving the list to the shutdown alone.
  journal.clear();

  GameFrameEntry::Shutdown();
  // Modules go first, then input, then the platform, and the disposable actions last. Never was
  // started but not initialised, so it yields a warning instead of a Shutdown entry.
  EXPECT_EQ(journal, (std::vector<std::string>{"Ready.Shutdown", "InputShutdown", "ClearPermissions", "dispose"}));
  EXPECT_TRUE(log.Contains("GameFrame.Never模块没有初始化，不进行Shutdown操作"));
  EXPECT_EQ(log.Lines(engine::LogType::Warning).size(), 1u);
  EXPECT_TRUE(Order().empty());
  // The flag survives: a module created after the shutdown is updated at once.
  EXPECT_TRUE(GameFrameEntry::IsStarted());
  journal.clear();
  Get("Ready");
  GameFrameEntry::Update(0.1f, 0.1f);
  EXPECT_EQ(journal, std::vector<std::string>{"Ready.Update"});
  // Disposable actions are not cleared by the shutdown.
  journal.clear();
  GameFrameEntry::Shutdown();
  // The new Ready was not initialised and so adds no Shutdown entry, but the action still runs at
  // the end.
  EXPECT_EQ(journal.back(), "dispose");
  // Because actions outlive a shutdown, the test takes its own one out.
  GameFrameEntry::RemoveDisposableAction(token);
  services.Use<IPlatformSDKService>(nullptr);
  services.Use<IInputService>(nullptr);
}

TEST_F(ModuleRegistryTest, EnterHomeUICountsAndAsksThePlatform) {
  testsupport::EngineHarness h;
  GameFrameEntry::EnterHomeUI();  // no SDK: counted only
  RecordingSDK sdk;
  services.Use<IPlatformSDKService>(&sdk);
  GameFrameEntry::EnterHomeUI();
  services.Use<IPlatformSDKService>(nullptr);
  EXPECT_EQ(GameFrameEntry::HomeEnterCount(), 2);
  // The first call raised the count to 1 without asking anything, so the first request the
  // platform sees carries 2.
  EXPECT_EQ(journal, (std::vector<std::string>{"Permission2", "UpdateDialog"}));
}

}  // namespace
