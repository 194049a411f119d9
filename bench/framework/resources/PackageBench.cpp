/*
 * Times opening cached bundles through synchronous asset loads. CachedPackage packs the bundles
 * straight into the package's cache directory and then initializes the package on top of it. Each
 * iteration loads one asset per bundle with the timer running, then releases and unloads
 * everything with it paused, so the next one has bundles to open again.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/assets/ResourcePackage.h"
#include "framework/resources/PackagePacker.h"
#include "framework/resources/PackageServices.h"
#include "tests/support/ContentPack.h"
#include "tests/support/EngineHarness.h"

namespace {

namespace fs = std::filesystem;
constexpr int kBundles = 200;

// A host-play package whose cache holds 200 stream-layout bundles of about
// 8 KB; the content server is out of reach, so the cached build stays in use.
class CachedPackage {
 public:
  CachedPackage() {
    const fs::path content = h.Root() / "content";
    for (int i = 0; i < kBundles; ++i)
      testsupport::WriteText(content / "prefabs" / ("Car" + std::to_string(i) + ".prefab"),
                             R"({"name":"Car","padding":")" + std::string(8000, 'x') + R"("})");
    const fs::path cache = h.Persistent() / "Packages" / "Bench";
    GameFrame::PackagePackOptions o;
    o.contentDir = content.string();
    o.outDir = (cache / "bundles").string();
    o.packageName = "Bench";
    o.defaultLayout = engine::BundleLayout::Stream;
    auto packed = GameFrame::PackPackage(o);
    fs::create_directories(cache / "manifest");
    // The packer puts everything in one directory; the version and manifest files move to their
    // own, which must exist before the rename.
    for (const char* f : {"Bench.version", "Bench_1.json"}) fs::rename(cache / "bundles" / f, cache / "manifest" / f);
    // The first asset of each bundle is enough to make that bundle open.
    for (const auto& b : packed.manifest.bundles) locations.push_back(b.assets.begin()->first);

    engine::ResourcePackages::Initialize();
    package = engine::ResourcePackages::CreatePackage("Bench");
    // The .invalid domain is reserved and never resolves.
    auto remote = std::make_shared<GameFrame::HostRemoteServices>("http://unreachable.invalid", "http://unreachable.invalid");
    // Initialization finishes over several frames, so the harness is stepped until it is done.
    auto op = package->InitializeAsync(engine::HostPlayModeParameters{
        std::make_shared<GameFrame::BundleDecryptionServices>(), std::make_shared<GameFrame::GameQueryServices>(package),
        std::make_shared<GameFrame::DefaultDeliveryQueryServices>(), remote, (h.Streaming() / "Android").string()});
    while (!op->IsDone()) h.Step();
  }
  ~CachedPackage() { engine::ResourcePackages::Destroy(); }

  // Declared first, so it is destroyed last, after the destructor body has taken the packages
  // down.
  testsupport::EngineHarness h;
  engine::ResourcePackage* package = nullptr;
  std::vector<std::string> locations;
};

// Target: the 200 bundles open (and their templates load) in under 50 ms.
void BM_OpenCachedStreamBundles(benchmark::State& state) {
  CachedPackage p;
  std::vector<std::shared_ptr<engine::AssetHandle>> handles;
  // Keeps the vector from growing inside the timed part; clear() leaves the capacity in place.
  handles.reserve(kBundles);
  for (auto _ : state) {
    for (const auto& location : p.locations) handles.push_back(p.package->LoadAssetSync(location));
    state.PauseTiming();
    for (auto& handle : handles) {
      // Status and error text are read before the handle is released.
      if (handle->Status() != engine::EOperationStatus::Succeed) state.SkipWithError(handle->LastError().c_str());
      handle->Release();
    }
    handles.clear();
    p.package->UnloadUnusedAssets();
    state.ResumeTiming();
  }
  state.counters["bundles"] = kBundles;
}
BENCHMARK(BM_OpenCachedStreamBundles)->Unit(benchmark::kMillisecond);

}  // namespace
