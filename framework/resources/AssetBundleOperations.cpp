// The asset-bundle load operations that routines await, and the bundle
// requests under them (a local file, an encrypted table bundle, a download).
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/resources/AssetBundleManager.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/XXTEAHelper.h"

namespace GameFrame {

// ---- operations ----

AssetBundleLoadOperationFull::AssetBundleLoadOperationFull(std::string name)
    : m_AssetBundleName(std::move(name)), request(AssetBundleManager::GetLoadingRequest(m_AssetBundleName)) {}

// Asks the manager again on each call, because the bundle may open, or fail, between two frames.
// True means keep waiting: no bundle yet and no error text. The `missing` flag is not used here,
// so a dependency that is still absent counts as one more frame to wait.
bool AssetBundleLoadOperationFull::Update() {
  bool missing = false;
  bundle = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError, missing);
  return bundle == nullptr && m_DownloadingError.empty();
}

// Reads only what Update() stored, so it stays false until Update() has run. A failure also counts
// as done; callers tell the two apart by Error() or a null GetAssetBundle().
bool AssetBundleLoadOperationFull::IsDone() {
  if (bundle) return true;
  if (!m_DownloadingError.empty()) {
    engine::Log::Error(m_DownloadingError);
    return true;
  }
  return false;
}

float AssetBundleLoadOperationFull::Progress() {
  if (bundle) return 1.0f;
  if (request) return request->Progress();
  return 0.0f;
}

AssetBundleLoadAssetOperationFull::AssetBundleLoadAssetOperationFull(std::string bundleName, std::string assetName,
                                                                     std::optional<engine::AssetType> type)
    : m_AssetBundleName(std::move(bundleName)), m_AssetName(std::move(assetName)), m_Type(type) {}

bool AssetBundleLoadAssetOperationFull::Update() {
  // Once the engine request exists, the operation can leave the manager's list: IsDone(),
  // Progress() and GetAsset() then ask the request directly.
  if (m_Request) return false;
  bool missing = false;
  if (auto* b = AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError, missing)) {
    m_Request = b->m_AssetBundle->LoadAssetAsync(AssetBundleManager::ResolveAssetName(*b->m_AssetBundle, m_AssetName));
    return false;
  }
  return m_DownloadingError.empty();
}

bool AssetBundleLoadAssetOperationFull::IsDone() {
  if (m_Request) return m_Request->IsDone();
  if (!m_DownloadingError.empty()) {
    engine::Log::Error(m_DownloadingError);
    return true;
  }
  return false;
}

float AssetBundleLoadAssetOperationFull::Progress() { return m_Request ? m_Request->Progress() : 0.0f; }

std::shared_ptr<engine::Asset> AssetBundleLoadAssetOperationFull::GetAsset() {
  if (!m_Request || !m_Request->IsDone()) return nullptr;
  auto asset = m_Request->GetAsset();
  // An asset of another type is reported as null, the same as one still loading or failed. An
  // empty m_Type skips this check.
  if (asset && m_Type && asset->Type() != *m_Type) return nullptr;
  return asset;
}

bool AssetBundleLoadManifestOperation::Update() {
  // The base result is ignored on purpose. It turns false as soon as the request is created, but
  // this operation must stay listed until the asset has arrived, or the manifest would never be
  // stored below.
  AssetBundleLoadAssetOperationFull::Update();
  if (m_Request && m_Request->IsDone()) {
    AssetBundleManager::AssetBundleManifestObject =
        std::dynamic_pointer_cast<engine::AssetBundleManifest>(GetAsset());
    return false;
  }
  return m_DownloadingError.empty();
}

AssetBundleLoadLevelOperation::AssetBundleLoadLevelOperation(std::string bundleName, std::string levelName,
                                                             bool additive)
    : m_AssetBundleName(std::move(bundleName)), m_LevelName(std::move(levelName)), m_IsAdditive(additive) {}

