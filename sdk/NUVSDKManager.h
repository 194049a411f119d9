#pragma once
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/SDKOpenFunction.h"

namespace engine {
class Button;
}
class ISDK;
class IAdsManager;
class IIapManager;

// The platform SDK facade's core: a component on the persistent scene object
// "NUVSDKManager" (the SDK object), beside the six SDK managers. It starts
// the SDK layer, caches the feature switches and shows the buttons bound to
// them, watches the back key and the hidden test-mode gesture, and takes the
// SDK callbacks addressed to itself.
class NUVSDKManager : public engine::Behaviour {
 public:
  using BackPressedHandler = engine::Event<const std::string&>;

  NUVSDKManager();
  ~NUVSDKManager() override;

  // The singleton, made on first use with its object.
  static NUVSDKManager* Instance();
  // The singleton when it exists; makes nothing.
  static NUVSDKManager* Existing() { return m_Instance; }
  static void InitSDK();
  // Destroys the SDK object with every manager and forgets the singleton.
  static void Shutdown();

  static bool IsIgnoreSDK();
  static bool IsXYXNativeMode();

  // All Java calls go to "com.common.game.GameActHelper" while this is on.
  static inline bool useCommonGameActHelper = true;
  static inline bool CloseAdsTips = false;
  static inline const std::string VideoCallBackCode = "code";

  bool IsIgnoreBackKey() const { return isIgnoreBackKey_; }
  void SetIsIgnoreBackKey(bool on) { isIgnoreBackKey_ = on; }
  // Installs another platform's SDK (owned from here on); empty removes it.
  void SetOtherPlatformSdk(std::unique_ptr<ISDK> sdk);
  ISDK* OtherPlatformSdk() const { return otherPlatformSdk.get(); }

  BackPressedHandler& BackPressed() { return onBackPressed; }
  // Replaces the handler the platform's "showEngineGame" calls.
  void AdddStartGameAction(std::function<void(const std::string&)> handler) { StartGame = std::move(handler); }

  bool GetSDKOpenFunctionState(SDKOpenFunction function, bool isRefresh);
  void SetSDKFunctionState(SDKOpenFunction function, bool state);
  static bool GetState(SDKOpenFunction function);

  void BindFunctionBtn(SDKOpenFunction function, const std::vector<engine::Button*>& buttons,
                       const std::vector<std::any>& args = {});
  void ReshsdkFunctionBtnState(SDKOpenFunction function);
  void CheckNull(SDKOpenFunction function);
  void ChangeVideoBtnState(bool isReady);
  void CheckVideoIsReady();
  void SetButtonGay(engine::Button* button, bool flag) {}

  // Click actions of the switches' buttons.
  void AdsVideoFunction();
  void ShowShareFunction() {}
  void ShowLoginFunction();
  void FeedbackFunction();
  void GDPRUserFunction();
  void ShowPolicyFunction();
  void ShowUserProtocolFunction();
  void ShowGameBanHaoFunction();
  void StartRestore();
  void ShowOppoGameCenter();
  void DrawVideo();
  void OpenPrivacyRecall();

  // SDK callbacks received by this component.
  void onBackPressedCallback(const std::optional<std::string>& data);
  void onBackPressedCallbackIOS(const std::optional<std::string>& data);
  void showEngineGame(const std::optional<std::string>& data);
  void notifyScreenSizeChanged(const std::optional<std::string>& data);
  void applicationWillResignActive(const std::optional<std::string>& data);
  void isRequestLocationInEeaOrUnknownCallback(const std::optional<std::string>& data);

  // State read by tests and the debug console.
  bool IsInstanceDone() const { return IsInstance; }
  int EffectiveClickCount() const { return EffectiveClick; }
  size_t BoundButtonCount(SDKOpenFunction function) const;
  bool HasClickAction(SDKOpenFunction function) const { return dicFunctionAction.count(function) != 0; }
  engine::GameObject* SdkObject() const { return m_SdkObject.Get(); }

  // The ads and purchase managers on the SDK object, when there are any.
  static IAdsManager* Ads();
  static IIapManager* Iap();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitNUVSDK();
  void AddSdkMonoComponent(const char* typeName);
  engine::Routine InitSDKOpenFunction();
  void CheckTestMode();
  void OnBackPressedData(const std::optional<std::string>& data);

  static inline NUVSDKManager* m_Instance = nullptr;

  engine::Ref<engine::GameObject> m_SdkObject;
  std::unique_ptr<ISDK> otherPlatformSdk;
  bool isIgnoreBackKey_ = false;
  // 0 both the crash agent and the SDK, 1 the SDK, 3 the agent, other values neither.
  int32_t useBugSystemType = 3;
  BackPressedHandler onBackPressed;
  std::function<void(const std::string&)> StartGame;
  bool IsInstance = false;
  std::map<SDKOpenFunction, bool> dicFunctionState;
  std::map<SDKOpenFunction, std::vector<engine::Ref<engine::Button>>> dicFunctionBtns;
  std::map<SDKOpenFunction, std::function<void()>> dicFunctionAction;
  // Screen pixels from the bottom of the last touch that began; 0 once consumed.
  float touchPointY = 0;
  float minTouchPoint = 100;
  float maxTouchPoint = 0;
  int32_t EffectiveClick = 0;
  // End of the gesture's one-second window, seconds of unscaled time.
  double ClearTimer = 0;
  bool openFunctionStarted_ = false;
};
