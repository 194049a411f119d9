/*
 * Sends the login and cloud-save requests and handles their answers. InitProtocol ties each
 * protocol id to its URL and handler, and the request methods wrap their arguments in a record and
 * pass it to Send. Saves may also be queued: QueueGameData collects them and Update sends them
 * together a few frames later. The handlers parse the answer, stop on unreadable text, and on code
 * 0 pass the result to the managers or to listeners through MsgDispatcher.
 */
#include "framework/net/LoginTransmitter.h"

#include "engine/core/Log.h"
#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/data/DataManagerPool.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/Services.h"
#include "framework/net/GameDataVersionMgr.h"
#include "framework/net/HttpManager.h"
#include "framework/net/WebRequestManager.h"
#include <nlohmann/json.hpp>

namespace GameFrame {

// Heart has no path and therefore no row. The full URL is put together here, so m_baseUrl must be
// set before this runs. `Nothing` marks protocols whose answer text needs no handling of its own.
void LoginTransmitter::InitProtocol() {
  struct Row {
    HttpProtocolType id;
    Handler handler;
  };
  const Row rows[] = {
      {HttpProtocolType::ServerTime, &HttpNetAcion::ServerTimeNetAction},
      {HttpProtocolType::Login, &HttpNetAcion::LoginNetAction},
      {HttpProtocolType::UpLoadPlayerData, &HttpNetAcion::UpLoadPlayerDataNetAction},
      {HttpProtocolType::GetAllPlayerData, &HttpNetAcion::Nothing},
      {HttpProtocolType::GetPlayerData, &HttpNetAcion::GetPlayerDataNetAction},
      {HttpProtocolType::DeletePlayerData, &HttpNetAcion::Nothing},
      {HttpProtocolType::GetOtherPlayerData, &HttpNetAcion::GetOtherPlayerDataNetAction},
      {HttpProtocolType::UploadCommonData, &HttpNetAcion::Nothing},
      {HttpProtocolType::GetCommonData, &HttpNetAcion::Nothing},
      {HttpProtocolType::DeleteCommonData, &HttpNetAcion::Nothing},
      {HttpProtocolType::Version, &HttpNetAcion::ReceiveGameDataVersion},
      {HttpProtocolType::UserIsExists, &HttpNetAcion::Nothing},
      {HttpProtocolType::CutoverLogin, &HttpNetAcion::ReceiveCutoverLoginData},
      {HttpProtocolType::LoginOut, &HttpNetAcion::LoginOutNetAction},
      {HttpProtocolType::UploadUserExt, &HttpNetAcion::Nothing},
      {HttpProtocolType::LoginForcedBind, &HttpNetAcion::ReceiveForcedBind},
      {HttpProtocolType::DataUploaded, &HttpNetAcion::DataUploadedNetAction},
      {HttpProtocolType::GetUserAttachment, &HttpNetAcion::ReceiveUserAttachment},
  };
  for (const auto& r : rows) {
    const auto id = static_cast<int32_t>(r.id);
    AddHttpProtocol(id, m_baseUrl + ProtocolPath(id), r.handler);
  }
}

// Counts frames, not time. With kQueueFrames = 3, the first three calls after a queueing take
// countdown_ from 3 to 0 and the fourth one sends.
void LoginTransmitter::Update() {
  if (!pendingFlag_) return;
  if (countdown_ > 0) {
    --countdown_;
    return;
  }
  // Flag and table are reset before sending, so a record queued while the send runs starts a new
  // countdown and is not wiped afterwards. The clear() is needed because a moved-from map has no
  // guaranteed content.
  pendingFlag_ = false;
  std::map<std::string, std::string> table = std::move(pending_);
  pending_.clear();
  if (SendGameData(table) == -1) {
    // Not sent: the records stay queued and leave with the next flush.
    for (auto& [k, v] : table) pending_.emplace(k, std::move(v));
    CLog::NetLog("QueueGameData:发送失败，保留" + std::to_string(pending_.size()) + "条数据等待下次发送");
  }
}

// No record is sent along; the cast merely gives the null pointer a record type.
int32_t LoginTransmitter::RequestServerTime() { return Send(HttpProtocolType::ServerTime, static_cast<const RequestList*>(nullptr)); }

// Inside the class the plain name RequestLogin means this method, so the record type needs its
// GameFrame:: prefix. The token is dropped even when Send then fails.
int32_t LoginTransmitter::RequestLogin(const GameFrame::RequestLogin& record) {
  // A login speaks for a new session: the previous user's token must not travel with it.
  HttpManager::ClearLoginToken();
  return Send(HttpProtocolType::Login, &record);
}

int32_t LoginTransmitter::SendGameData(const std::map<std::string, std::string>& datas) {
  RequestSendGameData r;
  // Copied, so the caller's table stays whole; Update relies on that to put the records back after
  // a failed send.
  r.Datas = datas;
  return Send(HttpProtocolType::UpLoadPlayerData, &r);
}

// A second text for the same key replaces the first, so only the latest is uploaded. The countdown
// is not restarted by later records, otherwise a steady stream of changes could hold back the
// upload for good.
void LoginTransmitter::QueueGameData(const std::string& key, const std::string& text) {
  pending_[key] = text;
  if (!pendingFlag_) {
    pendingFlag_ = true;
    countdown_ = kQueueFrames;
  }
}

int32_t LoginTransmitter::RequestPlayerData(const std::vector<std::string>& keys) {
  RequestList r{keys};
  return Send(HttpProtocolType::GetPlayerData, &r);
}

int32_t LoginTransmitter::RequestDataVersion(const std::vector<std::string>& keys) {
  RequestList r{keys};
  return Send(HttpProtocolType::Version, &r);
}

// Asks only for managers marked autoSyn. The answer arrives in ReceiveGameDataVersion, like that
// of RequestDataVersion.
int32_t LoginTransmitter::RequestAllDataVersions() {
  RequestList r;
  for (const auto& [type, m] : DataManagerPool::Instance().Managers())
    if (m->autoSyn) r.keys.push_back(m->DataKey());
  return Send(HttpProtocolType::Version, &r);
}

int32_t LoginTransmitter::RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId,
                                                  int64_t guestUid) {
  // Filled by position: the order must match the fields of CutoverLoginData, and swapping the two
  // user ids would still compile.
  CutoverLoginData r{userId, guestUserId, guestUid};
  return Send(HttpProtocolType::CutoverLogin, &r);
}

