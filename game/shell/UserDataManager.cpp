#include "game/shell/UserDataManager.h"

#include <exception>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/storage/RecordField.h"
#include "game/items/ItemManager.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

std::string UserData::ToJson() const {
  nlohmann::json j;
  j["parkings"] = parkings ? nlohmann::json(*parkings) : nlohmann::json(nullptr);
  j["isUnlockCarPort"] = isUnlockCarPort;
  j["isUnlockConveyor"] = isUnlockConveyor;
  j["isUnlockSpecialCar"] = isUnlockSpecialCar;
  j["exitTime"] = exitTime;
  j["headId"] = headId;
  j["exitGame_AddMoney"] = exitGame_AddMoney;
  j["vibration"] = vibration;
  j["music"] = music;
  j["sound"] = sound;
  j["isPopInserted"] = isPopInserted;
  j["nickName"] = nickName ? nlohmann::json(*nickName) : nlohmann::json(nullptr);
  return j.dump();
}

UserData UserData::FromJson(const std::string& json) {
  const auto j = nlohmann::json::parse(json);
  GameFrame::RequireRecordObject(j, "UserData");
  UserData d;
  if (auto it = j.find("parkings"); it != j.end() && !it->is_null()) {
    std::vector<int32_t> list;
    GameFrame::recordfield::ReadValue(*it, "parkings", list);
    d.parkings = std::move(list);
  }
  GameFrame::ReadRecordField(j, "isUnlockCarPort", d.isUnlockCarPort);
  GameFrame::ReadRecordField(j, "isUnlockConveyor", d.isUnlockConveyor);
  GameFrame::ReadRecordField(j, "isUnlockSpecialCar", d.isUnlockSpecialCar);
  GameFrame::ReadRecordField(j, "exitTime", d.exitTime);
  GameFrame::ReadRecordField(j, "headId", d.headId);
  GameFrame::ReadRecordField(j, "exitGame_AddMoney", d.exitGame_AddMoney);
  GameFrame::ReadRecordField(j, "vibration", d.vibration);
  GameFrame::ReadRecordField(j, "music", d.music);
  GameFrame::ReadRecordField(j, "sound", d.sound);
  GameFrame::ReadRecordField(j, "isPopInserted", d.isPopInserted);
  if (auto it = j.find("nickName"); it != j.end() && !it->is_null()) {
    std::string name;
    GameFrame::recordfield::ReadValue(*it, "nickName", name);
    d.nickName = std::move(name);
  }
  return d;
}

void UserDataManager::OnSave() {
  data_.exitTime = GameFrame::TimeHelper::ToTimestampLong(ItemManager::GetNowDateTime());
  SaveLocalData(data_.ToJson());
}

void UserDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  data_ = UserData{};
  if (json.empty()) return;
  try {
    data_ = UserData::FromJson(json);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    data_ = UserData{};
  }
}

void UserDataManager::Vibration(int32_t v) {
  data_.vibration = v;
  OnSave();
}

void UserDataManager::Music(int32_t v) {
  data_.music = v;
  OnSave();
}

void UserDataManager::Sound(int32_t v) {
  data_.sound = v;
  OnSave();
}

int32_t UserDataManager::ParkingUnlockState(int32_t id) const {
  if (data_.parkings && id >= 1 && static_cast<size_t>(id) <= data_.parkings->size())
    return (*data_.parkings)[static_cast<size_t>(id - 1)];
  auto row = FindRow(ConfigMgr::Instance().dicParkingCar, id);
  const int32_t state = row ? row->unlockType : 0;
  CLog::Warning("停车位" + std::to_string(id) + "没有记录,使用表中的解锁方式" + std::to_string(state));
  return state;
}

void UserDataManager::UpadateParkingState(int32_t level) {
  if (data_.parkings) {
    const auto& table = ConfigMgr::Instance().dicParkingCar;
    for (size_t i = 0; i < data_.parkings->size(); ++i) {
      int32_t& state = (*data_.parkings)[i];
      if (state != 1) continue;
      auto row = FindRow(table, static_cast<int32_t>(i + 1));
      if (row && row->unlock_condition <= level) state = 0;
    }
  }
  OnSave();
}
