#pragma once
// Small pieces the cars and the board rely on: layers, the count of cars in
// front, the route target, the road trigger, the exit gate, the rail barrier
// and the car's smoke node.
#include <array>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/path/AIDestinationSetter.h"
#include "engine/path/AIPath.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Transform;
}
class ParkingMono;

// One log line from its pieces, written one after another.
template <class... A>
std::string BoardLine(const A&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

// The numbers of N project layers by name, each looked up once (until Reset);
// -1 for a name the project does not have.
template <size_t N>
class NamedLayers {
 public:
  explicit NamedLayers(std::array<const char*, N> names) : names_(names) { Reset(); }
  int Get(size_t i) {
    if (layers_[i] == kUnknown) layers_[i] = engine::LayerMask::NameToLayer(names_[i]);
    return layers_[i];
  }
  void Reset() { layers_.fill(kUnknown); }

 private:
  static constexpr int kUnknown = -2;
  std::array<const char*, N> names_;
  std::array<int, N> layers_{};
};

// The physics layers by the project's layer names, looked up once.
struct LayConst {
  static int playerLay();
  static int npcLay();
  static int wallLay();
  static int RoadCenterLay();
  static int OtherLay();
  // Names the project's layers in the engine; the start-up calls it once.
  static void SetProjectLayerNames();
  // Forgets the looked-up numbers (after the names changed), the side mode's too.
  static void Reset();
};

// Counts the distinct board cars in front of a car.
class CarLayerRaycast {
 public:
  static constexpr int32_t kMask = 256;
  static constexpr float kLength = 50;
  // `self` is never counted; nor is a car that has left the board.
  int RaycastCheckLayer(engine::Vector3 originA, engine::Vector3 originB, engine::Vector3 direction,
                        const class PlayerControl* self = nullptr);

 private:
  std::array<engine::RaycastHit, 20> hitsA_{}, hitsB_{};
  std::array<const void*, 40> seen_{};
};

// Aims the car's path follower at its spot or at the level's exit.
class Zelk_AIDestinationSetter : public engine::AIDestinationSetter {
 public:
  void OnEnable() override;
  void Update() override;
  void GoToParking(engine::Transform* spot);
  void GoToTarget();

 private:
  engine::Ref<engine::Transform> aimed_;
};

// The road trigger: hands a car driving out of its row to path finding.
class PlayerSwitchAStarCollider : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void Handle(engine::GameObject* go);
};

// The exit gate: a leaving car is no longer waited for.
class GateControl : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider* other) override;
  // Rich-text sub-meshes to clean up at quit; this engine's rich text makes
  // none, so there is nothing to find.
  void OnApplicationQuit() override;
};

// A barrier shuttling between its two rail points.
class RailBarrierMono : public engine::Behaviour {
 public:
  bool isHorzontal = false;
  float speed = 10;
  void Start() override;
  void Update() override;
  int TargetIndex() const { return index_; }

 private:
  engine::Ref<engine::Transform> barrier_;
  std::array<engine::Vector3, 2> points_{};
  int index_ = 0;
};

// The smoke node under a car: keeps a unit world scale under a scaled car.
class SceneEffLoader : public engine::Behaviour {
 public:
  void Start() override;
  void ShowEff(engine::Vector3 direction, bool flag);
  void HideEff();
  void ChangeEffDir(engine::Vector3 direction) {}
};

class AnimatorWalk : public engine::Behaviour {
 public:
  void OnEnable() override;
};

class AStarMono : public engine::Behaviour {
 public:
  void Start() override;
};

class CarColorInfo : public engine::Behaviour {};

void RegisterBoardHelperTypes();
