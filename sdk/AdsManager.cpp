/*
 * Runs the game's ads: rewarded videos, interstitials, banners, feed ads and the "ads removed"
 * state. Requests go out through the *Static methods, which hand SdkCall::Shape two forms of the
 * same call, one on an ISDK object and one on AdsAndroid, which calls Java by class and method
 * name. Results come back later as text through receivers registered in Awake, and are parsed into
 * fields before being passed on. Between request and answer the object keeps a little state: the
 * end callback of the video now playing, and the index and arguments of the feed ad on screen. The
 * removed state is kept both on the platform and in the SDK cache.
 */
#include "sdk/AdsManager.h"

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/CacheDataUtility.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SdkCall.h"
#include "sdk/Util.h"

using GameFrame::CLog;
using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;

void AdsManager::Awake() {
  instance_ = this;
  serviceRegistration_ = GameFrame::Services::Register<GameFrame::IAdsService>(*this);
  // Each receiver is registered with this object as its owner and captures it by raw pointer,
  // which is why OnDestroy must unregister by the same owner. The names are the strings the Java
  // side calls, so renaming a method here must not change its string.
  auto bind = [this](const char* name, void (AdsManager::*op)(const std::optional<std::string>&)) {
    engine::JavaBridge::RegisterReceiver(this, name, [this, op](const std::optional<std::string>& t) { (this->*op)(t); });
  };
  bind("videoPlayCallBack", &AdsManager::videoPlayCallBack);
  bind("videoStatusCallBack", &AdsManager::videoStatusCallBack);
  bind("interstitialShowCallBack", &AdsManager::interstitialShowCallBack);
  bind("interstitialCloseCallBack", &AdsManager::interstitialCloseCallBack);
  bind("drawVideoCallBack", &AdsManager::drawVideoCallBack);
}

void AdsManager::OnDestroy() {
  engine::JavaBridge::UnregisterReceiver(this);
  serviceRegistration_ = {};
  // Only the current instance clears the pointer: if a second manager has already run Awake,
  // destroying the first one leaves the second in place.
  if (instance_ == this) instance_ = nullptr;
}

AdsManager::~AdsManager() {
  // Repeats the check for an object that is destroyed without OnDestroy having run.
  if (instance_ == this) instance_ = nullptr;
}

// --- rewarded video ---

bool AdsManager::IsCanShowVideo() {
  // A version package reports videos as allowed without asking the platform; isVideoReady takes
  // the same shortcut.
  if (GameFrame::AppSetting::IsVersionPackage) return true;
  return IsShowVideoStatic();
}

bool AdsManager::isVideoReady() {
  if (GameFrame::AppSetting::IsVersionPackage) return true;
  NUVSDKManager* sdk = NUVSDKManager::Existing();
  // Readiness is asked of the platform in two cases: the DesignMode function is open, or the ISDK
  // says videos show by default. In any other case the answer is false, even if a video happens to
  // be loaded.
  if (sdk && sdk->GetSDKOpenFunctionState(SDKOpenFunction::DesignMode, false)) return IsVideoReadyStatic();
  if (SdkCall::OtherOnly<bool>([](ISDK& o) { return o.IsVideoDefaultShowStatic(); })) {
    CLog::AdsLog("审核开，平台通知开启激励视频");
    return IsVideoReadyStatic();
  }
  return false;
}

bool AdsManager::ShowVideo(int32_t flag, std::function<void(bool)> onEnd) {
  // The stored callback doubles as the "video playing" mark. A refused request returns false and
  // its onEnd is never run, so the caller must handle that result itself.
  if (videoEnd_) {
    CLog::AdsLog("激励视频播放中，忽略新的请求");
    return false;
  }
  // A missing callback is replaced by one that does nothing, because an empty function would read
  // as "no video playing" and let a second show in. It is stored before the platform call so that
  // an end reported during that call still finds it.
  videoEnd_ = onEnd ? std::move(onEnd) : [](bool) {};
  ShowVideoStatic(flag);
  return true;
}

