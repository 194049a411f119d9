// The asset-bundle package's build manifest, as a content server sends it.
#include "engine/assets/PackageManifest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  auto m = engine::PackageManifest::Parse(fuzz::Text(data, size));
  if (!m) return 0;
  for (const auto& b : m->bundles) {
    (void)m->LoadOrder(b);
    for (const auto& [location, entry] : b.assets) (void)m->BundleOfLocation(location);
  }
  // What it accepts it also writes back readable.
  fuzz::Require(engine::PackageManifest::Parse(m->ToJson()).has_value());
  return 0;
}
