// The saved records' text to the byte: each record writes its keys in its
// own order (the player's options record in the JSON library's sorted
// order), and an older save with keys missing, in another order, or with a
// list saved as null still loads.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/SavedRecordKinds.h"

namespace {

using testsupport::SavedRecordKind;
using testsupport::SavedRecordKinds;

const SavedRecordKind& Kind(const std::string& name) { return testsupport::SavedRecordKindNamed(name); }

struct Case {
  const char* kind;
  std::string text;
  std::optional<std::string> written;  // nothing: the text is refused
};

const std::string kLevelsFresh =
    R"({"currentid":1,"unlocklevel":1,"collectionDatas":[],"curUnlockingCollectionId":-1,"curLevelFailCount":0,)"
    R"("lastPlayLevelID":0,"curLevelPlayCount":0})";
const std::string kLevelsFull =
    R"({"currentid":12,"unlocklevel":9,"collectionDatas":[{"collectinID":31,"getStatus":1},)"
    R"({"collectinID":32,"getStatus":0}],"curUnlockingCollectionId":32,"curLevelFailCount":3,)"
    R"("lastPlayLevelID":11,"curLevelPlayCount":4})";

const std::string kSkinsFresh =
    R"({"carSkinId":1001,"gameSkinDatas":[],"envSkinId":2001,"curEnvSkinUseMode":0,"AutoSwitchEnvSkinId":0})";
const std::string kSkinsFull =
    R"({"carSkinId":1004,"gameSkinDatas":[{"skin_id":1004,"get_status":1},{"skin_id":2002,"get_status":0}],)"
    R"("envSkinId":2002,"curEnvSkinUseMode":1,"AutoSwitchEnvSkinId":2003})";

// The timer record around its sign-in list, which may stand as null.
std::string Timer(const std::string& claimed, const std::string& gifts = "[]") {
  return R"({"preLuckBagClaimDT":0,"preLoginPopADGiftDT":0,"noADEndTime":0,"foreverNoAD":false,)"
         R"("hasBuyNewComerPack":false,"preLoginPopNewComerPackDT":0,"SDSPrePopDate":0,"SDSPreDate":0,)"
         R"("SDSProgess":0,"SDSClaimed":)" +
         claimed +
         R"(,"curSignInCount":0,"weeklyTaskResetCount":0,"prePassResetStartTime":0,"IsUnlockPass":0,)"
         R"("isUnlockGreatValueGift":0,"gvGiftEndTimeStamp":0,"gvGiftPopTimeStamp":0,"gvGiftState":1,)"
         R"("greateValueGiftDatas":)" +
         gifts +
         R"(,"todayPopRemoveADGiftCount":0,"curSaveLevel":1,"curSaveGoldCount":0,"hasPopPiggyBankUI":false,)"
         R"("piggyBankResetTime":0,"piggyBankRefreshTime":0,"prePiggyBankOpen":false,"piggyBankHasUnlock":false})";
}
const std::string kTimerFull =
    R"({"preLuckBagClaimDT":1,"preLoginPopADGiftDT":2,"noADEndTime":1900000000123,"foreverNoAD":true,)"
    R"("hasBuyNewComerPack":true,"preLoginPopNewComerPackDT":6,"SDSPrePopDate":7,"SDSPreDate":8,"SDSProgess":9,)"
    R"("SDSClaimed":[1,2],"curSignInCount":10,"weeklyTaskResetCount":11,"prePassResetStartTime":12,)"
    R"("IsUnlockPass":1,"isUnlockGreatValueGift":1,"gvGiftEndTimeStamp":13,"gvGiftPopTimeStamp":14,)"
    R"("gvGiftState":2,"greateValueGiftDatas":[{"giftId":101,"state":2},{"giftId":102,"state":0}],)"
    R"("todayPopRemoveADGiftCount":3,"curSaveLevel":15,"curSaveGoldCount":40,"hasPopPiggyBankUI":true,)"
    R"("piggyBankResetTime":16,"piggyBankRefreshTime":17,"prePiggyBankOpen":true,"piggyBankHasUnlock":true})";

const std::string kConstructionFresh =
    R"({"TokenCount":0,"CurrentSceneIndex":0,"CurrentComponentStage":0,"CurrentComponentProgress":0,)"
    R"("finishedGuide":0,"isUnlock":0,"CurrentSelectIndex":0})";
const std::string kConstructionFull =
    R"({"TokenCount":12,"CurrentSceneIndex":1,"CurrentComponentStage":2,"CurrentComponentProgress":3,)"
    R"("finishedGuide":1,"isUnlock":1,"CurrentSelectIndex":2})";

const std::string kUserFresh =
    R"({"exitGame_AddMoney":0,"exitTime":0,"headId":1,"isPopInserted":0,"isUnlockCarPort":0,"isUnlockConveyor":0,)"
    R"("isUnlockSpecialCar":0,"music":1,"nickName":null,"parkings":null,"sound":1,"vibration":0})";
const std::string kUserFull =
    R"({"exitGame_AddMoney":30,"exitTime":1900000000123,"headId":4,"isPopInserted":1,"isUnlockCarPort":1,)"
    R"("isUnlockConveyor":1,"isUnlockSpecialCar":1,"music":0,"nickName":"车主","parkings":[0,1,2],"sound":0,)"
    R"("vibration":1})";

TEST(SavedRecordText, RecordsWriteTheirKeysInTheirOwnOrderAndOlderSavesLoad) {
  const Case cases[] = {
      // A new record, and a record with every field set, read and written again to the byte.
      {"CurrentLevels", kLevelsFresh, kLevelsFresh},
      {"CurrentLevels", kLevelsFull, kLevelsFull},
      {"SkinData", kSkinsFresh, kSkinsFresh},
      {"SkinData", kSkinsFull, kSkinsFull},
      {"TimerData", Timer("[]"), Timer("[]")},
      {"TimerData", kTimerFull, kTimerFull},
      {"SceneConstructionData", kConstructionFresh, kConstructionFresh},
      {"SceneConstructionData", kConstructionFull, kConstructionFull},
      {"UserData", kUserFresh, kUserFresh},
      {"UserData", kUserFull, kUserFull},
      // Keys in another order come back in the record's; a key it does not know is dropped.
      {"CollectionData", R"({"getStatus":1,"collectinID":7})", R"({"collectinID":7,"getStatus":1})"},
      {"GameSkinData", R"({"get_status":1,"skin_id":3})", R"({"skin_id":3,"get_status":1})"},
      {"GreateValueGiftData", R"({"state":3,"giftId":9,"more":1})", R"({"giftId":9,"state":3})"},
      {"CurrentLevels",
       R"({"curLevelPlayCount":4,"extra":true,"currentid":12,"collectionDatas":[{"collectinID":5}]})",
       R"({"currentid":12,"unlocklevel":1,"collectionDatas":[{"collectinID":5,"getStatus":0}],)"
       R"("curUnlockingCollectionId":-1,"curLevelFailCount":0,"lastPlayLevelID":0,"curLevelPlayCount":4})"},
      {"SceneConstructionData", R"({"CurrentSelectIndex":2,"TokenCount":-9})",
       R"({"TokenCount":-9,"CurrentSceneIndex":0,"CurrentComponentStage":0,"CurrentComponentProgress":0,)"
       R"("finishedGuide":0,"isUnlock":0,"CurrentSelectIndex":2})"},
      // Missing keys keep the new record's values, but a timer record without
      // its sign-in list has none (it is made after login), nor has one with null.
      {"CurrentLevels", "{}", kLevelsFresh},
      {"SkinData", "{}", kSkinsFresh},
      {"SceneConstructionData", "{}", kConstructionFresh},
      {"UserData", "{}", kUserFresh},
      {"TimerData", "{}", Timer("null")},
      {"TimerData", R"({"SDSClaimed":null})", Timer("null")},
      {"TimerData", R"({"SDSClaimed":[4]})", Timer("[4]")},
      // A list of entries saved as null reads as empty in the skin and timer
      // records; the level record refuses it.
      {"SkinData", R"({"gameSkinDatas":null,"envSkinId":2005})",
       R"({"carSkinId":1001,"gameSkinDatas":[],"envSkinId":2005,"curEnvSkinUseMode":0,"AutoSwitchEnvSkinId":0})"},
      {"TimerData", R"({"SDSClaimed":[],"greateValueGiftDatas":null})", Timer("[]")},
      {"CurrentLevels", R"({"collectionDatas":null})", std::nullopt},
      {"UserData", R"({"parkings":null,"nickName":null,"headId":3})",
       R"({"exitGame_AddMoney":0,"exitTime":0,"headId":3,"isPopInserted":0,"isUnlockCarPort":0,)"
       R"("isUnlockConveyor":0,"isUnlockSpecialCar":0,"music":1,"nickName":null,"parkings":null,"sound":1,)"
       R"("vibration":0})"},
      // Texts that do not read: not an object, an entry that is no record, a value of the wrong kind.
      {"CurrentLevels", "[]", std::nullopt},
      {"CollectionData", "3", std::nullopt},
      {"CurrentLevels", R"({"collectionDatas":[7]})", std::nullopt},
      {"CurrentLevels", R"({"collectionDatas":{"collectinID":1}})", std::nullopt},
      {"SkinData", "null", std::nullopt},
      {"SkinData", R"({"gameSkinDatas":[1]})", std::nullopt},
      {"SkinData", R"({"gameSkinDatas":"none"})", std::nullopt},
      {"SkinData", R"({"carSkinId":null})", std::nullopt},
      {"GameSkinData", "[]", std::nullopt},
      {"TimerData", R"({"greateValueGiftDatas":[[1,2]]})", std::nullopt},
      {"TimerData", R"({"greateValueGiftDatas":{}})", std::nullopt},
      {"TimerData", R"({"foreverNoAD":1})", std::nullopt},
      {"TimerData", R"({"SDSClaimed":{}})", std::nullopt},
      {"SceneConstructionData", R"({"isUnlock":true})", std::nullopt},
      {"UserData", "[1]", std::nullopt},
      {"UserData", R"({"nickName":5})", std::nullopt},
      {"UserData", R"({"parkings":"0,1"})", std::nullopt},
      {"UserData", R"({"parkings":[null]})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.text);
    EXPECT_EQ(Kind(c.kind).read(c.text), c.written);
  }
}

}  // namespace
