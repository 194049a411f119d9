#include "game/play/level/LevelServices.h"

#include "framework/boot/CLog.h"
#include "game/ads/InsertControl.h"
#include "game/events/ActControl.h"
#include "game/events/ActiveRewardControl.h"
#include "game/events/DailyChallengeControl.h"
#include "game/events/LevelDuelControl.h"
#include "game/events/LuckyDrawControl.h"
#include "game/events/RaceControl.h"
#include "game/events/RankControl.h"
#include "sdk/AdsManager.h"

namespace {

// The event controllers and the ad pacing as they stand; the neighbours not
// built yet keep the interface's switched-off answers.
class EventNeighbours final : public ILevelNeighbours {
 public:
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
  void ShowEvalita() override { InsertControl::I()->ShowEvalita(); }
};

class AdsInterstitial final : public ILevelInterstitial {
 public:
  bool ShowInsert(const std::string& place, int32_t n) override { return InsertControl::I()->ShowInsert(place, n); }
  bool IsCanShowInters() override {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->IsCanShowInters();
  }
  Token AddPlay(std::function<void(bool)> handler) override {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->InterstitialPlay().Add(std::move(handler)) : 0;
  }
  void RemovePlay(Token token) override {
    if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialPlay().Remove(token);
  }
  Token AddClose(std::function<void()> handler) override {
    AdsManager* ads = AdsManager::Instance();
    return ads ? ads->InterstitialClose().Add(std::move(handler)) : 0;
  }
  void RemoveClose(Token token) override {
    if (AdsManager* ads = AdsManager::Instance()) ads->InterstitialClose().Remove(token);
  }
};

LevelServices::LoaderFactory& Factory() {
  static LevelServices::LoaderFactory factory;
  return factory;
}

// Without a loader every load fails at once, so the level flow goes home instead of hanging.
class NoLevelLoader final : public ILevelLoader {
 public:
  void LoadLevel(int32_t, LoadLevelSetting, Done, Done, Failed onLoadFailed) override {
    if (onLoadFailed) onLoadFailed("no level loader");
  }
  void LoadWbjLevel(int32_t, LoadLevelSetting, Done, Done, Failed onLoadFailed) override {
    if (onLoadFailed) onLoadFailed("no level loader");
  }
};

}  // namespace

ILevelNeighbours& LevelServices::Neighbours() {
  if (auto* n = GameFrame::ServiceSlotOf<ILevelNeighbours>().Get()) return *n;
  static EventNeighbours fallback;
  return fallback;
}

ILevelInterstitial& LevelServices::Interstitial() {
  if (auto* i = GameFrame::ServiceSlotOf<ILevelInterstitial>().Get()) return *i;
  static AdsInterstitial fallback;
  return fallback;
}

void LevelServices::SetLoaderFactory(LoaderFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<ILevelLoader> LevelServices::CreateLoader() {
  if (Factory())
    if (auto loader = Factory()()) return loader;
  return std::make_unique<NoLevelLoader>();
}
