/*
 * Declares the mediator that play code calls to send analytics, and the two interfaces through
 * which it reads the running level. Implementations of those interfaces are registered in service
 * slots, and the mediator looks them up again for each value it needs, so a level may come and go
 * between reports. The mediator itself is a single shared object, and the exited cars it holds
 * stay until they are reset.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/ServiceRegistration.h"
#include "sdk/NewReportRecords.h"

// What the analytics mediator reads of the running level. The level flow
// registers the level part, the passenger queue the progress part; an absent
// part answers as no level running.
class IReportLevelState {
 public:
  // Both constants must agree with what CurrentGameMode returns. No mode that is to be reported
  // may use 0, which the mediator takes as no level.
  static constexpr int32_t LevelModel = 1;
  static constexpr int32_t ActChallengeModel = 3;
  virtual ~IReportLevelState() = default;
  // The game mode as LevelControl numbers it.
  virtual int32_t CurrentGameMode() = 0;
  // Read in LevelModel only, as a challenge's count comes from ActControl. A value below 2 is
  // reported as a first try.
  virtual int32_t CurLevelPlayCount() = 0;
  // Sent with a completed level only.
  virtual int32_t WatchADCount() = 0;
  // Decides whether an exited car is recorded, and is the first parameter of ReportActivityEnter2.
  virtual int32_t LevelId() = 0;
  // The level is in its start, success or failure state.
  virtual bool InPlayOrResult() = 0;
};

class IReportQueueState {
 public:
  virtual ~IReportQueueState() = default;
  // Percentage of the level's passengers already carried.
  virtual int32_t CurProgress() = 0;
  // Copied unchanged into the fail record's fail_type.
  virtual std::string GameFailReason() = 0;
};

struct ReportMediatorServices {
  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(I& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }
  // Null while nothing is registered, so a caller has to test the pointer.
  static IReportLevelState* Level() { return GameFrame::ServiceSlotOf<IReportLevelState>().Get(); }
  static IReportQueueState* Queue() { return GameFrame::ServiceSlotOf<IReportQueueState>().Get(); }
};

// Turns what happens in play into analytics records and hands each to its
// operation on ReportManager. Keeps no saved data; the records are
// ReportManager's cached ones.
class ReportMediator {
 public:
// Makes a record class whose event key is its own name, through #Name. Renaming a class therefore
// changes the key that is sent.
#define REPORT_MEDIATOR_ATT(Name)                                            \
  class Name : public NUVSDK::NewReport::JsonProperties::AFReportBaseData { \
   public:                                                                   \
    std::string GetEventKey() const override { return #Name; }               \
  };
  REPORT_MEDIATOR_ATT(level_1)
  REPORT_MEDIATOR_ATT(level_2)
  REPORT_MEDIATOR_ATT(level_3)
  REPORT_MEDIATOR_ATT(level_4)
  REPORT_MEDIATOR_ATT(level_5)
  REPORT_MEDIATOR_ATT(level_6)
  REPORT_MEDIATOR_ATT(level_7)
  REPORT_MEDIATOR_ATT(level_8)
  REPORT_MEDIATOR_ATT(level_9)
  REPORT_MEDIATOR_ATT(level_10)
  REPORT_MEDIATOR_ATT(level_11)
  REPORT_MEDIATOR_ATT(level_12)
  REPORT_MEDIATOR_ATT(pay_level_1)
#undef REPORT_MEDIATOR_ATT

  static ReportMediator& Instance();

  // Level events.
  void ReportGameStart(int32_t level);
  void ReportGameFail(int32_t level, const std::string& activityParam, const std::string& activityName);
  void ReportGameComplete(int32_t level);
  void ReportGameRelive(int32_t level);
  void ReportGameSkip(int32_t level);
  void ReportGameContinue(int32_t level) {}
  void ReportGamePuase(int32_t level) {}
  void ExitCarToParking(int32_t carId);
  // Reports leave the list as it is, so without this call the cars of one try would run on into
  // the next.
  void ResetExitCarList() { exitCars_.clear(); }
  // Refers to the live list, which later exits and resets change.
  const std::vector<int32_t>& ExitCars() const { return exitCars_; }

  // Item events.
  void ReportItemGet(int32_t itemId, int32_t number, int32_t count);
  void ReportItemCost(int32_t itemId, int32_t number, int32_t count);
  void ReportCollectionItemGet(int32_t collectionId, int32_t number, int32_t count);
  void ReportItemUse(int32_t itemId, int32_t value);

  // Windows.
  void ReportUIOpen(const std::string& uiName);
  void ReportUIClose(const std::string& uiName);

  // Install attribution.
  void AFReportGameComplete(int32_t level);
  void AFReportBuyNewComerPack();

  // Activity events.
  void ReportActivityUnlock(const std::string& name, int32_t a);
  void ReportActivityUnlock(const std::string& name);
  void ReportActivityEnter(const std::string& name, int32_t a, int32_t b);
  void ReportActivityEnter(const std::string& name, int32_t a);
  // Has its own name because its parameter types are the same as those of the one-number
  // ReportActivityEnter.
  void ReportActivityEnter2(const std::string& name, int32_t a);
  // Writes two parameters, while ReportActivitySuccess with the same argument types writes the old
  // and new step.
  void ReportActivitySuccess2(const std::string& name, int32_t a, int32_t b);
  void ReportActivitySuccess(const std::string& father, const std::string& name, int32_t a, int32_t oldStep,
                             int32_t newStep);
  void ReportActivitySuccess(const std::string& father, const std::string& name, int32_t oldStep, int32_t newStep);
  void ReportActivitySuccess(const std::string& name, int32_t a, int32_t b, int32_t c);
  void ReportActivitySuccess(const std::string& name, int32_t oldStep, int32_t newStep);
  void ReportActivityReward(const std::string& name, int32_t a, int32_t b);
  void ReportActivityReward(const std::string& father, const std::string& name, int32_t oldStep);
  void ReportActivityReward(const std::string& name, int32_t a, const std::string& b, int32_t c);
  void ReportActivityReward(const std::string& name, const std::string& a, int32_t b, int32_t c);
  void ReportActivityReward(const std::string& name, int32_t a);
  // Takes the same types as the overload with father, name and oldStep, but here the first text is
  // the activity's name and the second its first parameter.
  void ReportActivityReward3(const std::string& name, const std::string& a, int32_t b);
  // Differs from that same overload in where the number goes: the first parameter and not the old
  // step.
  void ReportActivityReward2(const std::string& father, const std::string& name, int32_t a);
  void ReportActivityFail(const std::string& name, int32_t a, int32_t b);
  void ReportActivityReset(const std::string& name, int32_t a, int32_t b);
  void ReportActivityReset(const std::string& name, int32_t a);
  void ReportActivityComplete(const std::string& name, int32_t a, int32_t b);
  void ReportActivityComplete(const std::string& name, int32_t a);

 private:
  // Private, so Instance() is the way to get the object.
  ReportMediator() = default;
  // Car ids in the order they left, repeats included, added only while the level service reports
  // level 2.
  std::vector<int32_t> exitCars_;
};
