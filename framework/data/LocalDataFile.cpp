#include "framework/data/LocalDataFile.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/core/DurableFile.h"

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/storage/CipherKeys.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/Services.h"
#include "framework/storage/XXTEAHelper.h"

namespace GameFrame {

namespace {

std::string ToText(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Every folder between the data root and `folder` must be one safe name, so
// that a game name or user id from outside cannot lead the path elsewhere.
bool IsInsideRoot(const std::string& folder, const std::string& root) {
  if (root.empty() || folder.size() <= root.size() || folder.compare(0, root.size(), root) != 0) return false;
  std::string_view rest = std::string_view(folder).substr(root.size());
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  while (!rest.empty()) {
    auto slash = rest.find('/');
    if (!LocalDataFile::IsSafeFolderName(rest.substr(0, slash))) return false;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return true;
}

}  // namespace

bool LocalDataFile::IsSafeFolderName(std::string_view name) { return GamePath::IsSafeFolderName(name); }

std::optional<std::string> LocalDataFile::RecordPath(const std::string& key, bool autoSyn) {
  GamePath& paths = GamePath::Instance();
  const std::string& folder = autoSyn ? paths.MineGameDataPath() : paths.MineGameDataBasePath();
  if (!IsInsideRoot(folder, paths.RootPath()) || !IsSafeFolderName(key)) return std::nullopt;
  // Each name is one folder: game "a/b" would otherwise share the records of
  // user "b" of game "a" (and "x/" those of "x"), pieces that are each safe.
  if (!IsSafeFolderName(AppSetting::MineGameName())) return std::nullopt;
  if (const std::string user = GlobalData::LoginUserID(); autoSyn && !user.empty() && !IsSafeFolderName(user))
    return std::nullopt;
  return folder + key + ".txt";
}

bool LocalDataFile::Write(const std::string& key, const std::string& json, bool autoSyn,
                          std::function<void(bool)> done) {
  try {
    auto path = RecordPath(key, autoSyn);
    if (!path) {
      CLog::Error("存储本地文件发生异常：数据文件夹名称无效[" + key + "]");
      return false;
    }
    // The record is the player's data: the log shows its size and digest only.
    CLog::GameModelLog("Login:存储本地数据文件=savePath:[" + *path + "]  str[" + RecordSummary(json) + "]");
    // An empty text is no record: the file goes, so that an empty file on
    // disk only ever means a damaged one.
    if (json.empty()) {
      // In order with the record's queued writes, which would otherwise bring it back.
      FileManager::Instance().DelFileInOrder(*path);
      if (done) done(true);
      return true;
    }
    auto bytes = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(json), CipherKeys::RecordKey());
    return FileManager::Instance().SaveBytesViaTemp(*path, bytes, std::move(done));
  } catch (const std::exception& e) {
    CLog::Error(std::string("存储本地文件发生异常：") + e.what());
    return false;
  }
}

std::string LocalDataFile::Read(const std::string& key, bool autoSyn) {
  auto path = RecordPath(key, autoSyn);
  if (!path) {
    CLog::Error("读取[" + key + "]本地文件发生异常:数据文件夹名称无效");
    return {};
  }
  auto& files = FileManager::Instance();
  // What a killed write of an earlier run left beside the file is never the record.
  engine::RemoveStrayTemp(*path);
  if (!files.IsFileExists(*path)) return {};
  std::string failure;
  std::string exceptionName;
  try {
    auto bytes = files.ReadFileBytes(*path);
    if (!bytes) {
      exceptionName = "IOException";
      failure = "file cannot be read";
    } else if (bytes->empty()) {
      // Nothing the game saves encrypts to no bytes: an empty file is a write that never finished.
      exceptionName = "EndOfStreamException";
      failure = "empty file";
    } else if (auto plain = XXTEAHelper::Decrypt(*bytes, CipherKeys::RecordKey())) {
      std::string text = ToText(*plain);
      CLog::GameModelLog("Login:读取本地数据文件=savePath:[" + *path + "]  str[" + RecordSummary(text) + "]");
      return text;
    } else {
      exceptionName = "InvalidDataException";
      failure = "length word out of range";
    }
  } catch (const std::exception& e) {
    exceptionName = "Exception";
    failure = e.what();
  }
  if (auto* r = Services::Report()) r->Reportclient_error(1006, "path=" + key + " exceptionName=" + exceptionName);
  KeepAside(key, autoSyn, "读取[" + key + "]本地文件发生异常:" + failure);
  return {};
}

namespace {

std::optional<std::string> LogKept(const std::optional<std::string>& aside, const std::string& line,
                                   const std::string& error) {
  if (aside) {
    CLog::Error(line + "，原文件已保留为[" + std::filesystem::path(*aside).filename().string() + "]");
  } else {
    CLog::Error(line + "，无法保留原文件:" + error);
  }
  return aside;
}

}  // namespace

std::optional<std::string> LocalDataFile::KeepAside(const std::string& key, bool autoSyn, const std::string& line) {
  auto path = RecordPath(key, autoSyn);
  std::error_code ec;
  if (!path || !std::filesystem::exists(*path, ec)) {
    CLog::Error(line);
    return std::nullopt;
  }
  std::string error;
  auto aside = engine::KeepAside(*path, &error);
  return LogKept(aside, line, error);
}

std::optional<std::string> LocalDataFile::KeepTextAside(const std::string& key, bool autoSyn, const std::string& text,
                                                        const std::string& line) {
  auto path = RecordPath(key, autoSyn);
  if (!path) {
    CLog::Error(line);
    return std::nullopt;
  }
  std::string error;
  std::optional<std::string> aside;
  try {
    FileManager::Instance().CheckFileSavePath(*path, false);
    auto bytes = XXTEAHelper::Encrypt(XXTEAHelper::AsBytes(text), CipherKeys::RecordKey());
    aside = engine::KeepBytesAside(*path, bytes, &error);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return LogKept(aside, line, error);
}

std::string LocalDataFile::ReadEncryptedText(const std::string& path) {
  auto bytes = FileManager::Instance().ReadFileBytes(path);
  if (!bytes) return {};
  return DecryptBytesToString(*bytes);
}

std::string LocalDataFile::DecryptBytesToString(std::span<const uint8_t> bytes) {
  auto plain = XXTEAHelper::Decrypt(bytes, CipherKeys::StoredTextKey());
  return plain ? ToText(*plain) : std::string();
}

std::optional<std::vector<uint8_t>> LocalDataFile::DecryptBytes(std::span<const uint8_t> bytes, std::string_view key) {
  return XXTEAHelper::Decrypt(bytes, key.empty() ? std::string_view(CipherKeys::DefaultFileKey()) : key);
}

std::optional<std::vector<uint8_t>> LocalDataFile::ReadDecryptedFile(const std::string& path) {
  auto bytes = FileManager::Instance().ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return XXTEAHelper::Decrypt(*bytes, CipherKeys::StoredTextKey());
}

void LocalDataFile::ClearAll() {
  GamePath& paths = GamePath::Instance();
  auto& files = FileManager::Instance();
  const std::string& game = AppSetting::MineGameName();
  // With an empty or odd game name "root + name" would be the whole data
  // root (other games, logs) or somewhere outside it.
  if (IsSafeFolderName(game)) {
    files.DeletDir(paths.RootPath() + game + "/");
  } else {
    CLog::Error("清空本地数据文件夹失败：游戏名无效[" + game + "]");
  }
  files.DeletDir(paths.UserDataPath());
  DataManagerPool::SetStorageDisabled(true);
  CLog::FrameworkLog("清空本地数据文件夹");
}

}  // namespace GameFrame
