#pragma once
#include <cstdint>
#include <string>

// The platform's feature switches; buttons are bound to them and shown by them.
enum class SDKOpenFunction : int32_t {
  InstallVersion = 0,
  FirstStartVer = 1,
  IsWifi = 2,
  isRootSystem = 3,
  ShowMoreGameStatic = 4,
  AdsVideo = 5,
  DesignMode = 6,
  ShowShare = 7,
  ShowLogin = 8,
  ShowFeedback = 9,
  GDPRUser = 10,
  ShowPolicy = 11,
  ShowUserProtocol = 12,
  ShowRealName = 13,
  ShowContactInfo = 14,
  VideoIsReady = 15,
  ShowEvaluate = 16,
  ShowGameBanHao = 17,
  isSupportIap = 18,
  isNeedResotre = 19,
  ShowOppoGameCenter = 20,
  DrawVideo = 21,
  PrivacyRecall = 22,
};

// The enumeration name; a value without one as its number.
std::string ToLogString(SDKOpenFunction f);