void AdsManager::videoPlayCallBack(const std::optional<std::string>& data) {
  auto fields = Util::DataParse(data, "videoPlayCallBack");
  // Code "0" means the video ended with success; any other text counts as failure.
  const bool success = Util::Field(fields, NUVSDKManager::VideoCallBackCode) == "0";
  // The flag is lowered before the message goes out, so listeners already see the video as over.
  GameFrame::GlobalData::IsLookVideo = false;
  GameFrame::MsgDispatcher::SendMessage("GF_AdsPlayCallBack", success);
  // The report needs all three: the switch on, a successful end, and a reports service registered.
  if (IsOpenAdsRepory && success)
    if (IAdsReportService* r = AdsServices::Reports()) r->ReportVideo(Util::Field(fields, "videoFlag"));
  // Only the show that asked hears its end; a stray end finds none.
  auto end = std::move(videoEnd_);
  // The slot is emptied before the callback runs, so the callback may itself call ShowVideo and be
  // accepted. The explicit null matters because a moved-from std::function is not guaranteed to be
  // empty.
  videoEnd_ = nullptr;
  if (end) end(success);
}

void AdsManager::videoStatusCallBack(const std::optional<std::string>& data) {
  // The comparison is exact: "True" means ready, while "true" or "1" would count as not ready.
  const bool ready = Util::Field(Util::DataParse(data, "videoStatusCallBack"), "ready") == "True";
  if (NUVSDKManager* sdk = NUVSDKManager::Existing()) sdk->ChangeVideoBtnState(ready);
}

// --- interstitials ---

bool AdsManager::IsCanShowInters() { return IsInterstitialReadyStatic(GameName, ""); }

// The returned bool is the platform's immediate answer. Whether the interstitial was shown, and
// when it closed, arrives separately through the two callbacks below.
bool AdsManager::ShowInters(const std::string& interName) { return ShowInterstitialResult(GameName, interName, ""); }

void AdsManager::interstitialShowCallBack(const std::optional<std::string>& data) {
  const bool shown = Util::Field(Util::DataParse(data, "interstitialShowCallBack"), NUVSDKManager::VideoCallBackCode) == "0";
  // Listeners get true for code "0" and false for any other, so a failed show is announced as
  // well.
  interstitialPlay_.Invoke(shown);
}

void AdsManager::interstitialCloseCallBack(const std::optional<std::string>&) { interstitialClose_.Invoke(); }

// The end of a draw video is only logged; no listener is told and no state changes.
void AdsManager::drawVideoCallBack(const std::optional<std::string>& data) {
  CLog::AdsLog("信息流视频结束:", Util::Field(Util::DataParse(data, "drawVideoCallBack"), NUVSDKManager::VideoCallBackCode));
}

// --- draw video, feed ads ---

int32_t AdsManager::GetDrawVideoButtonStatusStatic() {
  int32_t r = Shape<int32_t>([](ISDK& o) { return o.GetDrawVideoButtonStatusStatic(); },
                             [] { return AdsAndroid::GetDrawVideoButtonStatusStatic(); });
  SdkCall::ProxyLog(GameFrame::LogTAG::Ads, "getDrawVideoButtonStatusStatic", ":", r);
  return r;
}

void AdsManager::ShowDrawVideoStatic() {
  Shape<void>([](ISDK& o) { o.ShowDrawVideoStatic(); }, [] { AdsAndroid::ShowDrawVideoStatic(); });
  CLog::AdsLog("调用代理层showDrawVideoStatic:");
}

// Remembers one feed ad, with what is needed to show it again after a screen change. A second call
// replaces the first, and an index below 0 means that none is showing.
void AdsManager::SetShowingFeedAd(int32_t index, int32_t scene, int32_t id, std::vector<int32_t> rootRect,
                                  std::function<void(int32_t)> onReshown) {
  feedIndex_ = index;
  feedScene_ = scene;
  feedId_ = id;
  feedRoot_ = std::move(rootRect);
  feedReshown_ = std::move(onReshown);
}

void AdsManager::ClearShowingFeedAd(int32_t index) {
  // A caller holding an outdated index cannot clear a newer ad. If the ad was shown as 3 and
  // reshown as 4, clearing 3 does nothing and clearing 4 forgets it. Only the record is dropped
  // here; the widget itself is removed through RemoveAdsWidgetStatic.
  if (index != feedIndex_) return;
  feedIndex_ = -1;
  feedReshown_ = nullptr;
}

