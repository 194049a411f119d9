#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace GameFrame {

// The game server's protocol ids.
enum class HttpProtocolType : int32_t {
  Heart = 1,
  ServerTime = 2,
  Login = 3,
  UpLoadPlayerData = 4,
  GetAllPlayerData = 5,
  GetPlayerData = 6,
  DeletePlayerData = 7,
  GetOtherPlayerData = 8,
  UploadCommonData = 9,
  GetCommonData = 10,
  DeleteCommonData = 11,
  Version = 12,
  UserIsExists = 13,
  CutoverLogin = 14,
  LoginOut = 15,
  UploadUserExt = 16,
  LoginForcedBind = 17,
  DataUploaded = 18,
  GetUserAttachment = 19,
};

// The enumeration name of a protocol id, or the number for an id without one.
std::string ProtocolName(int32_t id);
// The path below the base URL; empty for ids without one (Heart).
std::string ProtocolPath(int32_t id);

// Common part of every answer: code 0 is success.
struct IResponseData {
  std::string msg;
  int32_t code = 0;
};

// Envelope of an encrypted body, both ways: Base64 of the AES cipher text.
struct RequestEncrypt {
  std::string encrypt;
};
struct ResponseEncrypt {
  std::string encrypt;
};

// ---- requests (keys are the field names, in this order) ----

struct RequestLogin {
  std::string userId, channel, env, packVersion, deviceID, packId, os;
};
struct RequestList {
  std::vector<std::string> keys;
};
struct RequestSendGameData {
  std::map<std::string, std::string> Datas;  // data key -> the record's JSON text
};
struct CutoverLoginData {
  std::string userId;
  std::string guestUserId;
  int64_t guestUid = 0;
};
struct UploadUserExtData {
  std::string userExt;
};

void to_json(nlohmann::ordered_json& j, const RequestEncrypt& r);
void to_json(nlohmann::ordered_json& j, const RequestLogin& r);
void to_json(nlohmann::ordered_json& j, const RequestList& r);
void to_json(nlohmann::ordered_json& j, const RequestSendGameData& r);
void to_json(nlohmann::ordered_json& j, const CutoverLoginData& r);
void to_json(nlohmann::ordered_json& j, const UploadUserExtData& r);

// ---- answers ----

struct ServerTimeData {
  int64_t nowTime = 0;
  std::string version;  // the next message key, encoded
};
struct ResponseServerTime : IResponseData {
  ServerTimeData data;
};

struct LoginInfoData {
  int64_t uid = 0;
  std::string shortId;
  bool isNewPlayer = false;
  bool isDataUploaded = false;
  bool isNewDevice = false;
  std::string userId, attachment, token, userExt, openId;
  int32_t lobby = 0;
  std::vector<int32_t> haroute;
  std::string lobbyHost, param, serverGroupId;
};
struct ResponseLoginInfo : IResponseData {
  LoginInfoData data;
};

struct DataVersionData {
  std::map<std::string, int32_t> version;
};
struct ResponseDataVersion : IResponseData {
  DataVersionData data;
};

// `data` keeps the server's order of the records.
struct PlayerDataData {
  std::vector<std::pair<std::string, std::string>> data;
  std::map<std::string, int32_t> version;
};
struct ResponsePlayerData : IResponseData {
  PlayerDataData data;
};

struct OtherPlayerData {
  int64_t uid = 0;
  std::map<std::string, std::string> data;
};
struct ResponseOtherPlayerData : IResponseData {
  OtherPlayerData data;
};

struct BindTokenData {
  std::string token;
};
struct ResponseBindToken : IResponseData {
  BindTokenData data;
};

struct LoginOutData {
  int32_t state = 0;
};
struct ResponseLoginOut : IResponseData {
  LoginOutData data;
};

// Carries no fields: the list keeps only the number of its elements.
struct UserAttachmentInfo {};
struct GetAttachementData {
  std::vector<UserAttachmentInfo> list;
};
struct ResponseGetAttachement : IResponseData {
  GetAttachementData data;
};

// Parses an answer text; nothing when it is not a JSON object or a number
// does not fit its field (logged with the field's name). Missing or mistyped
// fields keep their defaults, except `code` (see ParseResponseHead).
template <class R>
std::optional<R> ParseResponse(const std::string& text);

// The common part; nothing when the text is not a JSON object or has no
// integer `code` that fits 32 bits.
std::optional<IResponseData> ParseResponseHead(const std::string& text);

}  // namespace GameFrame
