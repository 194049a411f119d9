/*
 * Gives a platform the full set of operations the facades may call, with an implementation that
 * does nothing and returns an empty result. A platform derives from ISDK and replaces what it
 * supports; calls through the base then reach its version by virtual dispatch. The base holds no
 * state, so a setter here has no effect on the getter beside it, and an "is it available" query is
 * not tied to the action it asks about. A platform therefore has to override related operations
 * together.
 */
#pragma once
#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SDKOpenFunction.h"

namespace engine {
// Declared only, because the interface passes a pointer to it; an override that uses the button
// has to include its header.
class Button;
}

// Another platform's SDK (a mini-game host running the web build). Every
// facade operation calls the operation of the same name here in its
// other-platform branch. Each operation gives the empty default, so a
// platform overrides only what it supports; an override of one overload
// hides its siblings in the derived class, so such a class adds
// `using ISDK::<name>;` when it is called through the derived type.
class ISDK {
 public:
  // Virtual, so that deleting a platform through an ISDK pointer also runs the derived destructor.
  virtual ~ISDK() = default;
  // The text form the facade logs when the platform is installed.
  virtual std::string ToString() const { return "ISDK"; }

  // App and device information (AppInfoManager)
  virtual std::optional<std::string> GetPackageName() { return std::nullopt; }
  // None says that the platform gives no answer, which differs from an answer that is an empty
  // string. The caller has to test the optional before reading it, since dereferencing an empty
  // one is undefined.
  virtual std::optional<std::string> GetVersionName() { return std::nullopt; }
  virtual std::optional<std::string> GetInstallVersion() { return std::nullopt; }
  // A plain bool has no room for "not supported": the false given here looks the same as a real
  // no. The same holds for the other bool queries in this interface.
  virtual bool IsInstallVersion() { return false; }
  virtual std::optional<std::string> GetAppChannel() { return std::nullopt; }
  virtual int32_t GetAppChannelId() { return 0; }
  // The base drops the value: after SetAppChannelId(7), GetAppChannelId still returns 0. A
  // platform that overrides one should override the other.
  virtual void SetAppChannelId(int32_t channelId) {}
  virtual bool IsFirstStartVer() { return false; }
  virtual int32_t GetStartNum() { return 0; }
  // The default 0 stands for no known time. Subtracting it from a clock value gives the whole
  // clock value, not an age, so test for 0 first.
  virtual int64_t GetFirstInstallTime() { return 0; }
  // Width and height are 0 until a platform answers; code that forms a ratio from them must check
  // first, since an integer division by 0 is undefined.
  virtual int32_t GetScreenWidth() { return 0; }
  virtual int32_t GetScreenHeight() { return 0; }
  virtual int32_t GetSystemLanguage() { return 0; }
  virtual std::optional<std::string> GetDeviceId() { return std::nullopt; }
  virtual std::optional<std::string> GetUUID() { return std::nullopt; }
  virtual bool IsWifi() { return false; }
  virtual bool IsRootSystem() { return false; }
  virtual std::optional<std::string> GetOsCountryCode() { return std::nullopt; }
  virtual int32_t GetPublishCountryCode() { return 0; }
  virtual std::optional<std::string> GetPhoneInfo() { return std::nullopt; }
  virtual std::optional<std::string> GetLocalMacAddress() { return std::nullopt; }
  virtual std::optional<std::string> GetIDFA() { return std::nullopt; }
  virtual std::optional<std::string> GetAndroidId() { return std::nullopt; }
  virtual std::optional<std::string> GetIMEI() { return std::nullopt; }
  virtual std::optional<std::string> GetIMSI() { return std::nullopt; }
  virtual int64_t GetAppBuildTime() { return 0; }
  // The fallback of the consent offer's open button: IDFAHelper asks for it through AppInfoManager
  // when the tracking state is not -1. With this empty body the tap is reported and nothing opens.
  virtual void ShowPreferences() {}
  virtual int32_t GetSDAvailableSizeStatic() { return 0; }
  virtual int32_t GetDesignModeStatic() { return 0; }
  virtual bool ShowMoreGameStatic() { return false; }
  // An absent parameter is none, the form EvaluateUI::VersionOf also accepts: there none and an
  // empty text both select new2Point5. Returning an invented default text here would take that
  // choice away from the reader of the parameter.
  virtual std::optional<std::string> GetOnlineConfigParams(const std::string& param) { return std::nullopt; }
  virtual std::optional<std::string> GetOnlineConfigParamsByAppVer(const std::string& param) { return std::nullopt; }
  // IDFAHelper gives these numbers their meaning: 1 is allowed, -1 means the system prompt may
  // still show, 2 means no offer, and the rest count as not allowed. The default 0 thus leads to
  // the open button unless the reward was received. A platform that has no tracking consent to
  // offer should return 2, which hides the panel's buttons and note.
  virtual int32_t GetATTrackStateStatic() { return 0; }
  // Asked for by IDFAHelper while the tracking state is -1. The outcome is not returned; the
  // consent panel learns it by reading GetATTrackStateStatic again, so that state has to change
  // once the player has answered.
  virtual void ShowAllowedUserATTrackStatic() {}
  virtual int32_t GetDeviceLocalStatic() { return 0; }
  virtual void JumpToAppSetting() {}
  virtual void GetOnlineOsCountryCode() {}
  virtual int32_t GetLocaleLanguageCode() { return 0; }
  virtual int64_t GetAppLastLaunchTimeStatic() { return 0; }
  virtual std::optional<std::string> GetUmengAppKey() { return std::nullopt; }
  virtual std::optional<std::string> GetAllOnlineConfigParamsStatic() { return std::nullopt; }
  virtual void OpenPrivacyRecallActStatic() {}
  virtual void JumpToPermissionSettingStatic() {}
  virtual bool ShowPrivacyRecallStatic() { return false; }
  virtual int32_t GetLocaleCountryCode() { return 0; }
  virtual std::optional<std::string> GetChannelInfoStatic() { return std::nullopt; }
  virtual std::optional<std::string> GetAllOnlineConfigJsonParamsStatic() { return std::nullopt; }
  virtual bool LinkToWeiboProfileInfo(const std::string& eurl) { return false; }
  // Stays false unless overridden, so code that waits for true before it reads parameters would
  // wait without end on a platform that leaves this out.
  virtual bool IsOnlineParamReady() { return false; }
  virtual std::optional<std::string> GetAppChannelGroup() { return std::nullopt; }

