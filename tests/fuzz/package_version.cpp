// The asset-bundle package's version file, as a content server sends it.
#include "engine/assets/PackageManifest.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (auto v = engine::PackageVersion::Parse(fuzz::Text(data, size)))
    fuzz::Require(engine::PackageVersion::Parse(v->ToJson()).has_value());
  return 0;
}
