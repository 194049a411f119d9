/*
 * Assembles board pieces as live engine objects, component by component, so a test needs no scene
 * or prefab. The car gets its collider, body and path components before PlayerControl, then its
 * config row through OnCreate(), and its model last. Both functions return the component and leave
 * the object in the engine.
 */
#pragma once
// Board pieces built in code, shared by the board tests and the level-owner
// tests: a plain three-seat car and a trigger box.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/AIPath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/play/board/BoardHelpers.h"
#include "game/play/board/PlayerControl.h"
#include "game/shell/config/ConfigRows.h"

namespace boardpieces {

// A size-3 car with three seats, facing along +z unless turned by `yaw`.
inline PlayerControl* MakeCar(int id, engine::Vector3 at, float yaw, int colour) {
  engine::GameObject* g = engine::GameObject::Create("car");
  g->transform()->SetPosition(at);
  g->transform()->SetEulerAngles({0, yaw, 0});
  g->AddComponent<engine::BoxCollider>()->SetSize({1.5f, 1, 4});
  g->AddComponent<engine::Rigidbody>();
  auto* ai = g->AddComponent<engine::AIPath>();
  g->AddComponent<Zelk_AIDestinationSetter>();
  auto* car = g->AddComponent<PlayerControl>();
  ai->SetMaxSpeed(8);
  ai->SetRotationSpeed(0);
  car->moveSpeed = 6;
  car->leaveWaitInterval = 0.5f;
  car->carColorId = colour;
  auto row = std::make_shared<SceneModelConfig>();
  row->car_size = 3;
  // Three appears as the row's seats, the free seats and the seat objects made below; the numbers
  // have to agree.
  row->seatCount = 3;
  car->curFreeSeatCount = 3;
  car->originPosZ = at;
  car->OnCreate(id, row, true, nullptr);
  car->OnSetRotation();
  // Set once more so that the car ends at the asked yaw whatever the two calls above did to its
  // rotation.
  g->transform()->SetEulerAngles({0, yaw, 0});
  engine::Transform* model = engine::GameObject::Create("Car01_L")->transform();
  // With false the child keeps its local pose, so the model sits at the car's origin and turns
  // with it.
  model->SetParent(g->transform(), false);
  engine::Transform* chairs = engine::GameObject::Create("Chairs")->transform();
  chairs->SetParent(model, false);
  for (int i = 0; i < 3; ++i) engine::GameObject::Create("seat")->transform()->SetParent(chairs, false);
  car->SetCarModel(model);
  return car;
}

template <class T>
T* MakeTrigger(const char* name, engine::Vector3 at, engine::Vector3 size) {
  engine::GameObject* g = engine::GameObject::Create(name);
  g->transform()->SetPosition(at);
  auto* box = g->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetIsTrigger(true);
  return g->AddComponent<T>();
}

}  // namespace boardpieces
