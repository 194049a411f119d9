/*
 * Runs the load sequence: platform settings, load hook, SDK, then the framework host object.
 */
#include "framework/boot/APPInfo.h"

#include "engine/core/Application.h"
#include "framework/boot/CLog.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/runtime/TimeScaleManager.h"
#include "framework/Services.h"

namespace GameFrame {

void APPInfo::InitializeApp() {
  TimeScaleManager::ResetStatic();
  CLog::Log("InitAppInfo");
  ScriptingDefineSymbols();
  EventBridgeForInit::DisPatch();
  // Looked up after the hook, so a service registered by the hook is found. With none registered,
  // both SDK steps are skipped.
  IPlatformSDKService* sdk = Services::SDK();
  if (sdk) sdk->LoadDomainCongfig();
  if (sdk) sdk->InitSDK();
  GameFrameMono::Init();
}

void APPInfo::ScriptingDefineSymbols() {
  AppSetting::EPlatformType = EReleasePlatform::RPGoogle;
  AppSetting::IsReleaseAB = true;
  CLog::Log("IsReleaseAB");
  const std::string& platform = engine::Application::Platform();
  CLog::Log("当前平台==" + platform);
  // Exact, case-sensitive match; any other platform name sets the flag to false.
  AppSetting::IsEngineEdition = platform == "WeixinMiniGame";
  if (AppSetting::IsEngineEdition) CLog::Log("当前平台是微信小游戏");
}

}  // namespace GameFrame
