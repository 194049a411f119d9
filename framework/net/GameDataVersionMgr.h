#pragma once
#include <optional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/DataServices.h"

namespace GameFrame {

struct GameDataVersionInfo {
  std::string dataKey;
  int32_t versionNumber = -1;  // -1: never saved
};

// One record downloaded from the server.
struct ServerGameData {
  std::string dataKey;
  std::string JsonData;
  int32_t versionNumber = -1;
};

// Version numbers of the saved records, raised at every local save and
// compared with the server's at login to decide, key by key, what is
// downloaded and what uploaded; "GF_LoginSynDataOver" when both are done.
// The versions live in the record "GameDataVer" of the per-user folder.
// Main thread only.
class GameDataVersionMgr : public IGameDataVersionService {
 public:
  static GameDataVersionMgr& Instance();

  static inline bool IsUseOldDataUpload = true;

  void AddGameVer(const std::string& dataKey) override;
  // Reads the stored user's version file first, so no version falls back;
  // only records synced before are raised. The key is remembered as changed
  // offline: at the next login the device's copy wins a tie.
  void AddOfflineGameVer(const std::string& dataKey) override;
  void RequestGameData(const std::vector<std::string>& keys) override;
  void UserLogin(int64_t uid, bool forceDownload, bool isNewPlayer);
  void CloseSynData();

  void OnServerVersions(const std::map<std::string, int32_t>& versions);
  void OnServerGameData(const std::vector<ServerGameData>& records);
  void OnUploadVersions(const std::map<std::string, int32_t>& versions);

  // Read access for checks.
  const std::vector<std::string>& DownloadList() const { return downloadList_; }
  const std::vector<std::string>& UploadList() const { return uploadList_; }
  bool IsSyncRunning() const { return running_; }
  bool IsClosed() const { return closed_; }
  // The local version of a key, or -2 when it has no entry.
  int32_t LocalVersion(const std::string& key) const;
  // The version file's entries in file order.
  std::vector<GameDataVersionInfo> FileEntries() const;

  // The entries of a version file's text in file order (a key read twice
  // keeps its place); nothing when the text is no JSON array.
  static std::optional<std::vector<GameDataVersionInfo>> ParseVersionFile(std::string_view text);

  // Test seam: forgets every version and flag.
  void ResetForTests();

 private:
  void LoadVersionFile(const std::string& uid);
  void WriteVersionFile();
  void Decide();
  void StartTransfers();
  void CheckCompletion();
  GameDataVersionInfo& Local(const std::string& key);

  // Insertion order is the table order of the version file.
  std::vector<std::unique_ptr<GameDataVersionInfo>> localOrder_;
  std::map<std::string, GameDataVersionInfo*> local_;
  std::vector<std::pair<std::string, int32_t>> server_;
  bool running_ = false;
  bool forceDownload_ = false;
  std::vector<std::string> downloadList_, uploadList_;
  bool forcedUpload_ = false;
  std::vector<GameDataVersionInfo*> fileList_;
  bool closed_ = false;
  std::string loadedUid_;  // whose version file is in memory
  std::vector<std::string> offlineKeys_;
};

// The analytics reports of the sync.
struct GameDataSyncReport {
  static inline std::string uid;
  static void ReportLoginStartSynData(int64_t uid, bool forceDownload, bool isNewPlayer);
  static void ReportLoginSynDataChangeUser(const std::string& previousId);
  static void ReportLoginFocusUpdate();
  static void ReportLoginFocusUpload();
  static void ReportLoginSynDataNeedUpdateData(const std::vector<std::string>& keys);
  static void ReportLoginSynDataNeedUploadData(const std::vector<std::string>& keys);
  static void ReportLoginSynDataActionSucess();
};

}  // namespace GameFrame
