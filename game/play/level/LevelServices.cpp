/*
 * Connects the level flow to the rest of the game through interfaces, so it need not know the
 * controllers behind them. Neighbours, UserRecord and Interstitial first ask a service slot and
 * otherwise fall back to a static adapter that forwards to the game's own managers. Loaders work
 * differently: CreateLoader asks the stored factory and falls back to a loader that fails each
 * request. The adapters keep no data of their own apart from the manager pointer in the user
 * record.
 */
#include "game/play/level/LevelServices.h"

#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "framework/ui/audio/UIAudioManager.h"
#include "game/items/ItemConst.h"
#include "game/online/GameStatisticsControl.h"
#include "game/online/ReportMediator.h"
#include "game/shell/ItemControl.h"
#include "game/shell/ProcessControl.h"
#include "game/shell/ShellServices.h"
#include "game/shell/UserDataManager.h"
#include "game/shell/construction/SceneConstructionControl.h"
#include "game/ads/InsertControl.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "game/shell/ShellServices.h"
#include "sdk/ReportManager.h"
#include "sdk/AdsManager.h"

namespace {

// The event controllers and the ad pacing as they stand; the neighbours not
// built yet keep the interface's switched-off answers.
class EventNeighbours final : public ILevelNeighbours {
 public:
  void SetEventCount(int32_t statisticId, int32_t value) override {
    CommonGameModule::GameStatistics::GameStatisticsExpansion::SetEventCount(statisticId, int64_t{value});
  }
  void RaceResetContinuesWinningCount() override { RaceControl::I()->ResetContinuesWinningCount(); }
  void RaceResetLadderLevel() override { RaceControl::I()->ResetLadderLevel(); }
  void RaceResetPassLevel() override { RaceControl::I()->ResetPassLevel(); }
  void RaceResetChallengeCount() override { RaceControl::I()->ResetChallengeCount(); }
  void RaceSettleRace() override { RaceControl::I()->SettleRace(); }
  void LevelDuelResetChallengeCount() override { LevelDuelControl::I()->ResetChallengeCount(); }
  void LevelDuelSettleEuelExp() override { LevelDuelControl::I()->SettleEuelExp(); }
  void RankRefreshPlayerRankData() override { RankControl::I()->RefreshPlayerRankData(); }
  void ActAddPassLevelsCount() override { ActControl::I()->AddPassLevelsCount(); }
  void ActiveRewardResetCollectCarCount() override { ActiveRewardControl::I()->ResetCollectCarCount(); }
  void ActiveRewardSettleActiveReward() override { ActiveRewardControl::I()->SettleActiveReward(); }
  void LuckyDrawAddPassLevelCount() override { LuckyDrawControl::I()->AddPassLevelCount(); }
  int32_t DailyChallengeLoopLevelID() override { return DailyChallengeControl::I()->GetChallengeLoopLevelID(); }
  bool DailyChallengeCanGuide() override { return DailyChallengeControl::I()->CheckCanChallengeGuide(); }
  void DailyChallengePass() override { DailyChallengeControl::I()->PassDailyChallenge(); }
  void DailyChallengeFinishedGuide() override { DailyChallengeControl::I()->FinishedGuide(); }
  void SceneConstructionAddToken() override { SceneConstructionControl::I()->AddToken(); }
  // The offers service is looked up on each call and may be absent, in which case the settlement
  // is skipped; the other calls on offers, home, skins and tips follow the same pattern.
  void TimerSettlePassExp() override {
    if (ILevelOffers* o = LevelServices::Offers()) o->SettlePassExp();
  }
  void TimerCheckUnlockGVGift() override {
    if (ILevelOffers* o = LevelServices::Offers()) o->CheckUnlockGVGift();
  }
  bool TimerCheckCanSignUp() override {
    ILevelOffers* o = LevelServices::Offers();
    return o && o->CheckCanSignUp();
  }
  void TimerSevenDaySign() override {
    if (ILevelOffers* o = LevelServices::Offers()) o->SevenDaySign();
  }
  void HomeSetHome(bool home) override {
    if (ILevelHome* h = LevelServices::Home()) h->SetHome(home);
  }
  void SkinFinishNormalLevelUnlockSkins() override {
    if (IShellSkinService* skins = ShellServices::Skin()) skins->FinishNormalLevelUnlockSkins();
  }
  void ShowEvalita() override { InsertControl::I()->ShowEvalita(); }
  void TipShowGameDifficultTip() override {
    if (ITipService* tips = ShellServices::Tips()) tips->ShowGameDifficultTip();
  }
  void ProcessControlClear() override { ProcessControl::ClearProcessControl(); }
  void PlayAudio(int32_t audioId) override {
    GameFrame::UIAudioManager::Instance().Play(GameFrame::AudioCompositeType::Parallel, {audioId});
  }
  void AddGold(int32_t amount) override { ItemControl::I()->AddItem(ItemConst::ItemId_Gold, amount); }
  void StartGameModel(const std::string& mode) override {
    if (ReportManager* r = ReportManager::Instance()) r->StartGameModel(mode);
  }
  void ResetExitCarList() override { ReportMediator::Instance().ResetExitCarList(); }
  void ReportGameStart(int32_t levelId) override { ReportMediator::Instance().ReportGameStart(levelId); }
  void ReportGameComplete(int32_t levelId) override { ReportMediator::Instance().ReportGameComplete(levelId); }
  void ReportGameFail(int32_t levelId, const std::string& a, const std::string& b) override {
    ReportMediator::Instance().ReportGameFail(levelId, a, b);
  }
  void ReportGameRelive(int32_t levelId) override { ReportMediator::Instance().ReportGameRelive(levelId); }
  void ReportCollectionItemGet(int32_t id, int32_t a, int32_t b) override {
    ReportMediator::Instance().ReportCollectionItemGet(id, a, b);
  }
  void ReportActivityUnlock(const std::string& name) override { ReportMediator::Instance().ReportActivityUnlock(name); }
  void AFReportGameComplete(int32_t levelId) override { ReportMediator::Instance().AFReportGameComplete(levelId); }
  void NewReportGameQuit() override {
    if (ReportManager* r = ReportManager::Instance()) r->NewReportGameQuit();
  }
};

// The shell's user record as the level flow reads it.
class ShellUserRecord final : public ILevelUserRecord {
 public:
  // Not owned. UserRecord() sets it again on each call that reaches this adapter and hands the
  // object out only when it is set, which is why the methods use it unchecked.
  UserDataManager* m = nullptr;
  // The optional is passed through, so no list and an empty list stay distinct for the caller.
  std::optional<std::vector<int32_t>> ParkingList() override { return m->ParkingList(); }
  void ParkingList(std::vector<int32_t> list) override { m->ParkingList(std::move(list)); }
  bool IsUnlocked(int32_t f) override {
    // 0 is the car port, 1 the conveyor, and any other value the special car, so 2 and 7 read the
    // same flag. The stored number counts as unlocked when it is not 0.
    return (f == 0 ? m->IsUnlockCarPort() : f == 1 ? m->IsUnlockConveyor() : m->IsUnlockSpecialCar()) != 0;
  }
  // Must keep the same numbering as IsUnlocked. It only writes 1, so nothing can be locked again
  // through this method.
  void SetUnlocked(int32_t f) override {
    if (f == 0) m->IsUnlockCarPort(1);
    else if (f == 1) m->IsUnlockConveyor(1);
    else m->IsUnlockSpecialCar(1);
  }
  std::optional<std::string> NickName() override { return m->NickName(); }
  void NickName(std::string name) override { m->NickName(std::move(name)); }
  int32_t HeadId() override { return m->headId(); }
  void HeadId(int32_t id) override { m->headId(id); }
  int32_t ExitGame_AddMoney() override { return m->ExitGame_AddMoney(); }
  void ExitGame_AddMoney(int32_t v) override { m->ExitGame_AddMoney(v); }
  bool IsPopInserted() override { return m->IsPopInserted(); }
  void IsPopInserted(bool v) override { m->IsPopInserted(v); }
  int32_t Vibration() override { return m->Vibration(); }
  void Vibration(int32_t v) override { m->Vibration(v); }
  int32_t Music() override { return m->Music(); }
  void Music(int32_t v) override { m->Music(v); }
  int32_t Sound() override { return m->Sound(); }
  void Sound(int32_t v) override { m->Sound(v); }
  void UpadateParkingState(int32_t level) override { m->UpadateParkingState(level); }
  void Save() override { m->OnSave(); }
};

// Showing goes through InsertControl, while the availability check and the events come from
// AdsManager, which may be absent. Then IsCanShowInters is false and no handler is stored.
class AdsInterstitial final : public ILevelInterstitial {
 public:
  bool ShowInsert(const std::string& place, int32_t n) override { return InsertControl::I()->ShowInsert(place, n); }
  bool IsCanShowInters() override {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsCanShowInters();
  }
  Token AddPlay(std::function<void(bool)> handler) override {
    AdsManager* ads = AdsManager::Instance();
    // Token 0 here means no ads manager was there to take the handler, so it will not be called
    // even if a manager appears later.
    return ads ? ads->InterstitialPlay().Add(std::move(handler)) : 0;
  }
  void RemovePlay(Token token) override {
    if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialPlay().Remove(token);
  }
  // Play and close handlers sit in separate events, so this token belongs to RemoveClose and not
  // to RemovePlay.
  Token AddClose(std::function<void()> handler) override {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->InterstitialClose().Add(std::move(handler)) : 0;
  }
  void RemoveClose(Token token) override {
    if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialClose().Remove(token);
  }
};

// A function-local static is built on first use, so a factory can be set during the static
// initialisation of another file without depending on the order of initialisation.
LevelServices::LoaderFactory& Factory() {
  static LevelServices::LoaderFactory factory;
  return factory;
}

// Without a loader every load fails at once, so the level flow goes home instead of hanging.
class NoLevelLoader final : public ILevelLoader {
 public:
  // The failure is reported before this call returns, so a caller must be ready for onLoadFailed
  // while still inside LoadLevel. Neither Done callback is run.
  void LoadLevel(int32_t, LoadLevelSetting, Done, Done, Failed onLoadFailed) override {
    if (onLoadFailed) onLoadFailed("no level loader");
  }
  void LoadWbjLevel(int32_t, LoadLevelSetting, Done, Done, Failed onLoadFailed) override {
    if (onLoadFailed) onLoadFailed("no level loader");
  }
};

}  // namespace

