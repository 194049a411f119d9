// The simulated SDK's settings file: read, then the SDK started over it, so
// that its answers, online parameters, account record and scripted callbacks
// reach the SDK objects that read them.
#include "engine/bridge/JavaBridge.h"
#include "framework/storage/AppSetting.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  static engine::Engine& e = []() -> engine::Engine& {
    engine::Engine& made = fuzz::HeadlessEngine("sim");
    GameFrame::AppSetting::SetMineGameName("CarPark");
    NUVSDKManager::useCommonGameActHelper = true;
    SimulatedSdk::SetRecording(false);
    RegisterSdkTypes();
    return made;
  }();
  if (!SimulatedSdk::LoadSettingsText(std::string(fuzz::Text(data, size)))) return 0;
  engine::JavaBridge::Reset();
  SimulatedSdk::Install();
  NUVSDKManager::InitSDK();
  fuzz::StepFrames(e, 3);
  // A finished 3.0 login reads the account record of the settings.
  engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, "serverNoUiLoginCallBack", R"({"state":1})", 1);
  fuzz::StepFrames(e, 3);
  NUVSDKManager::Shutdown();
  fuzz::StepFrames(e, 1);
  return 0;
}
