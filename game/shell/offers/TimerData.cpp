#include "game/shell/offers/TimerData.h"

#include <exception>
#include <stdexcept>

#include "framework/storage/RecordField.h"

// Written by hand: the saved text keeps the record's own key order, which
// the JSON library's sorted objects would not.
namespace {

template <class Json>
Json GiftJson(const GreateValueGiftData& v) {
  Json j;
  j["giftId"] = v.giftId;
  j["state"] = v.state;
  return j;
}

template <class Json>
Json RecordJson(const TimerData& v) {
  Json j;
  j["preLuckBagClaimDT"] = v.preLuckBagClaimDT;
  j["preLoginPopADGiftDT"] = v.preLoginPopADGiftDT;
  j["noADEndTime"] = v.noADEndTime;
  j["foreverNoAD"] = v.foreverNoAD;
  j["hasBuyNewComerPack"] = v.hasBuyNewComerPack;
  j["preLoginPopNewComerPackDT"] = v.preLoginPopNewComerPackDT;
  j["SDSPrePopDate"] = v.SDSPrePopDate;
  j["SDSPreDate"] = v.SDSPreDate;
  j["SDSProgess"] = v.SDSProgess;
  if (v.hasSDSClaimed) j["SDSClaimed"] = v.SDSClaimed;
  else j["SDSClaimed"] = nullptr;
  j["curSignInCount"] = v.curSignInCount;
  j["weeklyTaskResetCount"] = v.weeklyTaskResetCount;
  j["prePassResetStartTime"] = v.prePassResetStartTime;
  j["IsUnlockPass"] = v.IsUnlockPass;
  j["isUnlockGreatValueGift"] = v.isUnlockGreatValueGift;
  j["gvGiftEndTimeStamp"] = v.gvGiftEndTimeStamp;
  j["gvGiftPopTimeStamp"] = v.gvGiftPopTimeStamp;
  j["gvGiftState"] = v.gvGiftState;
  j["greateValueGiftDatas"] = Json::array();
  for (const auto& g : v.greateValueGiftDatas) j["greateValueGiftDatas"].push_back(GiftJson<Json>(g));
  j["todayPopRemoveADGiftCount"] = v.todayPopRemoveADGiftCount;
  j["curSaveLevel"] = v.curSaveLevel;
  j["curSaveGoldCount"] = v.curSaveGoldCount;
  j["hasPopPiggyBankUI"] = v.hasPopPiggyBankUI;
  j["piggyBankResetTime"] = v.piggyBankResetTime;
  j["piggyBankRefreshTime"] = v.piggyBankRefreshTime;
  j["prePiggyBankOpen"] = v.prePiggyBankOpen;
  j["piggyBankHasUnlock"] = v.piggyBankHasUnlock;
  return j;
}

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
  GameFrame::ReadRecordField(j, key, field);
}

}  // namespace

void to_json(nlohmann::json& j, const GreateValueGiftData& v) { j = GiftJson<nlohmann::json>(v); }
void from_json(const nlohmann::json& j, GreateValueGiftData& v) {
  if (!j.is_object()) throw std::runtime_error("gift is not an object");
  v = GreateValueGiftData{};
  Read(j, "giftId", v.giftId);
  Read(j, "state", v.state);
}
std::string ToRecordText(const GreateValueGiftData& v) { return GiftJson<nlohmann::ordered_json>(v).dump(); }
void FromRecordText(const std::string& text, GreateValueGiftData& v) {
  v = nlohmann::json::parse(text).get<GreateValueGiftData>();
}

void to_json(nlohmann::json& j, const TimerData& v) { j = RecordJson<nlohmann::json>(v); }
void from_json(const nlohmann::json& j, TimerData& v) {
  if (!j.is_object()) throw std::runtime_error("not a record object");
  TimerData d;
  Read(j, "preLuckBagClaimDT", d.preLuckBagClaimDT);
  Read(j, "preLoginPopADGiftDT", d.preLoginPopADGiftDT);
  Read(j, "noADEndTime", d.noADEndTime);
  Read(j, "foreverNoAD", d.foreverNoAD);
  Read(j, "hasBuyNewComerPack", d.hasBuyNewComerPack);
  Read(j, "preLoginPopNewComerPackDT", d.preLoginPopNewComerPackDT);
  Read(j, "SDSPrePopDate", d.SDSPrePopDate);
  Read(j, "SDSPreDate", d.SDSPreDate);
  Read(j, "SDSProgess", d.SDSProgess);
  auto claimed = j.find("SDSClaimed");
  d.hasSDSClaimed = claimed != j.end() && !claimed->is_null();
  if (d.hasSDSClaimed) {
    GameFrame::recordfield::ReadValue(*claimed, "SDSClaimed", d.SDSClaimed);
  }
  Read(j, "curSignInCount", d.curSignInCount);
  Read(j, "weeklyTaskResetCount", d.weeklyTaskResetCount);
  Read(j, "prePassResetStartTime", d.prePassResetStartTime);
  Read(j, "IsUnlockPass", d.IsUnlockPass);
  Read(j, "isUnlockGreatValueGift", d.isUnlockGreatValueGift);
  Read(j, "gvGiftEndTimeStamp", d.gvGiftEndTimeStamp);
  Read(j, "gvGiftPopTimeStamp", d.gvGiftPopTimeStamp);
  Read(j, "gvGiftState", d.gvGiftState);
  if (auto gifts = j.find("greateValueGiftDatas"); gifts != j.end() && !gifts->is_null()) {
    if (!gifts->is_array()) throw std::runtime_error("greateValueGiftDatas is not a list");
    for (const auto& e : *gifts) d.greateValueGiftDatas.push_back(e.get<GreateValueGiftData>());
  }
  Read(j, "todayPopRemoveADGiftCount", d.todayPopRemoveADGiftCount);
  Read(j, "curSaveLevel", d.curSaveLevel);
  Read(j, "curSaveGoldCount", d.curSaveGoldCount);
  Read(j, "hasPopPiggyBankUI", d.hasPopPiggyBankUI);
  Read(j, "piggyBankResetTime", d.piggyBankResetTime);
  Read(j, "piggyBankRefreshTime", d.piggyBankRefreshTime);
  Read(j, "prePiggyBankOpen", d.prePiggyBankOpen);
  Read(j, "piggyBankHasUnlock", d.piggyBankHasUnlock);
  v = std::move(d);
}
std::string ToRecordText(const TimerData& v) { return RecordJson<nlohmann::ordered_json>(v).dump(); }
void FromRecordText(const std::string& text, TimerData& v) { v = nlohmann::json::parse(text).get<TimerData>(); }

void TimerDataManager::OnSave() { SaveLocalData(ToRecordText(timerData)); }

void TimerDataManager::UpdateDataCallBack(const std::string& json) {
  DataManagerBase::UpdateDataCallBack(json);
  timerData = TimerData{};
  if (json.empty()) return;
  try {
    FromRecordText(json, timerData);
  } catch (const std::exception& e) {
    RefuseRecordText(e.what());
    timerData = TimerData{};
  }
}
