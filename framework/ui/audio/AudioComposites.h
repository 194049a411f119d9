#pragma once
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/ui/audio/AudioActions.h"
#include "framework/ui/audio/AudioData.h"

namespace engine {
class GameObject;
}

namespace GameFrame {

// A composite player: decides how the sounds it is asked for relate, and
// owns them. Announces each sound's start and end with "AudioPlayStart" and
// "AudioPlayEnd" (one argument, the sound's identity). Made by
// AudioManager::CreateNode, which owns it.
class AudioCompositeBase : public std::enable_shared_from_this<AudioCompositeBase> {
 public:
  AudioCompositeBase(engine::GameObject* parent, int nodeId, const std::string& name);
  virtual ~AudioCompositeBase();
  AudioCompositeBase(const AudioCompositeBase&) = delete;
  AudioCompositeBase& operator=(const AudioCompositeBase&) = delete;

  virtual void StopByGUID(int guid) {}
  // Identities for a parallel node; none otherwise.
  virtual std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) = 0;
  // 0: every voice.
  virtual void Stop(int voiceType = 0) = 0;
  // Drops the sounds and destroys the node object.
  virtual void Destroy();
  // Teardown: every sound ends at once and nothing further plays.
  virtual void EndAll() = 0;
  // The engine is gone: forgets its sounds without calling out.
  virtual void Forget() = 0;

  int NodeId() const { return s_NodeId; }
  engine::GameObject* GetAudioRoot() const { return s_AudioRoot.Get(); }
  // How many sounds the node holds (playing, loading or queued).
  virtual size_t ActionCount() const = 0;

  static constexpr const char* kStartMessage = "AudioPlayStart";
  static constexpr const char* kEndMessage = "AudioPlayEnd";

 protected:
  std::shared_ptr<AudioActionBase> NewAudio(AudioActionType type, int audioId, AudioActionBase::Callback start,
                                            AudioActionBase::Callback end);
  // The row's kind, Once for an id without a row.
  static AudioActionType getAudioType(int audioId);
  static void SendStart(int guid);
  static void SendEnd(int guid);
  // A callback that reaches this node while it lives; the end message is sent even when it is gone.
  template <class Node>
  AudioActionBase::Callback EndCallback(void (Node::*op)(int)) {
    std::weak_ptr<Node> weak = std::static_pointer_cast<Node>(shared_from_this());
    return [weak, op](int guid) {
      if (auto n = weak.lock()) ((*n).*op)(guid);
      else SendEnd(guid);
    };
  }

  int s_NodeId = 0;
  engine::Ref<engine::GameObject> s_AudioRoot;
};

// Plays every request at once; stops each by its identity.
class AudioParallel : public AudioCompositeBase {
 public:
  using AudioCompositeBase::AudioCompositeBase;
  std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
  // The identity, or 0 when the row names no kind of sound.
  int PlayOneAudio(int audioId);
  void StopByGUID(int guid) override;
  void Stop(int voiceType = 0) override;
  void Destroy() override;
  void EndAll() override;
  void Forget() override;
  size_t ActionCount() const override { return actions_.size() + fadingOut_.size(); }
  bool Holds(int guid) const { return actions_.count(guid) != 0; }

 private:
  void OnEnd(int guid);
  // From creation: a sound still loading can be stopped by its identity too.
  std::map<int, std::shared_ptr<AudioActionBase>> actions_;
  // Stopped by voice and still fading out: no longer stoppable by identity,
  // but ended with the rest at teardown.
  std::map<int, std::shared_ptr<AudioActionBase>> fadingOut_;
};

// Plays requests one after another; a loop plays once.
class AudioSequence : public AudioCompositeBase {
 public:
  using AudioCompositeBase::AudioCompositeBase;
  std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
  void PlayOneAudio(int audioId);
  void Stop(int voiceType = 0) override;
  void Destroy() override;
  void EndAll() override;
  void Forget() override;
  size_t ActionCount() const override { return queue_.size(); }

 private:
  void OnEnd(int guid);
  std::deque<std::shared_ptr<AudioActionBase>> queue_;  // the head plays
  bool stopping_ = false;
};

// One sound at a time; a request replaces the sound that plays (a fading
// sound fades out first).
class AudioSingle : public AudioCompositeBase {
 public:
  using AudioCompositeBase::AudioCompositeBase;
  std::optional<std::vector<int>> Play(const std::vector<int>& audioIds) override;
  void Stop(int voiceType = 0) override;
  void Destroy() override;
  void EndAll() override;
  void Forget() override;
  size_t ActionCount() const override { return (current_ ? 1 : 0) + (pending_ ? 1 : 0); }
  AudioActionBase* Current() const { return current_.get(); }
  AudioActionBase* Pending() const { return pending_.get(); }

 private:
  void OnEnd(int guid);
  std::shared_ptr<AudioActionBase> current_, pending_;
  bool currentStopping_ = false;  // asked to stop to make way for the pending sound
  bool endingAll_ = false;
};

}  // namespace GameFrame
