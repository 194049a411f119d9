/*
 * Works out the framework's folder paths and has FileManager check them. The fixed folders are
 * built on the first Instance call; the per-game ones follow from them and need FindMineGamePath,
 * which reads the current game name and login user.
 */
#include "framework/GamePath.h"

#include "engine/core/Application.h"
#include "framework/AppSetting.h"
#include "framework/CLog.h"
#include "framework/FileManager.h"
#include "framework/GlobalData.h"

namespace GameFrame {

namespace {

std::string BasePath() {
  const std::string& platform = engine::Application::Platform();
  if (platform == "Android" || platform == "IPhonePlayer") return engine::Application::PersistentDataPath() + "/";
  // Off mobile, the folder holding the data folder is used: "/apps/demo_Data" gives "/apps/".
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

// Assigns over the same object, so held references stay valid, but the paths are empty until
// Instance runs again.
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
}

// Only sets the strings. With root "/d/LocalFile/", game "chess" and user "42" the data path is
// "/d/LocalFile/chess/42/"; with no user it equals the base path. A change of user or game needs
// another call.
void GamePath::ReshMineGameDataPath() {
  mineGameDataBasePath_ = rootPath_ + AppSetting::MineGameName() + "/";
  std::string user = GlobalData::LoginUserID();
  mineGameDataPath_ = user.empty() ? mineGameDataBasePath_ : mineGameDataBasePath_ + user + "/";
}

void GamePath::FindMineGamePath() {
  ReshMineGameDataPath();
  auto& files = FileManager::Instance();
  files.CheckDirection(mineGameDataPath_);
  files.CheckDirection(mineGameDataBasePath_);
  BuildMineGameAssetPaths();
}

void GamePath::BuildMineGameAssetPaths() {
  mineGameAssetsPath_ = assetsDataPath_ + AppSetting::MineGameName() + "/";
  mineGameAssetsDataPath_ = assetsDataPath_ + AppSetting::MineGameName() + "/Data/";
  auto& files = FileManager::Instance();
  files.CheckDirection(mineGameAssetsPath_);
  files.CheckDirection(mineGameAssetsDataPath_);
}

void GamePath::CreateUserFolder(const std::string& userId) {
  if (userId.empty()) {
    CLog::FrameworkLog("创建用户文件夹失败，用户ID为空");
    return;
  }
  // Same layout as ReshMineGameDataPath, but the stored paths stay unchanged.
  FileManager::Instance().CheckDirection(rootPath_ + AppSetting::MineGameName() + "/" + userId + "/");
}

}  // namespace GameFrame
