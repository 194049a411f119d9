#pragma once
#include "engine/math/Color.h"

namespace engine {

class Material;

// The grey a material is drawn in while its integer property "_Gray" is set:
// one grey for every colour, so that a greyed material gives none of its colour away.
inline constexpr Color kGrayLook{0.55f, 0.55f, 0.58f, 1.0f};

// The colour the renderer draws a material in: its "_Color", or kGrayLook with
// that colour's alpha while "_Gray" is set. The stored colour stays as it is.
Color DrawnColor(const Material& m);

}  // namespace engine
