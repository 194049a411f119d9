/*
 * Runs the level flow against doubles that stand behind its service interfaces and write what they
 * are asked into one shared list, so a test can check the order of calls across services. SetUp()
 * points the doubles at that list, registers them and fills a small level table. Boot() then loads
 * the records and starts the controller, and has to run before a test uses Lc() or Record().
 * Messages and stepped frames drive the flow from there, and TearDown() undoes it in the opposite
 * direction.
 */
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/DataManagerPool.h"
#include "framework/data/GlobalData.h"
#include "framework/runtime/RandomHelper.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/UserDataPrefs.h"
#include "game/Startup.h"
#include "game/play/level/LevelControl.h"
#include "game/play/level/LevelDatamanager.h"
#include "game/play/level/LevelServices.h"
#include "game/shell/config/ConfigMgr.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/ServiceUse.h"

namespace leveltest {

// Every call of the doubles below, in order, as "who:what".
using Calls = std::vector<std::string>;

// Compares whole entries: "ui:show HomeUI" does not find "ui:show HomeUI(true)".
inline bool Has(const Calls& calls, const std::string& c) {
  return std::find(calls.begin(), calls.end(), c) != calls.end();
}
inline size_t CountOf(const Calls& calls, const std::string& c) {
  return static_cast<size_t>(std::count(calls.begin(), calls.end(), c));
}

// The level loader: answers at once (camera callback, then load finish, as
// the loader does) unless told to hold or to fail.
struct FakeLoader {
  // Null until SetUp() sets it, as in the other doubles, and used without a check, so a double
  // made by hand needs it set first.
  Calls* calls = nullptr;
  bool hold = false;
  bool fail = false;
  std::vector<int32_t> loaded;
  // Filled when hold is set. They stay here after hold is cleared, so a test can give a late
  // answer to a load whose state has gone.
  ILevelLoader::Done pendingFinish, pendingCamera;
  void Load(const char* what, int32_t id, ILevelLoader::Done finish, ILevelLoader::Done camera,
            ILevelLoader::Failed failed) {
    // Noted before the outcome is chosen, so a load that fails or is held counts as asked for too.
    loaded.push_back(id);
    calls->push_back(std::string("load:") + what + " " + std::to_string(id));
    // Checked before hold, so fail wins if both are set. Neither the camera nor the finish
    // callback runs then.
    if (fail) {
      if (failed) failed("layout missing");
      return;
    }
    if (hold) {
      pendingFinish = std::move(finish);
      pendingCamera = std::move(camera);
      return;
    }
    // Both callbacks run inside Load(), so the flow may have moved to another state by the time
    // the caller gets control back.
    if (camera) camera();
    if (finish) finish();
  }
};

// The factory has to hand over a loader that its receiver owns. This thin one can be destroyed at
// will, while the FakeLoader with its notes stays in the fixture.
class LoaderProxy : public ILevelLoader {
 public:
  explicit LoaderProxy(FakeLoader* f) : f_(f) {}
  void LoadLevel(int32_t id, LoadLevelSetting, Done finish, Done camera, Failed failed) override {
    f_->Load("level", id, std::move(finish), std::move(camera), std::move(failed));
  }
  void LoadWbjLevel(int32_t id, LoadLevelSetting, Done finish, Done camera, Failed failed) override {
    f_->Load("wbj", id, std::move(finish), std::move(camera), std::move(failed));
  }

