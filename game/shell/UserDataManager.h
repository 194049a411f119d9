#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/DataManagerBase.h"
#include "framework/data/ModelRegister.h"
#include "framework/storage/JsonRecord.h"

// The player's own saved state beside the items: parking spots, unlocked
// board features, switches, avatar and nickname. (The framework's options
// record is GameFrame::UserData; this one is the game's.)
struct UserData {
  // Lock state per parking spot (index = spot id - 1): 0 unlocked, else the
  // parking table's unlockType. None until login fills it.
  std::optional<std::vector<int32_t>> parkings;
  int32_t isUnlockCarPort = 0;
  int32_t isUnlockConveyor = 0;
  int32_t isUnlockSpecialCar = 0;
  int64_t exitTime = 0;  // milliseconds, at the last save
  int32_t headId = 1;
  int32_t exitGame_AddMoney = 0;
  int32_t vibration = 0;
  int32_t music = 1;
  int32_t sound = 1;
  int32_t isPopInserted = 0;
  std::optional<std::string> nickName;

  std::string ToJson() const;
  // Missing fields keep their new-record values; throws on a text that does
  // not read or a number that does not fit its field.
  static UserData FromJson(const std::string& json);
};
JSON_RECORD(UserData)

class UserDataManager : public GameFrame::DataManagerBase {
 public:
  void OnInit() override { UpdataData(true); }
  void OnSave() override;
  void OnRelease() override {}
  void UpdataData(bool fromServer) override { DataManagerBase::UpdataData(fromServer); }
  void UpdateDataCallBack(const std::string& json) override;

  const UserData& Data() const { return data_; }

  const std::optional<std::vector<int32_t>>& ParkingList() const { return data_.parkings; }
  void ParkingList(std::optional<std::vector<int32_t>> v) { data_.parkings = std::move(v); }
  int32_t IsUnlockCarPort() const { return data_.isUnlockCarPort; }
  void IsUnlockCarPort(int32_t v) { data_.isUnlockCarPort = v; }
  int32_t IsUnlockConveyor() const { return data_.isUnlockConveyor; }
  void IsUnlockConveyor(int32_t v) { data_.isUnlockConveyor = v; }
  int32_t IsUnlockSpecialCar() const { return data_.isUnlockSpecialCar; }
  void IsUnlockSpecialCar(int32_t v) { data_.isUnlockSpecialCar = v; }
  int64_t ExitTime() const { return data_.exitTime; }
  void ExitTime(int64_t v) { data_.exitTime = v; }
  int32_t headId() const { return data_.headId; }
  void headId(int32_t v) { data_.headId = v; }
  int32_t ExitGame_AddMoney() const { return data_.exitGame_AddMoney; }
  void ExitGame_AddMoney(int32_t v) { data_.exitGame_AddMoney = v; }
  // The three switches save at once; every other setter leaves saving to its caller.
  int32_t Vibration() const { return data_.vibration; }
  void Vibration(int32_t v);
  int32_t Music() const { return data_.music; }
  void Music(int32_t v);
  int32_t Sound() const { return data_.sound; }
  void Sound(int32_t v);
  bool IsPopInserted() const { return data_.isPopInserted == 1; }
  void IsPopInserted(bool v) { data_.isPopInserted = v ? 1 : 0; }
  const std::optional<std::string>& NickName() const { return data_.nickName; }
  void NickName(std::optional<std::string> v) { data_.nickName = std::move(v); }

  // The lock state of spot `id`. Before login fills the list, or for a spot
  // past its end, the parking row's unlockType (0 without a row), logged.
  int32_t ParkingUnlockState(int32_t id) const;
  // Unlocks every level-locked spot (state 1) whose unlock level is reached, then saves.
  void UpadateParkingState(int32_t level);

 private:
  UserData data_;
};
MODEL_REGISTER(UserDataManager, "CarPark", true)
