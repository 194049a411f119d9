// The SDK's callback texts: the first byte chooses a callback of the SDK
// objects (login, store, ads, device and tool answers) or one of the readers
// of the texts the SDK hands back (the account record, user info, callback
// data), the rest is the text.
#include <iterator>

#include "engine/bridge/JavaBridge.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AppUserManager.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/PlatformSDKFacade.h"
#include "sdk/Util.h"
#include "sdk/sim/SimulatedSdk.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/GameFuzzSupport.h"

namespace {

// One byte picks between two routes for the rest of the input. Low picks call a parser directly
// and drop its result; the others send the text over the bridge to the simulated SDK's receiver
// and step the engine. The engine and SDK are set up on the first input that isn't empty and
// shared by all later ones, even those that only reach a parser.
const char* const kCallbacks[] = {
    "OnlineIsoCountryCodeCallback", "applicationWillResignActive", "certificationCallback",
    "certificationDialogCallback", "checkTestModeCallback", "checkThirdSensitiveInfoCallback",
    "checkThirdSensitiveInfoCallback_XYX", "createQRcodeCallback", "downloadGoogleAssetFailCallBack",
    "downloadGoogleAssetScheduleCallBack", "downloadGoogleAssetSuccessCallBack", "drawVideoCallBack",
    "interstitialCloseCallBack", "interstitialShowCallBack", "isRequestLocationInEeaOrUnknownCallback",
    "loginCallback", "notifyScreenSizeChanged", "onBackPressedCallback", "onBackPressedCallbackIOS",
    "onlineParamLoadStateCallBack", "payResultCallBack", "restoreFinishCallBack", "serverFileSelectorCallBack",
    "serverLoginResultCallBack", "serverNoUiLoginCallBack", "showEngineGame",
    "showPhotoCameraAuthorizationCallback", "videoPlayCallBack", "videoStatusCallBack",
};
// Must equal the number of numbered cases in the switch below: it widens the range of picks and is
// subtracted again to index kCallbacks. A new reader needs a new case and a higher count, or its
// pick goes to a callback instead.
constexpr size_t kReaders = 5;

engine::Engine& Sdk() {
  static engine::Engine& e = []() -> engine::Engine& {
    engine::Engine& made = fuzz::HeadlessEngine("sdk");
    GameFrame::AppSetting::SetMineGameName("CarPark");
    NUVSDKManager::useCommonGameActHelper = true;
    SimulatedSdk::LoadSettingsText("{}");
    SimulatedSdk::SetRecording(false);
    SimulatedSdk::Install();
    RegisterSdkTypes();
    NUVSDKManager::InitSDK();
    fuzz::StepFrames(made, 2);
    return made;
  }();
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Quiet();
  if (size == 0) return 0;
  engine::Engine& e = Sdk();
  // With 29 names and 5 readers the byte is taken modulo 34. A first byte of 3 picks the reader in
  // case 3; 40 gives 6, which the default branch turns into kCallbacks[1],
  // applicationWillResignActive. Changing either count changes what stored inputs select.
  const size_t pick = data[0] % (std::size(kCallbacks) + kReaders);
  const std::string text(fuzz::Text(data + 1, size - 1));
  switch (pick) {
    case 0: (void)SDKLoginInfo::Parse(text); break;
    case 1: (void)Util::ResolveUserInfo(text); break;
    case 2: (void)Util::DataParses(text, "fuzz"); break;
    case 3: (void)AppUserManager::ParseLoginCode(text); break;
    case 4: (void)AppUserManager::ParseLoginCode(text, "state"); break;
    default:
      engine::JavaBridge::SendMessage(SimulatedSdk::kReceiver, kCallbacks[pick - kReaders], text, 1);
      // Frames are stepped only on this route, since the parsers above return their result
      // directly.
      fuzz::StepFrames(e, 2);
      break;
  }
  return 0;
}