bool AssetBundleLoadLevelOperation::Update() {
  if (m_Request) return false;
  bool missing = false;
  if (AssetBundleManager::GetLoadedAssetBundle(m_AssetBundleName, m_DownloadingError, missing)) {
    m_Request = engine::SceneManager::LoadSceneAsync(
        m_LevelName, m_IsAdditive ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
    // Without this text a null request would leave IsDone() false for good, since returning false
    // ends the updates and a waiting routine would never resume.
    if (!m_Request) m_DownloadingError = "scene " + m_LevelName + " is not in " + m_AssetBundleName;
    return false;
  }
  return m_DownloadingError.empty();
}

bool AssetBundleLoadLevelOperation::IsDone() {
  // A scene whose activation is held back does not count as done, even when its request does.
  if (m_Request) return m_Request->IsDone() && m_Request->AllowSceneActivation();
  if (!m_DownloadingError.empty()) {
    engine::Log::Error(m_DownloadingError);
    return true;
  }
  return false;
}

float AssetBundleLoadLevelOperation::Progress() { return m_Request ? m_Request->Progress() : 0.0f; }

// ---- bundle requests ----

FileBundleLoadRequest::FileBundleLoadRequest(const std::string& path, uint64_t offset)
    : request_(engine::AssetBundle::LoadFromFileAsync(path, offset)) {}

// m_assetBundle is filled in here, so it stays null until this has returned true.
bool FileBundleLoadRequest::IsDone() {
  if (!request_->IsDone()) return false;
  m_assetBundle = request_->Bundle();
  return true;
}

float FileBundleLoadRequest::Progress() { return request_->Progress(); }

namespace {
// A local path from a "file://" address, or nothing for a remote one.
std::optional<std::string> LocalFileOf(const std::string& url) {
  if (url.rfind("file://", 0) == 0) {
    std::string path = url.substr(7);
    // "file:///" + an absolute path doubles the slash
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
    return path;
  }
  if (url.find("://") == std::string::npos) return url;
  return std::nullopt;
}
}  // namespace

EncryptedConfigBundleRequest::EncryptedConfigBundleRequest(const std::string& url, std::optional<std::string> key,
                                                           std::string name)
    : key_(key.value_or("")), name_(std::move(name)) {
  if (auto local = LocalFileOf(url)) {
    // A local file is read in full inside the constructor, but a failed read only shows once
    // IsDone() is polled, as a finished request with a null bundle.
    auto bytes = FileManager::Instance().ReadFileBytes(*local);
    if (bytes)
      localBytes_ = std::string(bytes->begin(), bytes->end());
    else
      localFailed_ = true;
  } else {
    web_ = engine::WebRequest::Get(url);
    web_->Send();
  }
}

bool EncryptedConfigBundleRequest::IsDone() {
  // Decryption runs in the call that first finds the bytes. This guard keeps later calls from
  // repeating it, which matters because localBytes_ has been moved out by then.
  if (done_) return true;
  std::string bytes;
  if (web_) {
    if (!web_->IsDone()) return false;
    if (web_->Result() != engine::WebRequestResult::Success) {
      done_ = true;
      return true;
    }
    bytes = web_->Text();
  } else if (localFailed_) {
    done_ = true;
    return true;
  } else {
    bytes = std::move(*localBytes_);
    localBytes_.reset();
  }
  done_ = true;
  // A key that was not given and an empty one are treated alike: both select the default file key.
  const std::string& key = key_.empty() ? CipherKeys::DefaultFileKey() : key_;
  auto plain = XXTEAHelper::Decrypt(XXTEAHelper::AsBytes(bytes), std::string_view(key));
  // If decryption yields nothing, m_assetBundle stays null while the request still ends as done.
  if (plain) m_assetBundle = engine::AssetBundle::LoadFromMemory(std::string(plain->begin(), plain->end()), name_);
  return true;
}

float EncryptedConfigBundleRequest::Progress() {
  if (done_) return 1.0f;
  return web_ ? web_->DownloadProgress() : 0.0f;
}

WebBundleLoadRequest::WebBundleLoadRequest(const std::string& url) {
  if (auto local = LocalFileOf(url)) {
    m_assetBundle = engine::AssetBundle::LoadFromFile(*local);
    // web_ stays null on this path, so IsDone() and Progress() must test done_ before touching it.
    done_ = true;
    return;
  }
  web_ = engine::WebRequest::Get(url);
  web_->Send();
}

bool WebBundleLoadRequest::IsDone() {
  if (done_) return true;
  if (!web_->IsDone()) return false;
  done_ = true;
  if (web_->Result() == engine::WebRequestResult::Success)
    m_assetBundle = engine::AssetBundle::LoadFromMemory(web_->Text(), web_->Url());
  return true;
}

float WebBundleLoadRequest::Progress() { return done_ ? 1.0f : web_->DownloadProgress(); }

// The operation is taken by value so that the suspended routine keeps it alive between frames.
// This only polls IsDone(); something else must call Update(). A null or finished operation
// returns without waiting a frame.
engine::Routine WaitOperation(std::shared_ptr<AssetBundleLoadOperation> op) {
  while (op && !op->IsDone()) co_await engine::NextFrame{};
}

}  // namespace GameFrame
