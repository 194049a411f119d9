#include "sdk/Util.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "framework/storage/CipherKeys.h"
#include "framework/storage/FileManager.h"
#include "framework/storage/GamePath.h"
#include "framework/storage/XXTEAHelper.h"

using GameFrame::CLog;

namespace {

using Fields = std::vector<std::optional<std::string> LoginUserData::*>;
const char* const kUserKeys[] = {"userId", "userName", "password", "nickName", "icon", "phone", "age", "gender",
                                 "email", "type", "openId", "unionId", "qq_vipLevel", "qq_yellowVipLevel", "city",
                                 "province", "country", "lon", "lat", "app_version", "app_name", "plat", "ext",
                                 "deviceId"};
const Fields& UserFields() {
  static const Fields f = {&LoginUserData::userId, &LoginUserData::userName, &LoginUserData::password,
                           &LoginUserData::nickName, &LoginUserData::icon, &LoginUserData::phone,
                           &LoginUserData::age, &LoginUserData::gender, &LoginUserData::email,
                           &LoginUserData::type, &LoginUserData::openId, &LoginUserData::unionId,
                           &LoginUserData::qq_vipLevel, &LoginUserData::qq_yellowVipLevel, &LoginUserData::city,
                           &LoginUserData::province, &LoginUserData::country, &LoginUserData::lon,
                           &LoginUserData::lat, &LoginUserData::app_version, &LoginUserData::app_name,
                           &LoginUserData::plat, &LoginUserData::ext, &LoginUserData::deviceId};
  return f;
}

std::optional<std::string> OptText(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

std::string ValueText(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_number_integer()) return v.is_number_unsigned() ? std::to_string(v.get<uint64_t>()) : std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    std::string s = CLog::ObjectsToString(v.get<double>());
    return s;
  }
  if (v.is_null()) return "";
  return v.dump();
}

std::string KeysOf(const nlohmann::json& obj) {
  std::string keys;
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (!keys.empty()) keys += ",";
    keys += it.key();
  }
  return keys;
}

CallbackData ToMap(const nlohmann::json& obj) {
  CallbackData m;
  for (auto it = obj.begin(); it != obj.end(); ++it) m.emplace(it.key(), it.value());
  return m;
}

// Decrypted text of a file under the stored-text key; none (logged) when missing or undecryptable.
std::optional<std::string> ReadEncrypted(const std::string& path, const char* what) {
  auto& fm = GameFrame::FileManager::Instance();
  if (!fm.IsFileExists(path)) return std::nullopt;
  auto bytes = fm.ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  auto plain = GameFrame::XXTEAHelper::Decrypt(*bytes, GameFrame::CipherKeys::StoredTextKey());
  if (!plain) {
    CLog::Warning(std::string(what) + "文件无法解密，按空处理");
    return std::nullopt;
  }
  return std::string(plain->begin(), plain->end());
}

void WriteEncrypted(const std::string& path, const std::string& text) {
  auto cipher = GameFrame::XXTEAHelper::Encrypt(GameFrame::XXTEAHelper::AsBytes(text), GameFrame::CipherKeys::StoredTextKey());
  // A kill mid-write leaves the old file or the new one; a failure shows the save-error toast.
  auto& fm = GameFrame::FileManager::Instance();
  fm.SaveBytesViaTemp(path, cipher, [](bool ok) {
    if (!ok) GameFrame::FileManager::Instance().ShowSaveErrorToast();
  });
}

}  // namespace

void from_json(const nlohmann::json& j, LoginUserData& d) {
  const Fields& f = UserFields();
  for (size_t i = 0; i < f.size(); ++i) d.*f[i] = OptText(j, kUserKeys[i]);
}

void from_json(const nlohmann::json& j, Commodity& c) {
  c.GameKey = OptText(j, "GameKey");
  c.productType = OptText(j, "productType");
  auto s = j.find("state");
  c.state = s != j.end() && s->is_number_integer() ? static_cast<int32_t>(s->get<int64_t>()) : 0;
  c.dataTime = OptText(j, "dataTime");
  c.orderId = OptText(j, "orderId");
}

std::optional<CallbackData> Util::DataParse(const std::optional<std::string>& text, std::string_view callback) {
  if (!text) {
    CLog::Log("get callback data: ", callback, " size[null]");
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    CLog::Log("get callback data: ", callback, " size[" + std::to_string(text->size()) + "] not an object");
    return std::nullopt;
  }
  CLog::Log("get callback data: ", callback, " size[" + std::to_string(text->size()) + "] keys[" + KeysOf(j) + "]");
  return ToMap(j);
}

std::vector<std::optional<CallbackData>> Util::DataParses(const std::optional<std::string>& text,
                                                         std::string_view callback) {
  std::vector<std::optional<CallbackData>> out;
  nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  CLog::Log("DataParses:get callback data: ", callback,
            " size[" + (text ? std::to_string(text->size()) : std::string("null")) + "] elements[" +
                (j.is_array() ? std::to_string(j.size()) : std::string("none")) + "]");
  if (!j.is_array()) return out;
  for (const auto& e : j) {
    if (e.is_object())
      out.emplace_back(ToMap(e));
    else
      out.emplace_back(std::nullopt);
  }
  return out;
}

std::string Util::Field(const CallbackData& data, std::string_view key) {
  auto it = data.find(key);
  return it == data.end() ? std::string() : ValueText(it->second);
}

