/*
 * Keeps one persistent object that carries the platform managers and turns their answers into
 * cached on/off switches for the interface. InitSDK creates the object, adds the managers and
 * starts a routine that fills the table of click actions at the end of the frame. Buttons bound to
 * a switch take their action from that table and their visibility from the cache. Platform
 * callbacks arrive through JavaBridge and may change a switch, after which its buttons need a
 * refresh. Update handles the back key and a tap gesture, but not before initialization has
 * finished.
 */
#include "sdk/NUVSDKManager.h"

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentFactory.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GameFrameLang.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AdsIapInterfaces.h"
#include "sdk/AppInfoManager.h"
#include "sdk/AppUserManager.h"
#include "sdk/ISDK.h"
#include "sdk/ReportManager.h"
#include "sdk/SDKToolManager.h"
#include "sdk/SdkCall.h"
#include "sdk/Util.h"
#include "sdk/VideoBtnManager.h"

using GameFrame::CLog;
using GameFrame::MsgDispatcher;

// Indexes the table with the enum's number, so the names must stay in the enum's order and the
// bound 23 must match their count. A value outside the table is logged as its number: 5 gives
// "AdsVideo", 23 gives "23".
std::string ToLogString(SDKOpenFunction f) {
  static const char* const names[] = {
      "InstallVersion", "FirstStartVer", "IsWifi", "isRootSystem", "ShowMoreGameStatic", "AdsVideo",
      "DesignMode", "ShowShare", "ShowLogin", "ShowFeedback", "GDPRUser", "ShowPolicy",
      "ShowUserProtocol", "ShowRealName", "ShowContactInfo", "VideoIsReady", "ShowEvaluate", "ShowGameBanHao",
      "isSupportIap", "isNeedResotre", "ShowOppoGameCenter", "DrawVideo", "PrivacyRecall"};
  int v = static_cast<int>(f);
  return v >= 0 && v < 23 ? names[v] : std::to_string(v);
}

// Null outside the XYX native mode, without a manager, or while no other SDK has been set, so
// callers have to check the result.
ISDK* SdkCall::OtherPlatform() {
  if (!NUVSDKManager::IsXYXNativeMode()) return nullptr;
  NUVSDKManager* m = NUVSDKManager::Existing();
  return m ? m->OtherPlatformSdk() : nullptr;
}

NUVSDKManager::NUVSDKManager() { maxTouchPoint = static_cast<float>(engine::Screen::Height()) - 100.0f; }

NUVSDKManager::~NUVSDKManager() {
  if (m_Instance == this) m_Instance = nullptr;
}

// The cached pointer is used only while its component is alive and not being destroyed. Otherwise
// an object of the fixed name is looked up, one already on its way out is ignored, and a new one
// is created if needed. This lets a start right after Shutdown get a fresh object instead of the
// dying one.
NUVSDKManager* NUVSDKManager::Instance() {
  if (m_Instance && m_Instance->IsAlive() && !m_Instance->IsDestroying()) return m_Instance;
  engine::GameObject* obj = engine::GameObject::Find("NUVSDKManager");
  if (obj && obj->IsDestroying()) obj = nullptr;
  if (!obj) {
    obj = engine::GameObject::Create("NUVSDKManager");
    engine::Object::DontDestroyOnLoad(obj);
  }
  auto* m = obj->AddComponent<NUVSDKManager>();
  m_Instance = m;
  m->m_SdkObject = obj;
  return m;
}

bool NUVSDKManager::IsIgnoreSDK() { return GameFrame::AppSetting::IsIgnoreSDK; }
bool NUVSDKManager::IsXYXNativeMode() { return GameFrame::AppSetting::IsXYXNativeMode(); }

void NUVSDKManager::SetOtherPlatformSdk(std::unique_ptr<ISDK> sdk) {
  otherPlatformSdk = std::move(sdk);
  CLog::FrameworkLog("设置其他渠道SDK：" + (otherPlatformSdk ? otherPlatformSdk->ToString() : std::string()));
}

