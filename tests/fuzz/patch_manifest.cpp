// File lists (patch manifests) of the shipped content and of asset packs.
#include "framework/resources/PatchManifest.h"
#include "tests/fuzz/FuzzSupport.h"

// Gives one text to three readers: the plain manifest, the streaming one and the remote one, which
// also takes a fixed path. Lookups of names the text may not hold are fine, as their results are
// dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  using namespace GameFrame;
  const std::string_view text = fuzz::Text(data, size);
  PatchManifest manifest(text);
  (void)manifest.IsValid();
  StreamingPatchManifestReader streaming;
  streaming.ReadStreamingPatchManifest(text);
  (void)streaming.GetAssetBundleInfo("ui");
  (void)streaming.GetRawAssetInfo("data.json");
  RemotePatchManifestReader remote(text, "/fuzz/pack/", 1);
  (void)remote.GetAssetBundleInfo("ui");
  (void)remote.GetRawAssetInfo("data.json");
  return 0;
}
