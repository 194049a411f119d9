#pragma once
#include <map>
#include <typeindex>

#include "framework/ServiceRegistration.h"

namespace testsupport {

// A test's service registrations: Use<I>(&impl) makes impl the service I,
// Use<I>(nullptr) ends it; whatever is left ends with this object.
class ServiceUse {
 public:
  template <class I>
  void Use(I* impl) {
    auto& r = registrations_[std::type_index(typeid(I))];
    r.Reset();
    if (impl) r = GameFrame::ServiceSlotOf<I>().Register(*impl);
  }
  void Clear() { registrations_.clear(); }

 private:
  std::map<std::type_index, GameFrame::ServiceRegistration> registrations_;
};

}  // namespace testsupport