int32_t LoginTransmitter::UploadUserExtNet(const std::string& userExt) {
  UploadUserExtData r{userExt};
  return Send(HttpProtocolType::UploadUserExt, &r);
}

int32_t LoginTransmitter::RequestDataUploaded() {
  return Send(HttpProtocolType::DataUploaded, static_cast<const RequestList*>(nullptr));
}

int32_t LoginTransmitter::RequestLoginOut() {
  return Send(HttpProtocolType::LoginOut, static_cast<const RequestList*>(nullptr));
}

// ---- handlers ----

namespace {
// Adds only a log line naming the handler; the empty result is passed on, and the handlers return
// on it before changing anything.
template <class R>
std::optional<R> Parse(const std::string& text, const char* name) {
  auto r = ParseResponse<R>(text);
  if (!r) CLog::Error(std::string(name) + "响应无法解析");
  return r;
}
}  // namespace

void HttpNetAcion::ServerTimeNetAction(const std::string& text) {
  auto r = Parse<ResponseServerTime>(text, "ServerTimeNetAction");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("ServerTimeNetAction错误" + std::to_string(r->code));
    return;
  }
  // The key is handed over before the message goes out, so a listener that sends a request at once
  // does so after the change. The data managers get the time last.
  HttpManager::SetServerKey(r->data.version, r->data.nowTime);
  MsgDispatcher::SendMessage("GF_ReceiveServerTime", r->data.nowTime, r->data.version);
  for (const auto& [type, m] : DataManagerPool::Instance().Managers()) m->SynServerTimeEntry(r->data.nowTime);
}

void HttpNetAcion::LoginNetAction(const std::string& text) {
  auto r = Parse<ResponseLoginInfo>(text, "LoginNetAction");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("LoginNetAction错误" + std::to_string(r->code));
    return;
  }
  // Comes before "GF_ReceiveLogin", because listeners may answer it with requests that need the
  // token.
  HttpManager::SetLoginToken(*r);
  CLog::NetLog("设置登录相关信息给平台,uid:" + std::to_string(r->data.uid) + " serverGroupId:" + r->data.serverGroupId);
  // The platform SDK is optional: without one, or outside a release AB setup, the login goes on
  // without telling it.
  if (AppSetting::IsReleaseAB)
    if (auto* sdk = Services::SDK()) sdk->SetGameLoginAccountId(std::to_string(r->data.uid), r->data.serverGroupId, "");
  MsgDispatcher::SendMessage("GF_ReceiveLogin", r->data);
}

void HttpNetAcion::UpLoadPlayerDataNetAction(const std::string& text) {
  auto r = Parse<ResponseDataVersion>(text, "UpLoadPlayerDataNetAction");
  if (!r) return;
  if (r->code != 0) {
    CLog::Warning("UpLoadPlayerDataNetAction错误" + std::to_string(r->code));
    return;
  }
  GameDataVersionMgr::Instance().OnUploadVersions(r->data.version);
}

