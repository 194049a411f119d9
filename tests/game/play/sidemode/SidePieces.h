#pragma once
// Side-mode pieces built in code, shared by the side-mode tests and the
// benchmarks: a car with its body model, a pedestrian.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/play/sidemode/NPCControl.h"
#include "game/play/sidemode/WbjPlayerControl.h"
#include "game/play/sidemode/Wbj_AIDestinationSetter.h"
#include "game/shell/config/ConfigRows.h"

namespace sidepieces {

// A car 1.5 wide and 4 long of the model, facing +z, +x (horizontal), -z or -x (reversed).
inline WbjPlayerControl* MakeCar(const char* name, engine::Vector3 at, bool horizontal, bool reverse, int32_t modelId) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->SetActive(false);
  g->transform()->SetPosition(at);
  g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
  g->AddComponent<engine::Rigidbody>();
  g->AddComponent<engine::AIPath>();
  g->AddComponent<Wbj_AIDestinationSetter>();
  engine::GameObject* model = engine::GameObject::Create("carModel");
  model->transform()->SetParent(g->transform(), false);
  model->AddComponent<engine::MeshRenderer>();
  auto* car = g->AddComponent<WbjPlayerControl>();
  car->carModel = model->transform();
  car->Horizontal = horizontal;
  car->MoveReverse = reverse;
  g->SetActive(true);
  auto row = std::make_shared<WbjSceneModelConfig>();
  row->model_id = modelId;
  car->OnCreate(row);
  return car;
}

// A pedestrian 0.5 across on its route (world x, z), started.
inline NPCControl* MakePedestrian(std::vector<engine::Vector2> route) {
  engine::GameObject* g = engine::GameObject::Create("NPCPrefab");
  g->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.6f, 0.5f});
  engine::GameObject* role = engine::GameObject::Create("role_01");
  role->transform()->SetParent(g->transform(), false);
  role->AddComponent<engine::Animator>();
  auto* npc = g->AddComponent<NPCControl>();
  npc->SetAim(std::move(route));
  npc->StartUp();
  return npc;
}

}  // namespace sidepieces