// The slot is asked on each call, so a service registered later replaces the adapter for callers
// that ask again rather than keep the reference.
ILevelNeighbours& LevelServices::Neighbours() {
  if (auto* n = GameFrame::ServiceSlotOf<ILevelNeighbours>().Get()) return *n;
  static EventNeighbours fallback;
  return fallback;
}

ILevelUserRecord* LevelServices::UserRecord() {
  if (auto* u = GameFrame::ServiceSlotOf<ILevelUserRecord>().Get()) return u;
  static ShellUserRecord shell;
  auto& pool = GameFrame::DataManagerPool::Instance();
  // Cleared first, so a manager that has left the pool does not stay behind as a stale pointer.
  shell.m = nullptr;
  // The pool's entries carry their type; matching exactly UserDataManager is what makes the
  // static_cast valid.
  for (auto& [type, manager] : pool.Managers())
    if (type == std::type_index(typeid(UserDataManager))) shell.m = static_cast<UserDataManager*>(manager.get());
  // Null tells the caller that no user record is available, unlike Neighbours and Interstitial,
  // which return a reference.
  return shell.m ? &shell : nullptr;
}

ILevelInterstitial& LevelServices::Interstitial() {
  if (auto* i = GameFrame::ServiceSlotOf<ILevelInterstitial>().Get()) return *i;
  static AdsInterstitial fallback;
  return fallback;
}

// Affects only loaders created afterwards; an empty factory brings back the failing loader.
void LevelServices::SetLoaderFactory(LoaderFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<ILevelLoader> LevelServices::CreateLoader() {
  // The first pair of brackets fetches the stored factory and the second calls it. No factory and
  // a factory that returns null both lead to NoLevelLoader, so the result is never null.
  if (Factory())
    if (auto loader = Factory()()) return loader;
  return std::make_unique<NoLevelLoader>();
}
