#pragma once
#include <string>

#include "framework/ServiceRegistration.h"

// What the activity framework calls in the parts built beside it, beyond
// the statistics, windows and clock seams of the events and items: the
// analytics records of the reports. An absent implementer answers as a
// switched-off feature.

// The new-form analytics records (ReportManager through the reports mediator).
class IActivityReportService {
 public:
  virtual ~IActivityReportService() = default;
  // activity_warmup with the activity's and its parent's names ("" for none).
  virtual void NewReport_activity_warmup(const std::string& activityName, const std::string& fatherName) = 0;
};

class ActivityServices {
 public:
  static IActivityReportService* Report() { return GameFrame::ServiceSlotOf<IActivityReportService>().Get(); }
};
