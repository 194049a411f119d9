/*
 * Connects the console's log capture and log upload to service interfaces through two adapters
 * without state of their own. Registration hands process-long static objects to the service slots
 * and returns the registrations to the caller. The capture adapter forwards to the console
 * window's static store, the upload adapter to the upload tools.
 */
#include "game/debugger/log/ConsoleLogServicesImpl.h"

#include "game/debugger/ConsoleLogServices.h"
#include "game/debugger/log/ConsoleWindowUI.h"
#include "game/debugger/upload/FeiShuTools.h"
#include "sdk/AppInfoManager.h"
#include "framework/net/WebRequestManager.h"

namespace {

class Capture final : public IConsoleLogCapture {
 public:
  void InitStaticMember() override {
    ConsoleWindowUI::InitStaticMember();
    if (ConsoleLogHandler* h = ConsoleWindowUI::logHandler()) h->SetHeldSecrets(HeldSecrets);
  }
  bool HasLogsError() const override { return ConsoleWindowUI::HasLogsError(); }

  // The values a stored line shows only shortened: the device id and the game server's token.
  static std::vector<std::string> HeldSecrets() {
    // Reads the current values on each call, so a token set after start-up is seen by the next
    // call; empty or absent values are left out.
    std::vector<std::string> out;
    if (AppInfoManager* info = AppInfoManager::Instance()) {
      if (std::string id = info->Dev_ID(); !id.empty()) out.push_back(std::move(id));
    }
    if (GameFrame::WebRequestManager* web = GameFrame::WebRequestManager::Existing())
      if (const auto& headers = web->SharedHeaders())
        if (auto it = headers->find("token"); it != headers->end() && !it->second.empty()) out.push_back(it->second);
    return out;
  }
};

class Upload final : public IConsoleLogUpload {
 public:
  void Init(const DebuggerSystemSetting& setting) override { FeiShuTools::Init(setting); }
};

}  // namespace

std::vector<GameFrame::ServiceRegistration> RegisterConsoleLogServices() {
  // Static, so both objects live on after this call returns.
  static Capture capture;
  static Upload upload;
  std::vector<GameFrame::ServiceRegistration> out;
  out.push_back(GameFrame::ServiceSlotOf<IConsoleLogCapture>().Register(capture));
  out.push_back(GameFrame::ServiceSlotOf<IConsoleLogUpload>().Register(upload));
  return out;
}
