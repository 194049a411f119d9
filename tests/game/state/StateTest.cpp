/*
 * Checks what outlives a game and what does not. One test fills modules, listeners, settings,
 * prefs and paths under a first harness and expects a second to find none of it; another tells a
 * restart, which keeps saved files, from a reset, which drops them too. The last follows the wall
 * clock through three ways of starting a harness and back to the system clock. The state under
 * test is mostly static or held by singletons, so the order in which harnesses begin and end
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/ControlBase.h"
#include "framework/data/DataManagerBase.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/net/WebRequestManager.h"
#include "framework/runtime/TimeModule.h"
#include "framework/runtime/WallClock.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "tests/support/GameHarness.h"

using namespace GameFrame;
using testsupport::GameHarness;

namespace {

class ProbeControl : public ControlBase<ProbeControl> {
 public:
  int value = 0;
};

// A saved record: coins, stored in its own file.
class CoinsRecord : public DataManagerBase {
 public:
  void OnInit() override { UpdataData(false); }
  void OnSave() override { SaveLocalData(record); }
  void OnRelease() override {}
  // An empty text means nothing was saved, and the record starts at zero coins. The restart test
  // uses this to tell a kept file (5) from a lost one (0).
  void UpdateDataCallBack(const std::string& json) override { record = json.empty() ? R"({"coins":0})" : json; }
  std::string record;
};

// What a game start sets up before its data managers run.
CoinsRecord* OpenCoins() {
  AppSetting::SetMineGameName("CarPark");
  GlobalData::SetLoginUserID("player");
  GamePath::Instance().FindMineGamePath();
  UserDataPrefs::OnInit();
  // The pool takes ownership and the caller gets a borrowed pointer. Restart empties the pool, so
  // call OpenCoins again afterwards instead of using the old pointer.
  return DataManagerPool::Instance().AddModel(std::make_unique<CoinsRecord>(), true);
}

TEST(GameState, ASecondHarnessSeesNothingTheFirstSet) {
  // Lives outside the first harness's block because the listener holds it by reference: a listener
  // that survived would raise it when the second harness sends the message.
  int heard = 0;
  std::string firstRoot;
  {
    GameHarness first;
    ASSERT_NE(GameFrameEntry::GetModule<TimeModule>(), nullptr);
    MsgDispatcher::AddEventListener("Probe", [&](const MsgArgs*) { ++heard; });
    AppSetting::SetMineGameName("ProbeGame");
    AppSetting::GameId = 42;
    GlobalData::IsLookVideo = true;
    UserDataPrefs::SetInt("probe", 7);
    LangModule::LangTypeStatic = ELangType::JA;
    GamePath::Instance().FindMineGamePath();
    firstRoot = GamePath::Instance().RootPath();
    ASSERT_FALSE(GamePath::Instance().MineGameDataPath().empty());
    ASSERT_NE(WebRequestManager::Instance(), nullptr);
    ProbeControl::I()->value = 5;
  }
  GameHarness second;
  EXPECT_EQ(GameFrameEntry::HaveModule<TimeModule>(), nullptr);
  MsgDispatcher::SendMessage("Probe");
  EXPECT_EQ(heard, 0);
  EXPECT_NE(AppSetting::MineGameName(), "ProbeGame");
  EXPECT_EQ(AppSetting::GameId, 0);
  EXPECT_FALSE(GlobalData::IsLookVideo);
  // The fallback of -1 can't be mistaken for the 7 stored before or for a stored zero.
  EXPECT_EQ(UserDataPrefs::GetInt("probe", -1), -1);
  EXPECT_EQ(LangModule::LangTypeStatic, ELangType::EN);
  EXPECT_TRUE(GamePath::Instance().MineGameDataPath().empty());
  EXPECT_NE(GamePath::Instance().RootPath(), firstRoot);
  // rfind with position 0 looks at the start of the string alone, so a result of 0 means "begins
  // with".
  EXPECT_EQ(GamePath::Instance().RootPath().rfind(second.Persistent().string(), 0), 0u) << "paths under the second harness";
  EXPECT_EQ(engine::GameObject::Find("WebRequestManager"), nullptr);
  EXPECT_EQ(ProbeControl::I()->value, 0);
}

TEST(GameState, ARestartKeepsSavedRecordsAndForgetsMemory) {
  GameHarness game;
  CoinsRecord* coins = OpenCoins();
  ASSERT_NE(coins, nullptr);
  coins->record = R"({"coins":5})";
  DataManagerPool::Instance().SaveData();
  // Set in memory after the save, as the counterpart to the record: the restart has to drop this
  // and keep the 5 coins.
  AppSetting::GameId = 42;

  game.Restart();
  EXPECT_EQ(AppSetting::GameId, 0);
  EXPECT_TRUE(DataManagerPool::Instance().Managers().empty());
  EXPECT_EQ(OpenCoins()->record, R"({"coins":5})");

  game.Reset();  // a clean install: the record is gone too
  EXPECT_EQ(OpenCoins()->record, R"({"coins":0})");
}

// The harness never reads the machine's calendar: its game runs on a day of its
// own, a test's own clock wins, and the device's clock is back once it ends.
TEST(GameState, TheHarnessRunsTheGameOnItsOwnDayUnlessTheTestBringsAClock) {
  {
    GameHarness game;
    ASSERT_NE(game.Clock(), nullptr);
    EXPECT_EQ(&WallClock::Current(), game.Clock());
    EXPECT_EQ(WallClock::Current().LocalNow(), DateTime::FromCivil(2026, 3, 2, 10));
    game.Clock()->AdvanceSeconds(60);
    game.Restart();
    EXPECT_EQ(WallClock::Current().LocalNow(), DateTime::FromCivil(2026, 3, 2, 10, 1)) << "a relaunch keeps the clock";
  }
  {
    testsupport::GameHarnessOptions o;
    o.date = DateTime::FromCivil(2026, 12, 25, 12);
    GameHarness game(o);
    EXPECT_EQ(WallClock::Current().LocalNow(), DateTime::FromCivil(2026, 12, 25, 12));
  }
  {
    // Order matters: the clock has to exist before it is put in place, and be in place before the
    // harness starts. Destruction runs backwards, so the clock goes last.
    ManualWallClock own(DateTime::FromCivil(2027, 2, 12, 9), 480);
    ScopedWallClock use(own);
    GameHarness game;
    EXPECT_EQ(game.Clock(), nullptr);
    EXPECT_EQ(&WallClock::Current(), &own);
  }
  EXPECT_NE(dynamic_cast<const SystemWallClock*>(&WallClock::Current()), nullptr);
}

}  // namespace
