/*
 * Groups sounds under a scene object of their own and decides which of them play when: side by
 * side, one after another, or one at a time with the newest request waiting. Each sound reports
 * its end to OnEnd, which drops it from the group, sends the end message and, in the sequence and
 * the single kind, starts the next. An end call can arrive while Play, Stop or EndAll is still
 * running, so state is updated or moved aside beforehand and local shared pointers keep the action
 * alive. EndAll lets started sounds make their end call, while Forget drops everything without
 * calling out.
 */
#include "framework/ui/audio/AudioComposites.h"

#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/Utility.h"
#include "framework/ui/audio/AudioManager.h"

namespace GameFrame {

// ---- base ----

AudioCompositeBase::AudioCompositeBase(engine::GameObject* parent, int nodeId, const std::string& name)
    : s_NodeId(nodeId), s_AudioRoot(Utils::NewSceneObject(parent, name)) {}

AudioCompositeBase::~AudioCompositeBase() = default;

void AudioCompositeBase::Destroy() {
  // The root is cleared afterwards, so a second call finds nothing to destroy; Stop followed by
  // Destroy relies on this.
  if (auto* go = s_AudioRoot.Get()) engine::Object::Destroy(go);
  s_AudioRoot = nullptr;
}

std::shared_ptr<AudioActionBase> AudioCompositeBase::NewAudio(AudioActionType type, int audioId,
                                                              AudioActionBase::Callback start,
                                                              AudioActionBase::Callback end) {
  return AudioActionBase::Create(type, s_AudioRoot.Get(), audioId, std::move(start), std::move(end));
}

AudioActionType AudioCompositeBase::getAudioType(int audioId) {
  auto row = AudioManager::Instance().GetAudioData(audioId);
  // A missing row counts as Once, so an action is still made and ends by itself on the next frame
  // with its end call. The row's own value is cast unchecked; Create returns empty for one it does
  // not know, which is why callers test the action.
  return row ? static_cast<AudioActionType>(row->Ptype) : AudioActionType::Once;
}

void AudioCompositeBase::SendStart(int guid) { MsgDispatcher::SendMessage(kStartMessage, guid); }
void AudioCompositeBase::SendEnd(int guid) { MsgDispatcher::SendMessage(kEndMessage, guid); }

namespace {
void LogNoKind(int audioId) { CLog::Error("音效[" + std::to_string(audioId) + "]的播放类型无效"); }
}  // namespace

// ---- parallel ----

std::optional<std::vector<int>> AudioParallel::Play(const std::vector<int>& audioIds) {
  if (audioIds.empty()) return std::nullopt;
  // Results line up with the request by index, and 0 marks an id whose action could not be made:
  // {5, 8} with no valid kind for 8 gives {guid of 5, 0}.
  std::vector<int> guids(audioIds.size());
  for (size_t i = 0; i < audioIds.size(); ++i) guids[i] = PlayOneAudio(audioIds[i]);
  return guids;
}

int AudioParallel::PlayOneAudio(int audioId) {
  auto action = NewAudio(getAudioType(audioId), audioId, &AudioCompositeBase::SendStart,
                         EndCallback(&AudioParallel::OnEnd));
  if (!action) {
    LogNoKind(audioId);
    return 0;
  }
  const int guid = action->GetAudioGuid();
  // Registered before Play, so that an end call arriving during Play finds the entry to remove.
  actions_[guid] = action;
  action->Play();
  return guid;
}

void AudioParallel::OnEnd(int guid) {
  // The guid may be in either map; erasing an absent key does nothing.
  actions_.erase(guid);
  fadingOut_.erase(guid);
  SendEnd(guid);
}

void AudioParallel::StopByGUID(int guid) {
  auto it = actions_.find(guid);
  if (it == actions_.end()) return;
  // Stop may run OnEnd, which erases the entry and invalidates `it`; this copy keeps the action
  // alive for the check after it.
  auto action = it->second;
  action->Stop();
  // A second stop of a fading sound ends it without its end call.
  if (action->IsDisposed()) actions_.erase(guid);
}

void AudioParallel::Stop(int voiceType) {
  if (actions_.empty()) return;
  // The guids are copied first because a stop can erase entries from the map through OnEnd; each
  // one is then looked up again in case it has gone meanwhile.
  std::vector<int> guids;
  guids.reserve(actions_.size());
  for (const auto& [guid, a] : actions_) guids.push_back(guid);
  for (int guid : guids) {
    auto it = actions_.find(guid);
    if (it == actions_.end()) continue;
    auto action = it->second;
    // Voice type 0 matches every sound.
    if (voiceType != 0 && voiceType != action->S_VoiceType()) continue;
    action->Stop();
    actions_.erase(guid);
    // Still undisposed means still fading out. It moves to the second map, where neither Stop nor
    // StopByGUID reaches it, so a repeated stop cannot cut the fade short and lose the end call.
    // OnEnd removes it when the fade is over.
    if (!action->IsDisposed()) fadingOut_[guid] = action;
  }
}

void AudioParallel::Destroy() {
  auto actions = std::move(actions_);
  actions_.clear();
  actions.merge(fadingOut_);
  fadingOut_.clear();
  for (auto& [guid, a] : actions) a->Dispose();
  AudioCompositeBase::Destroy();
}

void AudioParallel::EndAll() {
  // EndNow leads back into OnEnd, which erases from the member maps. Moving the entries into a
  // local map keeps that from disturbing the loop below.
  auto actions = std::move(actions_);
  actions_.clear();
  actions.merge(fadingOut_);
  fadingOut_.clear();
  for (auto& [guid, a] : actions) a->EndNow();
}

void AudioParallel::Forget() {
  // Looping over the members directly works here because Forget makes no end call that could
  // change them.
  for (auto& [guid, a] : actions_) a->Forget();
  for (auto& [guid, a] : fadingOut_) a->Forget();
  actions_.clear();
  fadingOut_.clear();
}

// ---- sequence ----

std::optional<std::vector<int>> AudioSequence::Play(const std::vector<int>& audioIds) {
  for (int id : audioIds) PlayOneAudio(id);
  return std::nullopt;
}

void AudioSequence::PlayOneAudio(int audioId) {
  AudioActionType type = getAudioType(audioId);
  if (type == AudioActionType::Loop) type = AudioActionType::Once;  // a loop would never let the next one play
  auto action = NewAudio(type, audioId, &AudioCompositeBase::SendStart, EndCallback(&AudioSequence::OnEnd));
  if (!action) {
    LogNoKind(audioId);
    return;
  }
  // Only a sound that finds the queue empty starts here; OnEnd starts the others. Play({5, 7, 9})
  // on an empty queue starts 5, and its end pops it and starts 7.
  const bool first = queue_.empty();
  queue_.push_back(action);
  if (first) action->Play();
}

void AudioSequence::OnEnd(int guid) {
  if (!stopping_) {
    // The head, normally; whatever ends is no longer queued.
    if (!queue_.empty() && queue_.front()->GetAudioGuid() == guid) {
      queue_.pop_front();
    } else {
      for (auto it = queue_.begin(); it != queue_.end(); ++it)
        if ((*it)->GetAudioGuid() == guid) {
          queue_.erase(it);
          break;
        }
    }
  }
  SendEnd(guid);
  if (!stopping_ && !queue_.empty()) {
    auto head = queue_.front();
    head->Play();
  }
}

void AudioSequence::Stop(int voiceType) {
  // Set before the head is stopped, so that its end call still sends the message but neither
  // touches the queue nor starts another sound. Destroy clears it again.
  stopping_ = true;
  auto queue = std::move(queue_);
  queue_.clear();
  for (size_t i = 0; i < queue.size(); ++i) {
    // The head plays or loads; the rest never started and go without an end call.
    if (i == 0) queue[i]->Stop();
    else queue[i]->Dispose();
  }
  Destroy();
}

void AudioSequence::Destroy() {
  auto queue = std::move(queue_);
  queue_.clear();
  for (auto& a : queue) a->Dispose();
  stopping_ = false;
  AudioCompositeBase::Destroy();
}

void AudioSequence::EndAll() {
  stopping_ = true;
  auto queue = std::move(queue_);
  queue_.clear();
  for (size_t i = 0; i < queue.size(); ++i) {
    // Only the head can have started, so it alone gets an end call.
    if (i == 0) queue[i]->EndNow();
    else queue[i]->Dispose();
  }
}

void AudioSequence::Forget() {
  for (auto& a : queue_) a->Forget();
  queue_.clear();
}

// ---- single ----

std::optional<std::vector<int>> AudioSingle::Play(const std::vector<int>& audioIds) {
  // Only the first id counts. An empty request becomes id 0 and takes the same path, so it too can
  // displace the playing sound.
  const int id = audioIds.empty() ? 0 : audioIds.front();
  auto action = NewAudio(getAudioType(id), id, &AudioCompositeBase::SendStart, EndCallback(&AudioSingle::OnEnd));
  if (!action) {
    LogNoKind(id);
    return std::nullopt;
  }
  if (!current_) {
    current_ = action;
    currentStopping_ = false;
    action->Play();
    return std::nullopt;
  }
  // Only the waiting request is replaced: stopping the sound that makes way
  // a second time would end it without its end call, and nothing would follow.
  if (pending_) pending_->Dispose();
  // Stored before the current sound is stopped, because that stop may end it at once and OnEnd
  // then takes `pending_` over. With A playing, a request for B makes A stop; a request for C
  // during A's fade disposes B, and C plays once A has ended.
  pending_ = action;
  if (!currentStopping_) {
    currentStopping_ = true;
    auto current = current_;
    current->Stop();
  }
  return std::nullopt;
}

void AudioSingle::OnEnd(int guid) {
  // Cleared before the end message goes out, so a Play called in response finds the place free.
  if (current_ && current_->GetAudioGuid() == guid) {
    current_.reset();
    currentStopping_ = false;
  }
  SendEnd(guid);
  if (!current_ && pending_ && !endingAll_) {
    current_ = std::move(pending_);
    pending_.reset();
    auto next = current_;
    next->Play();
  }
}

void AudioSingle::Stop(int voiceType) {
  // The waiting request goes first; otherwise the end of the current sound would start it.
  if (pending_) {
    pending_->Dispose();
    pending_.reset();
  }
  if (auto current = current_) current->Stop();
  Destroy();
}

void AudioSingle::Destroy() {
  if (pending_) pending_->Dispose();
  pending_.reset();
  current_.reset();
  currentStopping_ = false;
  AudioCompositeBase::Destroy();
}

void AudioSingle::EndAll() {
  endingAll_ = true;
  if (pending_) pending_->Dispose();
  pending_.reset();
  if (auto current = current_) current->EndNow();
  current_.reset();
  endingAll_ = false;
}

void AudioSingle::Forget() {
  if (current_) current_->Forget();
  if (pending_) pending_->Forget();
  current_.reset();
  pending_.reset();
}

}  // namespace GameFrame
