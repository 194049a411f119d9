// The skins: the record, the skins in use, the environment rotation, skins
// won by level, the red point, and the loader of the game's looks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.h"
#include "engine/render/Material.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/LocalDataFile.h"
#include "game/items/ItemServices.h"
#include "game/play/board/BoardServices.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "game/shell/skins/SkinControl.h"
#include "game/shell/skins/SkinLoadHelper.h"
#include "tests/game/items/ItemFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Runs the skin control and the skin loader over doubles. SkinControlTest fills a small skin table
// by hand, sets the player's level through this struct and reads the results from the record, its
// file text and the car skin message; the control is started by OnInit and settled by
// OnLoginComplete before it is used. SkinLoadHelperTest puts a queue in place of the asset loader,
// so a test decides when a request is answered and with which type of asset. Control and loader
// are singletons and are disposed between uses.
struct FakeLevel : IShellLevelService {
  int32_t level = 1;
  int32_t GetlevelID() override { return level; }
};

// Without an item id the skin gets 30000 plus its own id, so 1002 gets 31002. A second row with
// the same id is ignored, as try_emplace keeps the first.
void AddSkin(int32_t id, int32_t type, int32_t unlock, int32_t condition, int32_t itemId = 0) {
  SkinMallConfig row;
  row.skin_id = id;
  row.itemID = itemId ? itemId : 30000 + id;
  row.skin_tp = type;
  row.skin_unlock_tp = unlock;
  row.skin_unlock_condition = condition;
  ConfigMgr::Instance().dicSkinMall.try_emplace(int64_t{id}, std::make_shared<const SkinMallConfig>(row));
}

class SkinControlTest : public itemtest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    services.Use<IShellLevelService>(&level);
    ItemControl::I()->OnInit();
    // Leaves only the rows below, because the tests count rows and compare whole lists.
    ConfigMgr::Instance().dicSkinMall.clear();
    // The last two numbers are the unlock type and its condition: -1 marks a default skin, 0 one
    // bought for that much gold, 1 one won at that level.
    AddSkin(1001, 1, -1, 0);
    AddSkin(1002, 1, 0, 800);
    AddSkin(1003, 1, 1, 15, 3001);  // item 3001 is the skin item of 1003
    AddSkin(1010, 1, -1, 0);
    AddSkin(2001, 2, -1, 0);
    AddSkin(2002, 2, 1, 11);
    AddSkin(2003, 2, 1, 30);
    AddSkin(2004, 2, 0, 500);  // bought: not in the rotation
    AddSkin(2013, 2, -1, 0);   // the new style's default: left out of the old style's rotation
    AddSkin(2014, 2, 6, 0);
    carSkinChanges = GameFrame::MsgDispatcher::AddEventListener(
        "OnChangeCarSkin", [this](const GameFrame::MsgArgs* a) { changes.push_back(std::any_cast<int32_t>(a->at(0))); });
  }
  void TearDown() override {
    // The listener holds this fixture's pointer, so it must be gone before the fixture is.
    GameFrame::MsgDispatcher::RemoveEventListener("OnChangeCarSkin", carSkinChanges);
    ItemFixture::TearDown();
  }
  SkinDataManager* Record() { return GameFrame::DataManagerPool::Instance().GetModel<SkinDataManager>(); }
  // Disposing and initialising again stands for a new start of the game. The record is not
  // touched, so a second Start sees what the first one left. OnLoginComplete is left to the
  // caller.
  SkinControl& Start() {
    SkinControl::I()->OnDispose();
    SkinControl& c = *SkinControl::I();
    c.OnInit();
    return c;
  }
  // Tests compare this text with the record in memory to tell a saved change from an unsaved one.
  static std::string FileText() { return GameFrame::LocalDataFile::Read("SkinDataManager", true); }
  std::vector<int32_t> RotationIds(const SkinControl& c) {
    std::vector<int32_t> ids;
    for (const auto& row : c.AutoSwitchEnvSkinList) ids.push_back(row->Interface_skin_id());
    return ids;
  }

  FakeLevel level;
  std::vector<int32_t> changes;
  GameFrame::MessageBus::Token carSkinChanges = 0;
};

