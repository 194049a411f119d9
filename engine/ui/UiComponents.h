#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

// Registers every UI component type with the component factory under its
// type name ("Image", "Text", "Button", ...). Safe to call more than once.
void RegisterUiComponents();

// Finds the assets that template fields name ("sprite", "texture",
// "material"); installed by the asset loader. Without it those fields are skipped.
struct UiAssetResolver {
  std::function<std::shared_ptr<Sprite>(const std::string& name)> sprite;
  std::function<std::shared_ptr<Texture>(const std::string& name)> texture;
  std::function<std::shared_ptr<Material>(const std::string& name)> material;
};
void SetUiAssetResolver(UiAssetResolver resolver);
const UiAssetResolver& GetUiAssetResolver();

}  // namespace engine
