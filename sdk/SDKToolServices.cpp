// The tool manager's platform services: QR codes, content checks, photo and
// file access, the file cache and their callbacks.
#include "sdk/SDKToolManager.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Profiler.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "framework/data/LangModule.h"
#include "framework/storage/AppSetting.h"
#include "sdk/AndroidClass.h"
#include "sdk/AppInfoManager.h"
#include "sdk/ReportManager.h"
#include "framework/runtime/GameFrameMono.h"
#include "framework/boot/CLog.h"
#include "sdk/NUVSDKManager.h"
#include "sdk/SdkCall.h"
#include "sdk/SDKToolCall.h"
#include "sdk/SdkHooks.h"
#include "sdk/Util.h"

namespace {

// A text member as the object mapper reads it: a text, or a number in decimal; absent stays as it is.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) out = it->get<std::string>();
  else if (it->is_number()) out = it->dump();
  else throw std::runtime_error(std::string("member ") + key + " is no text");
}

SDKToolManager::SensitiveInfo ReadSensitiveInfo(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text);
  if (!j.is_object()) throw std::runtime_error("no JSON object");
  SDKToolManager::SensitiveInfo info;
  ReadText(j, "code", info.code);
  if (auto d = j.find("data"); d != j.end() && !d->is_null()) {
    if (!d->is_object()) throw std::runtime_error("member data is no object");
    ReadText(*d, "riskDescription", info.data.riskDescription);
    ReadText(*d, "riskresult", info.data.riskresult);
    if (auto f = d->find("levelFlag"); f != d->end() && !f->is_null()) {
      if (!f->is_boolean()) throw std::runtime_error("member levelFlag is no bool");
      info.data.levelFlag = f->get<bool>();
    }
  }
  return info;
}

}  // namespace

// --- QR codes ---

Text SDKToolManager::CreateQRcodeSyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix,
                                            int32_t padding) {
  return Shape<Text>([&](ISDK& o) { return o.CreateQRcodeSyncStatic(content, widthPix, heightPix, padding); },
                     [&] { return Bridge<Text>(H(), {}, "createQRcodeSyncStatic", content, widthPix, heightPix, padding); });
}
void SDKToolManager::CreateQRcodeAsyncStatic(const std::string& content, int32_t widthPix, int32_t heightPix,
                                             int32_t padding) {
  Shape<void>([&](ISDK& o) { o.CreateQRcodeAsyncStatic(content, widthPix, heightPix, padding); },
              [&] {
                BridgeVoid(H(), {}, "createQRcodeAsyncStatic", Named{"content", content}, Named{"widthPix", widthPix},
                           Named{"heightPix", heightPix}, Named{"padding", padding});
              });
}
void SDKToolManager::createQRcodeAsyncStatic_Override(const std::string& content, int32_t widthPix, int32_t heightPix,
                                                      int32_t padding, std::function<void(const std::string&)> callback) {
  QRcodeCallback = std::move(callback);
  CreateQRcodeAsyncStatic(content, widthPix, heightPix, padding);
}

// --- content checks and identity verification ---

Text SDKToolManager::CheckSensitiveWord(const std::string& content) {
  return Shape<Text>([&](ISDK& o) { return o.CheckSensitiveWord(content); },
                     [&] { return Bridge<Text>(H(), {}, "checkSensitiveWord", content); });
}
void SDKToolManager::CheckSensitiveWordByUrlStatic(const std::string& value) {
  Shape<void>([&](ISDK& o) { o.CheckSensitiveWordByUrlStatic(value); },
              [&] { BridgeVoid(H(), {}, "checkSensitiveWordByUrlStatic", Named{"value", value}); });
}
void SDKToolManager::CheckThirdSensitiveInfoStatic(int32_t etype, const std::string& checkInfo,
                                                   const std::string& scenestr) {
  Shape<void>([&](ISDK& o) { o.CheckThirdSensitiveInfoStatic(etype, checkInfo, scenestr); },
              [&] {
                BridgeVoid(H(), {}, "checkThirdSensitiveInfoStatic", Named{"etype", etype},
                           Named{"checkInfo", checkInfo}, Named{"scenestr", scenestr});
              });
}
void SDKToolManager::CheckThirdSensitiveInfo_M(const std::string& checkInfo,
                                               std::function<void(const CheckSensitiveReult&)> callBack, int32_t etype,
                                               const std::string& scenestr) {
  CheckThirdSensitiveInfoCallBack = std::move(callBack);
  CheckThirdSensitiveInfoStatic(etype, checkInfo, scenestr);
}
std::string SDKToolManager::GetSensitiveImp() {
  std::string key;
  if (AppInfoManager* info = AppInfoManager::Instance()) key = info->GetUmengAppKey().value_or("");
  return "{ \"nuvId\": \"" + key + "\" }";
}
Text SDKToolManager::GetSensitiveConfig() {
  Text r;
  if (!AppSetting::IsIgnoreSDK) {
    NUVSDKManager* m = NUVSDKManager::Existing();
    ISDK* other = AppSetting::IsXYXNativeMode() && m ? m->OtherPlatformSdk() : nullptr;
    r = other ? other->GetSensitiveConfig() : Text(GetSensitiveImp());
  }
  CLog::FrameworkLog("获取实名认证配置：" + r.value_or(""));
  return r;
}

