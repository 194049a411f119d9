/*
 * Picks the colour to draw from a material's stored colour, shader name and "_Gray", without
 * changing the material.
 */
#include "engine/render/MaterialLook.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

Color DrawnColor(const Material& m) {
  const Color c = m.GetColor();
  if (m.ShaderName() == kGrayBlendShader) {
    const float t = std::clamp(m.GetFloat("_Gray"), 0.0f, 1.0f);
    return {kGrayLook.r + (c.r - kGrayLook.r) * t, kGrayLook.g + (c.g - kGrayLook.g) * t,
            kGrayLook.b + (c.b - kGrayLook.b) * t, c.a};
  }
  // GetInt truncates, so a "_Gray" of 0.5 still draws the full colour here.
  if (m.GetInt("_Gray") == 0) return c;
  return {kGrayLook.r, kGrayLook.g, kGrayLook.b, c.a};
}

}  // namespace engine
