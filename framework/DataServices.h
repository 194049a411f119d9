#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace GameFrame {

// What the language module and the data managers call in other layers: the
// login procedure, the device locale, and the cloud-save parts of the
// networking layer. Each implementation registers itself at start-up; an
// absent service acts as described on its interface.

// The login procedure and the account type (AccountType: None 10, TryGame 1,
// OnlyLogin 2, Tourist 11, Account 12). Absent: no login procedure, type None.
class ILoginService {
 public:
  virtual ~ILoginService() = default;
  // A login procedure has been registered.
  virtual bool HasLoginProcedure() { return false; }
  // The login procedure is running.
  virtual bool IsLogining() { return false; }
  // The login has been marked invalid.
  virtual bool IsLoginInvalid() { return false; }
  virtual int AccountType() { return 10; }
};

// The platform's language answers. Absent: both 0.
class ILocaleService {
 public:
  virtual ~ILocaleService() = default;
  // The device locale's language code; the language module maps it.
  virtual int32_t GetLocaleLanguageCode() { return 0; }
  // The system language region; 1 is the simplified-Chinese region.
  virtual int32_t GetSystemLanguage() { return 0; }
};

// Cloud-save version bookkeeping. Absent: nothing is versioned or requested.
class IGameDataVersionService {
 public:
  virtual ~IGameDataVersionService() = default;
  // The record of `key` changed locally: raise its version.
  virtual void AddGameVer(const std::string& key) = 0;
  // Asks the server for these records; answers come through DataManagerPool::OnServerData.
  virtual void RequestGameData(const std::vector<std::string>& keys) = 0;
};

// The upload queue of changed records; the data-manager pool owns one.
class INetworkDataContainer {
 public:
  virtual ~INetworkDataContainer() = default;
  virtual void Start() {}
  virtual void AddData(const std::string& key, const std::string& json) = 0;
  // Uploads the changed entries at once.
  virtual void UploadNow() {}
};

class DataServices {
 public:
  using ContainerFactory = std::function<std::unique_ptr<INetworkDataContainer>()>;

  static ILoginService* Login() { return login_; }
  static void SetLogin(ILoginService* s) { login_ = s; }

  static ILocaleService* Locale() { return locale_; }
  static void SetLocale(ILocaleService* s) { locale_ = s; }

  static IGameDataVersionService* GameDataVersion() { return version_; }
  static void SetGameDataVersion(IGameDataVersionService* s) { version_ = s; }

  // Makes the pool's upload queue; empty: the pool queues nothing.
  static const ContainerFactory& NetworkDataContainerFactory() { return factory_; }
  static void SetNetworkDataContainerFactory(ContainerFactory f) { factory_ = std::move(f); }

  // Derived from the login service: records go to the server.
  static bool IsUseServer() { return login_ && login_->AccountType() > 10 && !login_->IsLoginInvalid(); }
  static int AccountType() { return login_ ? login_->AccountType() : 10; }

 private:
  static inline ILoginService* login_ = nullptr;
  static inline ILocaleService* locale_ = nullptr;
  static inline IGameDataVersionService* version_ = nullptr;
  static inline ContainerFactory factory_;
};

}  // namespace GameFrame