void AdsManager::NotifyScreenSizeChanged() {
  if (feedIndex_ < 0) {
    CLog::AdsLog("当前没有展示信息流广告，无需处理");
    return;
  }
  // Each notification starts its own routine. Two in quick succession reshow the ad twice, the
  // second time removing the index that the first one stored.
  StartRoutine(ReshowFeedAd());
}

engine::Routine AdsManager::ReshowFeedAd() {
  // The wait is in real seconds, so it does not depend on the game's time scale.
  co_await engine::WaitRealSeconds{0.2f};
  // Checked again because the ad may have been cleared during the wait; without this a closed ad
  // would come back.
  if (feedIndex_ < 0) co_return;
  RemoveAdsWidgetStatic(feedIndex_);
  // The old widget goes first, then the same scene, id and root rectangle are shown again. The
  // picture and footer rectangles and the colours were never stored, so they are passed empty. The
  // new index replaces the old one, and the owner must take it from the callback to be able to
  // clear the ad later.
  feedIndex_ = ShowAdsStatic(feedScene_, feedId_, feedRoot_, {}, {}, {}, {}, {});
  if (feedReshown_) feedReshown_(feedIndex_);
}

// --- remove ads ---

void AdsManager::SetRemoveAds_M() {
  // The cache is written and saved before the platform is asked, so GetRemoveAdsState_Override
  // answers 1 from now on even if the platform still says otherwise. The platform call is skipped
  // when its state is already 1.
  CacheDataUtility::SDKCacheData().RemoveAdsState = 1;
  CacheDataUtility::SaveSDKCacheData();
  if (GetRemoveAdsState() == 1) {
    CLog::AdsLog("Ads:已经处于去广告状态了");
    return;
  }
  SetRemoveAdsStatic();
}

int32_t AdsManager::GetRemoveAdsState_Override() {
  // The platform's 1 wins; for any other value the cache decides. Platform 0 with cache 1 gives 1,
  // and platform 0 with cache 0 gives 0.
  if (GetRemoveAdsState() == 1) return 1;
  return CacheDataUtility::SDKCacheData().RemoveAdsState;
}

void AdsManager::SetRestoreAdsStatic_Override() {
  // Both places have to be reset, since a 1 left in either would still make
  // GetRemoveAdsState_Override return 1.
  CacheDataUtility::SDKCacheData().RemoveAdsState = 0;
  CacheDataUtility::SaveSDKCacheData();
  SetRestoreAdsStatic();
}

// --- the platform operations ---

