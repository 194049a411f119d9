#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ServiceRegistration.h"

// What the event controllers call in the parts of the game built beside
// them: level control, the analytics mediator, the windows, the statistics
// and the custom activities. Each implementer registers at start-up; an
// absent one answers as a switched-off feature.

// Level control (LevelControl) and the level owner.
class ILevelControlService {
 public:
  virtual ~ILevelControlService() = default;
  // The level the player has reached (the next normal level to play).
  virtual int32_t CurrentLevel() = 0;
  // The normal level mode (not a side mode or a replay).
  virtual bool IsNormalMode() { return true; }
  virtual void SetCurrentID(int32_t levelId) {}
  // Switches the cameras to the side mode's.
  virtual void SwitchToChallengeCamera() {}
};

// The analytics mediator (ReportMediator): one event with its values.
class IEventReportService {
 public:
  virtual ~IEventReportService() = default;
  virtual void Report(const std::string& event, const std::vector<std::string>& values) = 0;
};

// The window module, as far as the events open windows.
class IEventWindowService {
 public:
  virtual ~IEventWindowService() = default;
  virtual void OpenUI(const std::string& name, const std::vector<std::any>& args) = 0;
  virtual bool IsOpen(const std::string& name) { return false; }
  virtual void CloseAll() {}
};

// The game statistics.
class IStatisticsService {
 public:
  virtual ~IStatisticsService() = default;
  virtual void AddValue(int32_t statisticId, int64_t change) = 0;
  // SetEventCount(id, sub, value).
  virtual void SetEventCount(int32_t statisticId, int32_t sub, int64_t value) {}
};

// The activity framework's custom activities (2001001, 2001002).
class ICustomActivityService {
 public:
  virtual ~ICustomActivityService() = default;
  virtual bool IsRunning(int32_t activityId) = 0;
  // Its warm-up window is due (not yet shown this cycle).
  virtual bool IsWarmUpDue(int32_t activityId) { return false; }
};

class EventServices {
 public:
  static ILevelControlService* Level() { return GameFrame::ServiceSlotOf<ILevelControlService>().Get(); }
  static IEventReportService* Report() { return GameFrame::ServiceSlotOf<IEventReportService>().Get(); }
  static IEventWindowService* Windows() { return GameFrame::ServiceSlotOf<IEventWindowService>().Get(); }
  static IStatisticsService* Statistics() { return GameFrame::ServiceSlotOf<IStatisticsService>().Get(); }
  static ICustomActivityService* CustomActivities() { return GameFrame::ServiceSlotOf<ICustomActivityService>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(std::type_identity_t<I>& impl) {
    return GameFrame::ServiceSlotOf<I>().Register(impl);
  }

  // Shorthands that do nothing while the service is absent.
  static int32_t CurrentLevel() { return Level() ? Level()->CurrentLevel() : 0; }
  static bool IsNormalMode() { return Level() && Level()->IsNormalMode(); }
  static void ReportEvent(const std::string& event, const std::vector<std::string>& values) {
    if (auto* r = Report()) r->Report(event, values);
  }
  static void OpenUI(const std::string& name, const std::vector<std::any>& args = {}) {
    if (auto* w = Windows()) w->OpenUI(name, args);
  }
};
