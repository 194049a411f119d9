#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class TemplateFields;
}

// Fills the image on its object with a sprite of a UI atlas when it starts,
// so that a window's template can name the icons it shows. Template form:
//   {"type": "AtlasSprite", "atlas": "GameUI", "sprite": "prop_refresh"}
class AtlasSprite : public engine::Behaviour {
 public:
  std::string atlas, sprite;
  bool nativeSize = false;
  void Awake() override;
  void Start() override;
  static void Register();

 private:
  engine::Color colour_;
  bool hidden_ = false;
};