void NUVSDKManager::InitSDK() {
  CLog::ReleaseLog(std::string("初始化SDK: useCommonGameActHelper=") + (useCommonGameActHelper ? "True" : "False") +
                   " 请确保" + (useCommonGameActHelper ? "请确保keep_sign_code=0" : "请确保keep_sign_code=1"));
  CloseAdsTips = false;
  VideoBtnManager::MarkNotLoaded();
  NUVSDKManager* self = Instance();
  // A repeated call adds no managers: it starts the reports again, resets the ads report flag and
  // clears the evaluation hook. The two resets above run on either path.
  if (self->IsInstance) {
    if (ReportManager* r = ReportManager::Instance()) r->InitReportManager();
    if (IAdsManager* ads = Ads()) ads->SetIsOpenAdsRepory(false);
    if (AppUserManager* user = AppUserManager::Instance()) user->driveEvaluate = nullptr;
    return;
  }
  // No crash-report agent runs here: its exception handler has nothing to switch on.
  self->InitNUVSDK();
  // Set last, because this flag lets Update run and sends later InitSDK calls into the short
  // branch.
  self->IsInstance = true;
}

// Clearing IsInstance first stops Update from acting should the object live on for a while after
// Destroy. Dropping m_Instance makes the next Instance() call build a new object; OnDestroy of the
// old one then compares pointers and leaves the new one in place.
void NUVSDKManager::Shutdown() {
  if (NUVSDKManager* m = m_Instance) {
    m->IsInstance = false;
    if (engine::GameObject* obj = m->m_SdkObject.Get()) engine::Object::Destroy(obj);
  }
  m_Instance = nullptr;
}

void NUVSDKManager::InitNUVSDK() {
  for (const char* type : {"AdsManager", "IapManager", "ReportManager", "AppInfoManager", "AppUserManager",
                           "SDKToolManager"})
    AddSdkMonoComponent(type);
  // Guards against a second routine if InitNUVSDK runs again on this component.
  if (!openFunctionStarted_) {
    openFunctionStarted_ = true;
    StartRoutine(InitSDKOpenFunction());
  }
}

namespace {
// Whether the SDK object already carries a manager of that type name.
bool HasManager(engine::GameObject& obj, std::string_view type) {
  // Ads and purchases are looked up by interface, the others by class. A manager type added to
  // InitNUVSDK needs a branch here too; without one the final false would let a repeated call add
  // it twice.
  if (type == "AdsManager") return obj.GetComponent<IAdsManager>() != nullptr;
  if (type == "IapManager") return obj.GetComponent<IIapManager>() != nullptr;
  if (type == "ReportManager") return obj.GetComponent<ReportManager>() != nullptr;
  if (type == "AppInfoManager") return obj.GetComponent<AppInfoManager>() != nullptr;
  if (type == "AppUserManager") return obj.GetComponent<AppUserManager>() != nullptr;
  if (type == "SDKToolManager") return obj.GetComponent<SDKToolManager>() != nullptr;
  return false;
}
}  // namespace

void NUVSDKManager::AddSdkMonoComponent(const char* typeName) {
  engine::GameObject* obj = m_SdkObject.Get();
  if (!obj) {
    CLog::Error("NUVSDKManager对象未找到");
    return;
  }
  if (HasManager(*obj, typeName)) return;
  // The ads and purchase managers come from their own layer; until it registers them the switches they feed read off.
  if (!engine::ComponentFactory::Has(typeName)) {
    CLog::SDKLog(std::string("SDK管理器未注册：") + typeName);
    return;
  }
  engine::ComponentFactory::Create(typeName, *obj, nlohmann::json::object());
}

