#pragma once
#include <memory>

namespace GameFrame {

// The single instance of controller class T, created on first use with T's
// default constructor. Creating it registers nothing, and it outlives the
// logic module's shutdown. Main thread only.
//   class LevelControl : public ControlBase<LevelControl>, public IControl { ... };
template <class T>
class ControlBase {
 public:
  static T* I() {
    if (!instance) instance = std::make_unique<T>();
    return instance.get();
  }

 protected:
  static inline std::unique_ptr<T> instance;
};

}  // namespace GameFrame
