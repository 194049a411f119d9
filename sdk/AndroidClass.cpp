#include "sdk/AndroidClass.h"

#include <map>
#include <string>

#include "sdk/NUVSDKManager.h"

namespace {
// Made on the first call and never released, as the platform's handles are.
const engine::AndroidJavaClass& Handle(const char* className) {
  if (NUVSDKManager::useCommonGameActHelper) return AndroidClass::GameCommonActHelper_javaClass();
  // One static per class name below; the map keeps them apart.
  static std::map<std::string, engine::AndroidJavaClass, std::less<>>* handles =
      new std::map<std::string, engine::AndroidJavaClass, std::less<>>();
  auto it = handles->find(className);
  if (it == handles->end()) it = handles->emplace(className, engine::AndroidJavaClass(className)).first;
  return it->second;
}
}  // namespace

const engine::AndroidJavaClass& AndroidClass::GameCommonActHelper_javaClass() {
  static const engine::AndroidJavaClass* h = new engine::AndroidJavaClass(kCommonClass);
  return *h;
}
const engine::AndroidJavaClass& AndroidClass::GameActHelper() { return Handle(kGameActHelper); }
const engine::AndroidJavaClass& AndroidClass::BaseActivityHelper() { return Handle(kBaseActivityHelper); }
const engine::AndroidJavaClass& AndroidClass::UserAppHelper() { return Handle(kUserAppHelper); }
const engine::AndroidJavaClass& AndroidClass::AdsManagerTemplate() { return Handle(kAdsManagerTemplate); }
const engine::AndroidJavaClass& AndroidClass::Cocos2dxAdsViewHelper() { return Handle(kCocos2dxAdsViewHelper); }
const engine::AndroidJavaClass& AndroidClass::FeedAdsGameHelper() { return Handle(kFeedAdsGameHelper); }
const engine::AndroidJavaClass& AndroidClass::AdsManager() { return Handle(kAdsManager); }
const engine::AndroidJavaClass& AndroidClass::ShareHelper() { return Handle(kShareHelper); }
const engine::AndroidJavaClass& AndroidClass::PayManagerTemplate() { return Handle(kPayManagerTemplate); }