engine::Routine NUVSDKManager::InitSDKOpenFunction() {
  // BindFunctionBtn looks actions up at the moment of binding, so buttons that need a click action
  // have to be bound after this step has run. Functions without an entry here, such as IsWifi or
  // ShowRealName, give their buttons visibility but no action.
  co_await engine::EndOfFrame{};
  using F = SDKOpenFunction;
  dicFunctionAction[F::AdsVideo] = [this] { AdsVideoFunction(); };
  dicFunctionAction[F::ShowShare] = [this] { ShowShareFunction(); };
  dicFunctionAction[F::ShowLogin] = [this] { ShowLoginFunction(); };
  dicFunctionAction[F::ShowFeedback] = [this] { FeedbackFunction(); };
  dicFunctionAction[F::GDPRUser] = [this] { GDPRUserFunction(); };
  dicFunctionAction[F::ShowPolicy] = [this] { ShowPolicyFunction(); };
  dicFunctionAction[F::ShowUserProtocol] = [this] { ShowUserProtocolFunction(); };
  dicFunctionAction[F::ShowGameBanHao] = [this] { ShowGameBanHaoFunction(); };
  dicFunctionAction[F::isNeedResotre] = [this] { StartRestore(); };
  dicFunctionAction[F::ShowOppoGameCenter] = [this] { ShowOppoGameCenter(); };
  dicFunctionAction[F::DrawVideo] = [this] { DrawVideo(); };
  dicFunctionAction[F::PrivacyRecall] = [this] { OpenPrivacyRecall(); };
}

IAdsManager* NUVSDKManager::Ads() {
  // Reads m_Instance rather than calling Instance(), so a mere query does not create the SDK
  // object. Null before the start, after Shutdown, or when the manager was not registered.
  NUVSDKManager* m = m_Instance;
  engine::GameObject* obj = m ? m->m_SdkObject.Get() : nullptr;
  return obj ? obj->GetComponent<IAdsManager>() : nullptr;
}

IIapManager* NUVSDKManager::Iap() {
  NUVSDKManager* m = m_Instance;
  engine::GameObject* obj = m ? m->m_SdkObject.Get() : nullptr;
  return obj ? obj->GetComponent<IIapManager>() : nullptr;
}

// --- switches ---

bool NUVSDKManager::GetState(SDKOpenFunction function) {
  using F = SDKOpenFunction;
  // Any of these may be null, and a missing manager makes its switches read false. That holds for
  // DesignMode as well, although it negates the platform's answer: without AppInfoManager it is
  // false, not true.
  AppInfoManager* info = AppInfoManager::Instance();
  AppUserManager* user = AppUserManager::Instance();
  SDKToolManager* tool = SDKToolManager::Instance();
  IAdsManager* ads = Ads();
  IIapManager* iap = Iap();
  switch (function) {
    case F::InstallVersion: return info && info->IsInstallVersion();
    case F::FirstStartVer: return info && info->IsFirstStartVer();
    case F::IsWifi: return info && info->IsWifi();
    case F::isRootSystem: return info && info->IsRootSystem();
    case F::ShowMoreGameStatic: return info && info->ShowMoreGameStatic();
    case F::AdsVideo: return ads && ads->IsCanShowVideo();
    case F::DesignMode: return info && !info->GetDesignModeStatic();
    case F::ShowShare: return user && user->IsShowShare_Override();
    case F::ShowLogin: return user && user->ShowLogin_Override();
    case F::ShowFeedback: return user && user->IsShowFeedback();
    case F::GDPRUser: return user && user->IsRequestLocationInEeaOrUnknownStatic();
    case F::ShowPolicy:
    case F::ShowUserProtocol: return tool && tool->IsShowPolicy();
    case F::ShowRealName: return tool && tool->IsShowRealNameRegistration();
    case F::ShowContactInfo: return tool && tool->IsShowContactInformation();
    case F::VideoIsReady: return ads && ads->isVideoReady();
    case F::ShowEvaluate: return user && user->IsShowEvaluate();
    case F::ShowGameBanHao: return tool && tool->GetGameBanHaoType() == 0;
    case F::isSupportIap: return iap && iap->IsSupportPayStatic();
    case F::isNeedResotre: return iap && iap->IsNeedResotreStatic();
    case F::ShowOppoGameCenter: return tool && tool->CanShowOppoGameCenterStatic();
    case F::DrawVideo: return ads && ads->GetDrawVideoButtonStatusStatic() == 1;
    case F::PrivacyRecall: return info && info->ShowPrivacyRecallStatic();
  }
  return false;
}