// Joins the two tables of the answer by key. With records "gold" and "bag" and the versions
// {"gold": 4}, the list holds gold with version 4 and bag with version 0. A version without a
// record is dropped, and the server's record order is kept.
void HttpNetAcion::GetPlayerDataNetAction(const std::string& text) {
  auto r = Parse<ResponsePlayerData>(text, "GetPlayerDataNetAction");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("GetPlayerDataNetAction错误" + std::to_string(r->code));
    return;
  }
  std::vector<ServerGameData> list;
  for (const auto& [key, json] : r->data.data) {
    ServerGameData d;
    d.dataKey = key;
    d.JsonData = json;
    auto v = r->data.version.find(key);
    if (v == r->data.version.end()) {
      CLog::Log("GameData:[" + key + "]数据的服务器版本未找到");
      d.versionNumber = 0;
    } else {
      d.versionNumber = v->second;
    }
    list.push_back(std::move(d));
  }
  GameDataVersionMgr::Instance().OnServerGameData(list);
}

void HttpNetAcion::GetOtherPlayerDataNetAction(const std::string& text) {
  auto r = Parse<ResponseOtherPlayerData>(text, "GetOtherPlayerDataNetAction");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("GetOtherPlayerDataNetAction错误" + std::to_string(r->code));
    return;
  }
  MsgDispatcher::SendMessage("GF_ReceiveGetOtherGameData", r->data.uid, r->data.data);
}

void HttpNetAcion::ReceiveGameDataVersion(const std::string& text) {
  auto r = Parse<ResponseDataVersion>(text, "ReceiveGameDataVersion");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("ReceiveGameDataVersion错误" + std::to_string(r->code));
    return;
  }
  std::map<std::string, int32_t> versions = r->data.version;
  GameDataVersionMgr::Instance().OnServerVersions(versions);
}

void HttpNetAcion::ReceiveCutoverLoginData(const std::string& text) {
  auto r = Parse<ResponseBindToken>(text, "ReceiveCutoverLoginData");
  if (!r) return;
  if (r->code != 0) {
    CLog::Warning("ReceiveCutoverLoginData错误" + std::to_string(r->code));
    return;
  }
  // Replaces the header before the announcement, so requests made by listeners already carry the
  // new token. Listeners receive the whole answer text, not the parsed record.
  WebRequestManager::Instance()->SetRequestHeader("token", r->data.token);
  MsgDispatcher::SendMessage("GF_ServerBindOver", text);
}

// Listeners hear of a refusal as well, as state -1; only unreadable text sends no message. The
// token is cleared only on success, since a refused request leaves the session in place.
void HttpNetAcion::LoginOutNetAction(const std::string& text) {
  auto r = Parse<ResponseLoginOut>(text, "LoginOutNetAction");
  if (!r) return;
  int32_t state = -1;
  if (r->code != 0) {
    CLog::Error("LoginOutNetActionc错误" + std::to_string(r->code));
  } else {
    state = r->data.state;
    HttpManager::ClearLoginToken();  // the session is over
  }
  MsgDispatcher::SendMessage("GF_ReceiveLoginOut", state);
}

void HttpNetAcion::ReceiveForcedBind(const std::string& text) {
  auto r = Parse<ResponseBindToken>(text, "ReceiveForcedBind");
  if (!r) return;
  // A refused bind is no bind: its code reaches listeners through
  // "GF_HttpServerErrorCode", and "GF_ServerBindOver" announces only success.
  if (r->code != 0) {
    CLog::Warning("ReceiveForcedBind错误" + std::to_string(r->code));
    return;
  }
  MsgDispatcher::SendMessage("GF_ServerBindOver", text);
}

void HttpNetAcion::DataUploadedNetAction(const std::string& text) {
  // The code is all that matters here, so the plain head type is enough and the message has no
  // arguments.
  auto r = Parse<IResponseData>(text, "DataUploadedNetAction");
  if (!r) return;
  if (r->code == 0)
    MsgDispatcher::SendMessage("GF_ReceiveDataUploaded");
  else
    CLog::Error("DataUploadedNetAction错误" + std::to_string(r->code));
}

void HttpNetAcion::ReceiveUserAttachment(const std::string& text) {
  auto r = Parse<ResponseGetAttachement>(text, "ReceiveUserAttachment");
  if (!r) return;
  if (r->code != 0) {
    CLog::Error("ReceiveUserAttachment错误" + std::to_string(r->code));
    return;
  }
  // The elements have no fields; what listeners can use is the length of the list.
  MsgDispatcher::SendMessage("GF_ReceiveUserAttachment", r->data.list);
}

}  // namespace GameFrame
