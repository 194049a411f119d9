/*
 * Plays sounds through one shared node per kind. Play picks a function by kind, which gets the
 * node from Node and passes the ids on. Only node ids are remembered, because AudioManager owns
 * the nodes and may drop them; a dropped one is created anew on the next play.
 */
#include "framework/ui/audio/UIAudioManager.h"

#include <memory>

#include "framework/ui/audio/AudioComposites.h"
#include "framework/ui/audio/AudioManager.h"

namespace GameFrame {

namespace {
// The holder is never freed, but its content can be replaced: Destroy empties it and Instance
// fills it again.
std::unique_ptr<UIAudioManager>& Slot() {
  static std::unique_ptr<UIAudioManager>* slot = std::make_unique<std::unique_ptr<UIAudioManager>>().release();
  return *slot;
}
}  // namespace

UIAudioManager& UIAudioManager::Instance() {
  auto& s = Slot();
  if (!s) s = std::make_unique<UIAudioManager>();
  return *s;
}

void UIAudioManager::Destroy() { Slot().reset(); }

AudioCompositeBase* UIAudioManager::Node(AudioCompositeType type) {
  AudioManager& manager = AudioManager::Instance();
  if (auto it = nodeIds_.find(type); it != nodeIds_.end())
    if (AudioCompositeBase* node = manager.GetNode(it->second)) return node;
  AudioCompositeBase* node = manager.CreateNode(type);
  if (node) nodeIds_[type] = node->NodeId();
  return node;
}

std::optional<std::vector<int>> UIAudioManager::Play(AudioCompositeType type, const std::vector<int>& audioIds) {
  if (!isInitDict_) {
    for (AudioCompositeType t : {AudioCompositeType::Parallel, AudioCompositeType::Sequence, AudioCompositeType::Single})
      playDict_[t] = [this, t](const std::vector<int>& ids) -> std::optional<std::vector<int>> {
        AudioCompositeBase* node = Node(t);
        if (!node) return std::nullopt;
        return node->Play(ids);
      };
    isInitDict_ = true;
  }
  auto it = playDict_.find(type);
  if (it == playDict_.end()) return std::nullopt;
  return it->second(audioIds);
}

void UIAudioManager::StopParallelAudioByGUID(int guid) {
  auto it = nodeIds_.find(AudioCompositeType::Parallel);
  if (it == nodeIds_.end()) return;
  // Looks the node up without creating one: a node that is gone has no sound to stop.
  if (AudioCompositeBase* node = AudioManager::Instance().GetNode(it->second)) node->StopByGUID(guid);
}

}  // namespace GameFrame
