#pragma once
#include "engine/core/Component.h"

namespace GameFrame {

// Hides its object in release builds and shows it otherwise, once, when the
// object starts: objects meant for testers stay out of players' builds.
class ReleaseVerSwitch : public engine::Behaviour {
 public:
  void Start() override;
};

// Makes the component known to templates and scenes.
void RegisterReleaseVerSwitch();

}  // namespace GameFrame
