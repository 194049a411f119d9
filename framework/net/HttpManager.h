#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/ServiceRegistration.h"
#include "framework/net/BaseHttpNetTransmitter.h"
#include "framework/net/HttpProtocol.h"

namespace GameFrame {

class LoginTransmitter;

// The process-wide entry to the game server: creates the transmitters, keeps
// the message key and the encryption switch, and forwards the requests of
// the login transmitter. A component on the persistent object "HttpManager".
class HttpManager : public engine::Behaviour {
 public:
  static HttpManager* Instance();
  // The instance if one exists; never creates one.
  static HttpManager* Current();

  // Once: creates the login transmitter for `baseUrl` and its protocol table.
  void Init(const std::string& baseUrl);
  bool IsInitialised() const { return initialised_; }

  template <class T>
  std::shared_ptr<T> CreateTransmotter(const std::string& baseUrl, bool encrypt) {
    auto t = std::make_shared<T>();
    t->Setup(baseUrl, encrypt);
    transmitters_[t->Id()] = t;
    return t;
  }
  BaseHttpNetTransmitter* GetTransmotter(int32_t id) const;
  LoginTransmitter* GetLoginTransmitter() const { return loginTransmitter_.get(); }

  // Switches message encryption on for good.
  static void xxxqqweew();
  static bool IsEncrypt() { return encrypt_; }
  // The current message key: the configured default until the server sends one. A secret: never log it.
  static const std::string& MessageKey();
  static void SetMessageKey(const std::string& key);
  // Decodes the key the server sent; a key that does not decode keeps the
  // current one (logged). True when the key was replaced.
  static bool SetServerKey(const std::string& encoded, int64_t nowTime);
  // "token" for every later request.
  static void SetLoginToken(const ResponseLoginInfo& loginAnswer);
  // Forgets "token" (log-out, another user logging in).
  static void ClearLoginToken();

  int32_t RequestServerTime();
  int32_t RequestCutoverLoginData(const std::string& userId, const std::string& guestUserId, int64_t guestUid);
  int32_t UploadUserExtNet(const std::string& userExt);
  int32_t RequestPlayerData(const std::vector<std::string>& keys);
  int32_t SendGameData(const std::map<std::string, std::string>& datas);
  void QueueGameData(const std::string& key, const std::string& text);
  int32_t RequestAllDataVersions();

  void Update() override;
  void OnDestroy() override;
  // Back to uninitialised: a later Init makes a new transmitter.
  void Dispose();

  // Test seam: encryption off and the default key again.
  static void ResetForTests();

 private:
  LoginTransmitter* RequireLogin();

  std::shared_ptr<LoginTransmitter> loginTransmitter_;
  bool initialised_ = false;
  std::map<int32_t, std::shared_ptr<BaseHttpNetTransmitter>> transmitters_;
  static inline bool encrypt_ = false;
  static inline std::optional<std::string> messageKey_;  // empty: the configured default
};

// Makes the cloud-save versions and the upload queue the data layer's
// services for as long as the returned registrations live; the start-up
// runs it before the data managers start.
[[nodiscard]] std::vector<ServiceRegistration> RegisterNetDataServices();

}  // namespace GameFrame
