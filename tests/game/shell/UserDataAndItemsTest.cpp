// The user record and its saving rule, and the item control over the item record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/data/DataManagerPool.h"
#include "framework/runtime/TimeHelper.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/game/items/ItemFixture.h"

namespace {

// Counts the record's writes; stored under the real record's key.
class CountingUserData : public UserDataManager {
 public:
  std::string DataKey() const override { return "UserDataManager"; }
  void SaveLocalData(const std::string& json) override {
    // Counts the write and then passes it on, so the record still reaches its file.
    ++saves;
    UserDataManager::SaveLocalData(json);
  }
  int saves = 0;
};

class UserDataTest : public itemtest::ItemFixture {
 protected:
  // Asks the pool anew on each call, since Load() replaces the models in it.
  UserDataManager* Pooled() { return GameFrame::DataManagerPool::Instance().GetModel<UserDataManager>(); }
  // The id is both the row's field and its key. try_emplace keeps a row that is already there, so
  // a second call with the same id would not change it.
  void AddParkingRow(int32_t id, int32_t unlockType, int32_t condition) {
    ParkingCarConfig row;
    row.id = id;
    row.unlockType = unlockType;
    row.unlock_condition = condition;
    ConfigMgr::Instance().dicParkingCar.try_emplace(int64_t{id}, std::make_shared<const ParkingCarConfig>(row));
  }
  // The fixture's clock moves only when a test advances it, so saved time stamps can be compared
  // exactly.
  int64_t NowMs() const { return GameFrame::TimeHelper::ToTimestampLong(clock.LocalNow()); }
};

TEST_F(UserDataTest, AFreshRecordHasTheNewRecordValues) {
  // The start-up registered it for the game under its class name.
  const GameFrame::ModelRegister* reg = GameFrame::FindModelRegister(typeid(UserDataManager));
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->GameName, "CarPark");
  ASSERT_NE(Pooled(), nullptr);
  EXPECT_EQ(Pooled()->DataKey(), "UserDataManager");
  Pooled()->UpdateDataCallBack("");
  const UserDataManager& u = *Pooled();
  EXPECT_EQ(u.headId(), 1);
  EXPECT_EQ(u.Music(), 1);
  EXPECT_EQ(u.Sound(), 1);
  EXPECT_EQ(u.Vibration(), 0);
  // The name and the parking list are optional: a new record has none at all, which differs from
  // holding an empty one.
  EXPECT_FALSE(u.NickName().has_value());
  EXPECT_FALSE(u.ParkingList().has_value());
  EXPECT_FALSE(u.IsPopInserted());
  EXPECT_EQ(u.ExitTime(), 0);
}

TEST_F(UserDataTest, TheRecordSurvivesARestart) {
  UserDataManager* u = Pooled();
  u->UpdateDataCallBack("");
  u->ParkingList(std::vector<int32_t>{0, 2, 1});
  u->IsUnlockConveyor(1);
  u->headId(7);
  u->ExitGame_AddMoney(40);
  u->IsPopInserted(true);
  u->NickName("Player_12");
  // The setters above change memory alone, so without this save the reload would lose them.
  u->OnSave();
  Load();  // the pool made again from the files
  // The old pointer belongs to the pool that Load() has just replaced, so it is fetched again.
  u = Pooled();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->ParkingList(), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(u->IsUnlockConveyor(), 1);
  EXPECT_EQ(u->headId(), 7);
  EXPECT_EQ(u->ExitGame_AddMoney(), 40);
  EXPECT_TRUE(u->IsPopInserted());
  EXPECT_EQ(u->NickName(), "Player_12");
  EXPECT_EQ(u->ExitTime(), NowMs());
}

TEST_F(UserDataTest, OnlyTheThreeSwitchesSaveAndEachSaveStampsTheTime) {
  CountingUserData u;
  u.UpdateDataCallBack("");
  // The name and the head id change without a write. Vibration, music and sound below each write
  // at once, taking the whole record along.
  u.NickName("A");
  u.headId(3);
  EXPECT_EQ(u.saves, 0);
  u.Vibration(1);
  EXPECT_EQ(u.saves, 1);
  EXPECT_EQ(u.ExitTime(), NowMs());
  u.Music(0);
  EXPECT_EQ(u.saves, 2);
  // Moves the time on so the next stamp must differ. With a standing clock, a stamp left over from
  // the previous save would pass as well.
  clock.AdvanceSeconds(5);
  u.Sound(0);
  EXPECT_EQ(u.saves, 3);
  EXPECT_EQ(u.ExitTime(), NowMs());
}

