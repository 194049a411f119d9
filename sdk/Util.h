#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/boot/TeamType.h"

// The platform user record; `type` "0" is a guest.
struct LoginUserData {
  std::optional<std::string> userId, userName, password, nickName, icon, phone, age, gender, email, type, openId,
      unionId, qq_vipLevel, qq_yellowVipLevel, city, province, country, lon, lat, app_version, app_name, plat, ext,
      deviceId;
};

// One purchase of the purchase flow, from its order to its delivery.
// `state`: 0 ordered, 1 pending at the store, 2 delivered. `orderId` is the
// store's order id once known; delivered records stay, so an order id is
// delivered once per player record.
struct Commodity {
  std::optional<std::string> GameKey;
  std::optional<std::string> productType;
  int32_t state = 0;
  std::optional<std::string> dataTime;
  std::optional<std::string> orderId;
  bool operator==(const Commodity&) const = default;
};

// An SDK callback's fields by key.
using CallbackData = std::map<std::string, nlohmann::json, std::less<>>;

// Callback parsing, the login-user and commodity files, the CDN group folders.
class Util {
 public:
  // The top-level object of a callback text; none when the text is missing,
  // no JSON or no object. Logs the callback's name, size and keys, never its
  // values (user records and cloud-archive values travel here).
  static std::optional<CallbackData> DataParse(const std::optional<std::string>& text, std::string_view callback = {});
  // A top-level array: one entry per element, none where the element is no object.
  static std::vector<std::optional<CallbackData>> DataParses(const std::optional<std::string>& text,
                                                            std::string_view callback = {});
  // A field as text: a missing key gives "", a number its decimal form, a boolean "True" or "False".
  static std::string Field(const std::optional<CallbackData>& data, std::string_view key);
  static std::string Field(const CallbackData& data, std::string_view key);

  // "{k=v, k2=v2}": the first occurrence of a key wins; a value keeps what
  // follows its first "="; pieces without "=" are skipped.
  static std::optional<std::map<std::string, std::string>> DataParseUserInfo(const std::string& text);
  static std::optional<LoginUserData> ResolveUserInfo(const std::optional<std::string>& text);

  // The user directory's "LoginUserInfo.txt", XXTEA under the stored-text key.
  // A file that does not decrypt or parse reads as none, logged.
  static std::optional<LoginUserData> ReadLoginUserInfo();
  // The password is never stored: the login reads only the id and the type.
  static void SaveLoginUserInfo(const LoginUserData& record);
  static void DeleteLoginInfo();
  // A user id as logs may show it (it is the login's only credential): the first and last two characters.
  static std::string MaskedUserId(const std::string& id);
  // The user directory's game name + "IapCommodity.txt"; never none: a
  // missing, undecryptable or unparseable file reads as an empty list, logged.
  static std::vector<Commodity> ReadCommodityInfo();
  static void SaveCommodityInfo(const std::vector<Commodity>& list);

  static std::pair<std::string, std::string> GetCDNGroupURLByTeam(GameFrame::TeamType teamType, bool isRelease);

  static std::string LoginUserInfoPath();
  static std::string CommodityPath();
};

void from_json(const nlohmann::json& j, LoginUserData& d);
void from_json(const nlohmann::json& j, Commodity& c);
