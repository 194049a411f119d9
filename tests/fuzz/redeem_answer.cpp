// The platform's redeem-code and cloud-archive answers: the first byte
// chooses the callback, the rest is its text, delivered to the SDK object
// with a listener on every event.
#include <iterator>

#include "engine/bridge/JavaBridge.h"
#include "framework/storage/AppSetting.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/SDKToolManager.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameFuzzSupport.h"

namespace {

// Sends each input through the same bridge a platform answer would take. The first run builds one
// engine, starts the simulated SDK and adds the listeners; later runs reuse all of it, so SDK
// state carries over from input to input. Each run then sends one message and steps frames.
const char* const kCallbacks[] = {"redeemGetAllInfoCallback", "redeemGetCodeCallback",      "redeemVerifyCodeCallback",
                                  "redeemOffCodeCallback",    "uploadCloudArchiveCallback", "pullCloudArchiveCallback"};

engine::Engine& Sdk() {
  // The static initialiser runs once per process, so the listeners are added once; adding them for
  // each input would make every event call a growing list of them.
  static engine::Engine& e = []() -> engine::Engine& {
    engine::Engine& made = fuzz::HeadlessEngine("redeem");
    GameFrame::AppSetting::SetMineGameName("CarPark");
    SimulatedSdk::LoadSettingsText("{}");
    SimulatedSdk::SetRecording(false);
    SimulatedSdk::Install();
    RegisterSdkTypes();
    NUVSDKManager::InitSDK();
    fuzz::StepFrames(made, 2);
    SDKToolManager* tool = SDKToolManager::Instance();
    // Every field a listener may read, so a bad record shows.
    tool->CDKActivityInfo.Add([](int32_t, const std::optional<std::vector<CDKActivity>>& list) {
      // The list is optional, so it is tested before the loop reads from it.
      if (list)
        for (const auto& a : *list) (void)a.name.size();
    });
    tool->VerifyCdk.Add([](int32_t, const std::optional<CDKInfo>& info) {
      if (info) (void)(info->deviceId.size() + info->startDate.size());
    });
    tool->GenerateCdk.Add([](int32_t, const std::string& msg) { (void)msg.size(); });
    tool->OffCodeCdk.Add([](int32_t, const std::string& msg) { (void)msg.size(); });
    tool->UploadCloudArchiveCallBack().Add([](const UpLoadCloudArchiveResult& r) { (void)r.key.size(); });
    tool->PullCloudArchiveCallBack().Add([](const PullCloudArchiveResult& r) { (void)r.value.size(); });
    return made;
  }();
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  // The code below reads data[0] and passes size - 1, which for an empty input would wrap round to
  // a huge length.
  if (size == 0) return 0;
  engine::Engine& e = Sdk();
  // The remainder keeps the index inside the six names: a first byte of 8 gives 8 % 6 = 2,
  // redeemVerifyCodeCallback.
  const char* callback = kCallbacks[data[0] % std::size(kCallbacks)];
  engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, callback, std::string(fuzz::Text(data + 1, size - 1)), 1);
  fuzz::StepFrames(e, 2);
  return 0;
}