TEST_F(UserDataTest, LevelLockedSpotsOpenWhenTheirLevelIsReached) {
  // Spot n sits at index n - 1. At level 10, spot 2 needs 8 and goes from 1 to 0, while spot 3
  // needs 12 and stays at 1. Spot 1 has no row and is 0 already. One save covers the change.
  AddParkingRow(2, 1, 8);
  AddParkingRow(3, 1, 12);
  CountingUserData u;
  u.UpdateDataCallBack("");
  u.ParkingList(std::vector<int32_t>{0, 1, 1});
  u.UpadateParkingState(10);
  EXPECT_EQ(u.ParkingList(), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(u.saves, 1);
}

TEST_F(UserDataTest, BeforeLoginFillsTheListTheTableAnswers) {
  AddParkingRow(2, 3, 0);
  AddParkingRow(3, 2, 0);
  CountingUserData u;
  u.UpdateDataCallBack("");
  u.UpadateParkingState(10);  // no list: nothing to change
  EXPECT_FALSE(u.ParkingList().has_value());
  // With no list, the answer is the row's unlockType, here 3, and a line is logged.
  EXPECT_EQ(u.ParkingUnlockState(2), 3);
  EXPECT_TRUE(harness.Log().Contains("停车位2没有记录"));
  u.ParkingList(std::vector<int32_t>{0});
  // Spot 1 is index 0 of the one-entry list. Spot 3 would be index 2, past its end, so its row
  // answers with 2. Spot 9 has neither an entry nor a row and counts as 0.
  EXPECT_EQ(u.ParkingUnlockState(1), 0);
  EXPECT_EQ(u.ParkingUnlockState(3), 2);  // past the list's end
  EXPECT_EQ(u.ParkingUnlockState(9), 0);  // no row either
}

TEST_F(UserDataTest, ACorruptRecordStartsFromDefaults) {
  UserDataManager* u = Pooled();
  // The closing brace is absent, so this is not valid JSON at all. The texts below are well formed
  // and fail on a field's kind or size instead.
  u->UpdateDataCallBack(R"({"headId":"x","music":0,"parkings":[0,1],"vibration":99999999999)");
  EXPECT_EQ(u->headId(), 1);
  EXPECT_EQ(u->Music(), 1);
  // A field of the wrong kind, or a number that does not fit, makes the whole record unreadable.
  for (const char* text : {R"({"headId":"x","music":0,"parkings":[0,1]})",
                           R"({"music":0,"parkings":[0,1],"vibration":99999999999})"}) {
    // Cleared in each round, so the message found below must come from this text and not from an
    // earlier one.
    harness.Log().Clear();
    u->UpdateDataCallBack(text);
    EXPECT_EQ(u->headId(), 1) << text;
    // Both texts hold a readable music of 0, yet the default 1 is expected: a record is taken
    // whole or not at all.
    EXPECT_EQ(u->Music(), 1) << text;
    EXPECT_EQ(u->Vibration(), 0) << text;
    EXPECT_FALSE(u->ParkingList().has_value()) << text;
    EXPECT_TRUE(harness.Log().Contains("数据解析失败")) << text;
  }
  // A good text after the failures reads normally, and fields it leaves out do not make it
  // unreadable.
  u->UpdateDataCallBack(R"({"music":0,"parkings":[0,1]})");
  EXPECT_EQ(u->Music(), 0);
  EXPECT_EQ(u->ParkingList(), (std::vector<int32_t>{0, 1}));
}

// Writes each report as a short text, so kind, id, amount and order can be compared at once. The
// last number is the count held after the change, not a time.
struct FakeReports : IShellReportService {
  void ReportItemCost(int32_t id, int64_t count, int64_t now) override { lines.push_back(Line("cost", id, count, now)); }
  void ReportItemGet(int32_t id, int64_t count, int64_t now) override { lines.push_back(Line("get", id, count, now)); }
  static std::string Line(const char* what, int32_t id, int64_t count, int64_t now) {
    return std::string(what) + "(" + std::to_string(id) + "," + std::to_string(count) + "," + std::to_string(now) + ")";
  }
  std::vector<std::string> lines;
};

class ItemControlTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    Fresh();
    services.Use<IShellReportService>(&reports);
    control = ItemControl::I();
    // OnInit() connects the controller to the item manager's ReportDel, through which item changes
    // reach the reports.
    control->OnInit();
  }
  FakeReports reports;
  ItemControl* control = nullptr;
};

