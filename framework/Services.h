#pragma once
#include <string>

namespace GameFrame {

// What the framework calls in the layers above it (analytics, platform SDK,
// windows, ads). The framework declares each interface; the layer that
// implements it registers itself at start-up. Until then the accessor gives
// an empty pointer and the caller acts as for an absent service.

// The analytics sender.
class IReportService {
 public:
  virtual ~IReportService() = default;
  virtual void Reportclient_error(int errorId, const std::string& errorMsg) = 0;
  virtual void ReportSaveUserData(const std::string& info) = 0;
};

class Services {
 public:
  static IReportService* Report() { return report_; }
  static void SetReport(IReportService* s) { report_ = s; }

 private:
  static inline IReportService* report_ = nullptr;
};

}  // namespace GameFrame
