#pragma once
#include "engine/bridge/JavaBridge.h"

// One Java class handle per Java class, made on first use and kept for the
// process. While NUVSDKManager::useCommonGameActHelper is on, every handle is
// the one class "com.common.game.GameActHelper".
class AndroidClass {
 public:
  static const engine::AndroidJavaClass& GameCommonActHelper_javaClass();
  static const engine::AndroidJavaClass& GameActHelper();
  static const engine::AndroidJavaClass& BaseActivityHelper();
  static const engine::AndroidJavaClass& UserAppHelper();
  static const engine::AndroidJavaClass& AdsManagerTemplate();
  static const engine::AndroidJavaClass& Cocos2dxAdsViewHelper();
  static const engine::AndroidJavaClass& FeedAdsGameHelper();
  static const engine::AndroidJavaClass& AdsManager();
  static const engine::AndroidJavaClass& ShareHelper();
  static const engine::AndroidJavaClass& PayManagerTemplate();

  static constexpr const char* kCommonClass = "com.common.game.GameActHelper";
  static constexpr const char* kGameActHelper = "com.tovrind.game.GameActHelper";
  static constexpr const char* kBaseActivityHelper = "com.tovrind.common.BaseActivityHelper";
  static constexpr const char* kUserAppHelper = "com.tovrind.common.UserAppHelper";
  static constexpr const char* kAdsManagerTemplate = "com.tovrind.ad.AdsManagerTemplate";
  static constexpr const char* kCocos2dxAdsViewHelper = "com.tovrind.game.feed.Cocos2dxAdsViewHelper";
  static constexpr const char* kFeedAdsGameHelper = "com.tovrind.game.feed.FeedAdsGameHelper";
  static constexpr const char* kAdsManager = "com.tovrind.ad.AdsManager";
  static constexpr const char* kShareHelper = "com.tovrind.game.helper.ShareHelper";
  static constexpr const char* kPayManagerTemplate = "com.tovrind.ad.PayManagerTemplate";
};