// The first read asks the managers and stores the answer; later reads return the stored one unless
// isRefresh is set. For example, AdsVideo read before the ads manager exists is stored as false
// and stays so until a refresh or SetSDKFunctionState replaces it.
bool NUVSDKManager::GetSDKOpenFunctionState(SDKOpenFunction function, bool isRefresh) {
  CLog::SDKLog(ToLogString(function) + "==IsRefresh==" + (isRefresh ? "True" : "False"));
  auto it = dicFunctionState.find(function);
  bool value;
  if (it == dicFunctionState.end() || isRefresh) {
    value = GetState(function);
    SetSDKFunctionState(function, value);
  } else {
    value = it->second;
  }
  CLog::SDKLog(ToLogString(function) + "==Get==" + (value ? "True" : "False"));
  return value;
}

// Changes the cache alone. Buttons already bound keep their visibility until
// ReshsdkFunctionBtnState is called for the same function.
void NUVSDKManager::SetSDKFunctionState(SDKOpenFunction function, bool state) {
  auto [it, added] = dicFunctionState.try_emplace(function, state);
  if (!added) {
    it->second = state;
    CLog::SDKLog(ToLogString(function) + "======" + (state ? "True" : "False"));
  } else {
    CLog::SDKLog(ToLogString(function) + "Add======" + (state ? "True" : "False"));
  }
}

// --- buttons ---

void NUVSDKManager::BindFunctionBtn(SDKOpenFunction function, const std::vector<engine::Button*>& buttons,
                                    const std::vector<std::any>& args) {
  // Binding is additive with no check for duplicates, so a button should be bound once per
  // function; a second binding would add the click action again.
  auto& list = dicFunctionBtns[function];
  for (engine::Button* button : buttons) {
    if (!button) continue;
    auto action = dicFunctionAction.find(function);
    if (action != dicFunctionAction.end()) button->onClick.Add(action->second);
    list.emplace_back(button);
    button->gameObject()->SetActive(GetSDKOpenFunctionState(function, false));
    // Comes after the action and visibility are set, so the other platform's SDK sees the button
    // in its final state here. The args serve this call alone.
    if (otherPlatformSdk) otherPlatformSdk->OnBindFunctionBtn(function, button, args);
  }
  CheckNull(function);
}

void NUVSDKManager::ReshsdkFunctionBtnState(SDKOpenFunction function) {
  auto it = dicFunctionBtns.find(function);
  if (it == dicFunctionBtns.end()) return;
  // Uses the cached value, so a new state has to be stored before this is called.
  bool on = GetSDKOpenFunctionState(function, false);
  for (auto& b : it->second)
    if (engine::Button* button = b.Get()) button->gameObject()->SetActive(on);
}

