/*
 * Loads the sound table into shared rows, hands the paths of pooled sounds to the platform's sound
 * pool and keeps the composite nodes by id. Set-up runs once and is skipped until ClearNode or
 * ResetForRestart clears its flag; it fills the table first, because the pool list is built from
 * the rows. CreateNode makes the root and the listener itself when they are missing, so it does
 * not depend on set-up. Destroy takes the engine objects down, while ResetForRestart only drops
 * the references to them.
 */
#include "framework/ui/audio/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/data/ConfigFields.h"
#include "framework/data/ConfigRead.h"
#include "framework/resources/PackageResources.h"
#include "framework/resources/ResourcesModule.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/KeywordEncryption.h"
#include "framework/ui/audio/AudioClipLoader.h"
#include "framework/ui/audio/AudioComposites.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "framework/ui/windows/UIModule.h"

namespace GameFrame {

// The sound table's fields, read here only.
CONFIG_FIELDS(AudioData, id, VoiceType, Atype, Ptype, StartTime, EndTime, Vol, ResPath)

namespace {
// The folder constant is lower case, so the path is lowered before the search. A match anywhere in
// the path counts: "UI/Audio/Once/Hit" is a pooled sound.
bool IsOnceAudio(const std::string& resPath) { return AudioLower(resPath).find(kOnceAudioFolder) != std::string::npos; }
}  // namespace

// ---- sound pool ----

void SoundPool::PreloadEffect(const std::string& paths) {
  if (auto* p = Services::SoundPool()) p->PreloadEffect(paths);
}
int SoundPool::PlayEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  auto* p = Services::SoundPool();
  // Without a pool service nothing plays and 0 comes back in place of a sound id.
  return p ? p->PlayEffect(path, loop, pitch, pan, gain) : 0;
}
void SoundPool::StopEffect(int soundId) {
  if (auto* p = Services::SoundPool()) p->StopEffect(soundId);
}
void SoundPool::SetEffectsVolume(float volume) {
  if (auto* p = Services::SoundPool()) p->SetEffectsVolume(volume);
}
void SoundPool::End() {
  if (auto* p = Services::SoundPool()) p->End();
}

// ---- manager ----

AudioManager& AudioManager::Instance() {
  // Never destroyed: sounds may still be dropped by late destructors at exit.
  static AudioManager* instance = std::make_unique<AudioManager>().release();
  return *instance;
}

void AudioManager::InitAudioManager() { SetupAudioData(); }

void AudioManager::SetupAudioData() {
  if (isSetup_) return;
  if (!ConfigRead::ConfigRes() && !AppSetting::UseNewRes) {
    // isSetup_ stays false on this way out, so a later InitAudioManager tries again.
    CLog::Error("Audio:配置文件AB资源为null");
    return;
  }
  CLog::AudioLog("Audio:设置音频数据");
  rows_.clear();
  rowIndex_.clear();
  isUseOnceAudio_ = false;
  std::optional<std::vector<AudioData>> rows;
  // A table that fails to read leaves `rows` empty and set-up still completes, without sounds; it
  // is not tried again until the flag is cleared.
  try {
    rows = ConfigRead::LoadConfigList<AudioData>("AudioConfig");
  } catch (const std::exception& e) {
    CLog::Error("Audio:AudioConfig读取失败：" + std::string(e.what()));
  }
  if (rows) {
    rows_.reserve(rows->size());
    for (auto& row : *rows) {
      // Read before the row is moved from below, which may leave ResPath empty.
      const bool once = IsOnceAudio(row.ResPath);
      // The first row with an id wins. Ids 7, 9, 7 leave two rows and the index {7: 0, 9: 1}; the
      // third row is only logged.
      if (rowIndex_.count(row.id)) {
        CLog::Error("表[音效表]中有相同键(" + std::to_string(row.id) + ")");
      } else {
        // The index is the size before the push, so this line must come before push_back.
        rowIndex_.emplace(row.id, rows_.size());
        rows_.push_back(std::make_shared<const AudioData>(std::move(row)));
      }
      if (once) isUseOnceAudio_ = true;
    }
  }
  onceDurations_.clear();
  if (isUseOnceAudio_) {
    CLog::Log("检测到音频表中使用了OnceAudio音频开启OnceAudio配置加载");
    try {
      ConfigRead::readOnceAudioConfig(onceDurations_);
    } catch (const std::exception& e) {
      CLog::Error("Audio:OnceAudioConfig读取失败：" + std::string(e.what()));
    }
  }
  isSetup_ = true;
  PrepareOnceAudio();
}

void AudioManager::PrepareOnceAudio() {
  onceAudioPaths_.clear();
  onceAudioPathsById_.clear();
  for (const auto& row : rows_) {
    if (!IsOnceAudio(row->ResPath)) continue;
    const std::string& resPath = row->ResPath;
    const size_t i = resPath.rfind('/');
    // "UI/Audio/Once/Hit" splits at its last "/" into the file "Hit" and the folder
    // "ui/audio/once/": only the folder is lowered, the file keeps its case.
    const std::string file = resPath.substr(i + 1);
    const std::string folder = AudioLower(resPath.substr(0, i + 1));
    std::string path;
    if (AppSetting::UseNewRes) {
      IPackageResources* package = PackageResources::Get();
      path = AppSetting::PlatformName() + "/" + AppSetting::MineGameName() + "/" +
             (package ? package->GetBundleName(AudioLower(resPath)) : std::string());
    } else {
      path = AppSetting::PlatformName() + "/" + KeywordEncryption::GetValue(AppSetting::MineGameName()) + "/" + folder +
             file;
      auto* resources = GameFrameEntry::HaveModule<ResourcesModule>();
      if (resources && resources->bundleServices) {
        RawAssetInfo info = resources->bundleServices->GetRawAssetInfo(folder + file);
        // An asset reported as not in the app is played from its local path instead of the path
        // built above.
        if (!info.IsInAPP) path = info.LocalPath;
      }
      CLog::AudioLog("SDK加载音频路径：" + path);
    }
    onceAudioPaths_ += path + ",";
    onceAudioPathsById_[row->id] = path;
  }
  SoundPool::PreloadEffect(onceAudioPaths_);
  EnsureAudioRoot();
  MoveAudioListen(AudioMode::A2D);
}

