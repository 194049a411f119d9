#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class AnimatorController;
class SkeletonData;

// Registers the render, animation and particle component types with the
// component factory under their type names ("Camera", "MeshRenderer",
// "Animator", "ParticleSystem", ...). Safe to call more than once.
void RegisterRenderComponents();

// Finds the assets that template fields name; installed by the asset loader.
// Without it those fields are skipped (a "mesh" field may still name a
// primitive shape: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad").
struct RenderAssetResolver {
  std::function<std::shared_ptr<Mesh>(const std::string& name)> mesh{};
  std::function<std::shared_ptr<Material>(const std::string& name)> material{};
  std::function<std::shared_ptr<Sprite>(const std::string& name)> sprite{};
  std::function<std::shared_ptr<AnimatorController>(const std::string& name)> animatorController{};
  std::function<std::shared_ptr<SkeletonData>(const std::string& name)> skeleton{};
};
void SetRenderAssetResolver(RenderAssetResolver resolver);
const RenderAssetResolver& GetRenderAssetResolver();

}  // namespace engine