void NUVSDKManager::CheckNull(SDKOpenFunction function) {
  auto it = dicFunctionBtns.find(function);
  if (it == dicFunctionBtns.end()) return;
  auto& list = it->second;
  // Walks backwards so that an erase does not shift entries still to be visited. The test comes
  // before the decrement takes effect, so three entries give 2, 1, 0 and an empty list gives no
  // pass.
  for (size_t i = list.size(); i-- > 0;)
    if (!list[i] || list[i]->IsDestroying()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

size_t NUVSDKManager::BoundButtonCount(SDKOpenFunction function) const {
  auto it = dicFunctionBtns.find(function);
  return it == dicFunctionBtns.end() ? 0 : it->second.size();
}

void NUVSDKManager::ChangeVideoBtnState(bool isReady) {
  // With video ads switched off neither the cached readiness nor the buttons change.
  if (!GetSDKOpenFunctionState(SDKOpenFunction::AdsVideo, false)) return;
  SetSDKFunctionState(SDKOpenFunction::VideoIsReady, isReady);
  CheckNull(SDKOpenFunction::AdsVideo);
  auto it = dicFunctionBtns.find(SDKOpenFunction::AdsVideo);
  if (it == dicFunctionBtns.end()) return;
  // The list may hold plain buttons as well; the cast picks those with a video state and also
  // passes over references that have become null.
  for (auto& b : it->second)
    if (auto* video = dynamic_cast<INUVVideoBtn*>(b.Get()))
      video->SetButtonState(isReady ? BtnState::Active : BtnState::ActiveNotClick);
}

void NUVSDKManager::CheckVideoIsReady() {
  if (!GetSDKOpenFunctionState(SDKOpenFunction::AdsVideo, false)) return;
  IAdsManager* ads = Ads();
  // Asks the ads manager directly instead of the cache, and ChangeVideoBtnState then stores the
  // answer. Without an ads manager the buttons go to the not-ready state.
  ChangeVideoBtnState(ads && ads->isVideoReady());
}

void NUVSDKManager::AdsVideoFunction() {
  // Starts no video; it just shows a toast when the cached readiness is false and CloseAdsTips has
  // not silenced it.
  if (!CloseAdsTips && !GetSDKOpenFunctionState(SDKOpenFunction::VideoIsReady, false))
    SDKToolManager::ShowToast(GameFrame::GameFrameLang::Get("Sdk_NoAdsTips"));
}
// This and the following click handlers do nothing when their manager is missing, so a button
// stays harmless without its SDK layer.
void NUVSDKManager::ShowLoginFunction() {
  if (AppUserManager* u = AppUserManager::Instance()) u->LoginComStatic(1);
}
void NUVSDKManager::FeedbackFunction() {
  if (AppUserManager* u = AppUserManager::Instance()) u->ShowFeedback();
}
void NUVSDKManager::GDPRUserFunction() {
  if (AppUserManager* u = AppUserManager::Instance()) u->ShowGDPRDialogStatic();
}
void NUVSDKManager::ShowPolicyFunction() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->GotoPrivacyPolicyStatic();
}
void NUVSDKManager::ShowUserProtocolFunction() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->GotoTermsServiceStatic();
}
void NUVSDKManager::ShowGameBanHaoFunction() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->ShowGameBanHao();
}
void NUVSDKManager::StartRestore() {
  if (IIapManager* iap = Iap()) iap->StartRestoreStatic();
}
void NUVSDKManager::ShowOppoGameCenter() {
  if (SDKToolManager* t = SDKToolManager::Instance()) t->OpenOppoGameCenterStatic();
}
void NUVSDKManager::DrawVideo() {
  if (IAdsManager* ads = Ads()) ads->ShowDrawVideoStatic();
}
void NUVSDKManager::OpenPrivacyRecall() {
  if (AppInfoManager* i = AppInfoManager::Instance()) i->OpenPrivacyRecallActStatic();
}

// --- per frame ---

void NUVSDKManager::Awake() {
  using engine::JavaBridge;
  // Each name is the key under which the platform's message reaches this object, so it must match
  // the sender's spelling. The handlers capture this, which is why OnDestroy unregisters them.
  auto bind = [this](const char* name, void (NUVSDKManager::*op)(const std::optional<std::string>&)) {
    JavaBridge::RegisterReceiver(this, name, [this, op](const std::optional<std::string>& t) { (this->*op)(t); });
  };
  bind("onBackPressedCallback", &NUVSDKManager::onBackPressedCallback);
  bind("onBackPressedCallbackIOS", &NUVSDKManager::onBackPressedCallbackIOS);
  bind("showEngineGame", &NUVSDKManager::showEngineGame);
  bind("notifyScreenSizeChanged", &NUVSDKManager::notifyScreenSizeChanged);
  bind("applicationWillResignActive", &NUVSDKManager::applicationWillResignActive);
  bind("isRequestLocationInEeaOrUnknownCallback", &NUVSDKManager::isRequestLocationInEeaOrUnknownCallback);
}

void NUVSDKManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  if (m_Instance == this) m_Instance = nullptr;
}

void NUVSDKManager::Update() {
  if (!IsInstance) return;
  // isIgnoreBackKey_ suppresses both the message and the exit dialog, while the tap gesture below
  // keeps working.
  if (!isIgnoreBackKey_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    MsgDispatcher::SendMessage("AndroidBackKey");
    SDKToolManager::ShowExitDialog();
  }
  CheckTestMode();
}

