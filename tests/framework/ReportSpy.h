#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/Services.h"

namespace testsupport {

// Stands in for the analytics sender while it lives and records what reaches it.
class ReportSpy : public GameFrame::IReportService {
 public:
  ReportSpy() { GameFrame::Services::SetReport(this); }
  ~ReportSpy() override { GameFrame::Services::SetReport(nullptr); }
  void Reportclient_error(int errorId, const std::string& errorMsg) override { errors.emplace_back(errorId, errorMsg); }
  void ReportSaveUserData(const std::string& info) override { saves.push_back(info); }

  std::vector<std::pair<int, std::string>> errors;
  std::vector<std::string> saves;
};

}  // namespace testsupport
