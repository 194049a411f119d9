#pragma once
#include <string>
#include <type_traits>

#include "framework/ServiceRegistration.h"

// What the SDK managers call in parts of the SDK layer that are built apart
// from them. Each implementation registers itself and keeps the registration
// while it lives; an absent hook does nothing.

// Reports one online-parameter read; may throw, which the reader logs and survives.
class IOnlineConfigReport {
 public:
  virtual ~IOnlineConfigReport() = default;
  // result: "0" when the value was none or empty, "1" otherwise.
  virtual void ReportOnlineConfigParams(const std::string& key, const std::string& result,
                                        const std::string& serial) = 0;
};

// The test-domain set-up that the tool manager runs when it starts.
class ITestDomainConfig {
 public:
  virtual ~ITestDomainConfig() = default;
  virtual void InitConfig() = 0;
};

class SdkHooks {
 public:
  static IOnlineConfigReport* OnlineConfigReport() { return Slot<IOnlineConfigReport>().Get(); }
  static ITestDomainConfig* TestDomainConfig() { return Slot<ITestDomainConfig>().Get(); }

  template <class I>
  [[nodiscard]] static GameFrame::ServiceRegistration Register(std::type_identity_t<I>& impl) {
    return Slot<I>().Register(impl);
  }

 private:
  template <class I>
  static GameFrame::ServiceSlot<I>& Slot() {
    static GameFrame::ServiceSlot<I> slot;
    return slot;
  }
};
