#pragma once
// The road object of the game scene: the corners of the road ring and the
// walkable mesh that the path-finding graph is scanned from.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Mesh;
}  // namespace engine

class RoadMeshGenerate : public engine::Behaviour {
 public:
  // Corners of the road ring, in this order.
  std::array<engine::Vector2Int, 4> godpoints{};

  void OnInit();
};

// The road ring and the eight lanes as unit squares on the ground plane.
std::shared_ptr<engine::Mesh> MakeRoadMesh(const std::array<engine::Vector2Int, 4>& corners);
// Gives the road object that mesh behind a disabled renderer: it is walked, never drawn.
void BuildRoadMesh(engine::GameObject& road, const std::array<engine::Vector2Int, 4>& corners);
