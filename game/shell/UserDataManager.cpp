/*
 * Keeps the player's record in memory and moves it to and from JSON text. UpdateDataCallBack
 * replaces the record with what arrives, and OnSave stamps and writes it. Parking states are read
 * with a fallback to the configuration table and opened by level against that same table.
 */
#include "game/shell/UserDataManager.h"

#include <exception>

#include "framework/boot/CLog.h"
#include "framework/runtime/TimeHelper.h"
#include "framework/storage/RecordField.h"
#include "game/items/ItemManager.h"
#include "game/shell/config/ConfigMgr.h"

using GameFrame::CLog;

JSON_RECORD_FIELDS(UserData, parkings, isUnlockCarPort, isUnlockConveyor, isUnlockSpecialCar, exitTime, headId,
                   exitGame_AddMoney, vibration, music, sound, isPopInserted, nickName)

std::string UserData::ToJson() const { return ToRecordText(*this); }

UserData UserData::FromJson(const std::string& json) {
  UserData d;
  FromRecordText(json, d);
  return d;
}

void UserDataManager::OnSave() {
  // Stamped on each save, so a value given to the ExitTime setter is replaced before it is
  // written.
  data_.exitTime = GameFrame::TimeHelper::ToTimestampLong(ItemManager::GetNowDateTime());
  SaveLocalData(data_.ToJson());
}

void UserDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  // Resets first, so an empty text yields a new record and not the previous values.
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
  // Spot ids start at 1: with four entries, id 4 reads index 3, while ids 0 and 5 go on to the
  // table.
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
      // The limit is inclusive: a spot with unlock_condition 10 opens at level 10. A spot without
      // a row stays locked.
      if (row && row->unlock_condition <= level) state = 0;
    }
  }
  OnSave();
}
