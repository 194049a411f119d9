#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gameserver {

// One saved record of an account, as the game uploaded it.
struct StoredRecord {
  std::string json;
  int32_t version = 0;
};

// What a login finds of its account.
struct AccountLogin {
  int64_t uid = 0;
  bool newAccount = false;    // made by this login
  bool dataUploaded = false;  // the account has had its data uploaded before
  bool newDevice = false;     // an account that had not seen this device before
};

// The game server's accounts (one per platform user id, each with its own
// uid) and every account's records. Kept in memory, and, when it has a
// folder, written there whole after every change (durably, through a
// temporary file), so that a server started again on the folder has them
// all. Not thread-safe: the server serialises access.
class ServerStore {
 public:
  // No folder: memory only.
  ServerStore() = default;
  explicit ServerStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Reads the folder's store; a missing store is an empty one. False (with
  // the reason) when the file is there but does not read, so that a server
  // never starts over the accounts it cannot read.
  bool Load(std::string* error);
  // The store's text, as Load reads it from the file; false (with the reason) when it does not read.
  bool LoadText(const std::string& text, std::string* error);
  std::filesystem::path File() const { return folder_.empty() ? std::filesystem::path() : folder_ / kFileName; }

  AccountLogin Login(const std::string& userId, const std::string& deviceId);
  void MarkUploaded(int64_t uid);
  // Stores each record (key to JSON text) with its next version; the new versions.
  std::map<std::string, int32_t> Update(int64_t uid, const std::map<std::string, std::string>& records);
  void Put(int64_t uid, const std::string& key, const std::string& json, int32_t version);
  std::optional<StoredRecord> Get(int64_t uid, const std::string& key) const;
  std::vector<std::string> Keys(int64_t uid) const;

  static constexpr const char* kFileName = "game-server-store.json";

 private:
  struct Account {
    int64_t uid = 0;
    std::set<std::string> devices;
    bool uploaded = false;
  };
  void Save();

  std::filesystem::path folder_;
  int64_t nextUid_ = 10001;
  std::map<std::string, Account> accounts_;  // by platform user id
  std::map<int64_t, std::map<std::string, StoredRecord>> records_;
};

}  // namespace gameserver