TEST_F(ItemControlTest, EveryChangeIsReportedAsACostOrAGetWithTheNewCount) {
  control->AddItem(2000, 8);
  control->UseItem(2000, 5);
  // Calls the handler directly with a change of 0. It is reported as a cost, with the 3 left over
  // from 8 - 5 as the new count.
  GlobalItemManager::Instance().ReportDel(2000, 0, 0);
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"get(2000,8,8)", "cost(2000,5,3)", "cost(2000,0,3)"}));
}

TEST_F(ItemControlTest, AddItemSavesTheRecordInTheSameStep) {
  control->AddItem(2000, 3);
  control->AddItem(424242, 3);  // no such item: nothing
  // Nothing saves explicitly before this reload, so AddItem() must have written the record itself.
  Load();  // killed right after: the record on file has the reward
  EXPECT_EQ(items->GetItemCount(2000), 3);
}

TEST_F(ItemControlTest, AddItemListSkipsUnknownIdsAndSavesOnceAtTheEnd) {
  // lastMD5 changes when the record is saved, which makes it a marker for whether a save has
  // happened.
  const std::string before = items->lastMD5;
  std::vector<std::string> md5AtReports;
  // Replaces the handler OnInit() installed, so in this test changes are noted here and do not
  // reach the reports.
  GlobalItemManager::Instance().ReportDel = [&](int32_t, int64_t, int32_t) { md5AtReports.push_back(items->lastMD5); };
  control->AddItemList({{2000, 2}, {424242, 9}, {1004, 1}});
  // Two entries for three rewards: the unknown id raises no report. Both match the value from
  // before the call, so the save came after the last item was added.
  EXPECT_EQ(md5AtReports, (std::vector<std::string>{before, before}));  // nothing saved in between
  EXPECT_NE(items->lastMD5, before);
  EXPECT_EQ(control->GetItemCount(2000), 2);
  EXPECT_EQ(control->GetItemCount(1004), 1);
  Load();
  EXPECT_EQ(items->GetItemCount(1004), 1);
}

TEST_F(ItemControlTest, UsingMoreThanIsHeldIsRefused) {
  control->AddItem(2000, 2);
  // A use is all or nothing: asking for 5 with 2 held fails and leaves the 2 in place.
  EXPECT_FALSE(control->UseItem(2000, 5));
  EXPECT_EQ(control->GetItemCount(2000), 2);
  EXPECT_FALSE(control->CheckItemCount(2000, 5));
  EXPECT_TRUE(control->UseItem(2000, 2));
  EXPECT_FALSE(control->UseItem(424242, 1));
  // GoldCount() reads the count of item 1000, so adding that item is adding gold.
  control->AddItem(1000, 30);
  EXPECT_EQ(control->GoldCount(), 30);
}

TEST_F(ItemControlTest, ADisposedControllerHearsNoMoreChanges) {
  control->OnDispose();
  EXPECT_FALSE(static_cast<bool>(GlobalItemManager::Instance().ReportDel));
  // The item is still added, just not reported. That is why the report after the new start shows a
  // count of 2 for an addition of 1.
  Api().AddItem(2000, 1);  // an item change after a game switch
  EXPECT_TRUE(reports.lines.empty());
  ItemControl* fresh = ItemControl::I();
  fresh->OnInit();
  Api().AddItem(2000, 1);
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"get(2000,1,2)"}));
}

TEST_F(ItemControlTest, WithoutTheReportsChangesGoUnreported) {
  // The service is taken away after OnInit(), so a change has to cope with its absence: the item
  // is added and no report is made.
  services.Use<IShellReportService>(nullptr);
  control->AddItem(2000, 1);
  EXPECT_EQ(control->GetItemCount(2000), 1);
}

}  // namespace
