#include "engine/render/MaterialLook.h"

#include "engine/render/Material.h"

namespace engine {

Color DrawnColor(const Material& m) {
  const Color c = m.GetColor();
  if (m.GetInt("_Gray") == 0) return c;
  return {kGrayLook.r, kGrayLook.g, kGrayLook.b, c.a};
}

}  // namespace engine
