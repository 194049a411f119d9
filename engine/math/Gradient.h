#pragma once
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0;
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
};

// Colour over 0..1 from colour keys and alpha keys, blended linearly between
// neighbouring keys and held beyond the first and last.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) { SetKeys(std::move(colors), std::move(alphas)); }

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& ColorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphas_; }
  // White where no colour key is given, opaque where no alpha key is.
  Color Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
};

}  // namespace engine
