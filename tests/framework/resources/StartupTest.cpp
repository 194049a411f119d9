/*
 * Runs the real start-up entry on packed sample content and checks that it hands the configuration
 * bundle to the game hooks, from which ConfigRead then finds a table. The version, bundle and
 * resource modules are the real ones, while seven others are swapped for modules that finish at
 * once.
 */
#include "framework/data/ConfigRead.h"
#include "framework/boot/GameStartEntry.h"
#include "framework/boot/IGameStart.h"
#include "tests/framework/resources/ResourcesFixture.h"

using namespace GameFrame;

namespace {

// The modules of the chain that other parts build, completing at once.
using restest::DoneModule;

// Game-side hooks for the entry: InitPatchManager goes straight on to LoadingUIShow, and
// InitConfig keeps the bundle for the test and makes it the table source. A null bundle leaves
// ConfigRead untouched.
class TableHooks : public IGameStart {
 public:
  void InitPatchManager() override { LoadingUIShow(); }
  void InitConfig(ResourcesInfo* bundle) override {
    configBundle = bundle;
    if (bundle) ConfigRead::SetConfigRes(std::make_shared<BundleTextSource>(bundle->MyAssetBundle()));
  }
  void StartGame() override {}
  ResourcesInfo* configBundle = nullptr;
};

class StartupTest : public restest::ResourcesFixture {
 protected:
  void SetUp() override {
    ResourcesFixture::SetUp();
    for (auto [name, priority] : std::vector<std::pair<const char*, int>>{{"ProcedureManager", 90},
                                                                          {"FsmManager", 80},
                                                                          {"TimeModule", 60},
                                                                          {"UIModule", 40},
                                                                          {"LangModule", 30},
                                                                          {"EffectModule", 20},
                                                                          {"MineGameLogicModule", 12}}) {
      const std::string full = std::string("GameFrame.") + name;
      // Copied into a plain variable because C++17 does not let a lambda capture a structured
      // binding.
      int p = priority;
      // SetModuleFactory hands back the factory it replaces, which is kept under the full name for
      // TearDown.
      saved_[full] = GameFrameEntry::SetModuleFactory(full, [p] { return std::make_unique<DoneModule>(p); });
    }
  }
  void TearDown() override {
    // The table source reads from a loaded bundle, so it is dropped before the base class shuts
    // the bundle manager down.
    ConfigRead::SetConfigRes(nullptr);
    ResourcesFixture::TearDown();
    // The original factories return only after the base teardown has shut down the modules made by
    // the replacements.
    for (auto& [name, f] : saved_) GameFrameEntry::SetModuleFactory(name, std::move(f));
  }
  std::map<std::string, ModuleFactory> saved_;
};

// The start-up entry with the real version, bundle and resource modules
// reads its tables from the packed configuration bundle.
TEST_F(StartupTest, StartEntryLoadsTheConfigurationBundleThroughTheRealModules) {
  Pack();
  auto* go = engine::GameObject::Create("GameStart");
  // The object stays inactive while it is assembled, so the hooks and AppName are in place before
  // the entry is activated.
  go->SetActive(false);
  auto* hooks = go->AddComponent<TableHooks>();
  auto* entry = go->AddComponent<GameStartEntry>();
  entry->AppName = "CarPark";
  go->SetActive(true);
  // Steps the harness directly: the entry drives the resource module itself, and the fixture's
  // Step would update it a second time in each frame.
  for (int i = 0; i < 300 && !hooks->configBundle; ++i) h.Step();
  ASSERT_NE(hooks->configBundle, nullptr);
  EXPECT_EQ(hooks->configBundle->bundleName, "data/config.engine3d");
  auto text = ConfigRead::FindText("ItemConfig", true);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("Gold"), std::string::npos);
  EXPECT_NE(dynamic_cast<ResourcesModule*>(GameFrameEntry::HaveModule("GameFrame.ResourcesModule")), nullptr);
  EXPECT_NE(dynamic_cast<VersionMondule*>(GameFrameEntry::HaveModule("GameFrame.VersionMondule")), nullptr);
}

}  // namespace