 private:
  FakeLoader* f_;
};

struct FakeOwner : ILevelOwner {
  Calls* calls = nullptr;
  // Changes of the mode leave no entry in the list; a test reads this field instead.
  int32_t mode = 0;
  int32_t runningGameMode() override { return mode; }
  void SetRunningGameMode(int32_t m) override { mode = m; }
  void ResetGameState() override { calls->push_back("owner:ResetGameState"); }
  void ContinueGame(bool) override { calls->push_back("owner:ContinueGame"); }
  void ShowFirstGuide() override { calls->push_back("owner:ShowFirstGuide"); }
  void BackHome(bool) override { calls->push_back("owner:BackHome"); }
  void ShowSceneGo(bool) override { calls->push_back("owner:ShowSceneGo"); }
  void SetMainCameraEnabled(bool on) override { calls->push_back(std::string("owner:camera ") + (on ? "on" : "off")); }
};

struct FakeWindows : ILevelWindows {
  Calls* calls = nullptr;
  std::set<std::string> open;
  void ShowUI(const std::string& name, const std::vector<std::any>& args) override {
    std::string c = "ui:show " + name;
    if (!args.empty())
      if (auto* b = std::any_cast<bool>(&args[0])) c += *b ? "(true)" : "(false)";
    calls->push_back(c);
    open.insert(name);
  }
  void CloseUI(const std::string& name) override {
    // Closing a window that is not open leaves no entry, so "ui:close" in the list means that it
    // was open.
    if (open.erase(name)) calls->push_back("ui:close " + name);
  }
  bool IsOpen(const std::string& name) override { return open.count(name) != 0; }
  void ReShow(const std::string& name) override { calls->push_back("ui:reshow " + name); }
  void CloseAllWithUIWindow(const std::string& except) override {
    // erase() returns the next valid iterator, which keeps the loop sound while it removes. This
    // closing is not written to the list.
    for (auto it = open.begin(); it != open.end();) it = *it == except ? std::next(it) : open.erase(it);
  }
};

// Moments listed in `pops` open a window; the test closes it with Done().
struct FakePopUps : IPopUIQueue {
  Calls* calls = nullptr;
  std::set<int32_t> pops;
  std::function<void()> onDone;
  bool CheckEvent(int32_t moment, std::function<void()> done) override {
    calls->push_back("pop:" + std::to_string(moment));
    // False tells the caller that nothing popped up and it can go on by itself; done is dropped.
    // The moment is in the list either way.
    if (!pops.count(moment)) return false;
    onDone = std::move(done);
    return true;
  }
  void Done() {
    // Moved out before the call, because running it can lead to another CheckEvent() that stores a
    // new callback, and clearing the field afterwards would lose that one.
    auto f = std::move(onDone);
    if (f) f();
  }
};

// Keeps the player's values in plain fields, so a test can set them beforehand and read them
// afterwards. Save() writes nothing and just counts.
struct FakeUser : ILevelUserRecord {
  Calls* calls = nullptr;
  // Empty stands for a list that has not been stored yet, which differs from a stored list without
  // entries.
  std::optional<std::vector<int32_t>> parkings;
  bool unlocked[3] = {false, false, false};
  std::optional<std::string> nick;
  int32_t head = 1, addMoney = 0, vibration = 0, music = 1, sound = 1;
  bool popInserted = false;
  int saves = 0;
  std::optional<std::vector<int32_t>> ParkingList() override { return parkings; }
  void ParkingList(std::vector<int32_t> l) override { parkings = std::move(l); }
  // f indexes the three flags directly, so it has to be 0, 1 or 2.
  bool IsUnlocked(int32_t f) override { return unlocked[f]; }
  void SetUnlocked(int32_t f) override { unlocked[f] = true; }
  std::optional<std::string> NickName() override { return nick; }
  void NickName(std::string n) override { nick = std::move(n); }
  int32_t HeadId() override { return head; }
  void HeadId(int32_t id) override { head = id; }
  int32_t ExitGame_AddMoney() override { return addMoney; }
  void ExitGame_AddMoney(int32_t v) override { addMoney = v; }
  bool IsPopInserted() override { return popInserted; }
  void IsPopInserted(bool v) override { popInserted = v; }
  int32_t Vibration() override { return vibration; }
  void Vibration(int32_t v) override { vibration = v; }
  int32_t Music() override { return music; }
  void Music(int32_t v) override { music = v; }
  int32_t Sound() override { return sound; }
  void Sound(int32_t v) override { sound = v; }
  void UpadateParkingState(int32_t level) override { calls->push_back("user:UpadateParkingState " + std::to_string(level)); }
  void Save() override { ++saves; }
};

// Entries start with "n:", so Since(mark, "n:") lists these calls in order. Setting a statistic
// goes into the map instead and does not show up in such a list.
struct FakeNeighbours : ILevelNeighbours {
  Calls* calls = nullptr;
  std::map<int32_t, int32_t> statistics;
  bool canSignUp = true;
  void Call(const char* c) { calls->push_back(std::string("n:") + c); }
  void SetEventCount(int32_t id, int32_t v) override { statistics[id] = v; }
  void ReportGameStart(int32_t id) override { calls->push_back("n:ReportGameStart " + std::to_string(id)); }
  void ReportGameComplete(int32_t id) override { calls->push_back("n:ReportGameComplete " + std::to_string(id)); }
  void ReportGameFail(int32_t id, const std::string&, const std::string&) override {
    calls->push_back("n:ReportGameFail " + std::to_string(id));
  }
  void ReportActivityUnlock(const std::string& name) override { calls->push_back("n:ReportActivityUnlock " + name); }
  void AFReportGameComplete(int32_t id) override { calls->push_back("n:AFReportGameComplete " + std::to_string(id)); }
  void StartGameModel(const std::string& m) override { calls->push_back("n:StartGameModel " + m); }
  void RaceSettleRace() override { Call("RaceSettleRace"); }
  void RaceResetChallengeCount() override { Call("RaceResetChallengeCount"); }
  void RaceResetLadderLevel() override { Call("RaceResetLadderLevel"); }
  void LevelDuelResetChallengeCount() override { Call("LevelDuelResetChallengeCount"); }
  void LevelDuelSettleEuelExp() override { Call("LevelDuelSettleEuelExp"); }
  void RankRefreshPlayerRankData() override { Call("RankRefreshPlayerRankData"); }
  void ActAddPassLevelsCount() override { Call("ActAddPassLevelsCount"); }
  void ActiveRewardSettleActiveReward() override { Call("ActiveRewardSettleActiveReward"); }
  void LuckyDrawAddPassLevelCount() override { Call("LuckyDrawAddPassLevelCount"); }
  // A fixed id, different from the levels the tests play otherwise, so a load of 7 can be traced
  // to the daily challenge.
  int32_t DailyChallengeLoopLevelID() override { return 7; }
  void DailyChallengePass() override { Call("DailyChallengePass"); }
  void TimerSettlePassExp() override { Call("TimerSettlePassExp"); }
  void TimerCheckUnlockGVGift() override { Call("TimerCheckUnlockGVGift"); }
  bool TimerCheckCanSignUp() override { return canSignUp; }
  void TimerSevenDaySign() override { Call("TimerSevenDaySign"); }
  void SkinFinishNormalLevelUnlockSkins() override { Call("SkinFinishNormalLevelUnlockSkins"); }
  void SceneConstructionAddToken() override { Call("SceneConstructionAddToken"); }
  void HomeSetHome(bool) override { Call("HomeSetHome"); }
  void AddGold(int32_t amount) override { calls->push_back("n:AddGold " + std::to_string(amount)); }
  void PlayAudio(int32_t id) override { calls->push_back("n:PlayAudio " + std::to_string(id)); }
  void ShowEvalita() override { Call("ShowEvalita"); }
};

// The interstitial: `show` answers the request; `answerInside` raises the play
// event inside it; otherwise the test raises Play(shown) and Close().
struct FakeInterstitial : ILevelInterstitial {
  Calls* calls = nullptr;
  bool show = true;
  std::optional<bool> answerInside;
  std::map<Token, std::function<void(bool)>> play;
  std::map<Token, std::function<void()>> close;
  // One counter serves both maps, so a play token and a close token never have the same number.
  Token next = 1;
  bool ShowInsert(const std::string& place, int32_t) override {
    calls->push_back("ad:ShowInsert " + place);
    // Raises the event before ShowInsert() has returned, for callers that must cope with an answer
    // while still asking. It reaches just the handlers added before the request.
    if (show && answerInside) Play(*answerInside);
    return show;
  }
  bool IsCanShowInters() override { return true; }
  // emplace() returns the iterator and a flag; the key behind the iterator is the token.
  Token AddPlay(std::function<void(bool)> h) override { return play.emplace(next++, std::move(h)).first->first; }
  void RemovePlay(Token t) override { play.erase(t); }
  Token AddClose(std::function<void()> h) override { return close.emplace(next++, std::move(h)).first->first; }
  void RemoveClose(Token t) override { close.erase(t); }
  void Play(bool shown) {
    // Goes over a copy because a handler may remove itself while it runs, which would invalidate
    // the iterator of the map itself. A handler removed during the round is still called from the
    // copy. Close() does the same.
    auto copy = play;
    for (auto& [t, h] : copy) h(shown);
  }
  void Close() {
    auto copy = close;
    for (auto& [t, h] : copy) h();
  }
};

// A headless engine on temporary folders with the level record in the pool,
// a small level table and the doubles above as the level flow's neighbours.
class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    RegisterProgramTypes();
    GameFrame::AppSetting::SetMineGameName("CarPark");
    GameFrame::UserDataPrefs::OnInit();
    GameFrame::GlobalData::SetLoginUserID("player");
    GameFrame::GamePath::Instance().FindMineGamePath();
    // A fixed seed makes random choices the same in every run.
    GameFrame::RandomHelper::Seed(7);
    // Done on each SetUp(), since NextCase() replaces some doubles with new ones whose pointer is
    // null.
    for (auto* d : std::initializer_list<Calls**>{&loader.calls, &owner.calls, &windows.calls, &pops.calls,
                                                   &user.calls, &neighbours.calls, &ads.calls})
      *d = &calls;
    services.Use<ILevelOwner>(&owner);
    services.Use<ILevelWindows>(&windows);
    services.Use<IPopUIQueue>(&pops);
    services.Use<ILevelUserRecord>(&user);
    services.Use<ILevelNeighbours>(&neighbours);
    services.Use<ILevelInterstitial>(&ads);
    LevelServices::SetLoaderFactory([this] { return std::make_unique<LoaderProxy>(&loader); });
    SetLevels(20, 5);
  }
  // The controller is disposed of while the doubles are still registered, so calls it makes on the
  // way out find them. booted keeps it from being disposed of twice: after a NextCase() with no
  // Boot(), as at the end of a table test, the final TearDown() skips it.
  void TearDown() override {
    if (booted) LevelControl::I()->OnDispose();
    booted = false;
    // Program state outlives a test, so a test that stopped time must not pass its scale on to the
    // next.
    engine::Time::SetTimeScale(1);
    services.Clear();
    ResetProgramState();
  }

  // `base` base rows 1..base, the C variant rows 10011..10050, and the settings.
  void SetLevels(int32_t base, int32_t loopLevel) {
    ConfigMgr& c = ConfigMgr::Instance();
    // Starts from an empty table, so calling this again replaces the levels and does not add to
    // them.
    c.dicLevel = {};
    auto add = [&](int32_t id) {
      auto row = std::make_shared<LevelConfig>();
      row->id = id;
      c.dicLevel.emplace(GameFrame::ConfigKey{int64_t{id}}, row);
    };
    for (int32_t i = 1; i <= base; ++i) add(i);
    for (int32_t i = 10011; i <= 10050; ++i) add(i);
    auto s = std::make_shared<SettingConfig>();
    s->Looplevel = loopLevel;
    s->ConveyorBeltMoveSpeed = 2;
    s->ConveyorBeltGenerateSpeed = 3;
    // The lowest unlock level here is 5. The test that wins level 1 compares an exact list of
    // calls, so an unlock at level 2 could add entries to it.
    s->UnlockNewsOnLevel = {5, 12, 20};
    s->CollectionUnlocklevel = 100;
    s->UnlockSignLevel = 6;
    c.settingConfig = s;
  }

  // Loads every record from its file (or, fresh, starts a new level record)
  // and initialises the level controller.
  void Boot(bool fresh = true) {
    auto& pool = GameFrame::DataManagerPool::Instance();
    pool.ResetForTests();
    pool.SetFullInitialization(true);
    pool.OnInit();
    if (fresh) pool.GetModel<LevelDatamanager>()->UpdateDataCallBack("");
    // Comes last, so the controller starts with the records already loaded.
    LevelControl::I()->OnInit();
    booted = true;
  }
  LevelControl& Lc() { return *LevelControl::I(); }
  // Follows the controller's record pointer without a check, so Boot() has to come first.
  LevelDatamanager& Record() { return *Lc().LevelRecord(); }
  LevelState State() { return Lc().GetCurLevelState(); }
  // Real seconds of frames, at whatever time scale is set.
  // Ends this case's controller and starts the next case from a new fixture state.
  void NextCase() {
    // GoogleTest builds one fixture per test, so a test that loops over cases renews it here by
    // hand. The loader, the interstitial and the pop-ups start afresh, and SetUp() gives them
    // their list again. The owner, windows, user and neighbours keep their fields, such as windows
    // still marked open, so a case that depends on one of those sets it itself.
    TearDown();
    calls.clear();
    loader = FakeLoader{};
    ads = FakeInterstitial{};
    pops = FakePopUps{};
    SetUp();
  }
  void StepReal(float seconds) {
    // Counts 60 frames to the second. The extra frame makes up for the cut to a whole number and
    // carries the time past the asked moment: 0.3 s gives 18 + 1 = 19 frames, and 0 s still runs
    // one.
    const int frames = static_cast<int>(seconds * 60) + 1;
    for (int i = 0; i < frames; ++i) harness.Step(1);
  }
  static void Send(const std::string& name) { GameFrame::MsgDispatcher::SendMessage(name); }
  // Calls recorded since `from`, those starting with `prefix` only.
  std::vector<std::string> Since(size_t from, const std::string& prefix = "") const {
    std::vector<std::string> out;
    for (size_t i = from; i < calls.size(); ++i)
      if (calls[i].rfind(prefix, 0) == 0) out.push_back(calls[i]);
    return out;
  }

  // Declared first, so it is built before the other members and destroyed after them.
  testsupport::EngineHarness harness;
  testsupport::ServiceUse services;
  Calls calls;
  FakeLoader loader;
  FakeOwner owner;
  FakeWindows windows;
  FakePopUps pops;
  FakeUser user;
  FakeNeighbours neighbours;
  FakeInterstitial ads;
  bool booted = false;
};

}  // namespace leveltest
