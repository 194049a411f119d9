/*
 * Runs the first start-up step as coroutines: load keywords and settings, wait for the platform's
 * game table, then settle where the bundles come from. Without a pack, VersionInitRoutine takes a
 * cached file list or starts StreamingFileListRoutine; with one, it works from the pack's folder.
 * A reader made here goes to ResourcesModule before Complete sets IsInitialized and calls
 * InitCallback. A routine that meets an error logs it and returns without Complete. Shutdown
 * replaces life_, which the routines check after their waits, so an old run does not finish into a
 * new one.
 */
#include "framework/resources/VersionMondule.h"

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/storage/FileManager.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/storage/KeywordEncryption.h"
#include "framework/Services.h"
#include "framework/runtime/UpdateManager.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFrame {

const char* ToLogString(GPAssetPackType t) {
  switch (t) {
    case GPAssetPackType::Disable: return "Disable";
    case GPAssetPackType::InstallTime: return "InstallTime";
    case GPAssetPackType::FastFollow: return "FastFollow";
    case GPAssetPackType::Ondemand: return "Ondemand";
  }
  return "Disable";
}

namespace {

// The result of FetchBytes, shared with the routine that waits for it. ok stays false unless the
// body was read; error then says why.
struct Fetch {
  bool ok = false;
  std::string body;
  std::string error;
};

// The bytes at an address: a local path (or "file://" address) is read
// directly, anything else through the engine's web request. Ends on a later frame.
engine::Routine FetchBytes(std::string url, std::shared_ptr<Fetch> out) {
  std::string path;
  if (url.rfind("file://", 0) == 0) {
    path = url.substr(7);
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
  } else if (url.find("://") == std::string::npos) {
    path = url;
  }
  if (!path.empty()) {
    // The wait keeps the promise that even a local read ends on a later frame, like a web request.
    co_await engine::NextFrame{};
    auto bytes = FileManager::Instance().ReadFileBytes(path);
    if (!bytes) {
      out->error = "cannot read " + path;
      co_return;
    }
    out->body.assign(bytes->begin(), bytes->end());
    out->ok = true;
    co_return;
  }
  auto request = engine::WebRequest::Get(url);
  co_await request->Send();
  if (request->Result() != engine::WebRequestResult::Success) {
    out->error = request->Error();
    co_return;
  }
  out->body = request->Text();
  out->ok = true;
}

std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that itself contains the
  // searched word is not replaced again. With "assets" to "/x/assets", "assets/g" becomes
  // "/x/assets/g" and the loop ends.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// A view, not a copy: it is valid only while s lives unchanged.
std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

std::map<std::string, std::shared_ptr<IBundleServices>>& VersionMondule::fileListCache() {
  static std::map<std::string, std::shared_ptr<IBundleServices>> cache;
  return cache;
}

namespace {
// The reference lets one function serve both the setter and the getter. The service is not owned
// here and is never deleted.
IAssetPackService*& PackService() {
  static IAssetPackService* service = nullptr;
  return service;
}
}  // namespace

void VersionMondule::SetAssetPackService(IAssetPackService* service) { PackService() = service; }
IAssetPackService* VersionMondule::AssetPackService() { return PackService(); }

void VersionMondule::Init(const ModuleArgs& args) {
  // Once initialized, a repeated call only answers through InitCallback and starts no second
  // routine.
  if (IsInitialized) {
    if (InitCallback) InitCallback();
    return;
  }
  UpdateManager::Instance()->StartRoutine(VersionInitRoutine());
}

void VersionMondule::Shutdown() {
  IsInitialized = false;
  life_ = std::make_shared<int>(0);
}

void VersionMondule::Complete(const std::string& closingLine) {
  // Set before the callback, so code run from InitCallback already sees the module as ready.
  IsInitialized = true;
  CLog::FrameworkLog(closingLine);
  if (InitCallback) InitCallback();
}

engine::Routine VersionMondule::VersionInitRoutine() {
  // Taken before the first wait. After Shutdown has replaced life_, this pointer is expired and
  // the routine leaves at its next check.
  std::weak_ptr<int> life = life_;
  co_await KeywordEncryption::LoadKeywords();
  co_await AppSetting::LoadProjectSetting();
  while (AssetPackService() && !AssetPackService()->IsGameInfoLoaded()) co_await engine::NextFrame{};
  if (life.expired()) co_return;

  const std::string& game = AppSetting::MineGameName();
  auto type = AssetPackService() ? AssetPackService()->GetGameAssetType(game) : GPAssetPackType::Disable;
  // A value outside the enum, such as 7, counts as no pack.
  if (type < GPAssetPackType::Disable || type > GPAssetPackType::Ondemand) type = GPAssetPackType::Disable;
  CLog::FrameworkLog(std::string("assetPackType==") + ToLogString(type));

  if (type == GPAssetPackType::Disable) {
    // The new resource mode takes no file list from this module, so initialization is complete
    // without one.
    if (AppSetting::UseNewRes) {
      Complete("初始化VersionMondule完成3333");
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
    if (life.expired()) co_return;
    auto& cache = fileListCache();
    if (auto it = cache.find(game); it != cache.end()) {
      bundleServices = it->second;
      OnFileListReady();
    } else {
      UpdateManager::Instance()->StartRoutine(StreamingFileListRoutine());
    }
    co_return;
  }

  CLog::FrameworkLog("资源进行了谷歌资源分包");
  co_await engine::WaitSeconds{0.5f};
  if (life.expired()) co_return;
  std::string path = AssetPackService() ? AssetPackService()->GetGoogleAssetPath(game) : std::string();
  CLog::FrameworkLog("GoogleAssetPath==" + path);
  if (path.empty()) {
    CLog::Error("谷歌资源未下载完成");
    if (Services::SDK()) Services::SDK()->ShowToast("警告：谷歌资源未下载完成");
    co_return;
  }
  std::string text;
  if (type == GPAssetPackType::InstallTime) {
    // "assets/g" becomes the streaming assets folder followed by "/g". That folder can be an
    // address inside the app package, so the list is fetched with FetchBytes and not opened as a
    // plain file.
    path = ReplaceAll(path, "assets", engine::Application::StreamingAssetsPath());
    CLog::Log("InstallTime Path==" + path);
    if (!AppSetting::UseNewRes) {
      const std::string url = path + "/ABFiles.txt";
      CLog::FrameworkLog("开始加载谷歌分包资源abfile文件:" + url);
      auto fetched = std::make_shared<Fetch>();
      co_await FetchBytes(url, fetched);
      if (life.expired()) co_return;
      if (!fetched->ok)
        CLog::Error("加载谷歌资源abfile错误：" + fetched->error);
      else
        text = FileManager::Instance().DecryptString(Bytes(fetched->body));
    }
  } else if (!AppSetting::UseNewRes) {
    // FastFollow and Ondemand packs share this branch: their path is used as it is, and the list
    // is read directly, without a wait.
    const std::string file = path + "/ABFiles.txt";
    CLog::FrameworkLog("开始读取abfile文件Ondemand:" + file);
    text = FileManager::Instance().ReadFilByEncrypt(file);
  }
  CLog::Log("InstallTime str==" + std::to_string(text.size()) + " bytes");
  std::string closing = "初始化VersionMondule完成";
  // With UseNewRes no list was read, so an empty text is the normal case: the pack's path itself
  // is the result, which YOResourcesModule::Init copies later. In the older mode an empty text is
  // an error.
  if (text.empty()) {
    CLog::Log("InstallTime str empty");
    if (!AppSetting::UseNewRes) {
      CLog::Error("谷歌资源abfile文件为空");
      co_return;
    }
    googleDeliveryRootPath = path;
    CLog::Log("set googleDeliveryRootPath==" + path);
    closing = "初始化VersionMondule完成222";
  } else {
    CLog::Log("InstallTime str not empty");
    auto reader = std::make_shared<RemotePatchManifestReader>(text, path, static_cast<int>(type));
    if (!reader->Manifest()->IsValid()) {
      CLog::Error("谷歌资源abfile文件无法解析：" + reader->Manifest()->Error());
      co_return;
    }
    bundleServices = reader;
    if (auto* resources = GameFrameEntry::GetModule<ResourcesModule>()) resources->bundleServices = bundleServices;
  }
  Complete(closing);
}

engine::Routine VersionMondule::StreamingFileListRoutine() {
  std::weak_ptr<int> life = life_;
  for (const auto& [game, list] : AppSetting::DynamicABFileList)
    CLog::Log("gameName[" + game + "] abfile[" + list + "]");
  std::string url = AppSetting::StreamingAssetsURL() + "ABFiles.txt";
  // In this mode the game's own entry wins, then the single DynamicABFile, then "ABFiles.txt". If
  // the table maps the current game to "a.txt", the address ends in "a.txt" even when
  // DynamicABFile is set too.
  if (AppSetting::IsDYResMode_Web()) {
    if (auto it = AppSetting::DynamicABFileList.find(AppSetting::MineGameName());
        it != AppSetting::DynamicABFileList.end()) {
      CLog::Log("DynamicABFileList=" + it->second);
      url = AppSetting::StreamingAssetsURL() + it->second;
    } else if (AppSetting::DynamicABFile && !AppSetting::DynamicABFile->empty()) {
      CLog::Log("DynamicABFile=" + *AppSetting::DynamicABFile);
      url = AppSetting::StreamingAssetsURL() + *AppSetting::DynamicABFile;
    }
  }
  CLog::ReleaseLog("StreamingABFiles" + url);
  auto fetched = std::make_shared<Fetch>();
  co_await FetchBytes(url, fetched);
  if (life.expired()) co_return;
  if (!fetched->ok) {
    CLog::Error("加载ABFileStreaming错误：" + fetched->error);
    co_return;
  }
  std::string text;
  // Only the release list is encrypted; the other kind is used as plain text.
  if (AppSetting::IsReleaseAB) {
    text = FileManager::Instance().DecryptString(Bytes(fetched->body));
    CLog::ReleaseLog("ABFileStreaming正式：");
  } else {
    text = fetched->body;
    CLog::ReleaseLog("ABFileStreaming测试：");
  }
  auto reader = std::make_shared<StreamingPatchManifestReader>();
  reader->ReadStreamingPatchManifest(text);
  if (!reader->Manifest()->IsValid()) {
    // A list that does not read would make every bundle look missing.
    CLog::Error("ABFileStreaming无法解析：" + reader->Manifest()->Error());
    co_return;
  }
  bundleServices = reader;
  auto& cache = fileListCache();
  const std::string& game = AppSetting::MineGameName();
  // The reader cached first stays in the cache, while this run goes on with the one just read.
  if (cache.count(game))
    CLog::Warning("已经缓存了ABFile文件，又重新加载了一遍");
  else
    cache.emplace(game, reader);
  OnFileListReady();
}

// The reader must reach ResourcesModule before Complete, because InitCallback lets the start-up go
// on and ResourcesModule needs it before its own Init.
void VersionMondule::OnFileListReady() {
  if (!AppSetting::UseNewRes)
    if (auto* resources = GameFrameEntry::GetModule<ResourcesModule>()) resources->bundleServices = bundleServices;
  Complete("初始化VersionMondule完成");
}

}  // namespace GameFrame
