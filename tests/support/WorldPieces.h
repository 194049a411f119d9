#pragma once
// A solid of one of the engine's primitive meshes with a coloured material,
// for tests and benchmarks that draw a world of their own.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace testsupport {

inline engine::GameObject* Solid(const char* name, engine::PrimitiveType shape, engine::Vector3 at,
                                 engine::Vector3 euler, engine::Vector3 scale, engine::Color color,
                                 std::shared_ptr<engine::Texture> texture = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetEulerAngles(euler);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Primitive(shape));
  auto mat = std::make_shared<engine::Material>();
  mat->SetColor(color);
  if (texture) mat->SetMainTexture(std::move(texture));
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);
  return go;
}

}  // namespace testsupport