TEST_F(SkinControlTest, AFreshRecordSettlesAtLoginAndServesTheNeighbours) {
  const SkinData fresh;
  EXPECT_EQ(ToRecordText(fresh),
            R"({"carSkinId":1001,"gameSkinDatas":[],"envSkinId":2001,"curEnvSkinUseMode":0,"AutoSwitchEnvSkinId":0})");
  SkinControl& c = Start();
  // OnInit alone enters the control with all three neighbours, before any login.
  EXPECT_EQ(BoardServices::Skins(), &c);
  EXPECT_EQ(ItemServices::Skin(), &c);
  EXPECT_EQ(ShellServices::Skin(), &c);

  c.OnLoginComplete();
  // The slot is 0 in a fresh record; login sets it to the first skin of the rotation.
  EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), 2001);
  EXPECT_EQ(c.GetUsingSkinIdBySkinType(SkinTP::Env), 2001);
  EXPECT_EQ(c.GetUsingCarSkinId(), 1001);
  EXPECT_EQ(RotationIds(c), (std::vector<int32_t>{2001, 2002, 2003}));
  EXPECT_TRUE(c.GetSkinUnlockState(1001));
  EXPECT_TRUE(c.GetSkinUnlockState(2014));  // free from the start (type 6)
  EXPECT_FALSE(c.GetSkinUnlockState(1002));
  // Login gives each row of the table an entry, locked skins included: ten here.
  EXPECT_EQ(Record()->GameSkinDatas().size(), ConfigMgr::Instance().dicSkinMall.size());
  Load();
  EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), 2001);

  // A record of the new style's defaults goes back to the old style's.
  Record()->CarSkinID(1010);
  Record()->EnvSkinId(2013);
  Start().OnLoginComplete();
  EXPECT_EQ(Record()->CarSkinID(), 1001);
  EXPECT_EQ(Record()->EnvSkinId(), 2001);
}

TEST_F(SkinControlTest, UsingTheCarSkinInUseChangesNothingAndAnotherIsAnnouncedAndSaved) {
  SkinControl& c = Start();
  c.OnLoginComplete();
  const std::string before = FileText();
  c.UseSkin(1001);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(FileText(), before);

  // 1002 has not been unlocked, and UseSkin puts it on all the same; ownership is not its
  // question.
  c.UseSkin(1002);
  EXPECT_EQ(changes, (std::vector<int32_t>{1002}));
  EXPECT_NE(FileText().find("\"carSkinId\":1002"), std::string::npos);

  // An environment skin goes to the rotation's slot in automatic mode, to the fixed one otherwise.
  c.UseSkin(2003);
  EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), 2003);
  // The fixed slot began at 2001, so the 2003 returned shows that leaving automatic mode carries
  // over the skin the rotation stood on.
  EXPECT_EQ(c.SetCurEnvSkinUseMode(false), 2003);
  c.UseSkin(2014);
  EXPECT_EQ(Record()->EnvSkinId(), 2014);
  EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), 2003);
  EXPECT_TRUE(c.PlaySnowEffect());
  // Still only the change to 1002: environment skins do not send the car skin message.
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(SkinControlTest, UsingTheRotationsEntryTurnsTheRotationOnWhereItStands) {
  AddSkin(2015, 2, 6, 0, 3002);
  GameItemConfig item;
  item.id = 3002;
  item.type1 = 1;
  item.type2 = 3;
  // The item's parameter names the skin it belongs to, here 2015.
  item.paramInt = 2015;
  ItemConfigMgr::Instance().dicGameItem.Add(item, 3002);
  SkinControl& c = Start();
  c.OnLoginComplete();
  c.UseSkin(2002);
  c.SetCurEnvSkinUseMode(false);
  c.UseSkin(2014);
  ASSERT_TRUE(c.GetSkinUnlockState(2015));
  // Using this item does not put on 2015. The mode goes back to 0, the automatic one, and the skin
  // in use is 2002 again, where the rotation stood before 2014 was chosen.
  EXPECT_TRUE(ItemControl::I()->UseItem(3002, 2015));
  EXPECT_EQ(c.GetCurEnvSkinUseMode(), 0);
  EXPECT_EQ(c.GetUsingSkinIdBySkinType(SkinTP::Env), 2002);
}

