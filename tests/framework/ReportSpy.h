/*
 * Recording doubles that put themselves in place of a service: the constructor registers the
 * object under its interface, and the registration is held as a member for as long as the double
 * lives. Calls are appended to public vectors in the order they arrive, so a test can read them
 * without a getter.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/Services.h"

namespace testsupport {

// Stands in for the analytics sender while it lives and records what reaches it.
class ReportSpy : public GameFrame::IReportService {
 public:
  ReportSpy() : registration_(GameFrame::Services::Register<GameFrame::IReportService>(*this)) {}
  void Reportclient_error(int errorId, const std::string& errorMsg) override { errors.emplace_back(errorId, errorMsg); }
  void ReportSaveUserData(const std::string& info) override { saves.push_back(info); }
  void ReportLoginUserIDChange(const std::string& oldId, const std::string& newId) override {
    idChanges.emplace_back(oldId, newId);
  }

  std::vector<std::pair<int, std::string>> errors;
  std::vector<std::string> saves;
  std::vector<std::pair<std::string, std::string>> idChanges;

 private:
  // Declared after the vectors, so it is built last and destroyed first; the recording storage
  // outlives the registration.
  GameFrame::ServiceRegistration registration_;
};

// Stands in for the platform SDK facade while it lives.
class SdkSpy : public GameFrame::IPlatformSDKService {
 public:
  SdkSpy() : registration_(GameFrame::Services::Register<GameFrame::IPlatformSDKService>(*this)) {}
  bool IsDebugVer() override { return debug; }
  void ShowToast(const std::string& message) override { toasts.push_back(message); }
  std::string GetGameNetGroup() override { return netGroup; }

  bool debug = false;
  std::string netGroup;
  std::vector<std::string> toasts;

 private:
  GameFrame::ServiceRegistration registration_;
};

}  // namespace testsupport
