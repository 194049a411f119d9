// Scene files and object templates: the object tree and every component the
// game registers, built from the fields the bytes give. Objects are made under
// an inactive root, so what runs is the reading of the text and of each
// component's fields, not the game's behaviour when the objects wake.
#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Startup.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameFuzzSupport.h"

namespace {

engine::Engine& Headless() {
  static engine::Engine& e = []() -> engine::Engine& {
    engine::Engine& made = fuzz::HeadlessEngine("scene");
    RegisterProgramTypes();
    return made;
  }();
  return e;
}

void Build(const nlohmann::json& node, engine::Transform* parent) {
  engine::ObjectTemplate templ("fuzz.prefab", node, {});
  (void)templ.Instantiate(parent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  engine::Engine& e = Headless();
  auto j = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
  if (j.is_discarded()) return 0;
  engine::GameObject* root = engine::GameObject::Create("FuzzRoot");
  root->SetActive(false);
  // A scene file's roots, or the text as one template.
  if (auto roots = j.is_object() ? j.find("roots") : j.end(); roots != j.end() && roots->is_array()) {
    for (const auto& node : *roots) Build(node, root->transform());
  } else {
    Build(j, root->transform());
  }
  engine::Object::DestroyImmediate(root);
  fuzz::StepFrames(e, 1);
  return 0;
}