  // Ads (AdsManager)
  virtual void ShowBannerStatic(int32_t pos) {}
  // The two banner overloads are independent: this one does not pass its call to the shorter one.
  // A platform that shows banners has to override both, or calls with the filter flag do nothing.
  virtual void ShowBannerStatic(int32_t pos, bool filterHighMemorySDK) {}
  virtual void HideBannerStatic() {}
  virtual void ShowInterstitialStatic(const std::string& game) {}
  virtual bool IsShowVideoStatic() { return false; }
  // Readiness and showing are separate operations. A platform that overrides ShowVideoStatic alone
  // still reports false here, and a caller that asks first will not get as far as showing.
  virtual bool IsVideoReadyStatic() { return false; }
  virtual void ShowVideoStatic(int32_t flag) {}
  // Unlike the other overload pairs, this one forwards: ShowVideoStatic(3, 8) drops the 8 and
  // calls ShowVideoStatic(3). The inner call is virtual, so a platform that overrides the
  // one-argument form serves both. Override this form as well when the tag matters.
  virtual void ShowVideoStatic(int32_t flag, int32_t tag) { ShowVideoStatic(flag); }
  virtual int32_t GetAdsStatusStatic(int32_t scene, int32_t id) { return 0; }
  // The six lists come as const references and belong to the caller. An override that draws the ad
  // after returning must copy them first. Their lengths are not checked here, so an override has
  // to check before it indexes.
  virtual int32_t ShowAdsStatic(int32_t scene, int32_t id, const std::vector<int32_t>& rootRect, const std::vector<int32_t>& pictureRect, const std::vector<int32_t>& footerRect, const std::vector<int32_t>& titleColor, const std::vector<int32_t>& actionBackgroundColor, const std::vector<int32_t>& actionColor) { return 0; }
  virtual void RemoveAdsWidgetStatic(int32_t index) {}
  virtual void SetAdsVisibleStatic(int32_t index, bool visible) {}
  virtual void SetRemoveAdsStatic() {}
  // The base does not record SetRemoveAdsStatic or SetRestoreAdsStatic, so the state stays 0 after
  // either. In CacheData::RemoveAdsState, 1 is bought and 0 is restored; a platform that supports
  // the purchase has to keep its own state and return it here.
  virtual int32_t GetRemoveAdsState() { return 0; }
  virtual bool IsOpenRemoveAds() { return false; }
  virtual void SetRestoreAdsStatic() {}
  virtual int32_t GetVideoStatus() { return 0; }
  // The default is 0, not 1: a banner height of 100 multiplied by it becomes 0. A platform that
  // shows banners at their plain size must override this to return 1.
  virtual float GetBannerSizeScale(int32_t pos) { return 0.0f; }
  virtual bool DelayShowBigAdsStatic() { return false; }
  virtual void RequestGameOverBigAdsStatic() {}
  virtual int32_t GetDrawVideoButtonStatusStatic() { return 0; }
  virtual void ShowDrawVideoStatic() {}
  // Differs from ShowInterstitialStatic in that it returns a result; false is the answer when no
  // platform has taken the call. Overriding one of the two does not affect the other.
  virtual bool ShowInterstitialResult(const std::string& game, const std::string& interName, const std::string& mtype) { return false; }
  virtual bool IsInterstitialReadyStatic(const std::string& game, const std::string& mtype) { return false; }
  virtual void RequestVideoStatic(int32_t flag) {}
  virtual bool IsCustomVideoReadyStatic(int32_t flag) { return false; }
  virtual void SetRemoveVideoAdsStatic() {}
  virtual int32_t GetRemoveVideoAdsState() { return 0; }
  virtual void SetRestoreVideoAdsStatic() {}
  virtual bool IsVideoDefaultShowStatic() { return false; }
  virtual void ShowIconAds() {}
  // The revenue arrives as text, so an override that adds it up has to parse it and deal with text
  // that is no number.
  virtual void AdsGameAdStatusCallBack(const std::string& upType, const std::string& pid, const std::string& revenue) {}

