#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/boot/CLog.h"
#include "framework/data/DataManagerBase.h"
#include "framework/DataServices.h"
#include "framework/data/ModelRegister.h"

namespace GameFrame {

// Owns every data manager of the running game: creates the registered ones
// at start-up, saves them all when asked, and routes server answers to them.
// Main thread only.
class DataManagerPool {
 public:
  // One manager per concrete type, in creation order ("table order").
  using Table = std::vector<std::pair<std::type_index, std::unique_ptr<DataManagerBase>>>;

  static DataManagerPool& Instance();

  // Clears the storage-disabled flag, starts a new table and upload queue and,
  // with full initialisation, creates the registered managers of the game.
  void OnInit();
  // Set by the logic module right before OnInit; false in fast mode.
  void SetFullInitialization(bool full) { fullInit_ = full; }

  // The manager of exactly type T; null (with a warning) when there is none.
  template <class T>
  T* GetModel() {
    if (tableReady_) {
      for (auto& [type, m] : table_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(m.get());
    }
    CLog::Warning("未找到[" + detail::FullTypeName(typeid(T)) + "]数据管理器");
    return nullptr;
  }

  // Adds a manager made by the caller. A second manager of a type already in
  // the table is refused with an error and destroyed; the one in the table is
  // returned either way.
  template <class T>
  T* AddModel(std::unique_ptr<T> manager, bool callInit) {
    if (!manager) return nullptr;
    const std::type_index type(typeid(*manager));
    return static_cast<T*>(AddModelOfType(type, std::move(manager), callInit));
  }

  // Every manager's OnSave, in table order, unless storage is disabled; one
  // manager's failure is logged and the rest still save.
  void SaveData();
  // Re-enables storage, saves everything, releases every manager, empties the table.
  void OnRelease();
  // Uploads the queue's changed entries at once.
  void PushDataToServer();
  // Re-sends these records to the server without touching the local files.
  void ResaveKeys(const std::vector<std::string>& keys);
  // The server's copy of a record replaces the manager's record and its local file.
  void OnServerData(const std::string& key, const std::string& json);

  const Table& Managers() const { return table_; }
  // The upload queue; null before OnInit or when no factory is registered.
  INetworkDataContainer* NetworkContainer() { return container_.get(); }

  // While set, SaveData and the options file store nothing.
  static void SetStorageDisabled(bool disabled);
  static bool IsStorageDisabled() { return storageDisabled_; }

  // Drops every manager without saving and forgets all state; for tests.
  void ResetForTests();

 private:
  DataManagerBase* AddModelOfType(std::type_index type, std::unique_ptr<DataManagerBase> manager, bool callInit);
  void CreateRegisteredManagers();

  Table table_;
  bool tableReady_ = false;
  bool fullInit_ = false;
  std::unique_ptr<INetworkDataContainer> container_;
  static inline bool storageDisabled_ = false;
};

// "length=12 md5=..." : what the logs show of a record instead of its text.
std::string RecordSummary(const std::string& json);

}  // namespace GameFrame
