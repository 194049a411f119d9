#include "engine/front/SampleScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void RegisterSampleScene(Engine& engine) {
  engine.RegisterScene(std::string(kSampleSceneName), [](Scene&) { GameObject::Create("Sample"); });
}

}  // namespace engine
