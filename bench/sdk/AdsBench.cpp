/*
 * Measures two paths through the SDK layer over the simulated SDK: rewarded videos from button
 * press to reward, and the look-up of product price texts. Each benchmark builds its own AdsWorld,
 * which starts a headless engine, gives the simulated SDK its settings as JSON and points the
 * config reader at a temporary folder. The benchmark then writes its tables into that folder,
 * before it sets up the button or the purchase procedure that works from them. The world's
 * destructor undoes the set-up and removes the folder.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/CLog.h"
#include "framework/data/ConfigRead.h"
#include "framework/storage/AppSetting.h"
#include "sdk/IapManager.h"
#include "sdk/IapNewProcedureBase.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/UIVideoBtn.h"
#include "sdk/VideoBtnManager.h"
#include "sdk/sim/SimulatedSdk.h"

namespace {

namespace fs = std::filesystem;

// A headless engine with the SDK object over the simulated SDK, its tables in a folder; logging off.
struct AdsWorld {
  fs::path dir = fs::temp_directory_path() / "carpark-bench-ads";
  std::unique_ptr<engine::Engine> engine;
  explicit AdsWorld(const nlohmann::json& settings) {
    fs::create_directories(dir / "tables");
    engine::EngineConfig c;
    c.persistentDataPath = (dir / "persistent").string();
    c.dataPath = (dir / "data").string();
    engine = std::make_unique<engine::Engine>(c);
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::ConfigRead::SetConfigRes(std::make_shared<GameFrame::DirectoryTextSource>(dir / "tables"));
    // The bridge is emptied first, then the simulated SDK is installed and given its settings, so
    // that InitSDK below already meets them.
    engine::JavaBridge::Reset();
    SimulatedSdk::Install();
    SimulatedSdk::LoadSettingsText(settings.dump());
    SimulatedSdk::SetRecording(false);
    RegisterSdkTypes();
    VideoBtnManager::MarkNotLoaded();
    NUVSDKManager::InitSDK();
    Step();
    // Turned off after the start-up, so messages from the set-up can still appear. The flag is
    // static, which is why the destructor turns it on again.
    GameFrame::CLog::IsShowLog = false;
  }
  ~AdsWorld() {
    GameFrame::CLog::IsShowLog = true;
    NUVSDKManager::Shutdown();
    // The shutdown gets one more frame while the engine still exists; the engine goes next and its
    // folder last.
    Step();
    GameFrame::ConfigRead::Reset();
    engine.reset();
    // With an error code, a folder that cannot be removed does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Step() { engine->Step(1.0f / 60); }
  void Table(const char* name, const nlohmann::json& rows) {
    // The rows are wrapped as {"Datas": [...]}. The stream is a temporary, so the file is closed
    // and complete when this statement ends.
    std::ofstream(dir / "tables" / (std::string(name) + ".json")) << nlohmann::json{{"Datas", rows}}.dump();
  }
};

// Target: 1,000 rewarded videos, press to reward, under 100 ms (the network ends each at once; a frame passes per video).
void BM_ThousandRewardedVideos(benchmark::State& state) {
  AdsWorld world(nlohmann::json::parse(R"({"ads":{"rewarded":{"fill":"ready","outcome":"complete","seconds":0}}})"));
  world.Table("VideoBtnConfig", nlohmann::json::parse(R"([{"id":1,"reportLabel":"Revive","videoFlag":3}])"));
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* b = engine::GameObject::Create("VideoBtn", canvas);
  b->AddComponent<engine::RectTransform>();
  auto* button = b->AddComponent<UIVideoBtn>();
  button->SetTargetGraphic(b->AddComponent<engine::Image>());
  button->ResetVideoBtnData(1);
  world.Step();
  int64_t rewards = 0;
  // Added once for the whole run; a video that ends without a reward adds 0.
  button->AddVideoPlayCallBack([&](bool ok) { rewards += ok; });
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      button->Press();
      world.Step();
    }
  }
  // The count must match exactly: three iterations need 3,000 rewards, and a video rewarded twice
  // fails as well as one missed.
  if (rewards != 1000 * static_cast<int64_t>(state.iterations())) state.SkipWithError("a video went unrewarded");
}
BENCHMARK(BM_ThousandRewardedVideos)->Unit(benchmark::kMillisecond);

class BenchProcedure : public IapNewProcedureBase {
 public:
  bool DeliverOrder(const IapOrder&) override { return true; }
};

// Target: the price texts of 100 products under 0.1 ms.
void BM_GetProductPriceHundredProducts(benchmark::State& state) {
  nlohmann::json rows = nlohmann::json::array(), products = nlohmann::json::array();
  for (int i = 0; i < 100; ++i) {
    const std::string n = std::to_string(i);
    // Row and product meet through the store id: for i = 7 the row has id 8, price key Price.7 and
    // store id sku7, and the product sku7 costs 7.99.
    rows.push_back({{"id", i + 1}, {"GameKey", "key" + n}, {"iapPrice", "Price." + n}, {"storeId", "sku" + n}});
    // Half the products have an empty currency symbol, so both cases are in the figure.
    products.push_back({{"productId", "sku" + n}, {"price", n + ".99"}, {"currencyCode", "CNY"},
                        {"countryCurrencyType", i % 2 ? "¥" : ""}});
  }
  AdsWorld world(nlohmann::json{{"store", {{"products", products}}}});
  world.Table("IapProductConfig", rows);
  BenchProcedure procedure;
  procedure.InitIap();
  // The keys are made before the loop so that building strings is not timed. One iteration is 100
  // look-ups.
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("Price." + std::to_string(i));
  for (auto _ : state)
    for (const std::string& k : keys) benchmark::DoNotOptimize(procedure.GetProductPrice(k));
}
BENCHMARK(BM_GetProductPriceHundredProducts)->Unit(benchmark::kMicrosecond);

}  // namespace
