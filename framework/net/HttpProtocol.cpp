/*
 * Converts between the game server's JSON and the protocol's C++ records, and maps protocol ids to
 * names and URL paths. Requests go out through the to_json overloads; answers come in through
 * ParseResponse, which reads the common head and then calls the Fill overload picked by the record
 * type. The readers share one `bad` flag: a mistyped field is skipped, while a number that does
 * not fit discards the whole answer. ParseResponseHead reads the head alone.
 */
#include "framework/net/HttpProtocol.h"
#include <nlohmann/json.hpp>

#include "framework/storage/NumberField.h"

namespace GameFrame {

using Json = nlohmann::ordered_json;
using OJson = nlohmann::ordered_json;

// The table is indexed by id - 1, so its order must follow HttpProtocolType: id 3 reads kNames[2],
// "Login". Ids outside 1 to 19 come back as digits, 20 as "20".
std::string ProtocolName(int32_t id) {
  static const char* const kNames[] = {"Heart",        "ServerTime",       "Login",           "UpLoadPlayerData",
                                       "GetAllPlayerData", "GetPlayerData", "DeletePlayerData", "GetOtherPlayerData",
                                       "UploadCommonData", "GetCommonData", "DeleteCommonData", "Version",
                                       "UserIsExists", "CutoverLogin",     "LoginOut",        "UploadUserExt",
                                       "LoginForcedBind", "DataUploaded",  "GetUserAttachment"};
  if (id >= 1 && id <= 19) return kNames[id - 1];
  return std::to_string(id);
}

std::string ProtocolPath(int32_t id) {
  switch (static_cast<HttpProtocolType>(id)) {
    case HttpProtocolType::ServerTime: return "/sys/nowTime";
    case HttpProtocolType::Login: return "/auth/login";
    case HttpProtocolType::UpLoadPlayerData: return "/data/private/update";
    case HttpProtocolType::GetAllPlayerData: return "/data/private/getall";
    case HttpProtocolType::GetPlayerData: return "/data/private/get";
    case HttpProtocolType::DeletePlayerData: return "/data/private/delete";
    case HttpProtocolType::GetOtherPlayerData: return "/data/visit/get";
    case HttpProtocolType::UploadCommonData: return "/data/public/update";
    case HttpProtocolType::GetCommonData: return "/data/public/get";
    case HttpProtocolType::DeleteCommonData: return "/data/public/delete";
    case HttpProtocolType::Version: return "/data/private/version";
    case HttpProtocolType::UserIsExists: return "/data/private/exists";
    case HttpProtocolType::CutoverLogin: return "/data/bind";
    case HttpProtocolType::LoginOut: return "/data/unreg";
    case HttpProtocolType::UploadUserExt: return "/data/user/ext";
    case HttpProtocolType::LoginForcedBind: return "/auth/unsafe/bind";
    case HttpProtocolType::DataUploaded: return "/data/user/uploaded";
    case HttpProtocolType::GetUserAttachment: return "/data/attachment/get";
    default: return {};
  }
}

// The library turns a list of [string, value] pairs into an object, and ordered_json keeps
// insertion order, so the order of the pairs here is the order in the text.
void to_json(OJson& j, const RequestEncrypt& r) { j = OJson{{"encrypt", r.encrypt}}; }
void to_json(OJson& j, const RequestLogin& r) {
  j = OJson{{"userId", r.userId},       {"channel", r.channel}, {"env", r.env}, {"packVersion", r.packVersion},
            {"deviceID", r.deviceID}, {"packId", r.packId},   {"os", r.os}};
}
void to_json(OJson& j, const RequestList& r) { j = OJson{{"keys", r.keys}}; }
void to_json(OJson& j, const RequestSendGameData& r) {
  // An explicit object makes an empty table serialise as {} and not as null. Each value goes in as
  // a JSON string, so a record's own JSON text is escaped, not nested.
  OJson datas = OJson::object();
  for (const auto& [k, v] : r.Datas) datas[k] = v;
  j = OJson{{"Datas", std::move(datas)}};
}
void to_json(OJson& j, const CutoverLoginData& r) {
  j = OJson{{"userId", r.userId}, {"guestUserId", r.guestUserId}, {"guestUid", r.guestUid}};
}
void to_json(OJson& j, const UploadUserExtData& r) { j = OJson{{"userExt", r.userExt}}; }

namespace {

// bool is arithmetic in C++ but no number in JSON: without the exclusion a bool field would fail
// is_number() and keep its default.
template <class T>
struct IsNumberField : std::bool_constant<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> {};

// A mistyped field keeps its default; a number that does not fit its field
// sets `bad`: the whole answer is malformed (a wrapped code would read as
// another code, a cast of a huge float is undefined).
template <class T>
void Read(bool& bad, const Json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (IsNumberField<T>::value) {
    if (!it->is_number()) return;
    if (auto v = ReadNumberField<T>(*it, key)) out = *v;
    else bad = true;
  } else if constexpr (requires { typename T::value_type; } && !std::is_same_v<T, std::string>) {
    if (!it->is_array()) return;
    // Gathered in a local list and moved out only when complete: [1, "x"] leaves `out` untouched
    // instead of holding just the 1.
    T list;
    for (const auto& e : *it) {
      if (!e.is_number()) return;  // mistyped: the default stays
      auto v = ReadNumberField<typename T::value_type>(e, key);
      if (!v) {
        bad = true;
        return;
      }
      list.push_back(*v);
    }
    out = std::move(list);
  } else {
    // Strings and bools end up here. get<T>() throws on a type mismatch before the assignment
    // runs, so `out` keeps its value.
    try {
      out = it->get<T>();
    } catch (const std::exception&) {
    }
  }
}

// Points into `j`, so the result must not outlive it. Null when "data" is missing or no object;
// the Fill overloads then leave the record's data at its defaults.
const Json* Data(const Json& j) {
  auto it = j.find("data");
  return it != j.end() && it->is_object() ? &*it : nullptr;
}

void ReadHead(bool& bad, const Json& j, IResponseData& r) {
  Read(bad, j, "msg", r.msg);
  Read(bad, j, "code", r.code);
}

// Filters entry by entry: {"a": 3, "b": "x", "c": 1.5} yields only a = 3. An integer beyond 32
// bits sets `bad` and so costs the whole answer.
void ReadVersions(bool& bad, const Json& d, const char* key, std::map<std::string, int32_t>& out) {
  auto it = d.find(key);
  if (it == d.end() || !it->is_object()) return;
  for (auto& [k, v] : it->items()) {
    if (!v.is_number_integer()) continue;
    if (auto n = ReadNumberField<int32_t>(v, key)) out[k] = *n;
    else bad = true;
  }
}

void Fill(bool& bad, const Json& j, ResponseServerTime& r) {
  if (const Json* d = Data(j)) {
    Read(bad, *d, "nowTime", r.data.nowTime);
    Read(bad, *d, "version", r.data.version);
  }
}
void Fill(bool& bad, const Json& j, ResponseLoginInfo& r) {
  const Json* d = Data(j);
  if (!d) return;
  auto& o = r.data;
  Read(bad, *d, "uid", o.uid);
  Read(bad, *d, "shortId", o.shortId);
  Read(bad, *d, "isNewPlayer", o.isNewPlayer);
  Read(bad, *d, "isDataUploaded", o.isDataUploaded);
  Read(bad, *d, "isNewDevice", o.isNewDevice);
  Read(bad, *d, "userId", o.userId);
  Read(bad, *d, "attachment", o.attachment);
  Read(bad, *d, "token", o.token);
  Read(bad, *d, "userExt", o.userExt);
  Read(bad, *d, "openId", o.openId);
  Read(bad, *d, "lobby", o.lobby);
  Read(bad, *d, "haroute", o.haroute);
  Read(bad, *d, "lobbyHost", o.lobbyHost);
  Read(bad, *d, "param", o.param);
  Read(bad, *d, "serverGroupId", o.serverGroupId);
}
void Fill(bool& bad, const Json& j, ResponseDataVersion& r) {
  if (const Json* d = Data(j)) ReadVersions(bad, *d, "version", r.data.version);
}
// The records sit in a second "data" inside the outer one. A string value is taken as it is and
// anything else is dumped back to JSON text, so a record arrives as text either way.
void Fill(bool& bad, const Json& j, ResponsePlayerData& r) {
  const Json* d = Data(j);
  if (!d) return;
  auto it = d->find("data");
  if (it != d->end() && it->is_object())
    for (auto& [k, v] : it->items()) r.data.data.emplace_back(k, v.is_string() ? v.get<std::string>() : v.dump());
  ReadVersions(bad, *d, "version", r.data.version);
}
void Fill(bool& bad, const Json& j, ResponseOtherPlayerData& r) {
  const Json* d = Data(j);
  if (!d) return;
  Read(bad, *d, "uid", r.data.uid);
  auto it = d->find("data");
  if (it != d->end() && it->is_object())
    for (auto& [k, v] : it->items()) r.data.data[k] = v.is_string() ? v.get<std::string>() : v.dump();
}
void Fill(bool& bad, const Json& j, ResponseBindToken& r) {
  if (const Json* d = Data(j)) Read(bad, *d, "token", r.data.token);
}
void Fill(bool& bad, const Json& j, ResponseLoginOut& r) {
  if (const Json* d = Data(j)) Read(bad, *d, "state", r.data.state);
}
void Fill(bool& bad, const Json& j, ResponseGetAttachement& r) {
  const Json* d = Data(j);
  if (!d) return;
  auto it = d->find("list");
  // Elements are counted, not read, so their type and content do not matter.
  if (it != d->end() && it->is_array()) r.data.list.resize(it->size());
}
// Fallback for the bare head. An overload for the exact type wins over this conversion to the
// base, but a new response type without its own Fill would still compile, land here and keep
// default data.
void Fill(bool&, const Json&, IResponseData&) {}

}  // namespace

template <class R>
std::optional<R> ParseResponse(const std::string& text) {
  // With exceptions switched off, broken text gives a discarded value instead of a throw.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  R r;
  bool bad = false;
  ReadHead(bad, j, r);
  Fill(bad, j, r);
  // Checked once after all fields are read. A missing or mistyped `code` does not set it and stays
  // 0 here; ParseResponseHead is the one that refuses such an answer.
  if (bad) return std::nullopt;
  return r;
}

// The template's body is visible only in this file, so a record type parsed elsewhere needs its
// line here; a missing one shows up as a link error.
template std::optional<IResponseData> ParseResponse<IResponseData>(const std::string&);
template std::optional<ResponseServerTime> ParseResponse<ResponseServerTime>(const std::string&);
template std::optional<ResponseLoginInfo> ParseResponse<ResponseLoginInfo>(const std::string&);
template std::optional<ResponseDataVersion> ParseResponse<ResponseDataVersion>(const std::string&);
template std::optional<ResponsePlayerData> ParseResponse<ResponsePlayerData>(const std::string&);
template std::optional<ResponseOtherPlayerData> ParseResponse<ResponseOtherPlayerData>(const std::string&);
template std::optional<ResponseBindToken> ParseResponse<ResponseBindToken>(const std::string&);
template std::optional<ResponseLoginOut> ParseResponse<ResponseLoginOut>(const std::string&);
template std::optional<ResponseGetAttachement> ParseResponse<ResponseGetAttachement>(const std::string&);

std::optional<IResponseData> ParseResponseHead(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto it = j.find("code");
  // Looks at the JSON type and not at the value, so 0.0 is refused too.
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  IResponseData r;
  bool bad = false;
  ReadHead(bad, j, r);
  if (bad) return std::nullopt;
  return r;
}

}  // namespace GameFrame
