#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/ServiceRegistration.h"

namespace GameFrame {

// What the language module and the data managers call in other layers: the
// login procedure, the device locale, and the cloud-save parts of the
// networking layer. Each implementation registers itself at start-up and
// keeps the registration while it lives; an absent service acts as described
// on its interface.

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
  // The record of `key` of the stored user changed while the server was not
  // used: raise its version without queueing anything, so the next login keeps it.
  virtual void AddOfflineGameVer(const std::string& key) {}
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

// Makes the pool's upload queue. Absent: the pool queues nothing.
class INetworkDataContainerFactory {
 public:
  virtual ~INetworkDataContainerFactory() = default;
  virtual std::unique_ptr<INetworkDataContainer> CreateContainer() = 0;
};

// The same form as Services (see ServiceRegistration.h):
//   registration_ = DataServices::Register<ILoginService>(*this);
class DataServices {
 public:
  static ILoginService* Login() { return ServiceSlotOf<ILoginService>().Get(); }
  static ILocaleService* Locale() { return ServiceSlotOf<ILocaleService>().Get(); }
  static IGameDataVersionService* GameDataVersion() { return ServiceSlotOf<IGameDataVersionService>().Get(); }
  static INetworkDataContainerFactory* NetworkDataContainerFactory() {
    return ServiceSlotOf<INetworkDataContainerFactory>().Get();
  }

  template <class I>
  [[nodiscard]] static ServiceRegistration Register(std::type_identity_t<I>& impl) {
    static_assert(IsService<I>, "DataServices holds the interfaces declared in DataServices.h");
    return ServiceSlotOf<I>().Register(impl);
  }

  // Derived from the login service: records go to the server.
  static bool IsUseServer() {
    ILoginService* login = Login();
    return login && login->AccountType() > 10 && !login->IsLoginInvalid();
  }
  static int AccountType() {
    ILoginService* login = Login();
    return login ? login->AccountType() : 10;
  }

 private:
  template <class I>
  static constexpr bool IsService = std::is_same_v<I, ILoginService> || std::is_same_v<I, ILocaleService> ||
                                    std::is_same_v<I, IGameDataVersionService> ||
                                    std::is_same_v<I, INetworkDataContainerFactory>;
};

}  // namespace GameFrame
