// Sounds: WAV and Ogg Vorbis headers.
#include "engine/audio/AudioClip.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (auto clip = engine::AudioClip::FromBytes("fuzz", std::span<const uint8_t>(data, size))) (void)clip->Length();
  return 0;
}
