/*
 * Sets a named atlas sprite on the object's image. Awake makes an image without a sprite
 * transparent, and Start requests the sprite and gives the colour back once it is shown.
 */
#include "game/ui/widgets/AtlasSprite.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "framework/ui/windows/UIExtension.h"

void AtlasSprite::Awake() {
  // Until its atlas has loaded an image without a sprite would show as a plain box.
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image || image->GetSprite()) return;
  colour_ = image->GetColor();
  hidden_ = true;
  image->SetColor({colour_.r, colour_.g, colour_.b, 0});
}

void AtlasSprite::Start() {
  auto* image = gameObject()->GetComponent<engine::Image>();
  if (!image) return;
  const bool restore = hidden_;
  const engine::Color colour = colour_;
  // The callback holds copies of the flag and colour and not the component, so it doesn't rely on
  // the component still being there when the sprite arrives.
  GameFrame::UIExtension::SetSprite(image, sprite, atlas, nativeSize, [restore, colour](engine::Image& shown) {
    if (restore) shown.SetColor(colour);
  });
}

void AtlasSprite::Register() {
  engine::ComponentFactory::Register<AtlasSprite>("AtlasSprite", [](AtlasSprite& c, const engine::TemplateFields& f) {
    f.Read("atlas", c.atlas);
    f.Read("sprite", c.sprite);
    f.Read("nativeSize", c.nativeSize);
  });
}