TEST_F(SkinControlTest, TheEnvironmentRotatesOnLevelsEndingInOne) {
  struct Case {
    int32_t level;
    bool fixed;
    int32_t autoSwitch, inUse;
  };
  // Level 11 moves the rotation from 2001 to 2002 and level 12 does not. In fixed mode the slot
  // moves just the same, but the skin in use stays 2001.
  for (const Case& k : {Case{11, false, 2002, 2002}, Case{12, false, 2001, 2001}, Case{11, true, 2002, 2001},
                        Case{12, true, 2001, 2001}}) {
    SCOPED_TRACE(std::to_string(k.level) + (k.fixed ? " fixed" : " automatic"));
    // Puts the record back to its fresh state; otherwise the 2002 reached in the first case would
    // be the start of the second.
    Record()->UpdateDataCallBack("");
    SkinControl& c = Start();
    c.OnLoginComplete();
    c.SetCurEnvSkinUseMode(!k.fixed);
    level.level = k.level;
    c.FinishNormalLevelUnlockSkins();
    EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), k.autoSwitch);
    EXPECT_EQ(c.GetUsingSkinIdBySkinType(SkinTP::Env), k.inUse);
  }
  // Past the list's end the rotation starts again at its first skin.
  Record()->UpdateDataCallBack("");
  SkinControl& c = Start();
  c.OnLoginComplete();
  // 2003 is the last of the three in the rotation, and level 21 ends in one, so the next step has
  // to wrap.
  Record()->AutoSwitchEnvSkinId(2003);
  level.level = 21;
  c.FinishNormalLevelUnlockSkins();
  EXPECT_EQ(Record()->AutoSwitchEnvSkinId(), 2001);
}

TEST_F(SkinControlTest, ALevelGrantsItsSkinsOnceAndKeepsTheFirstCarSkinForTheWindow) {
  SkinControl& c = Start();
  c.OnLoginComplete();
  // One level short of the 15 that skin 1003 asks for.
  level.level = 14;
  c.FinishNormalLevelUnlockSkins();
  EXPECT_FALSE(c.CheckShowNewSkinUI());
  level.level = 15;
  LevelServices::Neighbours().SkinFinishNormalLevelUnlockSkins();  // as the level flow reaches it after a win
  ASSERT_TRUE(c.CheckShowNewSkinUI());
  EXPECT_EQ(c.FinishNormalLevelUnlockSkin->skin_id, 1003);
  EXPECT_TRUE(c.GetSkinUnlockState(1003));  // through its skin item
  EXPECT_EQ(ItemControl::I()->GetItemCount(3001), 1);
  // Puts the skin on and clears the waiting one. Unlike UseSkin it sends no OnChangeCarSkin, as
  // the last line checks.
  c.GetNewSkin(*c.GetSkinConfig(1003));
  EXPECT_FALSE(c.CheckShowNewSkinUI());
  EXPECT_EQ(Record()->CarSkinID(), 1003);
  EXPECT_TRUE(changes.empty());
}

TEST_F(SkinControlTest, ASkinThatBecomesThePlayersIsReportedOnce) {
  struct Reports : IShellReportService {
    std::vector<std::pair<int32_t, int32_t>> uses;
    void ReportItemCost(int32_t, int64_t, int64_t) override {}
    void ReportItemGet(int32_t, int64_t, int64_t) override {}
    // Keeps item and skin together, so the test also sees that the skin's own item, 3001 for 1003,
    // is the one reported.
    void ReportItemUse(int32_t itemId, int32_t skinId) override { uses.emplace_back(itemId, skinId); }
  } reports;
  services.Use<IShellReportService>(&reports);
  SkinControl& c = Start();
  c.OnLoginComplete();
  c.UnlockSkin(1003);
  c.UnlockSkin(1003);  // already the player's
  c.UnlockSkin(1001);  // free from the start
  // Of three calls only the first changed anything, so there is one report.
  EXPECT_EQ(reports.uses, (std::vector<std::pair<int32_t, int32_t>>{{3001, 1003}}));
}