void AdsManager::ShowBannerStatic(int32_t pos) {
  // The lambdas here and below capture the arguments by reference, so they are valid only while
  // the method is running and must not be kept for later. A new operation needs both forms, with
  // matching arguments and return type.
  Shape<void>([&](ISDK& o) { o.ShowBannerStatic(pos); }, [&] { AdsAndroid::ShowBannerStatic(pos); });
}
void AdsManager::ShowBannerStatic(int32_t pos, bool filterHighMemorySDK) {
  Shape<void>([&](ISDK& o) { o.ShowBannerStatic(pos, filterHighMemorySDK); }, [&] { AdsAndroid::ShowBannerStatic(pos, filterHighMemorySDK); });
}
void AdsManager::HideBannerStatic() {
  Shape<void>([&](ISDK& o) { o.HideBannerStatic(); }, [&] { AdsAndroid::HideBannerStatic(); });
}
void AdsManager::ShowInterstitialStatic(const std::string& game) {
  Shape<void>([&](ISDK& o) { o.ShowInterstitialStatic(game); }, [&] { AdsAndroid::ShowInterstitialStatic(game); });
}
bool AdsManager::IsShowVideoStatic() {
  return Shape<bool>([&](ISDK& o) { return o.IsShowVideoStatic(); }, [&] { return AdsAndroid::IsShowVideoStatic(); });
}
bool AdsManager::IsVideoReadyStatic() {
  return Shape<bool>([&](ISDK& o) { return o.IsVideoReadyStatic(); }, [&] { return AdsAndroid::IsVideoReadyStatic(); });
}
// Starts a video without touching the stored end callback. ShowVideo is the entry that guards
// against overlapping shows and reports the end to its caller.
void AdsManager::ShowVideoStatic(int32_t flag) {
  Shape<void>([&](ISDK& o) { o.ShowVideoStatic(flag); }, [&] { AdsAndroid::ShowVideoStatic(flag); });
}
void AdsManager::ShowVideoStatic(int32_t flag, int32_t tag) {
  Shape<void>([&](ISDK& o) { o.ShowVideoStatic(flag, tag); }, [&] { AdsAndroid::ShowVideoStatic(flag, tag); });
}
int32_t AdsManager::GetAdsStatusStatic(int32_t scene, int32_t id) {
  return Shape<int32_t>([&](ISDK& o) { return o.GetAdsStatusStatic(scene, id); }, [&] { return AdsAndroid::GetAdsStatusStatic(scene, id); });
}
// The returned index identifies the widget in RemoveAdsWidgetStatic, and is what SetShowingFeedAd
// expects to be given.
int32_t AdsManager::ShowAdsStatic(int32_t scene, int32_t id, const std::vector<int32_t>& rootRect, const std::vector<int32_t>& pictureRect, const std::vector<int32_t>& footerRect, const std::vector<int32_t>& titleColor, const std::vector<int32_t>& actionBackgroundColor, const std::vector<int32_t>& actionColor) {
  return Shape<int32_t>([&](ISDK& o) { return o.ShowAdsStatic(scene, id, rootRect, pictureRect, footerRect, titleColor, actionBackgroundColor, actionColor); }, [&] { return AdsAndroid::ShowAdsStatic(scene, id, rootRect, pictureRect, footerRect, titleColor, actionBackgroundColor, actionColor); });
}
void AdsManager::RemoveAdsWidgetStatic(int32_t index) {
  Shape<void>([&](ISDK& o) { o.RemoveAdsWidgetStatic(index); }, [&] { AdsAndroid::RemoveAdsWidgetStatic(index); });
}
void AdsManager::SetAdsVisibleStatic(int32_t index, bool visible) {
  Shape<void>([&](ISDK& o) { o.SetAdsVisibleStatic(index, visible); }, [&] { AdsAndroid::SetAdsVisibleStatic(index, visible); });
}
void AdsManager::SetRemoveAdsStatic() {
  Shape<void>([&](ISDK& o) { o.SetRemoveAdsStatic(); }, [&] { AdsAndroid::SetRemoveAdsStatic(); });
}
// The platform's own state, without the cached flag; GetRemoveAdsState_Override combines the two.
int32_t AdsManager::GetRemoveAdsState() {
  return Shape<int32_t>([&](ISDK& o) { return o.GetRemoveAdsState(); }, [&] { return AdsAndroid::GetRemoveAdsState(); });
}
bool AdsManager::IsOpenRemoveAds() {
  return Shape<bool>([&](ISDK& o) { return o.IsOpenRemoveAds(); }, [&] { return AdsAndroid::IsOpenRemoveAds(); });
}
void AdsManager::SetRestoreAdsStatic() {
  Shape<void>([&](ISDK& o) { o.SetRestoreAdsStatic(); }, [&] { AdsAndroid::SetRestoreAdsStatic(); });
}
int32_t AdsManager::GetVideoStatus() {
  return Shape<int32_t>([&](ISDK& o) { return o.GetVideoStatus(); }, [&] { return AdsAndroid::GetVideoStatus(); });
}
float AdsManager::GetBannerSizeScale(int32_t pos) {
  return Shape<float>([&](ISDK& o) { return o.GetBannerSizeScale(pos); }, [&] { return AdsAndroid::GetBannerSizeScale(pos); });
}
bool AdsManager::DelayShowBigAdsStatic() {
  return Shape<bool>([&](ISDK& o) { return o.DelayShowBigAdsStatic(); }, [&] { return AdsAndroid::DelayShowBigAdsStatic(); });
}
void AdsManager::RequestGameOverBigAdsStatic() {
  Shape<void>([&](ISDK& o) { o.RequestGameOverBigAdsStatic(); }, [&] { AdsAndroid::RequestGameOverBigAdsStatic(); });
}
bool AdsManager::ShowInterstitialResult(const std::string& game, const std::string& interName, const std::string& mtype) {
  return Shape<bool>([&](ISDK& o) { return o.ShowInterstitialResult(game, interName, mtype); }, [&] { return AdsAndroid::ShowInterstitialResult(game, interName, mtype); });
}
bool AdsManager::IsInterstitialReadyStatic(const std::string& game, const std::string& mtype) {
  return Shape<bool>([&](ISDK& o) { return o.IsInterstitialReadyStatic(game, mtype); }, [&] { return AdsAndroid::IsInterstitialReadyStatic(game, mtype); });
}
void AdsManager::RequestVideoStatic(int32_t flag) {
  Shape<void>([&](ISDK& o) { o.RequestVideoStatic(flag); }, [&] { AdsAndroid::RequestVideoStatic(flag); });
}
bool AdsManager::IsCustomVideoReadyStatic(int32_t flag) {
  return Shape<bool>([&](ISDK& o) { return o.IsCustomVideoReadyStatic(flag); }, [&] { return AdsAndroid::IsCustomVideoReadyStatic(flag); });
}
// The removal of video ads has no cached copy here: setting, reading and restoring it all go
// straight to the platform.
void AdsManager::SetRemoveVideoAdsStatic() {
  Shape<void>([&](ISDK& o) { o.SetRemoveVideoAdsStatic(); }, [&] { AdsAndroid::SetRemoveVideoAdsStatic(); });
}
int32_t AdsManager::GetRemoveVideoAdsState() {
  return Shape<int32_t>([&](ISDK& o) { return o.GetRemoveVideoAdsState(); }, [&] { return AdsAndroid::GetRemoveVideoAdsState(); });
}
void AdsManager::SetRestoreVideoAdsStatic() {
  Shape<void>([&](ISDK& o) { o.SetRestoreVideoAdsStatic(); }, [&] { AdsAndroid::SetRestoreVideoAdsStatic(); });
}

