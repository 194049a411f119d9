#pragma once
#include <string_view>

namespace engine {

class Engine;

// The front end's own test picture: a camera over a plane with boxes and
// capsules, and a canvas with images, a masked scroll list, a button, an
// input field and texts in several scripts.
inline constexpr std::string_view kSampleSceneName = "FrontSample";

void RegisterSampleScene(Engine& engine);

}  // namespace engine