// --- photo and camera permission, file picker ---

int32_t SDKToolManager::GetPhotoCameraAuthorizationStateStatic(int32_t ptype) {
  return Shape<int32_t>([&](ISDK& o) { return o.GetPhotoCameraAuthorizationStateStatic(ptype); },
                        [&] { return Bridge<int32_t>(H(), {}, "getPhotoCameraAuthorizationStateStatic", ptype); });
}
void SDKToolManager::ShowPhotoCameraAuthorizationStatic(int32_t ptype) {
  Shape<void>([&](ISDK& o) { o.ShowPhotoCameraAuthorizationStatic(ptype); },
              [&] { BridgeVoid(H(), {}, "showPhotoCameraAuthorizationStatic", Named{"ptype", ptype}); });
}
void SDKToolManager::ShowPhotoCameraAuthorizationStatic_Override(int32_t type, std::function<void(int32_t, int32_t)> Result) {
  ShowPhotoCameraAuthorizationCallback = std::move(Result);
  ShowPhotoCameraAuthorizationStatic(type);
}
void SDKToolManager::FileSelectorStatic(const std::string& fileFormat) {
  Shape<void>([&](ISDK& o) { o.FileSelectorStatic(fileFormat); },
              [&] { BridgeVoid(H(), {}, "fileSelectorStatic", Named{"fileFormat", fileFormat}); });
}
void SDKToolManager::FileSelector(const std::string& fileFormat, std::function<void(const std::string&)> callBack) {
  fileSelectorCallBack = std::move(callBack);
  FileSelectorStatic(fileFormat);
}

// --- other ---

void SDKToolManager::CleanAllFileCache() {
  CLog::FrameworkLog("CleanAllFileCache清除缓存");
  if (NUVSDKManager* m = NUVSDKManager::Existing())
    if (ISDK* other = m->OtherPlatformSdk()) other->CleanAllFileCache();
}
void SDKToolManager::AppQuit() { engine::Application::Quit(); }

// --- callbacks ---

void SDKToolManager::createQRcodeCallback(const Text& data) {
  if (QRcodeCallback) QRcodeCallback(data.value_or(""));
}

void SDKToolManager::checkThirdSensitiveInfoCallback(const Text& data) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback回调：" + data.value_or(""));
  CheckSensitiveReult r;
  try {
    nlohmann::json outer = nlohmann::json::parse(data.value_or(""));
    if (!outer.is_object()) throw std::runtime_error("no JSON object");
    auto result = outer.find("result");
    if (result == outer.end() || !result->is_string()) throw std::runtime_error("no text under result");
    SensitiveInfo info = ReadSensitiveInfo(result->get<std::string>());
    r.IsOk = info.code == "200" && info.data.levelFlag;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("解析checkThirdSensitiveInfoCallback回调数据异常：") + e.what());
  }
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::checkThirdSensitiveInfoCallback_XYX(const Text& data) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback_XYX回调：" + data.value_or(""));
  CheckSensitiveReult r;
  try {
    SensitiveInfo info = ReadSensitiveInfo(data.value_or(""));
    r.IsOk = info.code == "200" && info.data.levelFlag;
    r.riskDescription = info.data.riskDescription;
    r.riskresult = info.data.riskresult;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("解析checkThirdSensitiveInfoCallback回调数据异常：") + e.what());
  }
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::checkThirdSensitiveInfoCallback_XYX(const std::string& code, const std::string&, bool levelFlag) {
  CLog::SDKLog("checkThirdSensitiveInfoCallback_XYX：code[" + code + "] levelFlag[" + (levelFlag ? "True" : "False") + "]");
  CheckSensitiveReult r;
  r.IsOk = levelFlag && code == "200";
  if (CheckThirdSensitiveInfoCallBack) CheckThirdSensitiveInfoCallBack(r);
}

void SDKToolManager::showPhotoCameraAuthorizationCallback(const Text& data) {
  std::optional<CallbackData> d = Util::DataParse(data, "showPhotoCameraAuthorizationCallback");
  int32_t type = WholeNumber(Util::Field(d, "type")).value_or(0);
  int32_t result = WholeNumber(Util::Field(d, "result")).value_or(0);
  if (ShowPhotoCameraAuthorizationCallback) ShowPhotoCameraAuthorizationCallback(type, result);
}

void SDKToolManager::serverFileSelectorCallBack(const Text& data) {
  CLog::SDKLog("serverFileSelectorCallBack：" + data.value_or(""));
  std::string path = Util::Field(Util::DataParse(data, "serverFileSelectorCallBack"), "path");
  if (fileSelectorCallBack) fileSelectorCallBack(path);
}

void SDKToolManager::certificationCallback(const Text& data) {
  CLog::SDKLog("certificationCallback：" + data.value_or(""));
  try {
    std::string result = Util::Field(Util::DataParse(data, "certificationCallback"), "result");
    if (std::optional<int32_t> n = WholeNumber(result))
      GameFrame::MsgDispatcher::SendMessage("GF_CertificationCallback", *n);
    else
      CLog::Error("实名认证结果解析失败，原始值：" + result);
  } catch (const std::exception& e) {
    CLog::Error(std::string("实名认证发生异常:") + e.what());
  }
}
