// The level record, the loop formula, the online parameters, the set-up
// after login and the feature unlocks.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/DurableFile.h"
#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "framework/data/LocalDataFile.h"
#include "framework/ui/audio/AudioData.h"
#include "game/play/level/GameModeController.h"
#include "tests/game/play/LevelFixture.h"
#include "tests/support/OnlineParamsSdk.h"

namespace leveltest {
namespace {

using Rules = LevelFixture;

TEST_F(Rules, RecordDefaultsJumpAndCollections) {
  Boot();
  LevelDatamanager& r = Record();
  EXPECT_EQ(r.levelData.currentid, 1);
  EXPECT_EQ(r.levelData.curUnlockingCollectionId, -1);
  EXPECT_TRUE(r.CollectionDatas().empty());

  r.CurLevelFailCount(3);
  r.Jump(1);
  EXPECT_EQ(r.CurLevelFailCount(), 3);  // the same id keeps the count
  r.Jump(4);
  EXPECT_EQ(r.CurLevelFailCount(), 0);
  EXPECT_EQ(neighbours.statistics[10015], 4);
  EXPECT_EQ(GameFrame::UserDataPrefs::GetInt("lastPlayLevelID", 0), 4);

  auto& rows = ConfigMgr::Instance().dicCollection;
  for (int32_t id : {31, 32, 33, 34}) {
    auto row = std::make_shared<CollectionConfig>();
    row->id = id;
    rows.emplace(GameFrame::ConfigKey{int64_t{id}}, row);
  }
  Lc().SyncCollections();
  ASSERT_EQ(r.CollectionDatas().size(), 4u);
  r.UnlockCollection(31);
  r.UnlockCollection(32);
  r.UnlockCollection(34);
  // Progress counts the unlocked entries up to the first gap: 31 and 32 give 2, and 34 does not
  // count while 33 is locked. Once 33 is open the count reaches 4.
  EXPECT_EQ(r.GetCurCollectionProgress(), 2);
  ASSERT_NE(r.GetUnlockingCollectionConfig(), nullptr);
  EXPECT_EQ(r.GetUnlockingCollectionConfig()->id, 33);
  r.UnlockCollection(33);
  EXPECT_EQ(r.GetCurCollectionProgress(), 4);
  EXPECT_EQ(r.GetUnlockingCollectionConfig(), nullptr);
  // Asking for an unknown id adds an entry with status 0 for it, so this lookup changes the
  // record.
  r.GetCollectionWithID(99);
  EXPECT_EQ(r.CollectionDatas().size(), 5u);
  EXPECT_EQ(r.CollectionDatas().back().getStatus, 0);
}

TEST_F(Rules, RecordTextKeepsTheKeysInOrder) {
  CurrentLevels v;
  v.currentid = 7;
  v.collectionDatas = {{31, 1}};
  v.curLevelPlayCount = 2;
  // The exact text is the save format: key names and their order are compared as they stand, and a
  // renamed key would no longer match records saved before.
  EXPECT_EQ(ToRecordText(v),
            R"({"currentid":7,"unlocklevel":1,"collectionDatas":[{"collectinID":31,"getStatus":1}],)"
            R"("curUnlockingCollectionId":-1,"curLevelFailCount":0,"lastPlayLevelID":0,"curLevelPlayCount":2})");
  Boot();
  Record().UpdateDataCallBack(ToRecordText(v));
  EXPECT_EQ(Record().levelData.currentid, 7);
  EXPECT_EQ(Record().CollectionDatas().at(0).collectinID, 31);
}

TEST_F(Rules, UnreadableRecordIsKeptAsideAndStartsFresh) {
  for (const char* text : {"null", "[1,2]", R"({"currentid":"seven"})", "{not json"}) {
    SCOPED_TRACE(text);
    Boot();
    // Writes a valid record first, so there is a file to set aside when the bad text arrives.
    Record().Save();
    const auto path = GameFrame::LocalDataFile::RecordPath("LevelDatamanager", true);
    ASSERT_TRUE(path);
    const size_t keptBefore = engine::KeptAsideCopies(*path).size();
    Record().UpdateDataCallBack(text);
    EXPECT_EQ(Record().levelData.currentid, 1);
    EXPECT_EQ(engine::KeptAsideCopies(*path).size(), keptBefore + 1);
    NextCase();
  }
}

TEST_F(Rules, LoopIds) {
  struct Case {
    int32_t id, type1, type2;
  };
  // 200 base rows, looping from 50.
  const Case table[] = {{1, 1, 1},     {11, 11, 10011}, {50, 50, 10050}, {51, 51, 51},   {200, 200, 200},
                        {201, 51, 51}, {349, 199, 199}, {350, 200, 200}, {351, 51, 51}};
  // Ids past 200 wrap over rows 51 to 200, a cycle of 150: 350 is 50 + 150 = 200 and 351 is back
  // at 51. Type 2 adds 10000 at 11 and 50 but not at 1 or 51.
  for (const Case& c : table) {
    EXPECT_EQ(LoopLevelId(c.id, 200, 50, 1), c.type1) << c.id;
    EXPECT_EQ(LoopLevelId(c.id, 200, 50, 2), c.type2) << c.id;
  }
  // The loop comes before the type's offset: 215 becomes 5 + 15 = 20, and type 2 then turns 20
  // into 10020.
  EXPECT_EQ(LoopLevelId(215, 200, 5, 1), 20);
  EXPECT_EQ(LoopLevelId(215, 200, 5, 2), 10020);
  for (auto [id, want] : {std::pair{1, 1}, {2, 20002}, {10, 20010}, {11, 11}}) EXPECT_EQ(LoopLevelId(id, 200, 50, 3), want);
  // A loop start outside the table is clamped: every id still names a base row.
  for (int32_t start : {-1, 0, 200, 250}) {
    for (int32_t id : {200, 201, 202, 399, 400, 401, 1000}) {
      const int32_t loop = LoopLevelId(id, 200, start, 1);
      EXPECT_GE(loop, 1) << start << " " << id;
      EXPECT_LE(loop, 200) << start << " " << id;
    }
  }
  EXPECT_EQ(LoopLevelId(201, 200, -1, 1), 1);
  EXPECT_EQ(LoopLevelId(201, 200, 0, 1), 1);
  // A start at the end of the table leaves one row to repeat, so 201 and 205 both land on 200.
  EXPECT_EQ(LoopLevelId(201, 200, 200, 1), 200);
  EXPECT_EQ(LoopLevelId(205, 200, 200, 1), 200);
}

TEST_F(Rules, TheNormalModeLoopsOverTheTableAndTheSideModeHasNoRow) {
  SetLevels(20, 5);
  Boot();
  Lc().CurrentID = 23;  // past the 20 base rows: 5 + 3
  ASSERT_NE(Lc().GetCurrentLevelConfig(), nullptr);
  EXPECT_EQ(Lc().GetCurrentLevelConfig()->id, 8);
  Lc().PreloadWbjGameSceneFinished = true;
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::WbjChallengeModel);
  // Null is a normal answer in this mode, so callers have to check before reading the row.
  EXPECT_EQ(Lc().GetCurrentLevelConfig(), nullptr);
}

TEST_F(Rules, OnlineParameters) {
  // One value feeds three parameters with different fallbacks. Type 2 and the double queue need
  // exactly 1, while the car port tip is also on for text that is no number and for an empty
  // value; 0 and 2 turn it off.
  for (auto [value, type] : {std::pair{"1", 2}, {"0", 1}, {"2", 1}, {"x", 1}, {"", 1}}) {
    testsupport::OnlineParamsSdk sdk;
    sdk.params["levels_50ABtest2"] = value;
    sdk.params["CarPort_param"] = value;
    sdk.params["qbmy_DualQueue"] = value;
    // Registered before Boot, which reads the parameters. The SDK object is declared first so that
    // it outlives the registration handle.
    auto reg = GameFrame::Services::Register<GameFrame::IPlatformSDKService>(sdk);
    Boot();
    EXPECT_EQ(Lc().levelType, type) << value;
    EXPECT_EQ(Lc().useTipColorCarPort, std::string(value) == "1" || std::string(value) == "x" || std::string(value).empty())
        << value;
    EXPECT_EQ(Lc().openDoubleQueue, std::string(value) == "1") << value;
    NextCase();
  }
  // The two halves are read apart, and each keeps the table's value unless it is a finite number
  // above zero. So _0.8 changes the second half only, -1_0 changes neither, and 1e400 is too large
  // to count.
  struct Conveyor {
    const char* value;
    float move, generate;
  };
  // The table has 2 and 3.
  const Conveyor conveyors[] = {{"1.5_0.8", 1.5f, 0.8f}, {"1.5", 1.5f, 3}, {"_0.8", 2, 0.8f}, {"abc_1", 2, 1},
                                {"-1_0", 2, 3},          {"NaN_1", 2, 1},  {"inf_1e400", 2, 3}, {"", 2, 3}};
  for (const Conveyor& c : conveyors) {
    // Reset in each pass, because a refused half leaves its variable as it was.
    float move = 2, generate = 3;
    ParseConveyorParam(c.value, move, generate);
    EXPECT_FLOAT_EQ(move, c.move) << c.value;
    EXPECT_FLOAT_EQ(generate, c.generate) << c.value;
  }
  testsupport::OnlineParamsSdk sdk;
  sdk.params["conveyer_param"] = "1.5_0.8";
  auto reg = GameFrame::Services::Register<GameFrame::IPlatformSDKService>(sdk);
  Boot();
  EXPECT_FLOAT_EQ(Lc().conveyorBeltMoveSpeed, 1.5f);
  EXPECT_FLOAT_EQ(Lc().conveyorBeltGenerateSpeed, 0.8f);
}

TEST_F(Rules, StartLevelCountsPlaysOnlyInTheNormalMode) {
  Boot();
  Record().Jump(3);
  Lc().SetupAfterLogin();  // home
  Lc().StartLevel();
  Lc().StartLevel();
  // Going home does not count; the two starts do. The later start in the other mode leaves the
  // count at 2.
  EXPECT_EQ(Record().CurLevelPlayCount(), 2);
  Lc().PreloadWbjGameSceneFinished = true;
  GameFrame::MsgDispatcher::SendMessage("ChangeGameMode", Wbj_MineGameModel::ActChallengeModel);
  Lc().StartLevel();
  EXPECT_EQ(Record().CurLevelPlayCount(), 2);
}

TEST_F(Rules, WinBooksTheNextLevelAndTheSignInFromLevelThree) {
  for (auto [level, signs] : {std::pair{1, false}, {2, true}, {6, true}}) {
    Boot();
    Record().Jump(level);
    // Set after Jump, because changing the id resets the fail count.
    Record().CurLevelFailCount(2);
    Lc().CurrentID = level;
    Lc().NormalLevelComplete();
    EXPECT_EQ(Lc().GetlevelID(), level + 1);
    EXPECT_EQ(Lc().CurrentID, level + 1);
    EXPECT_EQ(Record().CurLevelFailCount(), 0);
    EXPECT_EQ(Record().CurLevelPlayCount(), 0);
    EXPECT_EQ(Has(calls, "n:TimerSevenDaySign"), signs) << level;
    // UnlockSignLevel 6: the sign-in unlocks on reaching level 7.
    EXPECT_EQ(Has(calls, "n:ReportActivityUnlock 7DaySignIn"), level == 6) << level;
    NextCase();
  }
}

TEST_F(Rules, SetupSyncsTheParkingList) {
  auto& rows = ConfigMgr::Instance().dicParkingCar;
  const int32_t types[] = {0, 2, 1};  // Unlock, WatchAD, LevelPassUnlock
  for (int32_t i = 0; i < 3; ++i) {
    auto row = std::make_shared<ParkingCarConfig>();
    row->id = i + 1;
    row->unlockType = types[i];
    rows.emplace(GameFrame::ConfigKey{int64_t{i + 1}}, row);
  }
  struct Case {
    std::optional<std::vector<int32_t>> saved;
    std::vector<int32_t> after;
  };
  // Entries go by row position. The row of type 2 ends as 2 in each case, the row of type 1 keeps
  // a saved 0, and a missing list is treated like an empty one.
  const Case cases[] = {
      {std::vector<int32_t>{0, 2, 1}, {0, 2, 1}},
      {std::vector<int32_t>{0, 0, 1}, {0, 2, 1}},  // an ad-opened spot closes again
      {std::vector<int32_t>{0, 0, 0}, {0, 2, 0}},
      {std::nullopt, {0, 2, 1}},
      {std::vector<int32_t>{}, {0, 2, 1}},
      {std::vector<int32_t>{0}, {0, 2, 1}},           // shorter: new rows as the table has them
      {std::vector<int32_t>{0, 0, 0, 3}, {0, 2, 0, 3}},  // longer: the extra entries stay
  };
  Boot();
  for (const Case& c : cases) {
    user.parkings = c.saved;
    const int saves = user.saves;
    Lc().SyncParkingList();
    EXPECT_EQ(user.parkings, c.after);
    EXPECT_GT(user.saves, saves);
  }
}

TEST_F(Rules, SetupNicknameGoldAndVolumes) {
  GameFrame::UserDataPrefs::SetInt("addmoney", 40);
  user.music = 0;
  user.sound = 1;
  std::vector<std::string> volumes;
  // Listens before the set-up, which sends the volumes. any_cast needs the exact types, so a
  // sender passing a double instead of a float would make it throw.
  GameFrame::MsgDispatcher::AddEventListener("GlobalVolumeChange", [&](const GameFrame::MsgArgs* a) {
    volumes.push_back(std::to_string(static_cast<int>(std::any_cast<GameFrame::VoiceType>((*a)[0]))) + "=" +
                      std::to_string(std::any_cast<float>((*a)[1])));
  });
  Boot();
  Lc().SetupAfterLogin();
  ASSERT_TRUE(user.nick);
  const std::string nick = *user.nick;
  ASSERT_EQ(nick.rfind("User_", 0), 0u);
  const int n = std::stoi(nick.substr(5));
  EXPECT_GE(n, 1);
  EXPECT_LE(n, 10000);
  EXPECT_EQ(CountOf(calls, "n:AddGold 40"), 1u);
  EXPECT_EQ(user.addMoney, 0);
  EXPECT_EQ(GameFrame::UserDataPrefs::GetInt("addmoney", -1), 0);
  EXPECT_EQ(volumes, (std::vector<std::string>{"1=0.000000", "2=1.000000"}));
  EXPECT_TRUE(Has(calls, "n:PlayAudio 1006"));

  // The next login: the nickname stays and nothing is paid again.
  Lc().OnDispose();
  Boot(false);
  Lc().SetupAfterLogin();
  EXPECT_EQ(*user.nick, nick);
  // The call log spans both logins, so a count still at 1 means no second payment.
  EXPECT_EQ(CountOf(calls, "n:AddGold 40"), 1u);
}

TEST_F(Rules, CheckNewUnlockAndCounts) {
  Boot();
  auto at = [&](int32_t level) {
    Record().Jump(level);
    // Starts as a value that no check here returns, so a None result proves the call wrote it.
    UnlockNewType t = UnlockNewType::UnlockSpecialCar;
    const bool shown = Lc().CheckNewUnlock(t);
    return std::pair{shown, t};
  };
  // The calls build on each other through user.unlocked, so their order matters. Each check
  // settles at most one feature: the first one at 21 books the conveyor and stops, and it takes a
  // second to reach the next.
  EXPECT_EQ(at(4), std::pair(false, UnlockNewType::None));
  EXPECT_EQ(at(5), std::pair(true, UnlockNewType::UnlockCarport));
  EXPECT_EQ(at(6), std::pair(false, UnlockNewType::None));
  EXPECT_TRUE(user.unlocked[0]);
  EXPECT_EQ(at(6), std::pair(false, UnlockNewType::None));
  EXPECT_EQ(at(12), std::pair(true, UnlockNewType::UnlockConveyor));
  EXPECT_EQ(at(21), std::pair(false, UnlockNewType::None));
  EXPECT_TRUE(user.unlocked[1]);
  EXPECT_FALSE(user.unlocked[2]);  // the check ended at the conveyor
  EXPECT_EQ(at(21), std::pair(false, UnlockNewType::None));
  EXPECT_TRUE(user.unlocked[2]);

  // Totals are the gap between unlock levels: 5 - 1 = 4 and 12 - 5 = 7.
  EXPECT_EQ(Lc().GetTotalPassLevelCount(UnlockNewType::UnlockCarport), 4);
  EXPECT_EQ(Lc().GetTotalPassLevelCount(UnlockNewType::UnlockConveyor), 7);
  EXPECT_EQ(Lc().GetTotalPassLevelCount(UnlockNewType::UnlockSpecialCar), 8);
  EXPECT_EQ(Lc().GetTotalPassLevelCount(UnlockNewType::None), 0);
  Record().Jump(9);
  // At level 9 the conveyor count starts from the carport's level, 9 - 5 = 4. The last one is 9 -
  // 12 = -3, so callers can get a negative count before a stage begins.
  EXPECT_EQ(Lc().GetCurPassLevelCount(UnlockNewType::UnlockCarport), 9);
  EXPECT_EQ(Lc().GetCurPassLevelCount(UnlockNewType::UnlockConveyor), 4);
  EXPECT_EQ(Lc().GetCurPassLevelCount(UnlockNewType::UnlockSpecialCar), -3);
}

}  // namespace
}  // namespace leveltest