  // Analytics (ReportManager)
  virtual void OnEvent(const std::string& event_id, const std::string& label) {}
  // The form with a count does not fall back to the one without, and the reverse is also true.
  // Overriding a single form loses the events sent through the other.
  virtual void OnEvent(const std::string& event_id, const std::string& label, int32_t n) {}
  virtual void OnEventDuration(const std::string& event_id, int32_t ms) {}
  // The overloads differ by the label in the middle. If a derived class overrides one without a
  // using declaration, a call to the other through the derived type does not compile.
  virtual void OnEventDuration(const std::string& event_id, const std::string& label, int32_t ms) {}
  // The interface does no filtering: an implementation has to remember which events were sent.
  // Callers rely on that, as IDFAHelper::RefreshState reports "Open" on each check that finds
  // tracking allowed. The label has to be part of the remembered key, because IDFAHelper puts the
  // game name there to get one report for each game.
  virtual void OnEventOnlyOnce(const std::string& event_id, const std::string& label) {}
  virtual void OnEventOnlyOnce(const std::string& event_id, const std::string& label, int32_t n) {}
  virtual void TrackVideoStatic(int32_t type) {}
  virtual void OnEventHomeApp() {}
  virtual void OnNewEvent(const std::string& eventId) {}
  virtual void OnNewEvent(const std::string& eventId, const std::string& jsonProperties) {}
  virtual void OnNewEventOnlyOnce(const std::string& eventId) {}
  // The properties are passed as ready JSON text, not as a map, so an override that adds a field
  // has to parse the text first. The once-only rule is the implementation's task here too.
  virtual void OnNewEventOnlyOnce(const std::string& eventId, const std::string& jsonProperties) {}
  virtual void OnNewEventToGravity(const std::string& eventId, const std::string& jsonProperties) {}

