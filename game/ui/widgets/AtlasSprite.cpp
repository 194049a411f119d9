#include "game/ui/widgets/AtlasSprite.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/TemplateFields.h"
#include "engine/ui/Image.h"
#include "framework/ui/windows/UIExtension.h"

void AtlasSprite::Start() {
  if (auto* image = gameObject()->GetComponent<engine::Image>())
    GameFrame::UIExtension::SetSprite(image, sprite, atlas, nativeSize);
}

void AtlasSprite::Register() {
  engine::ComponentFactory::Register<AtlasSprite>("AtlasSprite", [](AtlasSprite& c, const engine::TemplateFields& f) {
    f.Read("atlas", c.atlas);
    f.Read("sprite", c.sprite);
    f.Read("nativeSize", c.nativeSize);
  });
}
