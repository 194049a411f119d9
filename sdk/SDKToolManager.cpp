#include "sdk/SDKToolManager.h"

#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/SdkCall.h"

using SdkCall::Bridge;
using SdkCall::BridgeVoid;
using SdkCall::Named;
using SdkCall::Shape;
using Text = std::optional<std::string>;

void SDKToolManager::Awake() {
  instance_ = this;
  IsDebugVer = IsDebugVersion();
  if (GameFrame::AppSetting::IsIgnoreSDK) IsDebugVer = true;
}

void SDKToolManager::ShowToast(const std::string& msg) {
  Shape<void>([&](ISDK& o) { o.ShowToast(msg); }, [&] { SDKToolAndroid::ShowToast(msg); });
}
void SDKToolManager::ShowExitDialog() {
  Shape<void>([](ISDK& o) { o.ShowExitDialog(); }, [] { SDKToolAndroid::ShowExitDialog(); });
}
bool SDKToolManager::IsShowPolicy() {
  return Shape<bool>([](ISDK& o) { return o.IsShowPolicy(); }, [] { return SDKToolAndroid::IsShowPolicy(); });
}
void SDKToolManager::GotoTermsServiceStatic() {
  Shape<void>([](ISDK& o) { o.GotoTermsServiceStatic(); }, [] { SDKToolAndroid::GotoTermsServiceStatic(); });
}
void SDKToolManager::GotoPrivacyPolicyStatic() {
  Shape<void>([](ISDK& o) { o.GotoPrivacyPolicyStatic(); }, [] { SDKToolAndroid::GotoPrivacyPolicyStatic(); });
}
bool SDKToolManager::IsShowRealNameRegistration() {
  return Shape<bool>([](ISDK& o) { return o.IsShowRealNameRegistration(); },
                     [] { return SDKToolAndroid::IsShowRealNameRegistration(); });
}
bool SDKToolManager::IsShowContactInformation() {
  return Shape<bool>([](ISDK& o) { return o.IsShowContactInformation(); },
                     [] { return SDKToolAndroid::IsShowContactInformation(); });
}
int32_t SDKToolManager::GetGameBanHaoType() {
  return Shape<int32_t>([](ISDK& o) { return o.GetGameBanHaoType(); }, [] { return SDKToolAndroid::GetGameBanHaoType(); });
}
void SDKToolManager::ShowGameBanHao() {
  Shape<void>([](ISDK& o) { o.ShowGameBanHao(); }, [] { SDKToolAndroid::ShowGameBanHao(); });
}
bool SDKToolManager::CanShowOppoGameCenterStatic() {
  return Shape<bool>([](ISDK& o) { return o.CanShowOppoGameCenterStatic(); },
                     [] { return SDKToolAndroid::CanShowOppoGameCenterStatic(); });
}
void SDKToolManager::OpenOppoGameCenterStatic() {
  Shape<void>([](ISDK& o) { o.OpenOppoGameCenterStatic(); }, [] { SDKToolAndroid::OpenOppoGameCenterStatic(); });
}
bool SDKToolManager::IsDebugVersion() {
  return Shape<bool>([](ISDK& o) { return o.IsDebugVersion(); }, [] { return SDKToolAndroid::IsDebugVersion(); });
}
bool SDKToolManager::IsSupportLogStatic() {
  return Shape<bool>([](ISDK& o) { return o.IsSupportLogStatic(); }, [] { return SDKToolAndroid::IsSupportLogStatic(); });
}
void SDKToolManager::EngineGameStart() {
  Shape<void>([](ISDK& o) { o.EngineGameStart(); }, [] { SDKToolAndroid::EngineGameStart(); });
}
Text SDKToolManager::GetGameNetGroup() {
  return Shape<Text>([](ISDK& o) { return o.GetGameNetGroup(); }, [] { return SDKToolAndroid::GetGameNetGroup(); });
}
void SDKToolManager::GoUnionGameHomeStatic() {
  Shape<void>([](ISDK& o) { o.GoUnionGameHomeStatic(); }, [] { SDKToolAndroid::GoUnionGameHomeStatic(); });
}
void SDKToolManager::ShowUnionGameStatic(int32_t gameType, const std::string& gameName) {
  Shape<void>([&](ISDK& o) { o.ShowUnionGameStatic(gameType, gameName); },
              [&] { SDKToolAndroid::ShowUnionGameStatic(gameType, gameName); });
}
void SDKToolManager::SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                           const std::string& serverId) {
  Shape<void>([&](ISDK& o) { o.SetGameLoginAccountId(accountId, serverGroupId, serverId); },
              [&] { SDKToolAndroid::SetGameLoginAccountId(accountId, serverGroupId, serverId); });
}