TEST_F(SkinControlTest, TheRedPointAsksGoldOrLevelAndSkipsSkinsWithoutARow) {
  SkinControl& c = Start();
  c.OnLoginComplete();
  level.level = 1;
  EXPECT_FALSE(c.HaveRP());
  // Item 1000 is the gold. 500 pays for 2004 but not for 1002 at 800, so exactly one skin can
  // light the red point.
  ItemControl::I()->AddItem(1000, 500);
  EXPECT_TRUE(c.HaveRP());  // 2004 costs 500
  c.UnlockSkin(2004);
  // At most 500 gold is left, still short of the 800 for 1002, and level 1 wins nothing.
  EXPECT_FALSE(c.HaveRP());
  level.level = 11;
  EXPECT_TRUE(c.HaveRP());  // 2002 from level 11
  c.UnlockSkin(2002);
  EXPECT_FALSE(c.HaveRP());

  // A content update removed a saved skin's row.
  Record()->GetGameSkinDataWithID(1999);
  EXPECT_NE(FileText().find("{\"skin_id\":1999,\"get_status\":0}"), std::string::npos);  // saved at once
  // The new entry is locked but has no row to give a price or level, so it must be passed over.
  EXPECT_FALSE(c.HaveRP());
  testsupport::LogCapture log;
  EXPECT_EQ(c.GetSkinConfig(1999), nullptr);
  EXPECT_FALSE(c.GetSkinUnlockState(1999));
  EXPECT_TRUE(log.Contains("没有该皮肤配置:"));
}

TEST_F(SkinControlTest, TheConsoleDefaultsDoNotSave) {
  SkinControl& c = Start();
  c.OnLoginComplete();
  c.UseSkin(1002);
  c.SetCurEnvSkinUseMode(false);
  // The mode is fixed by now, so 2003 lands in EnvSkinId, and both slots differ from the defaults
  // when the text is taken.
  c.UseSkin(2003);
  const std::string before = FileText();
  ShellServices::Skin()->GM_SetDefaultSkin();
  EXPECT_EQ(Record()->CarSkinID(), 1001);
  EXPECT_EQ(Record()->EnvSkinId(), 2001);
  // The defaults stand in memory only; the file still names 1002 and 2003.
  EXPECT_EQ(FileText(), before);
}

// The loader over a double that answers when told to.
class SkinLoadHelperTest : public ::testing::Test {
 protected:
  // A load that waits: the callback is kept until Answer hands it an asset.
  struct Request {
    std::string path;
    std::function<void(std::shared_ptr<engine::Asset>)> arrived;
  };
  void SetUp() override {
    // The double only queues, so no asset ever arrives inside the call that asks for it, and tests
    // can look at the state in between.
    SkinLoadHelper::SetAssetLoader([this](const std::string& path, std::function<void(std::shared_ptr<engine::Asset>)> cb) {
      requests.push_back({path, std::move(cb)});
    });
  }
  void TearDown() override {
    SkinLoadHelper::I()->OnDispose();
    // The double captures this fixture, so it must not stay installed after the test.
    SkinLoadHelper::SetAssetLoader(nullptr);
  }
  // Returned as the base type, as Templ does too, so the helper has to find out for itself whether
  // it got a material or a template.
  static std::shared_ptr<engine::Asset> Mat(const std::string& name) {
    return std::make_shared<engine::MaterialAsset>(name, std::make_shared<engine::Material>());
  }
  static std::shared_ptr<engine::Asset> Templ(const std::string& name) {
    return std::make_shared<engine::ObjectTemplate>(name, nlohmann::json{{"name", name}});
  }
  // Answers every request for the path, in order; false when none waits.
  bool Answer(const std::string& path, std::function<std::shared_ptr<engine::Asset>()> make) {
    bool any = false;
    // The index moves on only past requests that stay; erasing one brings the next to the same
    // place.
    for (size_t i = 0; i < requests.size();) {
      if (requests[i].path != path) {
        ++i;
        continue;
      }
      // The request is moved out and erased before its callback runs, because the callback may ask
      // for more and so change the vector. A new request for the same path is appended and
      // answered in this same call.
      Request r = std::move(requests[i]);
      requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
      r.arrived(make());
      any = true;
    }
    return any;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> p;
    for (const auto& r : requests) p.push_back(r.path);
    return p;
  }
  std::vector<Request> requests;
};

