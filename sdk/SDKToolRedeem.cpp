// SDKToolManager's redeem codes and cloud archive. Codes, archived values and
// device ids are player data: the log gets method, key, sizes and shortened
// codes, never the texts themselves.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/SDKToolCall.h"
#include "sdk/SDKToolManager.h"
#include "sdk/Util.h"

namespace {

// The first two characters and the length: enough to tell codes apart in a log.
std::string Shortened(const std::string& code) {
  // Sizes are in bytes. "AB12CD" becomes "AB***(6)", while "AB" becomes "***(2)", so a code of one
  // or two characters is not written out whole.
  return (code.size() > 2 ? code.substr(0, 2) + "***" : std::string("***")) + "(" + std::to_string(code.size()) + ")";
}

// "null" keeps an absent text apart from an empty one, which gives "0".
std::string Size(const Text& text) { return text ? std::to_string(text->size()) : std::string("null"); }

// A listener can't tell a missing or non-numeric field from a real 0, since both arrive as 0.
int32_t WholeField(const std::optional<CallbackData>& data, std::string_view key) {
  return WholeNumber(Util::Field(data, key)).value_or(0);
}

// A redeem answer: its code (0 when missing or no number) and its "msg".
struct Answer {
  int32_t code = 0;
  std::string msg;
};
// Unwraps the outer layer only. "msg" stays text, and the callbacks that expect JSON inside it
// parse it a second time.
Answer ReadAnswer(const Text& data, const char* callback) {
  std::optional<CallbackData> d = Util::DataParse(data, callback);
  return {WholeField(d, "code"), Util::Field(d, "msg")};
}

// Writes the size of the whole raw answer and leaves out msg, which may carry a code.
void LogAnswer(const char* head, const Text& data, const Answer& a) {
  CLog::SDKLog(std::string(head) + "code[" + std::to_string(a.code) + "] size[" + Size(data) + "]");
}

// Both callables capture the caller's arguments by reference, so they have to run before this
// returns. The log line is written only on the bridge path, after the bridge call. Callers must
// shorten player data before putting it in `line`, which is logged as it is given.
void Call(const char* method, std::string line, const std::function<void(ISDK&)>& other,
          const std::function<void()>& bridge) {
  Shape<void>(other, [&] {
    bridge();
    CLog::SDKLog("调用安卓" + std::string(method) + ": " + line);
  });
}

}  // namespace

void SDKToolManager::RedeemGetAllInfoStatic() {
  Call("redeemGetAllInfoStatic", "", [](ISDK& o) { o.RedeemGetAllInfoStatic(); },
       [] { BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "redeemGetAllInfoStatic"); });
}

void SDKToolManager::RedeemGetCodeStatic(const std::string& InfoId) {
  Call("redeemGetCodeStatic", "InfoId[" + InfoId + "]", [&](ISDK& o) { o.RedeemGetCodeStatic(InfoId); },
       [&] { BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "redeemGetCodeStatic", Named{"InfoId", InfoId}); });
}

void SDKToolManager::RedeemVerifyCodeStatic(const std::string& CdkCode) {
  // Only the log line gets the shortened code; both call paths send the full one.
  Call("redeemVerifyCodeStatic", "CdkCode[" + Shortened(CdkCode) + "]", [&](ISDK& o) { o.RedeemVerifyCodeStatic(CdkCode); },
       [&] { BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "redeemVerifyCodeStatic", Named{"CdkCode", CdkCode}); });
}

void SDKToolManager::RedeemOffCodeStatic(const std::string& InfoId, const std::string& CdkCode) {
  Call("redeemOffCodeStatic", "InfoId[" + InfoId + "] CdkCode[" + Shortened(CdkCode) + "]",
       [&](ISDK& o) { o.RedeemOffCodeStatic(InfoId, CdkCode); },
       [&] {
         BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "redeemOffCodeStatic", Named{"InfoId", InfoId},
                    Named{"CdkCode", CdkCode});
       });
}

void SDKToolManager::UploadCloudArchive(const std::string& key, const std::string& value) {
  // The value can be large and is player data, so its byte count stands in for it in the log.
  Call("uploadCloudArchive", "key[" + key + "] value size[" + std::to_string(value.size()) + "]",
       [&](ISDK& o) { o.UploadCloudArchive(key, value); },
       [&] {
         BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "uploadCloudArchive", Named{"key", key}, Named{"value", value});
       });
}

void SDKToolManager::PullCloudArchive(const std::string& key) {
  Call("pullCloudArchive", "key[" + key + "]", [&](ISDK& o) { o.PullCloudArchive(key); },
       [&] { BridgeVoid(H(), SdkCall::BridgeLog::Quiet(), "pullCloudArchive", Named{"key", key}); });
}

