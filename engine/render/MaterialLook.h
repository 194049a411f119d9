#pragma once
#include "engine/math/Color.h"

namespace engine {

class Material;

// The grey a material is drawn in while its integer property "_Gray" is set:
// one grey for every colour, so that a greyed material gives none of its colour away.
inline constexpr Color kGrayLook{0.55f, 0.55f, 0.58f, 1.0f};

// The shader whose float "_Gray" blends from grey (0) to the full colour (1),
// as the construction islands colour in stage by stage.
inline constexpr const char* kGrayBlendShader = "Construction/GrayBlend";

// The colour the renderer draws a material in: its "_Color", or kGrayLook with
// that colour's alpha while "_Gray" is set (for the gray-blend shader: the
// blend by "_Gray" between the two). The stored colour stays as it is.
Color DrawnColor(const Material& m);

}  // namespace engine
