#pragma once

namespace GameFrame {

// An object that ReferencePool can recycle. Clear() returns it to its freshly
// constructed state; every pooled class also has a constructor without arguments.
class IReference {
 public:
  virtual ~IReference() = default;
  virtual void Clear() = 0;
};

}  // namespace GameFrame
