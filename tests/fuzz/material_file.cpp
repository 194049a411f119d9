// A material file read on its own (the built-in materials beside the bundles).
#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/render/Material.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (auto m = engine::MaterialFromJson("fuzz.mat", nlohmann::json::parse(fuzz::Text(data, size), nullptr, false)))
    (void)m->GetFloat("_OutlineWidth");
  return 0;
}