  // User, sharing, login and compliance (AppUserManager)
  virtual bool IsShowShare() { return false; }
  virtual int32_t GetShareMode() { return 0; }
  virtual void ShareImage(const std::string& title, const std::string& content, const std::string& url, const std::string& imgFile) {}
  virtual void ShareText(const std::string& title, const std::string& content, const std::string& url) {}
  virtual std::optional<std::string> GetShareUrl() { return std::nullopt; }
  // Both the content and Args are borrowed for the length of the call; a share that completes
  // later needs its own copies.
  virtual void ShareApp(int32_t Sharetype, const std::string& title, const std::string& content, const std::string& imgFile, const std::vector<std::string>& Args, int32_t count) {}
  virtual bool ShowLogin() { return false; }
  virtual void LoginComStatic(int32_t inOrOut) {}
  virtual bool IsShowFeedback() { return false; }
  // EvaluateUI asks for this through AppUserManager after a low rating without first asking
  // IsShowFeedback. The call should therefore be harmless on a platform that has no feedback page,
  // as this empty body is.
  virtual void ShowFeedback() {}
  virtual void ShowUpdateDalogStatic() {}
  virtual bool IsRequestLocationInEeaOrUnknownStatic() { return false; }
  virtual void ShowGDPRDialogStatic() {}
  virtual bool IsShowEvaluate() { return false; }
  virtual int32_t GetEvaluateMode() { return 0; }
  // EvaluateUI asks for this when the player accepts or gives a good rating, and closes its prompt
  // without waiting for a result. With the default the prompt simply goes away, and the rating
  // still counts as given.
  virtual void ShowEvaluate() {}
  virtual void CheckNeedCertification() {}
  virtual void ShowCertification() {}
  virtual int32_t LoginServerStateStatic() { return 0; }
  virtual void LoginAppServerStatic() {}
  virtual void LoginUploadUserDataStatic(const std::string& keyInfo, const std::string& valueInfo) {}
  // Nothing is returned, so the data has to reach the caller by another way. The default sends no
  // answer, not even a failure, so a caller that waits needs a limit of its own.
  virtual void LoginGetUserDataStatic(const std::string& keyInfo) {}
  virtual std::optional<std::string> LoginGetCurrentUserInfo() { return std::nullopt; }
  virtual void LoginDismissDialog() {}
  virtual int32_t GetUnderAgeLimitLevelStatic() { return 0; }
  virtual void ShowEligibleAgeAlertStatic() {}
  virtual void GameServiceUnlockAchievements(int32_t atype, const std::string& achievementId, int32_t increment) {}
  virtual void GameServiceShowAchievements() {}
  virtual bool GameServiceIsShowAchievements() { return false; }
  virtual void GameShareDynamicLinks(const std::string& aJson) {}
  virtual std::optional<std::string> GameGetCurDynamicLinks() { return std::nullopt; }
  virtual bool IsShowForeignPolicy() { return false; }
  virtual void GotoPrivacyPolicyForeignStatic() {}
  virtual void GotoTermsServiceForeignStatic() {}
  virtual void DoAccountLoginOffStatic() {}
  virtual void DoAccountLoginOffSuccessStatic() {}
  virtual void ServerLoginShowUserCenterStatic() {}
  virtual void ServerLoginAppStatic() {}
  virtual void ServerLoginAppOtherTypeStatic(int32_t atype) {}
  virtual std::optional<std::string> ServerLoginSupportItemInfoStatic() { return std::nullopt; }
  // Three strings in a row: the compiler accepts them in a wrong order, so keep to type, open id,
  // password in overrides and calls. ServerNoUiLoginSwitchAccount uses the same order.
  virtual void ServerNoUiLoginAppStatic(const std::string& atype, const std::string& openId, const std::string& unionPassword) {}
  virtual void ServerLoginGetUnionCodeStatic(const std::string& atype, const std::string& enumber) {}
  virtual void ServerLoginExitStatic() {}
  virtual int32_t ServerLoginStateStatic() { return 0; }
  virtual std::optional<std::string> ServerLoginGetUserInfoStatic() { return std::nullopt; }
  virtual void SetFirebaseUserPropertyStatic(const std::string& key, const std::string& value) {}
  virtual void SetUserPropertyStatic(const std::string& ekey, const std::string& evalue) {}
  virtual void ServerNoUiLoginSwitchAccount(const std::string& atype, const std::string& openId, const std::string& unionPassword) {}
  virtual void SetCertification(int32_t status) {}
  virtual void ShowCertificationDialog() {}
  virtual void ServerLoginClearInfoStatic() {}

