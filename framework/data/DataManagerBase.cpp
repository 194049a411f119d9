#include "framework/data/DataManagerBase.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>

#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/DataServices.h"
#include "framework/data/LocalDataFile.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/MD5Utils.h"

namespace GameFrame {

std::string DataManagerBase::DataKey() const { return detail::SimpleTypeName(typeid(*this)); }

void DataManagerBase::SaveLocalData(const std::string& json) {
  ILoginService* login = DataServices::Login();
  const bool logining = login && login->HasLoginProcedure() && login->IsLogining();
  const std::string key = DataKey();
  std::string md5;
  if (!logining) {
    md5 = MD5Utils::MD5(json);
    // A file that went (its folder deleted while the game runs) is written
    // whole again, even though the record did not change.
    if (!md5.empty() && md5 == lastMD5 && LocalFileExists()) {
      CLog::Log("[" + key + "]数据没有发生变化，不存储");
      return;
    }
  }
  const bool loginOverride = logining && login->IsLoginInvalid();
  // Try-out and login-only accounts keep their records off the disk, and so
  // off the server: the override must not queue what was never stored.
  const bool accountStores = DataServices::AccountType() >= 10;
  auto serverPath = [&] { return ((loginOverride && accountStores) || DataServices::IsUseServer()) && autoSyn; };

  if (localSave) {
    // Remembered once the write is asked, and forgotten again when it fails
    // on the way to the disk, so the next save of the same text retries it.
    const bool written = WriteLocalFile(json, [self = std::weak_ptr<DataManagerBase*>(self_), md5](bool ok) {
      if (ok) return;
      if (auto alive = self.lock(); alive && (*alive)->lastMD5 == md5) (*alive)->lastMD5.clear();
    });
    if (written && !logining) lastMD5 = md5;
    if (written && serverPath()) {
      if (auto* versions = DataServices::GameDataVersion()) versions->AddGameVer(key);
    } else if (written && autoSyn && !logining && !GlobalData::LoginUserID().empty()) {
      if (auto* versions = DataServices::GameDataVersion()) versions->AddOfflineGameVer(key);
    }
  }
  if (serverPath()) {
    if (auto* queue = DataManagerPool::Instance().NetworkContainer()) queue->AddData(key, json);
  }
}

std::string DataManagerBase::ReadLocalData() { return LocalDataFile::Read(DataKey(), autoSyn); }

void DataManagerBase::UpdataData(bool fromServer) {
  auto* versions = DataServices::GameDataVersion();
  if (fromServer && DataServices::IsUseServer() && autoSyn && versions) {
    versions->RequestGameData({DataKey()});
    return;
  }
  AcceptRecordText(ReadLocalData(), RecordOrigin::LocalFile);
}

bool DataManagerBase::LocalFileExists() const {
  const auto path = LocalDataFile::RecordPath(DataKey(), autoSyn);
  return path && FileManager::Instance().IsFileExists(*path);
}

bool DataManagerBase::WriteLocalFile(const std::string& json, std::function<void(bool)> done) {
  if (DataServices::AccountType() < 10) return false;
  return LocalDataFile::Write(DataKey(), json, autoSyn, std::move(done));
}

bool DataManagerBase::AcceptRecordText(const std::string& json, RecordOrigin origin) {
  const RecordOrigin outerOrigin = delivering_;
  const std::string* outerText = deliveredText_;
  delivering_ = origin;
  deliveredText_ = &json;
  refused_ = false;
  UpdateDataCallBack(json);
  const bool accepted = !refused_;
  delivering_ = outerOrigin;
  deliveredText_ = outerText;
  refused_ = false;
  return accepted;
}

bool DataManagerBase::RefuseRecordText(const std::string& reason) {
  refused_ = true;
  const std::string key = DataKey();
  const std::string line = "[" + key + "]数据解析失败,使用新数据:" + reason;
  if (delivering_ == RecordOrigin::Server && deliveredText_)
    return LocalDataFile::KeepTextAside(key, autoSyn, *deliveredText_, line + " (服务器数据)").has_value();
  return LocalDataFile::KeepAside(key, autoSyn, line).has_value();
}

}  // namespace GameFrame
