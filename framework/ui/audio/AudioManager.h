#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/Services.h"
#include "framework/data/ConfigDict.h"
#include "framework/ui/audio/AudioData.h"

namespace engine {
class AudioListener;
class GameObject;
}  // namespace engine

namespace GameFrame {

class AudioCompositeBase;

// The owner of the sound table, of the persistent "AudioRoot" object the
// sounds play under, of the audio listener and of the composite nodes. Set
// up by the boot chain's last step, torn down on "ExitGame" (it is the
// framework's audio service). Main thread only.
class AudioManager : public IAudioService {
 public:
  static AudioManager& Instance();

  void InitAudioManager() override;
  void DestroyAudioManager() override { Destroy(); }

  // Empty before set-up and for an id not in the table.
  std::shared_ptr<const AudioData> GetAudioData(int id) const;
  // The file the platform's sound pool plays for a pooled sound; empty otherwise.
  std::string GetAndroidAudioID(int id) const;
  // Seconds, from "OnceAudioConfig"; 0 when absent.
  float GetOnceAudioDuration(const std::string& name) const;
  // A new node under `parent` ("AudioRoot" when none); empty for another type.
  AudioCompositeBase* CreateNode(AudioCompositeType type, engine::GameObject* parent = nullptr);
  // Ends every node's sounds at once, drops the nodes and the sound table.
  void ClearNode();
  void MoveAudioListen(AudioMode mode);
  // Ends the sound pool, the nodes, "AudioRoot", the listener and the UI sound player.
  void Destroy();

  // A node made by CreateNode and not cleared since; empty otherwise.
  AudioCompositeBase* GetNode(int nodeId) const;
  bool IsSetup() const { return isSetup_; }
  bool UsesOnceAudio() const { return isUseOnceAudio_; }
  // The preload list handed to the sound pool: every pooled path followed by ",".
  const std::string& OncePaths() const { return onceAudioPaths_; }
  size_t NodeCount() const { return nodes_.size(); }
  engine::GameObject* AudioRoot() const { return audioRoot_.Get(); }
  engine::AudioListener* Listener() const { return listener_.Get(); }

  // Forgets everything without touching the engine (the engine is gone).
  void ResetForRestart();

 private:
  void SetupAudioData();
  void PrepareOnceAudio();
  void EnsureAudioRoot();

  engine::Ref<engine::AudioListener> listener_;
  engine::Ref<engine::GameObject> audioRoot_;
  std::map<int, std::shared_ptr<AudioCompositeBase>> nodes_;
  // The sound table in table order beside its index; rows are shared with the sounds playing them.
  std::vector<std::shared_ptr<const AudioData>> rows_;
  std::unordered_map<int, size_t> rowIndex_;
  ConfigDict<float> onceDurations_;
  std::unordered_map<int, std::string> onceAudioPathsById_;
  bool isUseOnceAudio_ = false;
  bool isSetup_ = false;
  std::string onceAudioPaths_;
};

// The platform's sound pool through its service; switched off without one.
struct SoundPool {
  static void PreloadEffect(const std::string& paths);
  static int PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain);
  static void StopEffect(int soundId);
  static void SetEffectsVolume(float volume);
  static void End();
};

}  // namespace GameFrame