// Five taps in the top or bottom band within one second send the test mode message. The first tap
// starts the window and later ones do not extend it: taps at 0, 0.2, 0.4, 0.6 and 0.8 s fire on
// the fifth, but a fifth at 1.0 s finds the count cleared and counts as the first. A tap between
// the bands resets the count. touchPointY holds a tap until it is handled, and 0 means none is
// waiting. On a screen 1920 high the top band starts at 1820.
void NUVSDKManager::CheckTestMode() {
  if (engine::Input::TouchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) touchPointY = t.position.y;
  }
  // One clock for the window: the unscaled one, so a pause at time scale 0
  // cannot hold the window open while taps minutes apart keep counting.
  const double now = engine::Time::UnscaledTime();
  if (now >= ClearTimer) {
    ClearTimer = now + 1.0;
    EffectiveClick = 0;
  }
  if (touchPointY <= 0) return;
  if (touchPointY <= minTouchPoint || touchPointY >= maxTouchPoint) {
    if (EffectiveClick++ == 0) ClearTimer = now + 1.0;
    if (EffectiveClick < 5) {
      touchPointY = 0;
      return;
    }
    CLog::ReleaseLog("触发测试模式：");
    MsgDispatcher::SendMessage("AppChangeTestMode", int32_t{1});
  }
  EffectiveClick = 0;
  touchPointY = 0;
}

// --- callbacks ---

void NUVSDKManager::OnBackPressedData(const std::optional<std::string>& data) {
  // Shared by the Android and iOS callbacks. Data without the code field ends here with a log
  // line, so listeners do not get an empty code.
  std::string code = Util::Field(Util::DataParse(data, "onBackPressedCallback"), VideoCallBackCode);
  if (code.empty()) {
    CLog::Log("callback data invalid");
    return;
  }
  if (!onBackPressed.Empty()) onBackPressed.Invoke(code);
}

void NUVSDKManager::onBackPressedCallback(const std::optional<std::string>& data) { OnBackPressedData(data); }
void NUVSDKManager::onBackPressedCallbackIOS(const std::optional<std::string>& data) { OnBackPressedData(data); }

void NUVSDKManager::showEngineGame(const std::optional<std::string>& data) {
  std::string name = Util::Field(Util::DataParse(data, "showEngineGame"), "gameName");
  if (StartGame) StartGame(name);
}

void NUVSDKManager::notifyScreenSizeChanged(const std::optional<std::string>& data) {
  CLog::ReleaseLog("notifyScreenSizeChanged:" + data.value_or(""));
  if (IAdsManager* ads = Ads()) ads->NotifyScreenSizeChanged();
}

void NUVSDKManager::applicationWillResignActive(const std::optional<std::string>&) {
  MsgDispatcher::SendMessage("GF_ApplicationWillResignActive");
}

void NUVSDKManager::isRequestLocationInEeaOrUnknownCallback(const std::optional<std::string>& data) {
  CLog::ReleaseLog("isRequestLocationInEeaOrUnknownCallback:" + data.value_or(""));
  std::string result = Util::Field(Util::DataParse(data, "isRequestLocationInEeaOrUnknownCallback"), "result");
  std::string lower;
  // Drops white space and case before comparing, so " True" counts as "true". The casts to
  // unsigned char are needed because isspace and tolower are undefined for negative char values.
  for (char c : result)
    if (!std::isspace(static_cast<unsigned char>(c))) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower != "true" && lower != "false") {
    // An answer that does not parse says nothing about the region: keep the
    // switch, so a player in the EEA is not left without the consent entry.
    CLog::SDKLog("收到SDK发送的GDPR消息无法解析，保持原值");
    return;
  }
  const bool inEea = lower == "true";
  CLog::SDKLog(std::string("收到SDK发送的GDPR消息：") + (inEea ? "True" : "False"));
  // Store first, refresh second: the refresh reads the cache and would otherwise apply the
  // previous answer to the buttons.
  SetSDKFunctionState(SDKOpenFunction::GDPRUser, inEea);
  ReshsdkFunctionBtnState(SDKOpenFunction::GDPRUser);
}
