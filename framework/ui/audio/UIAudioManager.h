#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "framework/ui/audio/AudioData.h"

namespace GameFrame {

class AudioCompositeBase;

// The game's one entry for sounds: a shared node of each kind, made on first
// need under "AudioRoot". Callers play by
//   UIAudioManager::Instance().Play(AudioCompositeType::Parallel, {id, ...})
// and keep the identity of a looping sound to stop it later.
class UIAudioManager {
 public:
  static UIAudioManager& Instance();
  // Parallel: one identity per id; none for no ids, for the other kinds and for another type.
  std::optional<std::vector<int>> Play(AudioCompositeType type, const std::vector<int>& audioIds);
  // Stops that sound of the shared parallel node; an identity that has ended is ignored.
  void StopParallelAudioByGUID(int guid);
  // Forgets the instance: the next Instance() starts without nodes.
  static void Destroy();

 private:
  using PlayFunc = std::function<std::optional<std::vector<int>>(const std::vector<int>&)>;
  // The shared node of a kind; made again when the audio manager has dropped it.
  AudioCompositeBase* Node(AudioCompositeType type);
  std::map<AudioCompositeType, int> nodeIds_;
  bool isInitDict_ = false;
  std::map<AudioCompositeType, PlayFunc> playDict_;
};

}  // namespace GameFrame
