/*
 * Keeps a version number per data key and uses it at login to bring local and server data into
 * line. UserLogin loads the user's version file and asks for the server's versions;
 * OnServerVersions lets Decide sort the keys into a download and an upload list, and
 * StartTransfers sends the requests. OnServerGameData and OnUploadVersions shorten the lists as
 * answers arrive, and CheckCompletion ends the sync once both are empty. running_ marks a sync in
 * progress, while closed_ makes late answers drop out until the next login.
 */
#include "framework/net/GameDataVersionMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/NumberField.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LocalDataFile.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/net/BaseHttpNetTransmitter.h"
#include "framework/net/HttpManager.h"

namespace GameFrame {

namespace {
constexpr const char* kVersionRecord = "GameDataVer";
// Keys changed while the server was not used, as a JSON array of texts.
constexpr const char* kOfflineRecord = "GameDataVerOffline";

bool Contains(const std::vector<std::string>& list, const std::string& key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// Returns how many entries went, which tells the caller whether the key was still awaited.
size_t RemoveAll(std::vector<std::string>& list, const std::string& key) {
  size_t before = list.size();
  list.erase(std::remove(list.begin(), list.end(), key), list.end());
  return before - list.size();
}

// The pointers are borrowed from the pool, so use the list at once and do not store it.
std::vector<DataManagerBase*> AutoSyncManagers() {
  std::vector<DataManagerBase*> out;
  for (const auto& [type, m] : DataManagerPool::Instance().Managers())
    if (m->autoSyn) out.push_back(m.get());
  return out;
}

void Closed() { CLog::GameModelLog("数据同步模块被关闭"); }
}  // namespace

GameDataVersionMgr& GameDataVersionMgr::Instance() {
  static GameDataVersionMgr instance;
  return instance;
}

// Finds the entry or makes one at the end of the order. localOrder_ owns the entries and local_
// only points to them; each entry is allocated on its own so that the pointers survive growth of
// the vector. Both must change together.
GameDataVersionInfo& GameDataVersionMgr::Local(const std::string& key) {
  auto it = local_.find(key);
  if (it != local_.end()) return *it->second;
  auto entry = std::make_unique<GameDataVersionInfo>();
  entry->dataKey = key;
  GameDataVersionInfo* raw = entry.get();
  localOrder_.push_back(std::move(entry));
  local_[key] = raw;
  return *raw;
}

int32_t GameDataVersionMgr::LocalVersion(const std::string& key) const {
  auto it = local_.find(key);
  // -2 means the key is unknown, as distinct from -1, a known key that has no version yet.
  return it == local_.end() ? -2 : it->second->versionNumber;
}

// Returns copies, because the pointers in fileList_ end with the next load of the version file.
std::vector<GameDataVersionInfo> GameDataVersionMgr::FileEntries() const {
  std::vector<GameDataVersionInfo> out;
  for (const auto* e : fileList_) out.push_back(*e);
  return out;
}

void GameDataVersionMgr::AddGameVer(const std::string& dataKey) {
  if (dataKey.empty()) {
    CLog::Error("GameData:AddGameVer时，DataKey为空");
    return;
  }
  // A new key starts at -1, so its first change gives version 0.
  Local(dataKey).versionNumber += 1;
  WriteVersionFile();
}

// Counts a change made while the server is not in use and remembers the key, so that Decide can
// settle a tie in its favour. Unknown keys and those without a version are left alone.
void GameDataVersionMgr::AddOfflineGameVer(const std::string& dataKey) {
  const std::string uid = GlobalData::LoginUserID();
  if (dataKey.empty() || uid.empty()) return;
  // Versions in memory may belong to another user or not be loaded at all; counting on them would
  // write one user's numbers into another's file.
  if (loadedUid_ != uid) LoadVersionFile(uid);
  auto it = local_.find(dataKey);
  if (it == local_.end() || it->second->versionNumber < 0) return;
  it->second->versionNumber += 1;
  WriteVersionFile();
  // The key is noted once, however often it changes: three offline changes raise version 4 to 7
  // but leave a single entry.
  if (!Contains(offlineKeys_, dataKey)) {
    offlineKeys_.push_back(dataKey);
    LocalDataFile::Write(kOfflineRecord, nlohmann::json(offlineKeys_).dump(), true);
  }
}

void GameDataVersionMgr::RequestGameData(const std::vector<std::string>& keys) {
  HttpManager::Instance()->RequestPlayerData(keys);
}

// Starts a login sync and returns before it is done; the rest follows when the server's versions
// arrive. Memory is refreshed for a changed user or a forced download, unless a forced upload is
// due.
void GameDataVersionMgr::UserLogin(int64_t uid, bool forceDownload, bool isNewPlayer) {
  closed_ = false;
  GameDataSyncReport::ReportLoginStartSynData(uid, forceDownload, isNewPlayer);
  CLog::ReleaseLog("GameData:开始数据同步：Uid=" + std::to_string(uid) + " IsNewPlayer=" +
                   (isNewPlayer ? "True" : "False") + " IsFocusUpdate=" + (forceDownload ? "True" : "False"));
  forceDownload_ = forceDownload;
  const std::string uidText = std::to_string(uid);
  bool refresh = false;
  // Has to be read before SetLoginUserID overwrites it, or each login would look like the same
  // user returning.
  const std::string previous = GlobalData::LoginUserID();
  if (uidText == previous) {
    CLog::ReleaseLog("GameData:和上次登陆ID一样 不用刷新内存数据");
  } else {
    GameDataSyncReport::ReportLoginSynDataChangeUser(previous);
    CLog::ReleaseLog("GameData:上次登陆的UserID:" + previous);
    refresh = true;
  }
  GlobalData::SetLoginUserID(uidText);
  if (forceDownload) {
    GameDataSyncReport::ReportLoginFocusUpdate();
    engine::Log::Warning("GameData:强制下载数据");
    refresh = true;
  }
  GamePath::Instance().ReshMineGameDataPath();
  forcedUpload_ = false;
  CLog::ReleaseLog("GameData:IsSynLocalData：" + std::to_string(GlobalData::IsSynLocalData()));
  // A new player whose local data has not been bound yet keeps that data: it is uploaded to the
  // account, and the refresh below is skipped. CheckCompletion sets the flag to 1 so that this
  // does not happen again.
  if (GlobalData::IsSynLocalData() == 0 && isNewPlayer) {
    GameDataSyncReport::ReportLoginFocusUpload();
    forcedUpload_ = true;
    engine::Log::Warning("GameData:强制上传数据");
  } else if (refresh) {
    CLog::ReleaseLog("GameData:刷新一下内存数据");
    for (DataManagerBase* m : AutoSyncManagers()) m->UpdataData(false);
  }
  LoadVersionFile(uidText);
  // OnServerVersions appends, so the answers of an earlier login must go first.
  server_.clear();
  HttpManager::Instance()->RequestAllDataVersions();
}

// Returns nothing if the text is not a JSON array, and skips entries without a text key. Parsing
// is set not to throw; broken text gives a discarded value, which is no array either.
std::optional<std::vector<GameDataVersionInfo>> GameDataVersionMgr::ParseVersionFile(std::string_view text) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return std::nullopt;
  std::vector<GameDataVersionInfo> out;
  for (const auto& e : j) {
    if (!e.is_object() || !e.contains("dataKey") || !e["dataKey"].is_string()) continue;
    const std::string& key = e["dataKey"].get_ref<const std::string&>();
    // A repeated key updates its first entry instead of adding another: versions 3 and then 5 for
    // one key give a single entry with 5.
    auto it = std::find_if(out.begin(), out.end(), [&](const auto& i) { return i.dataKey == key; });
    GameDataVersionInfo& info = it != out.end() ? *it : out.emplace_back(GameDataVersionInfo{key});
    // A version that does not fit is refused (logged); the entry keeps what it had.
    if (e.contains("versionNumber") && e["versionNumber"].is_number_integer())
      if (auto v = ReadNumberField<int32_t>(e["versionNumber"], "versionNumber")) info.versionNumber = *v;
  }
  return out;
}

// Replaces the state in memory with that of the given user, then trims it to the keys that are
// synced now. A file with a and b, and managers for b and c, give b with its version and c with
// -1; a is dropped.
void GameDataVersionMgr::LoadVersionFile(const std::string& uid) {
  GamePath::Instance().CreateUserFolder(uid);
  const std::string text = LocalDataFile::Read(kVersionRecord, true);
  loadedUid_ = uid;
  offlineKeys_.clear();
  {
    const std::string offlineText = LocalDataFile::Read(kOfflineRecord, true);
    auto offline = nlohmann::json::parse(offlineText, nullptr, false);
    if (offline.is_array()) {
      for (const auto& k : offline)
        if (k.is_string()) offlineKeys_.push_back(k.get<std::string>());
    } else if (!offlineText.empty()) {
      // Unreadable but non-empty text is set aside before anything writes the record again. An
      // empty text just means that there is no list.
      LocalDataFile::KeepAside(kOfflineRecord, true, "GameData:离线修改列表无法解析 length=" + std::to_string(offlineText.size()));
    }
  }
  // local_ and fileList_ point into localOrder_, so the three are cleared together.
  local_.clear();
  localOrder_.clear();
  fileList_.clear();
  if (!text.empty()) {
    if (auto entries = ParseVersionFile(text)) {
      for (const auto& e : *entries) Local(e.dataKey).versionNumber = e.versionNumber;
    } else {
      LocalDataFile::KeepAside(kVersionRecord, true, "GameData:版本文件无法解析 length=" + std::to_string(text.size()));
    }
  } else {
    CLog::Warning("Login:用户[" + uid + "] 本地为拥有版本文件");
  }
  std::vector<std::string> synced;
  for (DataManagerBase* m : AutoSyncManagers()) {
    synced.push_back(m->DataKey());
    Local(m->DataKey());  // -1 when new
  }
  for (auto it = localOrder_.begin(); it != localOrder_.end();) {
    if (Contains(synced, (*it)->dataKey)) {
      ++it;
      continue;
    }
    // The map entry goes first, because the key is read from the object that the next line
    // destroys.
    local_.erase((*it)->dataKey);
    it = localOrder_.erase(it);
  }
  WriteVersionFile();
}

void GameDataVersionMgr::WriteVersionFile() {
  fileList_.clear();
  // Made an array explicitly: a default JSON value is null, and with no entries the file would
  // then hold text that ParseVersionFile refuses.
  nlohmann::ordered_json j = nlohmann::ordered_json::array();
  for (const auto& e : localOrder_) {
    // Mirrors what is written, so FileEntries shows the state of the last write.
    fileList_.push_back(e.get());
    j.push_back({{"dataKey", e->dataKey}, {"versionNumber", e->versionNumber}});
  }
  LocalDataFile::Write(kVersionRecord, j.dump(), true);
}

void GameDataVersionMgr::OnServerVersions(const std::map<std::string, int32_t>& versions) {
  if (closed_) {
    Closed();
    return;
  }
  for (const auto& [k, v] : versions) server_.emplace_back(k, v);
  Decide();
  StartTransfers();
}

// Compares both sides key by key. With local a=3, b=7, c=2 and server a=5, b=6, c=2, a is
// downloaded, b is uploaded and c stays as it is, unless c was changed offline.
void GameDataVersionMgr::Decide() {
  downloadList_.clear();
  uploadList_.clear();
  // Each key goes into at most one list: a key both downloaded and uploaded
  // would race its own copy. A forced upload (the local data replaces the
  // account's) comes first, then a forced download, then the versions.
  auto down = [this](const std::string& k) {
    if (!Contains(downloadList_, k) && !Contains(uploadList_, k)) downloadList_.push_back(k);
  };
  auto up = [this](const std::string& k) {
    if (!Contains(downloadList_, k) && !Contains(uploadList_, k)) uploadList_.push_back(k);
  };
  if (forcedUpload_) {
    for (const auto& e : localOrder_) {
      CLog::Warning("GameData:触发老用户数据绑定,强制上传本地数据");
      up(e->dataKey);
    }
  }
  if (forceDownload_)
    for (const auto& [k, v] : server_) down(k);
  for (const auto& [k, v] : server_) {
    auto it = local_.find(k);
    // A key that only the server has is downloaded too.
    if (it == local_.end() || it->second->versionNumber < v) down(k);
  }
  for (const auto& e : localOrder_) {
    auto s = std::find_if(server_.begin(), server_.end(), [&](const auto& p) { return p.first == e->dataKey; });
    // A record changed offline wins a tie: the server's equal version is an older copy.
    const bool offline = Contains(offlineKeys_, e->dataKey);
    // A key the server lacks is uploaded whatever its local version, even -1. An offline change
    // does not beat a higher server version: local 5 against server 6 is already on the download
    // list.
    if (s == server_.end() || s->second < e->versionNumber || (offline && s->second == e->versionNumber))
      up(e->dataKey);
  }
  if (!offlineKeys_.empty()) {
    offlineKeys_.clear();
    // An empty array, not empty text, so that the next load reads it as a valid list without
    // entries.
    LocalDataFile::Write(kOfflineRecord, "[]", true);
  }
}

void GameDataVersionMgr::StartTransfers() {
  // Set before the check, because CheckCompletion clears it again when there is nothing to
  // transfer. In that case the sync ends right here and both blocks below are skipped.
  running_ = true;
  CheckCompletion();
  if (!downloadList_.empty()) {
    for (const auto& k : downloadList_) CLog::Log("需要下载的数据：" + k);
    GameDataSyncReport::ReportLoginSynDataNeedUpdateData(downloadList_);
    HttpManager::Instance()->RequestPlayerData(downloadList_);
  }
  if (!uploadList_.empty()) {
    GameDataSyncReport::ReportLoginSynDataNeedUploadData(uploadList_);
    // A copy, because uploadList_ shrinks as uploads are confirmed and is emptied by CloseSynData;
    // the loop must not depend on it.
    const std::vector<std::string> keys = uploadList_;
    if (IsUseOldDataUpload) {
      DataManagerPool::Instance().ResaveKeys(keys);
      DataManagerPool::Instance().PushDataToServer();
    } else {
      for (const auto& key : keys) {
        for (const auto& [type, m] : DataManagerPool::Instance().Managers()) {
          // Only the first manager with the key is used, so each key is queued at most once.
          if (m->DataKey() != key) continue;
          CLog::GameModelLog("Login:需要上传数据[" + key + "]");
          HttpManager::Instance()->QueueGameData(key, m->ReadLocalData());
          break;
        }
      }
    }
  }
}

// Hands each record to the data managers, also outside a login sync, when data was requested
// singly. Lists and versions are touched only while a sync is running.
void GameDataVersionMgr::OnServerGameData(const std::vector<ServerGameData>& records) {
  if (closed_) {
    Closed();
    return;
  }
  for (const auto& r : records) {
    DataManagerPool::Instance().OnServerData(r.dataKey, r.JsonData);
    if (!running_) continue;
    if (RemoveAll(downloadList_, r.dataKey) > 0)
      CLog::Log("收到游戏数据：,还剩" + std::to_string(downloadList_.size()));
    // A version of -1 is logged and the local number kept, yet the key counts as received, so the
    // sync can still finish.
    if (r.versionNumber == -1)
      CLog::Warning("GameData:数据[" + r.dataKey + "]版本号异常[" + std::to_string(r.versionNumber) + "]");
    else
      Local(r.dataKey).versionNumber = r.versionNumber;
  }
  // Checked after the whole batch, so that the file written at the end has all of its versions.
  // Without the running_ test, the empty lists outside a sync would announce completion again.
  if (running_) CheckCompletion();
}

// Takes over the versions the server gave to uploaded data, so the next login sees both sides
// equal. A key without a local entry leaves the waiting list but gets no version.
void GameDataVersionMgr::OnUploadVersions(const std::map<std::string, int32_t>& versions) {
  if (closed_) {
    Closed();
    return;
  }
  if (!running_) return;
  for (const auto& [key, version] : versions) {
    CLog::GameModelLog("GameData:数据上传成功" + key);
    RemoveAll(uploadList_, key);
    CLog::GameModelLog("GameData:剩余同步数据个数" + std::to_string(uploadList_.size()));
    auto it = local_.find(key);
    if (it == local_.end()) continue;
    it->second->versionNumber = version;
    if (forcedUpload_) {
      // Forced uploads also involve the files on disk. An error here is logged per key and must
      // not escape, or the remaining keys and the completion check would be skipped.
      try {
        const auto& paths = GamePath::Instance();
        FileManager::Instance().CopyFile(paths.MineGameDataBasePath() + key + ".txt",
                                         paths.MineGameDataPath() + key + ".txt");
      } catch (const std::exception& e) {
        CLog::Error(std::string("离线数据覆盖账号数据发生错误：") + e.what());
      }
    }
  }
  CheckCompletion();
}

// Ends the sync once nothing is awaited in either direction; until then it does nothing. Callers
// have to make sure that a sync is running.
void GameDataVersionMgr::CheckCompletion() {
  if (!downloadList_.empty() || !uploadList_.empty()) return;
  if (forcedUpload_) {
    CLog::ReleaseLog("Login:账号数据同步 强制上传数据完成，把本地数据标识成无法再次绑定");
    GlobalData::SetIsSynLocalData(1);
  }
  GameDataSyncReport::ReportLoginSynDataActionSucess();
  // Cleared, and the versions saved, before the message goes out, so that its receivers find the
  // sync finished.
  running_ = false;
  WriteVersionFile();
  CLog::ReleaseLog("Login:同步数据完成");
  MsgDispatcher::SendMessage("GF_LoginSynDataOver");
}

// Abandons the sync without the completion message. Versions in memory and on disk stay, and
// answers still on their way are ignored until UserLogin opens the module again.
void GameDataVersionMgr::CloseSynData() {
  closed_ = true;
  running_ = false;
  forceDownload_ = false;
  forcedUpload_ = false;
  downloadList_.clear();
  uploadList_.clear();
}

// Resets memory only; records already written to disk remain. The static id of the reports is
// included, since it would otherwise carry over from one test to the next.
void GameDataVersionMgr::ResetForTests() {
  localOrder_.clear();
  local_.clear();
  server_.clear();
  fileList_.clear();
  downloadList_.clear();
  uploadList_.clear();
  running_ = forceDownload_ = forcedUpload_ = closed_ = false;
  loadedUid_.clear();
  offlineKeys_.clear();
  IsUseOldDataUpload = true;
  GameDataSyncReport::uid.clear();
}

// ---- reports ----

namespace {
// Puts a star after each key, the last one too: a and b give "a*b*", and an empty list gives an
// empty text.
std::string JoinKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& k : keys) out += k + "*";
  return out;
}
}  // namespace

