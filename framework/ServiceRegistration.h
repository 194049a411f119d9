#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace GameFrame {

// The one form of the framework's upward services (Services.h,
// DataServices.h): registering an implementation gives a registration that
// ends when it is destroyed or reset, after which the service reads as
// absent. The owner of the implementation keeps the registration as a
// member, so a destroyed owner never leaves a dangling service.
//
// A later registration replaces an earlier one; ending the earlier one then
// leaves the later in place.
class ServiceRegistration {
 public:
  ServiceRegistration() = default;
  ServiceRegistration(ServiceRegistration&& o) noexcept : end_(std::exchange(o.end_, nullptr)) {}
  ServiceRegistration& operator=(ServiceRegistration&& o) noexcept {
    if (this != &o) {
      Reset();
      end_ = std::exchange(o.end_, nullptr);
    }
    return *this;
  }
  ServiceRegistration(const ServiceRegistration&) = delete;
  ServiceRegistration& operator=(const ServiceRegistration&) = delete;
  ~ServiceRegistration() { Reset(); }

  // Ends the registration now; nothing when it has ended already.
  void Reset() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }
  // Still registered: not ended and not replaced by a later registration.
  bool Active() const { return end_ && isCurrent_ && isCurrent_(); }

 private:
  template <class I>
  friend class ServiceSlot;
  std::function<void()> end_;
  std::function<bool()> isCurrent_;
};

// One service: the implementation registered last, while its registration lasts.
template <class I>
class ServiceSlot {
 public:
  I* Get() const { return state_->impl; }

  [[nodiscard]] ServiceRegistration Register(I& impl) {
    const uint64_t generation = ++state_->generation;
    state_->impl = &impl;
    ServiceRegistration r;
    std::weak_ptr<State> weak = state_;
    r.end_ = [weak, generation] {
      if (auto s = weak.lock(); s && s->generation == generation) s->impl = nullptr;
    };
    r.isCurrent_ = [weak, generation] {
      auto s = weak.lock();
      return s && s->generation == generation && s->impl;
    };
    return r;
  }

 private:
  struct State {
    I* impl = nullptr;
    uint64_t generation = 0;
  };
  // Shared with the registrations, which may outlive the slot at program exit.
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace GameFrame

namespace GameFrame {

// The process's one slot of interface I. Never destroyed, so a late
// destructor at program exit can still ask for a service and read it absent.
template <class I>
ServiceSlot<I>& ServiceSlotOf() {
  static ServiceSlot<I>* slot = std::make_unique<ServiceSlot<I>>().release();
  return *slot;
}

}  // namespace GameFrame
