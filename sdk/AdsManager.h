#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ServiceRegistration.h"
#include "framework/Services.h"
#include "sdk/AdsIapInterfaces.h"

// Ad requests and their callbacks, on the SDK object. Every platform call
// takes the SDK call shape; the callbacks below arrive from the platform as
// messages to the SDK object, each with one JSON text:
//   "videoPlayCallBack"          {"code": "0" success, else failed or closed early, "videoFlag"}
//   "videoStatusCallBack"        {"ready": "True"/"False"}  a rewarded video loaded or gone
//   "interstitialShowCallBack"   {"code": "0" shown, else not shown}
//   "interstitialCloseCallBack"  {}
//   "drawVideoCallBack"          {"code"}
class AdsManager : public engine::Behaviour, public IAdsManager, public GameFrame::IAdsService {
 public:
  static AdsManager* Instance() { return instance_; }

  // The game name the interstitials are asked for; set at each game start.
  std::string GameName;
  // While on, a rewarded video that ends with "0" reports its "videoFlag".
  bool IsOpenAdsRepory = false;

  // The framework's view.
  void SetGameName(const std::string& name) override { GameName = name; }
  void HideBanner() override { HideBannerStatic(); }

  // Rewarded video.
  bool IsCanShowVideo() override;
  bool isVideoReady() override;
  // Shows a rewarded video; `onEnd` runs once with its success when it ends. False (nothing
  // shown, `onEnd` not kept) while another video is showing.
  bool ShowVideo(int32_t flag, std::function<void(bool success)> onEnd);
  bool IsShowingVideo() const { return static_cast<bool>(videoEnd_); }

  // Interstitials: the play event carries whether one was shown; the close event follows a shown one.
  bool IsCanShowInters();
  bool ShowInters(const std::string& interName);
  engine::Event<bool>& InterstitialPlay() { return interstitialPlay_; }
  engine::Event<>& InterstitialClose() { return interstitialClose_; }

  int32_t GetDrawVideoButtonStatusStatic() override;
  void ShowDrawVideoStatic() override;
  void NotifyScreenSizeChanged() override;
  void SetIsOpenAdsRepory(bool on) override { IsOpenAdsRepory = on; }

  // The purchased remove-ads mark, kept in the SDK cache.
  void SetRemoveAds_M();
  int32_t GetRemoveAdsState_Override();
  void SetRestoreAdsStatic_Override();

  // The information-flow ad showing (widget index, ad scene and id, root rectangle), shown again
  // when the screen size changes; `onReshown` gets its new index. ClearShowingFeedAd forgets it.
  void SetShowingFeedAd(int32_t index, int32_t scene, int32_t id, std::vector<int32_t> rootRect,
                        std::function<void(int32_t)> onReshown);
  void ClearShowingFeedAd(int32_t index);
  int32_t ShowingFeedAd() const { return feedIndex_; }

  // The platform operations.
  void ShowBannerStatic(int32_t pos);
  void ShowBannerStatic(int32_t pos, bool filterHighMemorySDK);
  void HideBannerStatic();
  void ShowInterstitialStatic(const std::string& game);
  bool IsShowVideoStatic();
  bool IsVideoReadyStatic();
  void ShowVideoStatic(int32_t flag);
  void ShowVideoStatic(int32_t flag, int32_t tag);
  int32_t GetAdsStatusStatic(int32_t scene, int32_t id);
  int32_t ShowAdsStatic(int32_t scene, int32_t id, const std::vector<int32_t>& rootRect, const std::vector<int32_t>& pictureRect, const std::vector<int32_t>& footerRect, const std::vector<int32_t>& titleColor, const std::vector<int32_t>& actionBackgroundColor, const std::vector<int32_t>& actionColor);
  void RemoveAdsWidgetStatic(int32_t index);
  void SetAdsVisibleStatic(int32_t index, bool visible);
  void SetRemoveAdsStatic();
  int32_t GetRemoveAdsState();
  bool IsOpenRemoveAds();
  void SetRestoreAdsStatic();
  int32_t GetVideoStatus();
  float GetBannerSizeScale(int32_t pos);
  bool DelayShowBigAdsStatic();
  void RequestGameOverBigAdsStatic();
  bool ShowInterstitialResult(const std::string& game, const std::string& interName, const std::string& mtype);
  bool IsInterstitialReadyStatic(const std::string& game, const std::string& mtype);
  void RequestVideoStatic(int32_t flag);
  bool IsCustomVideoReadyStatic(int32_t flag);
  void SetRemoveVideoAdsStatic();
  int32_t GetRemoveVideoAdsState();
  void SetRestoreVideoAdsStatic();

  // Callbacks.
  void videoPlayCallBack(const std::optional<std::string>& data);
  void videoStatusCallBack(const std::optional<std::string>& data);
  void interstitialShowCallBack(const std::optional<std::string>& data);
  void interstitialCloseCallBack(const std::optional<std::string>& data);
  void drawVideoCallBack(const std::optional<std::string>& data);

  void Awake() override;
  void OnDestroy() override;
  ~AdsManager() override;

 private:
  engine::Routine ReshowFeedAd();

  static inline AdsManager* instance_ = nullptr;
  std::function<void(bool)> videoEnd_;
  engine::Event<bool> interstitialPlay_;
  engine::Event<> interstitialClose_;
  int32_t feedIndex_ = -1;
  int32_t feedScene_ = 0, feedId_ = 0;
  std::vector<int32_t> feedRoot_;
  std::function<void(int32_t)> feedReshown_;
  GameFrame::ServiceRegistration serviceRegistration_;
};

// The Java side of AdsManager.
struct AdsAndroid {
  static void ShowBannerStatic(int32_t pos);
  static void ShowBannerStatic(int32_t pos, bool filterHighMemorySDK);
  static void HideBannerStatic();
  static void ShowInterstitialStatic(const std::string& game);
  static bool IsShowVideoStatic();
  static bool IsVideoReadyStatic();
  static void ShowVideoStatic(int32_t flag);
  static void ShowVideoStatic(int32_t flag, int32_t tag);
  static int32_t GetAdsStatusStatic(int32_t scene, int32_t id);
  static int32_t ShowAdsStatic(int32_t scene, int32_t id, const std::vector<int32_t>& rootRect, const std::vector<int32_t>& pictureRect, const std::vector<int32_t>& footerRect, const std::vector<int32_t>& titleColor, const std::vector<int32_t>& actionBackgroundColor, const std::vector<int32_t>& actionColor);
  static void RemoveAdsWidgetStatic(int32_t index);
  static void SetAdsVisibleStatic(int32_t index, bool visible);
  static void SetRemoveAdsStatic();
  static int32_t GetRemoveAdsState();
  static bool IsOpenRemoveAds();
  static void SetRestoreAdsStatic();
  static int32_t GetVideoStatus();
  static float GetBannerSizeScale(int32_t pos);
  static bool DelayShowBigAdsStatic();
  static void RequestGameOverBigAdsStatic();
  static int32_t GetDrawVideoButtonStatusStatic();
  static void ShowDrawVideoStatic();
  static bool ShowInterstitialResult(const std::string& game, const std::string& interName, const std::string& mtype);
  static bool IsInterstitialReadyStatic(const std::string& game, const std::string& mtype);
  static void RequestVideoStatic(int32_t flag);
  static bool IsCustomVideoReadyStatic(int32_t flag);
  static void SetRemoveVideoAdsStatic();
  static int32_t GetRemoveVideoAdsState();
  static void SetRestoreVideoAdsStatic();
};
