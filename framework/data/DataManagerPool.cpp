/*
 * Keeps the running game's data managers in one table and moves their records between memory,
 * local files and the upload queue. Registrations collect in a process-wide list; OnInit starts
 * the queue and, with full initialisation, builds the current game's managers from that list in
 * sorted order. SaveData and OnRelease then walk the table in the same order, while server answers
 * are matched to managers by DataKey. The storage-disabled flag is static and gates SaveData for
 * the whole pool.
 */
#include "framework/data/DataManagerPool.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/MD5Utils.h"
#include "framework/storage/UserDataPrefs.h"

namespace GameFrame {

namespace detail {

namespace {
// Function-local, so a registration made during static initialisation still finds the vector
// constructed.
std::vector<ModelRegister>& Registry() {
  static std::vector<ModelRegister> entries;
  return entries;
}

std::string Demangle(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free deleter; on failure the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

std::string SimpleTypeName(const std::type_info& type) {
  std::string full = Demangle(type);
  auto colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

std::string FullTypeName(const std::type_info& type) {
  std::string full = Demangle(type);
  // "GameFrame::UserDataManager" becomes "GameFrame.UserDataManager".
  for (size_t p = full.find("::"); p != std::string::npos; p = full.find("::", p + 1)) full.replace(p, 2, ".");
  return full;
}

bool RegisterModel(ModelRegister entry) {
  auto& r = Registry();
  for (const auto& e : r)
    if (e.Type == entry.Type) return false;
  r.push_back(std::move(entry));
  return true;
}

}  // namespace detail

// The pointers aim into the registry vector, so a later RegisterModel can invalidate them. Sorting
// by Order, then TypeName, keeps creation order independent of the order of registration.
std::vector<const ModelRegister*> RegisteredModels() {
  std::vector<const ModelRegister*> out;
  for (const auto& e : detail::Registry()) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [](const ModelRegister* a, const ModelRegister* b) {
    if (a->Order != b->Order) return a->Order < b->Order;
    return a->TypeName < b->TypeName;
  });
  return out;
}

const ModelRegister* FindModelRegister(std::type_index type) {
  for (const auto& e : detail::Registry())
    if (e.Type == type) return &e;
  return nullptr;
}

// The length counts bytes, not characters: "{}" gives length=2.
std::string RecordSummary(const std::string& json) {
  return "length=" + std::to_string(json.size()) + " md5=" + MD5Utils::MD5(json);
}

DataManagerPool& DataManagerPool::Instance() {
  static DataManagerPool pool;
  return pool;
}

void DataManagerPool::OnInit() {
  storageDisabled_ = false;
  table_.clear();
  // Set before the managers are created, so GetModel already works inside their OnInit.
  tableReady_ = true;
  INetworkDataContainerFactory* factory = DataServices::NetworkDataContainerFactory();
  container_ = factory ? factory->CreateContainer() : nullptr;
  // Started ahead of the managers, whose OnInit may load from the server.
  if (container_) container_->Start();
  if (fullInit_) CreateRegisteredManagers();
  CLog::GameModelLog("初始化DataManagerPool完成");
}

void DataManagerPool::CreateRegisteredManagers() {
  const std::string& game = AppSetting::MineGameName();
  for (const ModelRegister* e : RegisteredModels()) {
    if (e->GameName != game || !e->CreatedAtStart) continue;
    std::unique_ptr<DataManagerBase> m = e->Create();
    // Must precede OnInit, because the first load depends on autoSyn.
    m->autoSyn = e->AutoSyn;
    DataManagerBase* raw = m.get();
    // The manager enters the table before its OnInit, so lookups made there find it and those
    // created earlier, but not later ones.
    table_.emplace_back(e->Type, std::move(m));
    raw->OnInit();
  }
}

DataManagerBase* DataManagerPool::AddModelOfType(std::type_index type, std::unique_ptr<DataManagerBase> manager,
                                                 bool callInit) {
  if (!tableReady_) tableReady_ = true;
  for (auto& [t, m] : table_) {
    if (t == type) {
      const DataManagerBase& added = *manager;
      CLog::Error("已添加过数据管理器:" + detail::FullTypeName(typeid(added)));
      return m.get();
    }
  }
  if (const ModelRegister* reg = FindModelRegister(type)) manager->autoSyn = reg->AutoSyn;
  DataManagerBase* raw = manager.get();
  table_.emplace_back(type, std::move(manager));
  if (callInit) raw->OnInit();
  return raw;
}

void DataManagerPool::SaveData() {
  if (storageDisabled_) {
    CLog::Warning("数据存储功能被禁用了");
    return;
  }
  for (auto& [type, m] : table_) {
    try {
      m->OnSave();
    } catch (const std::exception& e) {
      engine::Log::Error("保存数据[" + m->DataKey() + "]时发生异常=" + e.what());
    }
  }
}

void DataManagerPool::OnRelease() {
  // Cleared first, otherwise SaveData would return without saving.
  storageDisabled_ = false;
  SaveData();
  // A separate pass after all saves, with the table still full, so managers can reach each other
  // while releasing.
  for (auto& [type, m] : table_) m->OnRelease();
  table_.clear();
}

void DataManagerPool::PushDataToServer() {
  if (container_) container_->UploadNow();
}

void DataManagerPool::ResaveKeys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) {
    for (auto& [type, m] : table_) {
      if (m->DataKey() != key) continue;
      CLog::GameModelLog("Login:账号数据同步 ------需要上传数据[" + key + "]");
      // With localSave off, SaveLocalData leaves the file and its version alone. Keys without a
      // manager are skipped.
      m->localSave = false;
      m->OnSave();
      m->localSave = true;
      break;
    }
  }
}

void DataManagerPool::OnServerData(const std::string& key, const std::string& json) {
  // The record itself stays out of the log: it is the player's data.
  CLog::GameModelLog("接收到服务器回传数据Key[" + key + "] Info[" + RecordSummary(json) + "]");
  for (auto& [type, m] : table_) {
    if (m->DataKey() != key) continue;
    // A server copy the manager cannot read is kept aside by it; the local
    // file stays the record, so nothing of the player's is replaced by it.
    if (!m->AcceptRecordText(json, DataManagerBase::RecordOrigin::Server)) {
      // A refusing manager has started from defaults, so the local text is loaded again to bring
      // the player's values back into memory.
      m->AcceptRecordText(m->ReadLocalData(), DataManagerBase::RecordOrigin::LocalFile);
      continue;
    }
    m->WriteLocalFile(json);
  }
}

void DataManagerPool::SetStorageDisabled(bool disabled) {
  engine::Log::Warning(disabled ? "禁用数据全局存储" : "激活数据全局存储");
  storageDisabled_ = disabled;
}

void DataManagerPool::ResetForTests() {
  table_.clear();
  tableReady_ = false;
  fullInit_ = false;
  container_.reset();
  storageDisabled_ = false;
}

}  // namespace GameFrame