  // Tool services (SDKToolManager)
  virtual void VibrateStatic(int64_t milliseconds, int32_t shakeLevel) {}
  virtual void ShowToast(const std::string& msg) {}
  virtual void ShowExitDialog() {}
  virtual void OpenUrl(const std::string& url) {}
  virtual void CopyMsgToClipboard(const std::string& msg) {}
  virtual std::optional<std::string> GetClipboardMsg() { return std::nullopt; }
  virtual void Copy2SystemDCIM(const std::string& copyFile) {}
  virtual void GotoAppStore(const std::string& packageName) {}
  virtual std::optional<std::string> GetNetworkTypeStatic() { return std::nullopt; }
  virtual bool IsShowPolicy() { return false; }
  virtual void GotoTermsServiceStatic() {}
  virtual void GotoPrivacyPolicyStatic() {}
  virtual void OpenApp(int32_t id) {}
  virtual bool IsAppInstalled(int32_t id) { return false; }
  virtual bool IsShowRealNameRegistration() { return false; }
  virtual bool IsShowContactInformation() { return false; }
  virtual int32_t GetDurationTimeStatic() { return 0; }
  virtual bool OnlineResStatic() { return false; }
  virtual void EngineGameStart() {}
  virtual void PreloadEffect(const std::string& path) {}
  virtual int32_t PlayEffect(const std::string& path, bool isLoop) { return 0; }
  // Returns the id that PauseEffect, ResumeEffect and StopEffect take; the default 0 names no
  // playing sound. This form does not call the shorter one, so a platform with its own effects
  // overrides both and draws ids from one sequence.
  virtual int32_t PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain) { return 0; }
  virtual void PauseEffect(int32_t soundId) {}
  virtual void ResumeEffect(int32_t soundId) {}
  virtual void StopEffect(int32_t soundId) {}
  virtual float GetEffectsVolume() { return 0.0f; }
  // The base does not store the volume: after SetEffectsVolume(0.5f), GetEffectsVolume still
  // returns 0. Code that saves the volume, mutes and restores it would restore silence unless both
  // are overridden.
  virtual void SetEffectsVolume(float volume) {}
  virtual void UnloadEffect(const std::string& path) {}
  virtual void PauseAllEffects() {}
  virtual void ResumeAllEffects() {}
  virtual void StopAllEffects() {}
  virtual void SetAudioFocus(bool isAudioFocus) {}
  virtual void End() {}
  virtual int32_t GetDaysByFirstLaunch() { return 0; }
  virtual bool IsDebugVersion() { return false; }
  virtual int32_t GetGameBanHaoType() { return 0; }
  virtual void ShowGameBanHao() {}
  virtual std::optional<std::string> CreateQRcodeSyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix, int32_t padding) { return std::nullopt; }
  // The synchronous form returns its result directly, while this one returns nothing and has to
  // deliver it later. The content is a reference, so copy it before the work leaves the call.
  virtual void CreateQRcodeAsyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix, int32_t padding) {}
  // None means that no check took place. It should not be read as a verdict on the text.
  virtual std::optional<std::string> CheckSensitiveWord(const std::string& content) { return std::nullopt; }
  virtual void ShowUnionGameStatic(int32_t gameType, const std::string& gameName) {}
  virtual void GoUnionGameHomeStatic() {}
  virtual int32_t GetGameHomePageEngineStatic() { return 0; }
  virtual int32_t IsAllowedUserNotificationStatic() { return 0; }
  virtual void ShowAllowedUserNotificationStatic() {}
  virtual void CancelUserNotificationInfoStatic() {}
  virtual void CreateUserNotificationInfoStatic(const std::string& title, const std::string& content, const std::string& dateStr, int32_t type) {}
  virtual void CreateBadgeNumberNotificationInfoStatic(const std::string& dateStr) {}
  virtual std::optional<std::string> GetPreviousVersion() { return std::nullopt; }
  virtual int32_t GetNetworkingStateStatic() { return 0; }
  virtual std::optional<std::string> GetShiLingTiShiStatic() { return std::nullopt; }
  virtual void SetAppDebugStatic(int32_t debug) {}
  virtual int32_t GetAppDebugStatic(int32_t debugLevel) { return 0; }
  virtual bool CanShowOppoGameCenterStatic() { return false; }
  virtual void OpenOppoGameCenterStatic() {}
  virtual int32_t GetKeyboardHeightStatic() { return 0; }
  virtual int32_t GetPhotoCameraAuthorizationStateStatic(int32_t ptype) { return 0; }
  virtual void ShowPhotoCameraAuthorizationStatic(int32_t ptype) {}
  virtual int64_t GetServerTimeByServerTimeZoneStatic() { return 0; }
  virtual int32_t GetAppInfoPageVersion() { return 0; }
  virtual void DownloadGoogleAsset(const std::string& moduleName) {}
  virtual std::optional<std::string> GetGoogleAssetPath(const std::string& moduleName) { return std::nullopt; }
  virtual void GameShowDelayNotify(const std::string& jsonStr) {}
  virtual void GameClearLocalNotify(const std::string& notifyId) {}
  virtual bool GameGetNotificationOpenState() { return false; }
  virtual std::optional<std::string> GetGlobeIntent() { return std::nullopt; }
  virtual bool IsAutoTestStatic() { return false; }
  virtual void SetUserProperty(const std::string& jsonString, bool isSaveToLocal) {}
  virtual void CheckSensitiveWordByUrlStatic(const std::string& value) {}
  virtual void RedeemGetAllInfoStatic() {}
  virtual void RedeemGetCodeStatic(const std::string& InfoId) {}
  // Takes the code alone, whereas RedeemOffCodeStatic takes the info id first and the code second.
  // As both are strings, a swap there compiles without a warning.
  virtual void RedeemVerifyCodeStatic(const std::string& CdkCode) {}
  virtual void RedeemOffCodeStatic(const std::string& InfoId, const std::string& CdkCode) {}
  virtual std::optional<std::string> GetGameCDNDomainStatic(const std::string& key) { return std::nullopt; }
  // None stands for no host here, whereas DomainIsolationMgr::GetGameDonmain returns an empty
  // string for the same case. Code that may use either source has to treat both as missing.
  virtual std::optional<std::string> GetGameBizDomainStatic(const std::string& gamename, const std::string& businessName) { return std::nullopt; }
  virtual std::optional<std::string> GetGameBizIpStatic(const std::string& gamename, const std::string& businessName) { return std::nullopt; }
  virtual bool CheckCanOpenAppStatic(const std::string& packageName, const std::string& appleUrl) { return false; }
  virtual bool OpenJumpAppActionStatic(const std::string& packageName, const std::string& appleUrl) { return false; }
  virtual std::optional<std::string> GetOpenAppUserInfoStatic() { return std::nullopt; }
  virtual bool IsSupportLogStatic() { return false; }
  virtual void SetForbiddenBackPressStatic(bool forbidden) {}
  virtual void FileSelectorStatic(const std::string& fileFormat) {}
  virtual int64_t GetServerTimeStatic() { return 0; }
  virtual bool IsCurrentVersionOnlineParam() { return false; }
  virtual void StartSettingStatic(const std::string& pageTitle) {}
  virtual bool IsShowMoreSettingStatic() { return false; }
  virtual void SetGlobeIntent(const std::string& value) {}
  virtual void CheckThirdSensitiveInfoStatic(int32_t etype, const std::string& checkInfo, const std::string& scenestr) {}
  virtual int64_t GetGoogleAssetTotalSize(const std::string& moduleName) { return 0; }
  // Both sizes default to 0, so a progress value computed as downloaded / total must first test
  // the total. With 50 of 200 the share is 0.25, but only after a conversion to floating point; as
  // integers it is 0.
  virtual int64_t GetGoogleAssetDownloadSize(const std::string& moduleName) { return 0; }
  virtual int32_t GameGetDevicePerformanceScore() { return 0; }
  virtual std::optional<std::string> GameGetDevicePerformanceJson() { return std::nullopt; }
  virtual std::optional<std::string> GetGameNetGroup() { return std::nullopt; }
  virtual void ReportException(int32_t etype, const std::string& ename, const std::string& message, const std::string& stackTrace, bool quitProgram) {}
  virtual void SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId, const std::string& serverId) {}
  virtual void UploadCloudArchive(const std::string& key, const std::string& value) {}
  // Nothing is returned and the default reports no failure, so the absence of an answer does not
  // show that the archive is empty.
  virtual void PullCloudArchive(const std::string& key) {}

  // Purchases (IapManager)
  virtual bool HasUnFinishOrderStatic(const std::string& productID) { return false; }
  virtual void NewOrderInfoByGameStatic(const std::string& productID, const std::string& ext) {}
  virtual void BuySuccessCallBackFormUserStatic(const std::string& orderId) {}
  virtual void GetFailedOrdersByPlatStatic() {}
  virtual void GetFixOrdersByPlatStatic() {}
  virtual void FixOrderResultByPlatStatic(const std::string& orderId, const std::string& orderStats, const std::string& msg) {}
  virtual bool IsNeedResotreStatic() { return false; }
  virtual void StartRestoreStatic() {}
  // The default interval is 0. A timer that used it directly would check without a pause, so 0 is
  // better handled as "no interval given".
  virtual int32_t GetZhifuCheckIntervalStatic() { return 0; }
  virtual void GetSubscriptionResultStatic(const std::string& pProductID, const std::string& pProductKey) {}
  virtual int32_t GetMarketTypeStatic() { return 0; }
  virtual void LoadProductInfoStatic(const std::string& skus) {}
  // Loading and reading are separate steps: LoadProductInfoStatic returns nothing, and this query
  // may still give none afterwards. A caller has to be ready for none instead of taking it as a
  // price of zero.
  virtual std::optional<std::string> GetProductInfoStatic(const std::string& skus) { return std::nullopt; }
  virtual void ManageAllSubscriptionStatic() {}
  virtual void ManageSubscriptionStatic(const std::string& sku) {}
  virtual void GetRefundProductStatic() {}
  // Closes one refund by its order number after GetRefundProductStatic has asked for them. The
  // base links neither step to the other, so a platform that supports refunds overrides both.
  virtual void RefundProductFinishStatic(const std::string& orderNo) {}
  virtual void GetQryGivenGiftStatic() {}
  virtual void UpSendGivenGiftResultStatic(const std::string& orderNo) {}
  virtual void ShowPayFailToastStatic(bool isShow) {}

  // Cache, account id, sensitive words, bound buttons
  virtual void CleanAllFileCache() {}
  virtual std::optional<std::string> GetNuvId() { return std::nullopt; }
  virtual std::optional<std::string> GetSensitiveConfig() { return std::nullopt; }
  // An any gives its value back only under the exact stored type: an argument stored as a string
  // literal is a const char*, and any_cast to std::string throws. An override has to check the
  // list's length and types for the given function, and copy Args if its click handler needs them
  // after this call returns.
  virtual void OnBindFunctionBtn(SDKOpenFunction function, engine::Button* btn, const std::vector<std::any>& Args) {}
};
