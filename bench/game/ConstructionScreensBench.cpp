// The scene-construction stage and windows over the booted game: the stage
// opened with three islands of 60 parts, one build step on a stage of 20
// renderers (the record saved to the harness's temporary folder), the
// construction view opened to its first laid-out frame, and the island list
// of 30 rows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/game/ScreenBench.h"
#include "engine/assets/Asset.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"
#include "game/shell/UIHelpers.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/shell/construction/SceneConstructionData.h"
#include "game/shell/construction/SceneConstructionFacade.h"
#include "game/shell/construction/SceneContainer.h"
#include "game/ui/main/construction/SceneConstructionUI.h"

namespace {

using namespace screenbench;
using nlohmann::json;

constexpr int kParts = 60;

json Part(int i) {
  return {{"name", "P" + std::to_string(i)},
          {"layer", 17},
          {"position", {float(i % 8) - 4.0f, 0.5f, float(i / 8) - 4.0f}},
          {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "Cube"}},
                                      {{"type", "MeshRenderer"}, {"color", {0.8, 0.6, 0.4, 1}}, {"shader", "Construction/GrayBlend"}, {"gray", 1}}})}};
}

// An island of 60 parts; its first stage holds 20 of them.
std::shared_ptr<const engine::ObjectTemplate> BigIsland(const std::string& name) {
  json parts = json::array();
  for (int i = 0; i < kParts; ++i) parts.push_back(Part(i));
  json island = {{"name", "Island"}, {"layer", 12},
                 {"components", json::array({{{"type", "MeshFilter"}, {"mesh", "Cylinder"}},
                                             {{"type", "MeshRenderer"}, {"color", {0.4, 0.7, 0.3, 1}}},
                                             {{"type", "BoxCollider"}, {"size", {16, 1, 16}}}})},
                 {"children", json::array({{{"name", "Components"}, {"children", parts}}})}};
  json root = {{"name", name}, {"children", json::array({island})}};
  return std::make_shared<const engine::ObjectTemplate>(name, root);
}

// Hands out the big islands at once; the stage root comes from the shipped content.
struct BenchLoader : ISceneTemplateLoader {
  std::shared_ptr<const engine::ObjectTemplate> island = BigIsland("BigIsland");
  void Load(const std::string& key, Done done) override {
    if (key == "BigIsland") {
      done(island);
      return;
    }
    GameFrame::ResLoadHelper::LoadPrefab("SceneConstruction/" + key, [done](GameFrame::ResourcesInfo* e) {
      done(e ? std::dynamic_pointer_cast<const engine::ObjectTemplate>(e->mainObject()) : nullptr);
    });
  }
};

// Three rows of 60 parts in three stages of 20, far too dear to finish.
void UseBigIslands() {
  auto& table = ConfigMgr::Instance().dicSceneConstruction;
  auto first = FindRow(table, 0);
  table.clear();
  SceneConstructionControl& c = *SceneConstructionControl::I();
  c.SceneConstructionConfig.clear();
  for (int id = 0; id < 3; ++id) {
    SceneConstructionConfig row = *first;
    row.ID = id;
    row.AssetKey = "BigIsland";
    row.Components.assign(3, {});
    row.Cost = {1000000, 1000000, 1000000};
    for (int i = 0; i < kParts; ++i) row.Components[size_t(i / 20)].datas.push_back("P" + std::to_string(i));
    auto shared = std::make_shared<const SceneConstructionConfig>(row);
    table.try_emplace(int64_t{id}, shared);
    c.SceneConstructionConfig.emplace(GameFrame::ConfigKey{int64_t{id}}, shared);
  }
}

// The game at home at level 12 without its construction view, the stage
// then served by the bench's loader with the big islands; null (and the
// benchmark skipped) when the game did not boot.
std::unique_ptr<testsupport::GameHarness> BootOrSkip(benchmark::State& state) {
  auto game = BootAt(12);
  if (!game) state.SkipWithError("the game did not boot");
  return game;
}

std::unique_ptr<testsupport::GameHarness> BootWithBigIslands(benchmark::State& state) {
  auto game = BootOrSkip(state);
  if (!game) return nullptr;
  UI()->CloseForName("SceneConstructionUI");
  game->StepUntil([] { return IsGone("SceneConstructionUI"); });
  SceneConstructionFacade::Instance().Dispose();
  SceneConstructionFacade::Instance().SetLoader(std::make_unique<BenchLoader>());
  UseBigIslands();
  return game;
}

