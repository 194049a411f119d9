#pragma once
// The road object of the game scene: the scene anchors the board builder
// needs, the corners of the road ring and the walkable mesh that the
// path-finding graph is scanned from.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine
class GameSceneBuilder;
class WaitCarPensonGenerate;

class RoadMeshGenerate : public engine::Behaviour {
 public:
  // Corners of the road ring, in this order.
  std::array<engine::Vector2Int, 4> godpoints{};
  // Scene anchors, named by path in the scene: the level root, the parent of
  // recycled objects, the parent of the scene skin, and the passenger queue.
  engine::ObjectPath levelTransform, ScenePoolGo, SceneTransform, waitCarPensonGenerate;

  // Hands the builder this road object and the anchors.
  void SetGameObjects(GameSceneBuilder& builder);
  void OnInit();
  void ShowSceneGo(bool show);
  engine::GameObject* GetLevelTransform() const;
};

// The road ring and the eight lanes as unit squares on the ground plane.
std::shared_ptr<engine::Mesh> MakeRoadMesh(const std::array<engine::Vector2Int, 4>& corners);
// Gives the road object that mesh behind a disabled renderer: it is walked, never drawn.
void BuildRoadMesh(engine::GameObject& road, const std::array<engine::Vector2Int, 4>& corners);
// Reads the anchors' paths from a scene's fields.
void RegisterRoadMeshGenerate();