void SDKToolManager::redeemGetAllInfoCallback(const Text& data) {
  Answer a = ReadAnswer(data, "redeemGetAllInfoCallback");
  LogAnswer("CDK活动相关信息回调：", data, a);
  // Any other code is passed on unchanged and msg is dropped: code 7 reaches listeners as (7,
  // none). Each path through this callback raises the event once.
  if (a.code != 1) return CDKActivityInfo.Invoke(a.code, std::nullopt);
  // With exceptions turned off, malformed text gives a discarded value that is not an array, so
  // bad JSON and a non-array both end in code -1. This check also keeps "[]" a success with an
  // empty list instead of an error.
  const nlohmann::json list = nlohmann::json::parse(a.msg, nullptr, false);
  if (!list.is_array()) {
    CLog::SDKLog("CDK活动相关信息回调：msg不是数组");
    return CDKActivityInfo.Invoke(-1, std::nullopt);
  }
  std::vector<CDKActivity> activities;
  for (const std::optional<CallbackData>& e : Util::DataParses(a.msg, "redeemGetAllInfoCallback")) {
    if (!e) continue;  // an element that is no object
    activities.push_back({WholeField(e, "id"), Util::Field(e, "name")});
  }
  // The list is present even when empty, so listeners can tell "no activities" from the failures
  // above, which carry none.
  CDKActivityInfo.Invoke(1, activities);
}

void SDKToolManager::redeemGetCodeCallback(const Text& data) {
  Answer a = ReadAnswer(data, "redeemGetCodeCallback");
  LogAnswer("生成CDK回调：", data, a);
  // Raised for every code, not just 1, so listeners must check the code before they use the text.
  GenerateCdk.Invoke(a.code, a.msg);
}

void SDKToolManager::redeemVerifyCodeCallback(const Text& data) {
  Answer a = ReadAnswer(data, "redeemVerifyCodeCallback");
  LogAnswer("校验CDK回调：", data, a);
  if (a.code != 1) return VerifyCdk.Invoke(a.code, std::nullopt);
  // On success msg is itself the text of a JSON object, hence this second parse.
  std::optional<CallbackData> d = Util::DataParse(a.msg, "redeemVerifyCodeCallback");
  if (!d) {
    CLog::SDKLog("校验CDK回调：msg不是对象");
    return VerifyCdk.Invoke(-1, std::nullopt);
  }
  CDKInfo info;
  // The three numbers fall back to 0 when missing, and a partly filled record is still reported
  // with code 1.
  info.id = WholeField(d, "id");
  info.rewardType = WholeField(d, "rewardType");
  info.status = WholeField(d, "status");
  info.codeType = Util::Field(d, "codeType");
  info.createTime = Util::Field(d, "createTime");
  info.dateType = Util::Field(d, "dateType");
  info.deviceId = Util::Field(d, "deviceId");
  info.endDate = Util::Field(d, "endDate");
  info.extraParam = Util::Field(d, "extraParam");
  info.name = Util::Field(d, "name");
  info.startDate = Util::Field(d, "startDate");
  VerifyCdk.Invoke(1, info);
}

void SDKToolManager::redeemOffCodeCallback(const Text& data) {
  Answer a = ReadAnswer(data, "redeemOffCodeCallback");
  LogAnswer("核销CDK回调：", data, a);
  OffCodeCdk.Invoke(a.code, a.msg);
}

namespace {
// The fields of a cloud answer by key; none when the text is no JSON object.
std::optional<CallbackData> CloudAnswer(const Text& data, const char* callback) { return Util::DataParse(data, callback); }
}  // namespace

void SDKToolManager::uploadCloudArchiveCallback(const Text& data) {
  std::optional<CallbackData> d = CloudAnswer(data, "uploadCloudArchiveCallback");
  UpLoadCloudArchiveResult r;
  if (d) {
    // Code 0 here can mean an object without a usable "code": {"key":"a"} gives code 0 and key
    // "a", whereas text that is no object gives -1.
    r.code = WholeField(d, "code");
    r.key = Util::Field(d, "key");
    r.msg = Util::Field(d, "msg");
  } else {
    r.code = -1;
  }
  engine::Log::Info("上传游戏数据uploadCloudArchiveCallback回调：[code=" + std::to_string(r.code) + " key=" + r.key +
                    " size=" + Size(data) + "]");
  // The answer is not kept: with no listener at this moment it is dropped, and only the log line
  // above records it.
  if (!m_uploadCloudArchiveEventHandler.Empty()) m_uploadCloudArchiveEventHandler.Invoke(r);
}

void SDKToolManager::pullCloudArchiveCallback(const Text& data) {
  std::optional<CallbackData> d = CloudAnswer(data, "pullCloudArchiveCallback");
  PullCloudArchiveResult r;
  if (d) {
    r.code = WholeField(d, "code");
    r.key = Util::Field(d, "key");
    // The archived text goes to listeners whole, while the log line below shows just its size.
    r.value = Util::Field(d, "value");
    r.msg = Util::Field(d, "msg");
  } else {
    // Only the code is set here, so listeners should look at it before reading value; an empty
    // value alone does not prove that the archive is empty.
    r.code = -1;
  }
  engine::Log::Info("下载游戏数据pullCloudArchiveCallback回调：[code=" + std::to_string(r.code) + " key=" + r.key +
                    " value size=" + std::to_string(r.value.size()) + "]");
  if (!m_pullCloudArchiveEventHandler.Empty()) m_pullCloudArchiveEventHandler.Invoke(r);
}
