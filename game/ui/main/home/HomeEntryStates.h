#pragma once
#include <cstdint>
#include <string>

// The events and offers that home shows an entry for, and what the entries
// read of their controllers. The real answers come from the controllers;
// another implementation can be registered in their place (a scripted state).
enum class HomeFeature : int32_t {
  LuckyDraw,
  CollectCar,
  Race,
  HundredRace,
  LevelDuel,
  GreateValueGift,
  Ladder,
  DailyChallenge,
};

// The gates of a feature as its controller names them.
struct FeatureGate {
  bool unlocked = false;      // the feature's own unlocked state
  bool open = false;          // its switch or table is on
  bool levelReached = false;  // the player's level reached its unlock level
  bool inActivity = false;    // its cycle runs (great-value gift: a gift is left to get)
  bool racing = false;        // race and hundred race: the player races now
  int32_t unlockLevel = 0;
};

class IHomeEntryStates {
 public:
  virtual ~IHomeEntryStates() = default;
  virtual FeatureGate Gate(HomeFeature feature);
  virtual std::string CountDown(HomeFeature feature);
  // The collect-car event is unlocked and its current cycle started.
  virtual bool CollectCarStarted();
  // The race rank (0 none) and the rank beyond which home shows none.
  virtual int32_t RaceRank();
  virtual int32_t PlayerRaceAfterX();
  // The hundred race's red dot, the lucky wheel's spins, today's challenge passed.
  virtual int32_t LuckySpins();
  virtual bool DailyChallengePassedToday();
  virtual int32_t LadderLevel();
  // The race's multiplier badge: shown, its value, for how many seconds.
  virtual bool ShowRaceMutiplyUp();
  virtual int32_t RaceMutiplyRate();
  virtual float RaceMutiplyRateShowTime();

  // The registered states, else the controllers' own.
  static IHomeEntryStates& Current();
};
