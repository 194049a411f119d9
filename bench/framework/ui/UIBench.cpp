// Targets on this machine: binding a window template of 300 objects and 50
// outlets under 1 ms; RefreshLang over 2,000 language texts (half of them
// inactive) under 2 ms.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "framework/boot/CoreRegistration.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/ConfigRead.h"
#include "framework/data/LangModule.h"
#include "framework/ui/UIRegistration.h"
#include "framework/ui/windows/UILangComponents.h"
#include "framework/ui/windows/UIModule.h"
#include "tests/support/EngineHarness.h"

using namespace GameFrame;

namespace {

// 300 objects: a root, 30 panels of 9 children each and 29 leaves; 50 outlets.
nlohmann::json WindowTemplate() {
  // json::array states that the component list is an array, so a list of one element does not
  // depend on how nlohmann reads nested braces.
  nlohmann::json root = {{"name", "BenchUI"}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}};
  nlohmann::json outlets = nlohmann::json::array();
  int objects = 1;
  for (int p = 0; p < 30; ++p) {
    nlohmann::json panel = {{"name", "P" + std::to_string(p)}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}};
    for (int c = 0; c < 9; ++c) {
      const std::string name = "C" + std::to_string(c);
      panel["children"].push_back({{"name", name}, {"components", nlohmann::json::array({{{"type", "RectTransform"}}})}});
      // Two outlets a panel until there are 50, so panels P0 to P24 supply them all: O0 points at
      // "P0/C0", O1 at "P0/C1" and O49 at "P24/C1". The path is relative to the root and must
      // match the names given to the panel and child here.
      if (outlets.size() < 50 && c < 2) outlets.push_back({{"Name", "O" + std::to_string(outlets.size())}, {"Object", "P" + std::to_string(p) + "/" + name}});
    }
    objects += 10;
    root["children"].push_back(panel);
  }
  for (; objects < 300; ++objects) root["children"].push_back({{"name", "L" + std::to_string(objects)}});
  root["components"].push_back({{"type", "UIOutlet"}, {"OutletInfos", outlets}});
  return root;
}

// Adds nothing to UIObject, so the time measured is that of the base class's own binding.
struct Plain : UIObject {};

// Each pass binds a fresh instance through a fresh UIObject, so no pass finds outlets already
// bound. Making and destroying the objects happens with the timer paused, which leaves
// initGameObject as the main timed work.
void BM_BindWindowTemplate(benchmark::State& state) {
  testsupport::EngineHarness h;
  engine::RegisterUiComponents();
  RegisterUiTypes();
  engine::ObjectTemplate tmpl("BenchUI", WindowTemplate());
  for (auto _ : state) {
    state.PauseTiming();
    engine::GameObject* go = tmpl.Instantiate();
    Plain ui;
    state.ResumeTiming();
    ui.initGameObject(go);
    benchmark::DoNotOptimize(ui.objectList.size());
    state.PauseTiming();
    engine::Object::DestroyImmediate(go);
    // The timer runs again before the body ends, so the destructor of ui is timed too, and it runs
    // after the game object has been destroyed.
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BindWindowTemplate)->Unit(benchmark::kMicrosecond);

// Serves one table from memory and answers nullopt for every other name, so no config file is read
// through it.
class TextMap : public IConfigTextSource {
 public:
  std::string table;
  std::optional<std::string> LoadText(std::string_view name) override {
    if (name == "LanguageConfig") return table;
    return std::nullopt;
  }
};

void BM_RefreshLang2000Texts(benchmark::State& state) {
  testsupport::EngineHarness h;
  RegisterCoreTypes();
  RegisterUiTypes();
  auto source = std::make_shared<TextMap>();
  nlohmann::json rows = nlohmann::json::array();
  // One hundred rows, K0 to K99, each with a single language column.
  for (int i = 0; i < 100; ++i) rows.push_back({{"id", "K" + std::to_string(i)}, {"zh_cn", "文" + std::to_string(i)}});
  source->table = rows.dump();
  // The table is filled and the source installed before LangModule's Init, so the rows are in
  // place whenever the module asks for them.
  ConfigRead::SetConfigRes(source);
  GameFrameEntry::GetModule<LangModule>()->Init({});
  UIModule module;
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  module.canvas = canvas;
  engine::GameObject* shown = engine::GameObject::Create("Shown", canvas);
  engine::GameObject* hidden = engine::GameObject::Create("Hidden", canvas);
  for (int i = 0; i < 2000; ++i) {
    // Odd numbers go under Hidden and even ones under Shown, 1,000 each. As the key is i % 100,
    // each key serves 20 texts, and the hidden texts use the odd keys while the shown ones use the
    // even keys.
    auto* go = engine::GameObject::Create("T", i % 2 ? hidden : shown);
    go->AddComponent<engine::Text>();
    go->AddComponent<UILangText>()->key = "K" + std::to_string(i % 100);
  }
  // The step comes before Hidden is switched off, so its texts have been through a frame while
  // active, like the shown ones.
  h.Step();
  hidden->SetActive(false);
  for (auto _ : state) module.RefreshLang();
  // The config source and the modules are reached through static calls and would outlive this
  // function, so both are cleared for the next benchmark.
  ConfigRead::SetConfigRes(nullptr);
  GameFrameEntry::ResetForTests();
}
BENCHMARK(BM_RefreshLang2000Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