TEST_F(SkinLoadHelperTest, TheColoursLoadAtStartAndAColourOutsideOneToEightHasNone) {
  SkinLoadHelper& h = *SkinLoadHelper::I();
  h.OnInit();
  // Eight colours with three materials each, for the role, the car and the StyleB car, make 24;
  // the grey one comes last, at index 24.
  ASSERT_EQ(requests.size(), 25u);
  EXPECT_EQ(Paths()[0], "Materials/Role/Role_01.mat");
  EXPECT_EQ(Paths()[1], "Materials/Model/Car/Car_01.mat");
  EXPECT_EQ(Paths()[2], "Materials/Model/Car/StyleB_Car_01.mat");
  EXPECT_EQ(Paths()[24], SkinLoadHelper::kGrayMaterialPath);
  for (int i = 1; i <= 8; ++i) Answer("Materials/Model/Car/Car_0" + std::to_string(i) + ".mat", [] { return Mat("car"); });
  Answer("Materials/Role/Role_03.mat", [] { return Mat("role"); });
  Answer(SkinLoadHelper::kGrayMaterialPath, [] { return Mat("gray"); });
  EXPECT_NE(h.GetCarColorByID(1), nullptr);
  EXPECT_NE(h.GetCarColorByID(8), nullptr);
  EXPECT_NE(h.GetPersonColorByID(3), nullptr);
  EXPECT_NE(h.GetGrayColor(), nullptr);
  testsupport::LogCapture log;
  // 0 and 9 lie just outside the range on either side. They give null and one log line each, so
  // two for cars and one for persons.
  EXPECT_EQ(h.GetCarColorByID(0), nullptr);
  EXPECT_EQ(h.GetCarColorByID(9), nullptr);
  EXPECT_EQ(h.GetPersonColorByID(9), nullptr);
  EXPECT_EQ(log.Count("获取车辆材质失败:"), 2u);
  EXPECT_EQ(log.Count("获取小人材质失败:"), 1u);
}

TEST_F(SkinLoadHelperTest, AGreyMaterialOfTheWrongTypeIsLoggedAndLeftOut) {
  SkinLoadHelper& h = *SkinLoadHelper::I();
  h.OnInit();
  testsupport::LogCapture log;
  // A template comes where a material is expected.
  Answer(SkinLoadHelper::kGrayMaterialPath, [] { return Templ("gray"); });
  EXPECT_TRUE(log.Contains("材质加载出错，请检查配置:"));
  EXPECT_EQ(h.GetGrayColor(), nullptr);
}

TEST_F(SkinLoadHelperTest, RankBadgesAndCarPortPaths) {
  struct Case {
    int32_t rank;
    const char* path;
  };
  // Rank 1 is yellow and rank 4 purple; 0, 2 and 5 share the blue one.
  for (const Case& c : {Case{0, "Font/Material/Font SDF_blue1.mat"}, Case{1, "Font/Material/Font SDF_yellow1.mat"},
                        Case{2, "Font/Material/Font SDF_blue1.mat"}, Case{4, "Font/Material/Font SDF_purple1.mat"},
                        Case{5, "Font/Material/Font SDF_blue1.mat"}})
    EXPECT_EQ(SkinLoadHelper::RankUITxtMaterialPath(c.rank), c.path) << c.rank;
  SkinLoadHelper& h = *SkinLoadHelper::I();
  std::shared_ptr<engine::Material> got;
  // A port without a colour, -1, takes the general item material, while 3 becomes the two-digit
  // Carport_03.
  h.GetCarPortColor(-1, [&](std::shared_ptr<engine::Material> m) { got = std::move(m); });
  h.GetCarPortColor(3, nullptr);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"Model/Item/Item.mat", "Materials/Model/Carport/Carport_03.mat"}));
  Answer("Model/Item/Item.mat", [] { return Mat("item"); });
  EXPECT_NE(got, nullptr);
}

