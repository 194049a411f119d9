#pragma once
#include "engine/math/Color.h"

namespace engine {

// What the UI's graphics and canvas groups offer to fades: the tween library
// reads and writes through these, so it needs nothing of the UI itself. An
// implementer that is an engine::Object gets its tweens killed when it is
// destroyed.
class ITweenAlpha {
 public:
  virtual ~ITweenAlpha() = default;
  virtual float GetTweenAlpha() const = 0;
  virtual void SetTweenAlpha(float alpha) = 0;
};

class ITweenColor {
 public:
  virtual ~ITweenColor() = default;
  virtual Color GetTweenColor() const = 0;
  virtual void SetTweenColor(Color color) = 0;
};

}  // namespace engine
