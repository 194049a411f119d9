#pragma once
#include <memory>

#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "sdk/EvaluateUI.h"
#include "sdk/SDKToolManager.h"

// The SDK layer as the framework sees it: its platform-SDK service over the
// SDK managers, and its analytics service handed to ReportManager while one
// exists. Operations that later layers complete give their defaults until then.
class PlatformSDKFacade : public GameFrame::IPlatformSDKService {
 public:
  void InitSDK() override;
  bool IsSupportLogStatic() override;
  bool IsDebugVer() override;
  void ShowToast(const std::string& message) override;
  void EngineGameStart_Override() override;
  void ShowUpdateDalogStatic() override;
  std::string GetGameNetGroup() override;
  std::string GetOnlineConfigParams(const std::string& key) override;
  void LoadDomainCongfig() override;
  void AdddStartGameAction(std::function<void(const std::string& gameName)> action) override;
  void GoUnionGameHomeStatic() override;
  void ShowUnionGameStatic(int gameType, const std::string& gameName) override;
  void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                             const std::string& serverId) override;
  void RequestDuePermission(int homeEnterCount, float secondsPlayed) override;
  void ClearPermissions() override;
  std::string GetVersionName() override;
  std::string GetPackageName() override;
  std::string GetGameNewCDNDomainByTeam(GameFrame::TeamType team) override;
  std::string GetNuvId() override;
  std::string GetDeviceId() override;
  void LogDonmainInfo() override;
};

// Forwards the framework's reports to the ReportManager on the SDK object; drops them while there is none.
class ReportServiceForwarder : public GameFrame::IReportService {
 public:
  void Reportclient_error(int errorId, const std::string& errorMsg) override;
  void ReportSaveUserData(const std::string& info) override;
  void StartMineGame() override;
  void ReportGMLogOpen() override;
  void ReportLoginUserIDChange(const std::string& oldId, const std::string& newId) override;
  void ReportGameNetInfo(int netType, const std::string& url, const std::string& result, int errorCode,
                         const std::string& errorMsg, int time) override;
  void NewReport(const std::string& eventKey, const std::string& propertiesJson) override;
};

// Registers the SDK layer's component types by name (the SDK managers).
void RegisterSdkTypes();
// Forgets the SDK layer's process-wide switches and cached records (not the
// SDK object, which outlives game switches).
void ResetSdkState();

// The two services, installed while this lives.
class SdkServices {
 public:
  SdkServices();
  SdkServices(const SdkServices&) = delete;
  SdkServices& operator=(const SdkServices&) = delete;
  PlatformSDKFacade& Facade() { return facade_; }

 private:
  PlatformSDKFacade facade_;
  ReportServiceForwarder report_;
  SDKToolSoundPool soundPool_;
  GameFrame::ServiceRegistration sdkRegistration_;
  GameFrame::ServiceRegistration reportRegistration_;
  GameFrame::ServiceRegistration soundPoolRegistration_;
  EvaluateWindow evaluate_;
  GameFrame::ServiceRegistration evaluateRegistration_;
};