TEST_F(SkinLoadHelperTest, TwoLoadsOfOneModelShareTheFirstArrivalAndALaterOneIsServedAtOnce) {
  SkinLoadHelper& h = *SkinLoadHelper::I();
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> got;
  auto keep = [&](std::shared_ptr<const engine::ObjectTemplate> t) { got.push_back(std::move(t)); };
  h.LoadCarModel("Car01_S", keep);
  // The first load is still waiting, and this one sends its own request all the same; loads of car
  // models are not joined.
  h.LoadCarModel("Car01_S", keep);
  ASSERT_EQ(Paths(), (std::vector<std::string>{"CarPrefabs/Car01_S.prefab", "CarPrefabs/Car01_S.prefab"}));
  Answer("CarPrefabs/Car01_S.prefab", [] { return Templ("Car01_S"); });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0], nullptr);
  // Answer makes a new template for each request, so equal pointers mean that the second arrival
  // was dropped for the first.
  EXPECT_EQ(got[0], got[1]);
  h.LoadCarModel("Car01_S", keep);
  // Served from the cache within the call: nothing is queued, and the third result is already
  // there.
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(got.at(2), got[0]);

  // Not a template: logged, no callback, nothing cached.
  testsupport::LogCapture log;
  h.LoadIce_CarModel("Ice_S", keep);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"ScenePrefabs/Cars/Ice_S.prefab"}));
  Answer("ScenePrefabs/Cars/Ice_S.prefab", [] { return Mat("ice"); });
  EXPECT_TRUE(log.Contains("车辆模型加载出错，请检查:"));
  EXPECT_EQ(got.size(), 3u);
  h.LoadIce_CarModel("Ice_S", keep);
  // Answer had emptied the queue, so this is a new request: the failed load left nothing to serve
  // from.
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(SkinLoadHelperTest, FuelRequestsWhileTheFirstLoadIsPendingWaitForIt) {
  SkinLoadHelper& h = *SkinLoadHelper::I();
  std::vector<std::shared_ptr<const engine::ObjectTemplate>> got;
  auto keep = [&](std::shared_ptr<const engine::ObjectTemplate> t, engine::GameObject*) { got.push_back(std::move(t)); };
  h.GetFuel(keep, nullptr);
  h.GetFuel(keep, nullptr);
  EXPECT_TRUE(got.empty());
  // Unlike car models, a second fuel request joins the waiting one, so a single load serves both
  // callbacks.
  ASSERT_EQ(Paths(), (std::vector<std::string>{SkinLoadHelper::kFuelPath}));
  Answer(SkinLoadHelper::kFuelPath, [] { return Templ("Hat"); });
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0], nullptr);
  EXPECT_EQ(got[1], got[0]);
  h.GetFuel(keep, nullptr);
  EXPECT_EQ(got.size(), 3u);
  EXPECT_TRUE(requests.empty());
}

TEST_F(SkinLoadHelperTest, AnAnswerAfterTheLoaderWentFillsNothing) {
  // The helper adds the extension itself, so the request waits under Textures/Road.png.
  SkinLoadHelper::I()->LoadTexture("Textures/Road", nullptr);
  // Disposed while the request still waits; its callback is run only afterwards, by Answer.
  SkinLoadHelper::I()->OnDispose();
  EXPECT_TRUE(Answer("Textures/Road.png", [] { return Mat("x"); }));  // no crash, no log about types
}

}  // namespace