namespace {
// One log setting shared by all the Java calls below, filing them under the Ads tag.
const SdkCall::BridgeLog kLog{GameFrame::LogTAG::Ads, false};
}  // namespace

// Class, method name and argument order must match the Java method, and the compiler cannot check
// them: a misspelt name still builds. Both banner overloads use one Java name and differ only in
// their arguments.
void AdsAndroid::ShowBannerStatic(int32_t pos) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "showBannerStatic", Named{"pos", pos}); }
void AdsAndroid::ShowBannerStatic(int32_t pos, bool filterHighMemorySDK) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "showBannerStatic", Named{"pos", pos}, Named{"filterHighMemorySDK", filterHighMemorySDK}); }
void AdsAndroid::HideBannerStatic() { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "hideBannerStatic"); }
void AdsAndroid::ShowInterstitialStatic(const std::string& game) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "showInterstitialStatic", Named{"game", game}); }
bool AdsAndroid::IsShowVideoStatic() { return Bridge<bool>(AndroidClass::AdsManagerTemplate(), kLog, "isShowVideoStatic"); }
bool AdsAndroid::IsVideoReadyStatic() { return Bridge<bool>(AndroidClass::AdsManagerTemplate(), kLog, "isVideoReadyStatic"); }
void AdsAndroid::ShowVideoStatic(int32_t flag) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "showVideoStatic", Named{"flag", flag}); }
void AdsAndroid::ShowVideoStatic(int32_t flag, int32_t tag) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "showVideoStatic", Named{"flag", flag}, Named{"tag", tag}); }
// The feed ad calls, from here to SetAdsVisibleStatic, go to the view helper class and not to the
// ads manager template.
int32_t AdsAndroid::GetAdsStatusStatic(int32_t scene, int32_t id) { return Bridge<int32_t>(AndroidClass::Cocos2dxAdsViewHelper(), kLog, "getAdsStatusStatic", scene, id); }
int32_t AdsAndroid::ShowAdsStatic(int32_t scene, int32_t id, const std::vector<int32_t>& rootRect, const std::vector<int32_t>& pictureRect, const std::vector<int32_t>& footerRect, const std::vector<int32_t>& titleColor, const std::vector<int32_t>& actionBackgroundColor, const std::vector<int32_t>& actionColor) { return Bridge<int32_t>(AndroidClass::Cocos2dxAdsViewHelper(), kLog, "showAdsStatic", scene, id, rootRect, pictureRect, footerRect, titleColor, actionBackgroundColor, actionColor); }
void AdsAndroid::RemoveAdsWidgetStatic(int32_t index) { BridgeVoid(AndroidClass::Cocos2dxAdsViewHelper(), kLog, "removeAdsWidgetStatic", Named{"index", index}); }
void AdsAndroid::SetAdsVisibleStatic(int32_t index, bool visible) { BridgeVoid(AndroidClass::Cocos2dxAdsViewHelper(), kLog, "setAdsVisibleStatic", Named{"index", index}, Named{"visible", visible}); }
void AdsAndroid::SetRemoveAdsStatic() { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "setRemoveAdsStatic"); }
int32_t AdsAndroid::GetRemoveAdsState() { return Bridge<int32_t>(AndroidClass::AdsManagerTemplate(), kLog, "getRemoveAdsState"); }
bool AdsAndroid::IsOpenRemoveAds() { return Bridge<bool>(AndroidClass::AdsManagerTemplate(), kLog, "isOpenRemoveAds"); }
void AdsAndroid::SetRestoreAdsStatic() { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "setRestoreAdsStatic"); }
int32_t AdsAndroid::GetVideoStatus() { return Bridge<int32_t>(AndroidClass::AdsManagerTemplate(), kLog, "getVideoStatus"); }
float AdsAndroid::GetBannerSizeScale(int32_t pos) { return Bridge<float>(AndroidClass::AdsManagerTemplate(), kLog, "getBannerSizeScale", pos); }
// This call and the next each have a Java class of their own, so they cannot be folded in with
// their neighbours.
bool AdsAndroid::DelayShowBigAdsStatic() { return Bridge<bool>(AndroidClass::GameActHelper(), kLog, "delayShowBigAdsStatic"); }
void AdsAndroid::RequestGameOverBigAdsStatic() { BridgeVoid(AndroidClass::FeedAdsGameHelper(), kLog, "requestGameOverBigAdsStatic"); }
// The draw video calls and the two interstitial calls after them use AdsManager, a separate
// accessor from the AdsManagerTemplate used by the rest of the video calls.
int32_t AdsAndroid::GetDrawVideoButtonStatusStatic() { return Bridge<int32_t>(AndroidClass::AdsManager(), kLog, "getDrawVideoButtonStatusStatic"); }
void AdsAndroid::ShowDrawVideoStatic() { BridgeVoid(AndroidClass::AdsManager(), kLog, "showDrawVideoStatic"); }
bool AdsAndroid::ShowInterstitialResult(const std::string& game, const std::string& interName, const std::string& mtype) { return Bridge<bool>(AndroidClass::AdsManager(), kLog, "showInterstitialResult", game, interName, mtype); }
bool AdsAndroid::IsInterstitialReadyStatic(const std::string& game, const std::string& mtype) { return Bridge<bool>(AndroidClass::AdsManager(), kLog, "isInterstitialReadyStatic", game, mtype); }
void AdsAndroid::RequestVideoStatic(int32_t flag) { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "requestVideoStatic", Named{"flag", flag}); }
bool AdsAndroid::IsCustomVideoReadyStatic(int32_t flag) { return Bridge<bool>(AndroidClass::AdsManagerTemplate(), kLog, "isCustomVideoReadyStatic", flag); }
void AdsAndroid::SetRemoveVideoAdsStatic() { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "setRemoveVideoAdsStatic"); }
int32_t AdsAndroid::GetRemoveVideoAdsState() { return Bridge<int32_t>(AndroidClass::AdsManagerTemplate(), kLog, "getRemoveVideoAdsState"); }
void AdsAndroid::SetRestoreVideoAdsStatic() { BridgeVoid(AndroidClass::AdsManagerTemplate(), kLog, "setRestoreVideoAdsStatic"); }