void SDKToolManager::PreloadEffect(const std::string& paths) {
  Shape<void>([&](ISDK& o) { o.PreloadEffect(paths); }, [&] { SDKToolAndroid::PreloadEffect(paths); });
}
int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop) {
  return Shape<int32_t>([&](ISDK& o) { return o.PlayEffect(path, isLoop); },
                        [&] { return SDKToolAndroid::PlayEffect(path, isLoop); });
}
int32_t SDKToolManager::PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain) {
  return Shape<int32_t>([&](ISDK& o) { return o.PlayEffect(path, isLoop, pitch, pan, gain); },
                        [&] { return SDKToolAndroid::PlayEffect(path, isLoop, pitch, pan, gain); });
}
void SDKToolManager::StopEffect(int32_t soundId) {
  Shape<void>([&](ISDK& o) { o.StopEffect(soundId); }, [&] { SDKToolAndroid::StopEffect(soundId); });
}
void SDKToolManager::SetEffectsVolume(float volume) {
  Shape<void>([&](ISDK& o) { o.SetEffectsVolume(volume); }, [&] { SDKToolAndroid::SetEffectsVolume(volume); });
}
void SDKToolManager::End() {
  Shape<void>([](ISDK& o) { o.End(); }, [] { SDKToolAndroid::End(); });
}

namespace {
const engine::AndroidJavaClass& H() { return AndroidClass::GameActHelper(); }
}  // namespace

void SDKToolAndroid::ShowToast(const std::string& msg) { BridgeVoid(H(), {}, "showToast", Named{"msg", msg}); }
void SDKToolAndroid::ShowExitDialog() { BridgeVoid(H(), {}, "showExitDialog"); }
bool SDKToolAndroid::IsShowPolicy() { return Bridge<bool>(H(), {}, "isShowPolicy"); }
void SDKToolAndroid::GotoTermsServiceStatic() { BridgeVoid(H(), {}, "gotoTermsServiceStatic"); }
void SDKToolAndroid::GotoPrivacyPolicyStatic() { BridgeVoid(H(), {}, "gotoPrivacyPolicyStatic"); }
bool SDKToolAndroid::IsShowRealNameRegistration() { return Bridge<bool>(H(), {}, "isShowRealNameRegistration"); }
bool SDKToolAndroid::IsShowContactInformation() { return Bridge<bool>(H(), {}, "isShowContactInformation"); }
int32_t SDKToolAndroid::GetGameBanHaoType() { return Bridge<int32_t>(H(), {}, "getGameBanHaoType"); }
void SDKToolAndroid::ShowGameBanHao() { BridgeVoid(H(), {}, "showGameBanHao"); }
bool SDKToolAndroid::CanShowOppoGameCenterStatic() { return Bridge<bool>(H(), {}, "canShowOppoGameCenterStatic"); }
void SDKToolAndroid::OpenOppoGameCenterStatic() { BridgeVoid(H(), {}, "openOppoGameCenterStatic"); }
bool SDKToolAndroid::IsDebugVersion() { return Bridge<bool>(H(), {}, "isDebugVersion"); }
bool SDKToolAndroid::IsSupportLogStatic() { return Bridge<bool>(H(), {}, "isSupportLogStatic"); }
void SDKToolAndroid::EngineGameStart() { BridgeVoid(H(), {}, "engineGameStart"); }
Text SDKToolAndroid::GetGameNetGroup() { return Bridge<Text>(H(), {}, "getGameNetGroup"); }
void SDKToolAndroid::GoUnionGameHomeStatic() { BridgeVoid(H(), {}, "goUnionGameHomeStatic"); }
void SDKToolAndroid::ShowUnionGameStatic(int32_t gameType, const std::string& gameName) {
  BridgeVoid(H(), {}, "showUnionGameStatic", Named{"gameType", gameType}, Named{"gameName", gameName});
}
void SDKToolAndroid::SetGameLoginAccountId(const std::string& accountId, const std::string& serverGroupId,
                                           const std::string& serverId) {
  BridgeVoid(H(), {}, "setGameLoginAccountId", Named{"accountId", accountId}, Named{"serverGroupId", serverGroupId},
             Named{"serverId", serverId});
}

// Plays and stops run for every click: no bridge line for them.
void SDKToolAndroid::PreloadEffect(const std::string& path) { BridgeVoid(H(), {}, "preloadEffect", Named{"path", path}); }
int32_t SDKToolAndroid::PlayEffect(const std::string& path, bool isLoop) {
  return Bridge<int32_t>(H(), SdkCall::BridgeLog::Quiet(), "playEffect", path, isLoop);
}
int32_t SDKToolAndroid::PlayEffect(const std::string& path, bool isLoop, float pitch, float pan, float gain) {
  return Bridge<int32_t>(H(), SdkCall::BridgeLog::Quiet(), "playEffect", path, isLoop, pitch, pan, gain);
}
void SDKToolAndroid::StopEffect(int32_t soundId) {
  BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "stopEffect", Named{"soundId", soundId});
}
void SDKToolAndroid::SetEffectsVolume(float volume) {
  BridgeVoid(H(), {}, "setEffectsVolume", Named{"volume", volume});
}
void SDKToolAndroid::End() { BridgeVoid(H(), {}, "end"); }