void GameDataSyncReport::ReportLoginStartSynData(int64_t id, bool forceDownload, bool isNewPlayer) {
  // Kept for the later reports, which all send this id, so this one has to come first in a login.
  uid = std::to_string(id);
  SendNetReport("login_startsyndata", {{"login_uid", uid},
                                       {"login_isnewplayer", isNewPlayer ? 1 : 0},
                                       {"login_isfocusupdate", forceDownload ? 1 : 0}});
}
void GameDataSyncReport::ReportLoginSynDataChangeUser(const std::string& previousId) {
  SendNetReport("login_SynDatachangeuser", {{"login_uid", uid}, {"login_lastuid", previousId}});
}
void GameDataSyncReport::ReportLoginFocusUpdate() { SendNetReport("login_focusupdate", {{"login_uid", uid}}); }
void GameDataSyncReport::ReportLoginFocusUpload() { SendNetReport("login_focusupload", {{"login_uid", uid}}); }
void GameDataSyncReport::ReportLoginSynDataNeedUpdateData(const std::vector<std::string>& keys) {
  SendNetReport("login_synData_needUpdateData", {{"login_uid", uid}, {"login_keys", JoinKeys(keys)}});
}
void GameDataSyncReport::ReportLoginSynDataNeedUploadData(const std::vector<std::string>& keys) {
  SendNetReport("login_syndata_needuploaddata", {{"login_uid", uid}, {"login_keys", JoinKeys(keys)}});
}
void GameDataSyncReport::ReportLoginSynDataActionSucess() {
  SendNetReport("login_syndata_actionsuccess", {{"login_uid", uid}});
}

}  // namespace GameFrame
