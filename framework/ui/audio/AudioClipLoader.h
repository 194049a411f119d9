#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "framework/resources/PackageResources.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace GameFrame {

// Makes and destroys the engine audio sources of the sounds and loads their
// clips in either resource mode (AppSetting::UseNewRes picks).
class AudioClipLoader {
 public:
  // A value in [min, max) that is none of `avoid`.
  static int RandomId(int min, int max, const std::vector<int>& avoid);
  // A new object `name` under `parent` carrying a source that does not play
  // on creation; empty when the parent is.
  static engine::AudioSource* CreateAudioSource(engine::GameObject* parent, const std::string& name);
  static void DestroyAudioSource(engine::AudioSource* source);

  // The clip of `resPath` into *out (empty when it does not load). The
  // caller hosts the routine; stopping it drops the load.
  static engine::Routine LoadAudioClip(std::string resPath, std::shared_ptr<engine::AudioClipPtr> out);
  // Package mode: the asset at lower(resPath); onLoaded(handle), empty on failure.
  // The caller keeps the handle and releases it when the sound ends.
  static void LoadAudioClipForNewRes(const std::string& resPath, std::function<void(PackageHandle)> onLoaded);
  // Bundle mode only: gives back the clip's bundle.
  static void UnLoadAudioClip(const std::string& resPath);

  // "Audio/Once/Click.wav" -> "Click": after the last "/", up to the first ".".
  static std::string AssetNameOf(const std::string& resPath);
  // "Audio/Once/Click.wav" -> "audio/once/click.wav.engine3d".
  static std::string BundleNameOf(const std::string& resPath);
  // The clip a loaded asset holds, or empty.
  static engine::AudioClipPtr ClipOf(const std::shared_ptr<engine::Asset>& asset);
};

std::string AudioLower(std::string s);

}  // namespace GameFrame
