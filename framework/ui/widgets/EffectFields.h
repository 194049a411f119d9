#pragma once
// Template forms of the values that text and render effects keep.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"

namespace engine {
class TemplateFields;
}

namespace GameFrame {

// [r, g, b, a] of 0..255.
bool ReadColor32(const engine::TemplateFields& f, const char* key, engine::Color32& out);
// {"colorKeys": [{"color": [r, g, b, a], "time": t}], "alphaKeys": [{"alpha": a, "time": t}]}.
bool ReadGradient(const engine::TemplateFields& f, const char* key, engine::Gradient& out);
// {"keys": [[time, value, inTangent, outTangent, inWeight, outWeight], ...]} (weights optional).
bool ReadCurve(const engine::TemplateFields& f, const char* key, engine::AnimationCurve& out);

}  // namespace GameFrame
