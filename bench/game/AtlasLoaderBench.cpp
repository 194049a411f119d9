// Target on this machine: 1,000 sprite-atlas requests answered from loaded
// bundles under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "framework/resources/AtlasLoader.h"
#include "framework/resources/ResLoadHelper.h"
#include "game/Startup.h"
#include "game/online/LoginControl.h"
#include "tests/support/GameHarness.h"

namespace {

// Boots the shipped game up to a finished login and loads five atlases, all before timing, so the
// loop measures only OnAtlasRequested.
void BM_AThousandAtlasRequestsFromLoadedBundles(benchmark::State& state) {
  engine::Log::SetStderrEcho(false);
  testsupport::GameHarness game(testsupport::GameHarnessOptions::Shipped());
  if (!game.LoadScene(kStartSceneName) ||
      !game.StepUntil([] { return Proj_zelk::LoginControl::Instance()->LoginCompleteHandled(); })) {
    state.SkipWithError("the game did not boot");
    return;
  }
  const std::vector<std::string> tags = {"HeadUI", "SignUI", "RankUI", "SkinUI", "LadderUI"};
  // Counts only loads that delivered a resource. The callbacks may come in later frames, so the
  // game is stepped until all five have; one failed load keeps the count short and ends in the
  // error below.
  int loaded = 0;
  for (const auto& tag : tags)
    GameFrame::ResLoadHelper::LoadAsset("UIAtlas/" + tag + ".spriteatlas",
                                        [&](GameFrame::ResourcesInfo* e) { loaded += e != nullptr; });
  auto* loader = engine::GameObject::FindObjectOfType<GameFrame::AtlasLoader>();
  if (!loader || !game.StepUntil([&] { return loaded == int(tags.size()); })) {
    state.SkipWithError("the atlases did not load");
    return;
  }
  int answered = 0;
  const engine::SpriteAtlasManager::Answer count = [&](std::shared_ptr<engine::SpriteAtlas> a) { answered += a != nullptr; };
  // The five tags take turns, so each one is requested 200 times a pass.
  for (auto _ : state)
    for (int i = 0; i < 1000; ++i) loader->OnAtlasRequested(tags[size_t(i) % tags.size()], count);
  // Averaged over the passes, this reads 1,000 when every request was answered with an atlas; a
  // null answer is not counted and lowers it.
  state.counters["answered"] = benchmark::Counter(answered, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AThousandAtlasRequestsFromLoadedBundles)->Unit(benchmark::kMillisecond);

}  // namespace
