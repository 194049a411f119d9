/*
 * Times opening 200 bundles with their shared dependencies and loading their assets, and
 * instantiating a template of 200 objects. The bundle files and the manifest are written once,
 * before the timed loop, into a temporary directory that lives as long as the Content object. Each
 * round undoes its own work, the first inside the measured time and the second with the clock
 * paused.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineHarness.h"

namespace {

// 200 small bundles of three assets each, every one depending on one of ten
// shared bundles, and the dependency manifest.
struct Content {
  testsupport::TempDir dir;
  std::shared_ptr<engine::AssetBundleManifest> manifest;
  Content() {
    nlohmann::json m = {{"bundles", nlohmann::json::object()}};
    auto write = [&](const std::string& name, int assets) {
      engine::AssetBundleWriter w;
      for (int a = 0; a < assets; ++a)
        w.Add("assets/" + name + "/" + std::to_string(a) + ".txt", engine::AssetType::Text, std::string(200, 'x'));
      w.WriteFile((dir.Path() / name).string());
    };
    for (int s = 0; s < 10; ++s) {
      write("shared" + std::to_string(s), 3);
      m["bundles"]["shared" + std::to_string(s)] = {{"deps", nlohmann::json::array()}, {"variant", ""}};
    }
    for (int b = 0; b < 200; ++b) {
      write("b" + std::to_string(b), 3);
      // The remainder spreads the dependencies evenly: b137 needs shared7, and each shared bundle
      // serves twenty others.
      m["bundles"]["b" + std::to_string(b)] = {{"deps", {"shared" + std::to_string(b % 10)}}, {"variant", ""}};
    }
    manifest = std::make_shared<engine::AssetBundleManifest>("AssetBundleManifest", m);
  }
};

void BM_Open200BundlesWithDependencies(benchmark::State& state) {
  Content content;
  for (auto _ : state) {
    // Made anew each round, so that no bundle counts as open from the round before.
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> open;
    size_t assets = 0;
    for (int b = 0; b < 200; ++b) {
      const std::string name = "b" + std::to_string(b);
      for (const auto& dep : content.manifest->GetAllDependencies(name)) {
        // A shared bundle is opened by the first bundle that needs it and skipped for the other
        // nineteen, so a round loads 210 files and not 400.
        if (open.count(dep)) continue;
        open[dep] = engine::AssetBundle::LoadFromFile((content.dir.Path() / dep).string());
        assets += open[dep]->LoadAllAssets().size();
      }
      auto bundle = engine::AssetBundle::LoadFromFile((content.dir.Path() / name).string());
      assets += bundle->LoadAllAssets().size();
      open[name] = bundle;
    }
    benchmark::DoNotOptimize(assets);
    // Part of the measured time, and needed before the next round opens the same files.
    for (auto& [n, b] : open) b->Unload(true);
  }
  state.SetLabel("target under 20 ms");
}
BENCHMARK(BM_Open200BundlesWithDependencies)->Unit(benchmark::kMillisecond);

void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
  testsupport::EngineHarness h;
  nlohmann::json root = {{"name", "Board"}, {"children", nlohmann::json::array()}};
  // 199 children and the root make the 200 objects.
  for (int i = 0; i < 199; ++i)
    root["children"].push_back({{"name", "Car" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", nlohmann::json::array()}});
  engine::ObjectTemplate tmpl("board", root);
  for (auto _ : state) {
    auto* go = tmpl.Instantiate();
    benchmark::DoNotOptimize(go);
    // Destroyed objects go at the end of a frame, so the step is needed to keep instances from
    // piling up; neither counts towards the time.
    state.PauseTiming();
    engine::Object::Destroy(go);
    h.Step();
    state.ResumeTiming();
  }
  state.SetLabel("target under 2 ms");
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