std::string Util::Field(const std::optional<CallbackData>& data, std::string_view key) {
  return data ? Field(*data, key) : std::string();
}

std::optional<std::map<std::string, std::string>> Util::DataParseUserInfo(const std::string& text) {
  try {
    std::string_view s = text;
    while (!s.empty() && s.front() == '{') s.remove_prefix(1);
    while (!s.empty() && s.back() == '{') s.remove_suffix(1);
    while (!s.empty() && s.front() == '}') s.remove_prefix(1);
    while (!s.empty() && s.back() == '}') s.remove_suffix(1);
    std::map<std::string, std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
      size_t comma = s.find(',', start);
      std::string_view piece = s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      size_t eq = piece.find('=');
      if (eq != std::string_view::npos) {
        std::string_view key = piece.substr(0, eq);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.front()))) key.remove_prefix(1);
        while (!key.empty() && std::isspace(static_cast<unsigned char>(key.back()))) key.remove_suffix(1);
        out.try_emplace(std::string(key), std::string(piece.substr(eq + 1)));
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    return out;
  } catch (const std::exception& e) {
    // The text is a user record: only its size goes to the log.
    engine::Log::Error("解析登陆用户数据时发生错误Data=[" + std::to_string(text.size()) + " bytes]异常信息:" + e.what());
    return std::nullopt;
  }
}

std::optional<LoginUserData> Util::ResolveUserInfo(const std::optional<std::string>& text) {
  if (!text || text->empty()) {
    CLog::Log("Login:用户数据解析失败，用户数据为空");
    return std::nullopt;
  }
  auto map = DataParseUserInfo(*text);
  if (!map) {
    CLog::Log("Login:用户数据解析失败，DataParseUserInfo返回的集合为空！");
    return std::nullopt;
  }
  LoginUserData d;
  const Fields& f = UserFields();
  for (size_t i = 0; i < f.size(); ++i) {
    auto it = map->find(kUserKeys[i]);
    d.*f[i] = it == map->end() ? std::string() : it->second;
  }
  return d;
}

std::string Util::MaskedUserId(const std::string& id) {
  if (id.size() <= 4) return std::string(id.size(), '*');
  return id.substr(0, 2) + std::string(id.size() - 4, '*') + id.substr(id.size() - 2);
}

std::string Util::LoginUserInfoPath() { return GameFrame::GamePath::Instance().UserDataPath() + "LoginUserInfo.txt"; }
std::string Util::CommodityPath() {
  return GameFrame::GamePath::Instance().UserDataPath() + GameFrame::AppSetting::MineGameName() + "IapCommodity.txt";
}

std::optional<LoginUserData> Util::ReadLoginUserInfo() {
  auto text = ReadEncrypted(LoginUserInfoPath(), "LoginUserInfo");
  if (!text || text->empty()) return std::nullopt;
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    CLog::Warning("LoginUserInfo文件无法解析，按空处理");
    return std::nullopt;
  }
  return j.get<LoginUserData>();
}

void Util::SaveLoginUserInfo(const LoginUserData& record) {
  LoginUserData stored = record;
  stored.password.reset();
  nlohmann::ordered_json o = nlohmann::ordered_json::object();
  const Fields& f = UserFields();
  for (size_t i = 0; i < f.size(); ++i) {
    const auto& v = stored.*f[i];
    o[kUserKeys[i]] = v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
  }
  WriteEncrypted(LoginUserInfoPath(), o.dump());
}

void Util::DeleteLoginInfo() { GameFrame::FileManager::Instance().DelFile(LoginUserInfoPath()); }

std::vector<Commodity> Util::ReadCommodityInfo() {
  auto text = ReadEncrypted(CommodityPath(), "IapCommodity");
  if (!text || text->empty()) return {};
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_array()) {
    CLog::Warning("IapCommodity文件无法解析，按空列表处理");
    return {};
  }
  std::vector<Commodity> out;
  for (const auto& e : j)
    if (e.is_object()) out.push_back(e.get<Commodity>());
  return out;
}

void Util::SaveCommodityInfo(const std::vector<Commodity>& list) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& c : list) {
    nlohmann::ordered_json o;
    o["GameKey"] = c.GameKey ? nlohmann::ordered_json(*c.GameKey) : nlohmann::ordered_json(nullptr);
    o["productType"] = c.productType ? nlohmann::ordered_json(*c.productType) : nlohmann::ordered_json(nullptr);
    o["state"] = c.state;
    o["dataTime"] = c.dataTime ? nlohmann::ordered_json(*c.dataTime) : nlohmann::ordered_json(nullptr);
    if (c.orderId) o["orderId"] = *c.orderId;
    arr.push_back(std::move(o));
  }
  WriteEncrypted(CommodityPath(), arr.dump());
}

std::pair<std::string, std::string> Util::GetCDNGroupURLByTeam(GameFrame::TeamType teamType, bool isRelease) {
  using GameFrame::TeamType;
  const std::string env = isRelease ? "Release" : "Test";
  switch (teamType) {
    case TeamType::Team2:
      return {"app-2", std::string(isRelease ? "release" : "test") + "/" + GameFrame::AppSetting::PlatformName()};
    case TeamType::Team4: return {"chuangxin", env};
    case TeamType::Team5: return {"app-vy", env};
    case TeamType::Team6: return {"app-zhq", env};
    case TeamType::Team_ft: return {"app-ft", env};
    default: return {"app-3", env};
  }
}
