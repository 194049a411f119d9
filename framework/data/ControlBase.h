#pragma once
#include <memory>

#include "framework/boot/CoreRegistration.h"

namespace GameFrame {

// The single instance of controller class T, created on first use with T's
// default constructor. It outlives the logic module's shutdown; the
// framework's state reset (a restart, a new harness) drops it. Main thread only.
//   class LevelControl : public ControlBase<LevelControl>, public IControl { ... };
template <class T>
class ControlBase {
 public:
  static T* I() {
    if (!instance) {
      instance = std::make_unique<T>();
      AddInstanceReset([] { instance.reset(); });
    }
    return instance.get();
  }

 protected:
  static inline std::unique_ptr<T> instance;
};

}  // namespace GameFrame