// Target: under 5 ms from the opening to the sorted stage (one frame included).
void BM_ConstructionStageOfThreeIslandsOf60Parts(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootWithBigIslands(state);
  if (!game) return;
  SceneConstructionFacade& facade = SceneConstructionFacade::Instance();
  // The root template comes from the shipped content once, before the timing.
  {
    engine::RoutineHandle warm = facade.LoadAsync();
    game->StepUntil([&] { return !warm.IsRunning(); });
    facade.Dispose();
    game->Step(1);
  }
  if (!facade.HoldsRootAsset()) {
    state.SkipWithError("the stage root did not load");
    return;
  }
  for (auto _ : state) {
    engine::RoutineHandle h = facade.LoadAsync();
    game->StepUntil([&] { return !h.IsRunning(); });
    if (SceneContainer* c = facade.SceneContainer()) c->SortSubScenes();
    state.PauseTiming();
    facade.Dispose();
    game->Step(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ConstructionStageOfThreeIslandsOf60Parts)->Unit(benchmark::kMillisecond);

// Target: under 2 ms from the opening to the first laid-out frame.
void BM_ConstructionViewOpenedToItsFirstFrame(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootOrSkip(state);
  if (!game) return;
  for (auto _ : state) {
    state.PauseTiming();
    UI()->CloseForName("SceneConstructionUI");
    game->StepUntil([] { return IsGone("SceneConstructionUI"); });
    state.ResumeTiming();
    UIModuleHelp::OpenByName("SceneConstructionUI", {true});
    game->StepUntil([] { return IsOpen("SceneConstructionUI"); });
    game->Step(1);
  }
}
BENCHMARK(BM_ConstructionViewOpenedToItsFirstFrame)->Unit(benchmark::kMillisecond);

// Target: under 3 ms for the list of 30 rows to its first laid-out frame.
void BM_IslandListOf30Rows(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootOrSkip(state);
  if (!game) return;
  SceneConstructionControl& c = *SceneConstructionControl::I();
  auto& table = ConfigMgr::Instance().dicSceneConstruction;
  for (int id = 3; id < 30; ++id) {
    SceneConstructionConfig row = *FindRow(table, id % 3);
    row.ID = id;
    auto shared = std::make_shared<const SceneConstructionConfig>(row);
    table.try_emplace(int64_t{id}, shared);
    c.SceneConstructionConfig.emplace(GameFrame::ConfigKey{int64_t{id}}, shared);
  }
  for (auto _ : state) {
    UIModuleHelp::OpenByName("SceneConstructionCollectionUI");
    game->StepUntil([] { return IsOpen("SceneConstructionCollectionUI"); });
    game->Step(1);
    state.PauseTiming();
    UI()->CloseForName("SceneConstructionCollectionUI");
    game->StepUntil([] { return IsGone("SceneConstructionCollectionUI"); });
    state.ResumeTiming();
  }
}
BENCHMARK(BM_IslandListOf30Rows)->Unit(benchmark::kMillisecond);

// Target: under 0.5 ms a build step on a stage of 20 renderers, the record saved.
void BM_ConstructionBuildStepOf20Renderers(benchmark::State& state) {
  if (!HavePackedContent(state)) return;
  QuietLog quiet;
  auto game = BootWithBigIslands(state);
  if (!game) return;
  SceneConstructionControl& c = *SceneConstructionControl::I();
  SceneConstructionDataManager& record = *c.DataManager;
  record.CurrentSceneIndex(0);
  record.CurrentComponentStage(0);
  record.CurrentComponentProgress(0);
  record.TokenCount(1000000);
  UIModuleHelp::OpenByName("SceneConstructionUI");
  auto* w = dynamic_cast<SceneConstructionUI*>(UI()->GetUI("SceneConstructionUI"));
  if (!w || !game->StepUntil([&] { return w->Presenter() && w->Presenter()->StageShown(); })) {
    state.SkipWithError("the construction view did not show its stage");
    return;
  }
  for (auto _ : state) w->Presenter()->OnSubConstruction(false);
}
BENCHMARK(BM_ConstructionBuildStepOf20Renderers)->Unit(benchmark::kMicrosecond);

}  // namespace