void AudioManager::EnsureAudioRoot() {
  if (audioRoot_.Get()) return;
  engine::GameObject* root = engine::GameObject::Create("AudioRoot");
  engine::Object::DontDestroyOnLoad(root);
  audioRoot_ = root;
}

// The caller shares the row, so a sound that keeps it can go on reading it after the table has
// been cleared.
std::shared_ptr<const AudioData> AudioManager::GetAudioData(int id) const {
  auto it = rowIndex_.find(id);
  return it == rowIndex_.end() ? nullptr : rows_[it->second];
}

std::string AudioManager::GetAndroidAudioID(int id) const {
  auto it = onceAudioPathsById_.find(id);
  return it == onceAudioPathsById_.end() ? std::string() : it->second;
}

float AudioManager::GetOnceAudioDuration(const std::string& name) const {
  if (!isUseOnceAudio_) {
    CLog::Error("isUseOnceAudio is false，should not be here OnceAudioName=" + name);
    return 0;
  }
  auto it = onceDurations_.find(name);
  if (it != onceDurations_.end()) return it->second;
  CLog::Warning("OnceAudioName not exist name==" + name);
  return 0;
}

// Creates the listener when there is none, whatever the mode, but only A2D moves it. Without a UI
// module or a camera it stays where it is.
void AudioManager::MoveAudioListen(AudioMode mode) {
  if (!listener_.Get()) {
    engine::GameObject* go = engine::GameObject::Create("AudioListener");
    listener_ = go->AddComponent<engine::AudioListener>();
  }
  if (mode != AudioMode::A2D) return;
  auto* ui = GameFrameEntry::HaveModule<UIModule>();
  engine::Camera* camera = ui ? ui->UICamera.Get() : nullptr;
  if (camera && camera->gameObject()) listener_->transform()->SetParent(camera->transform(), false);
}

AudioCompositeBase* AudioManager::CreateNode(AudioCompositeType type, engine::GameObject* parent) {
  // Also reached after Destroy or ResetForRestart, both of which leave no root.
  if (!audioRoot_.Get()) {
    EnsureAudioRoot();
    MoveAudioListen(AudioMode::A2D);
  }
  std::vector<int> used;
  used.reserve(nodes_.size());
  for (const auto& [id, node] : nodes_) used.push_back(id);
  // The assignment to nodes_[id] below would replace a node already stored under the same id, so
  // the ids in use are passed to the draw.
  const int id = AudioClipLoader::RandomId(1, 10000, used);
  if (!parent) parent = audioRoot_.Get();
  std::shared_ptr<AudioCompositeBase> node;
  switch (type) {
    case AudioCompositeType::Single:
      node = std::make_shared<AudioSingle>(parent, id, "single_" + std::to_string(id));
      break;
    case AudioCompositeType::Sequence:
      node = std::make_shared<AudioSequence>(parent, id, "sequence_" + std::to_string(id));
      break;
    case AudioCompositeType::Parallel:
      node = std::make_shared<AudioParallel>(parent, id, "parallel_" + std::to_string(id));
      break;
    default:
      return nullptr;
  }
  nodes_[id] = node;
  // The map owns the node. Code that outlives a ClearNode should keep the id and ask GetNode
  // rather than keep this pointer.
  return node.get();
}

AudioCompositeBase* AudioManager::GetNode(int nodeId) const {
  auto it = nodes_.find(nodeId);
  return it == nodes_.end() ? nullptr : it->second.get();
}

void AudioManager::ClearNode() {
  // Every sound ends now: a fade-out would outlive the sources and nodes
  // that teardown destroys next.
  auto nodes = std::move(nodes_);
  // The map is emptied before any node ends, so code run by an end message finds no old node
  // through GetNode, and a node it creates does not disturb the loop below.
  nodes_.clear();
  for (auto& [id, node] : nodes) {
    node->EndAll();
    node->Destroy();
  }
  rows_.clear();
  rowIndex_.clear();
  // The next InitAudioManager reads the table again.
  isSetup_ = false;
}

void AudioManager::Destroy() {
  SoundPool::End();
  ClearNode();
  if (auto* root = audioRoot_.Get()) engine::Object::Destroy(root);
  audioRoot_ = nullptr;
  // The listener is parented to the UI camera, not to the root, so destroying the root does not
  // take it along.
  if (auto* l = listener_.Get(); l && l->gameObject()) engine::Object::Destroy(l->gameObject());
  listener_ = nullptr;
  UIAudioManager::Destroy();
}

void AudioManager::ResetForRestart() {
  // Must come before the nodes are dropped: their sounds have to let go of the engine before
  // destructors run.
  for (auto& [id, node] : nodes_) node->Forget();
  nodes_.clear();
  rows_.clear();
  rowIndex_.clear();
  onceDurations_.clear();
  onceAudioPathsById_.clear();
  onceAudioPaths_.clear();
  isUseOnceAudio_ = false;
  isSetup_ = false;
  audioRoot_ = nullptr;
  listener_ = nullptr;
  // The UI player remembers node ids. They are drawn at random, so an old one could later name a
  // different node.
  UIAudioManager::Destroy();
}

}  // namespace GameFrame
