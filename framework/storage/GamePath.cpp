#include "framework/storage/GamePath.h"

#include "engine/core/Application.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/storage/FileManager.h"
#include "framework/data/GlobalData.h"

namespace GameFrame {

namespace {

std::string BasePath() {
  const std::string& platform = engine::Application::Platform();
  if (platform == "Android" || platform == "IPhonePlayer") return engine::Application::PersistentDataPath() + "/";
  const std::string& data = engine::Application::DataPath();
  size_t slash = data.find_last_of('/');
  return slash == std::string::npos ? data : data.substr(0, slash + 1);
}

}  // namespace

GamePath& GamePath::Storage() {
  static GamePath instance;
  return instance;
}

GamePath& GamePath::Instance() {
  GamePath& g = Storage();
  if (!g.initialised_) g.BuildPaths();
  return g;
}

void GamePath::ResetForTests() { Storage() = GamePath(); }

void GamePath::BuildPaths() {
  if (initialised_) return;
  std::string base = BasePath();
  rootPath_ = base + "LocalFile/";
  logPath_ = rootPath_ + "Log/";
  userDataPath_ = rootPath_ + "UserData/";
  assetsDataPath_ = rootPath_ + "AssetsData/";
  auto& files = FileManager::Instance();
  for (const std::string* p : {&rootPath_, &logPath_, &userDataPath_, &assetsDataPath_}) files.CheckDirection(*p);
  initialised_ = true;
  // Before any saved file is read: what a kill left of a group of writes.
  files.FinishSaveGroup(rootPath_);
}

void GamePath::ReshMineGameDataPath() {
  mineGameDataBasePath_ = rootPath_ + AppSetting::MineGameName() + "/";
  std::string user = GlobalData::LoginUserID();
  mineGameDataPath_ = user.empty() ? mineGameDataBasePath_ : mineGameDataBasePath_ + user + "/";
}

bool GamePath::IsSafeFolderName(std::string_view name) {
  // Past the limit a folder cannot be made (names end at 255 bytes, and a
  // record's temporary file adds to it): refused here, not thrown mid-save.
  if (name.empty() || name.size() > kMaxFolderName || name == "." || name == "..") return false;
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

void GamePath::FindMineGamePath() {
  ReshMineGameDataPath();
  // Both names come from outside (the platform's start-game call, the server):
  // no folder is made for one that could lead out of the data root.
  if (!IsSafeFolderName(AppSetting::MineGameName())) {
    CLog::Error("game name is not a usable folder name: [" + AppSetting::MineGameName() + "]");
    return;
  }
  auto& files = FileManager::Instance();
  const std::string user = GlobalData::LoginUserID();
  if (user.empty() || IsSafeFolderName(user))
    files.CheckDirection(mineGameDataPath_);
  else
    CLog::Error("login user id is not a usable folder name");
  files.CheckDirection(mineGameDataBasePath_);
  BuildMineGameAssetPaths();
}

void GamePath::BuildMineGameAssetPaths() {
  mineGameAssetsPath_ = assetsDataPath_ + AppSetting::MineGameName() + "/";
  mineGameAssetsDataPath_ = assetsDataPath_ + AppSetting::MineGameName() + "/Data/";
  if (!IsSafeFolderName(AppSetting::MineGameName())) return;
  auto& files = FileManager::Instance();
  files.CheckDirection(mineGameAssetsPath_);
  files.CheckDirection(mineGameAssetsDataPath_);
}

void GamePath::CreateUserFolder(const std::string& userId) {
  if (userId.empty()) {
    CLog::FrameworkLog("创建用户文件夹失败，用户ID为空");
    return;
  }
  if (!IsSafeFolderName(userId) || !IsSafeFolderName(AppSetting::MineGameName())) {
    CLog::Error("login user id or game name is not a usable folder name");
    return;
  }
  FileManager::Instance().CheckDirection(rootPath_ + AppSetting::MineGameName() + "/" + userId + "/");
}

}  // namespace GameFrame
