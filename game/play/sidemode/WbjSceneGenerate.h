#pragma once
// The side-mode road: four corner points round the grid, nine road pieces
// sized and tiled from them, the hidden mesh the road graph is scanned from,
// the places of the exit target, the barrier and the scenery, and the
// camera's angle and field of view.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
class Transform;
}  // namespace engine
class WbjGameSceneBuilder;

// Road corners p0 … p3 of a frame `width` × `height` (the grid plus 6 each way).
using WbjCorners = std::array<engine::Vector2Int, 4>;
WbjCorners WbjCornerPoints(int width, int height);

// One road piece as laid: its place (local to the scene root, or world), and
// its scale and texture tiling when the piece changes them.
struct WbjRoadPiece {
  engine::Vector3 position;
  bool world = false;
  std::optional<engine::Vector3> scale;
  std::optional<engine::Vector2> tiling;
};
// The nine pieces in the order roadItem_1 … roadItem_4, roadItem_mid_0 … roadItem_mid_4;
// `y` is the scene root's world height.
std::array<WbjRoadPiece, 9> WbjRoadLayout(const WbjCorners& p, float scaleRate, float y);
// The drivable surface: unit quads in four runs, for the path-finding scan.
std::shared_ptr<engine::Mesh> MakeWbjRoadMesh(const WbjCorners& p);
// A named child of the scenery group, its world place and a scale when it has one.
struct WbjSceneryPlace {
  const char* name;  // empty: the group itself
  engine::Vector3 position;
  std::optional<engine::Vector3> scale;
};
std::vector<WbjSceneryPlace> WbjSceneryLayout(const WbjCorners& p);
engine::Vector3 WbjParkTargetPos(const WbjCorners& p);
engine::Vector3 WbjGatePos(const WbjCorners& p);
// What the camera's field of view is multiplied by on a screen of this size
// (1 at the design's 1080 × 1920 and wider; more on taller screens).
float WbjScreenFactor(int screenWidth, int screenHeight);

class WbjSceneGenerate : public engine::Behaviour {
 public:
  static constexpr int kPieces = 9;
  // Road texture ids of the nine pieces, in piece order.
  static constexpr std::array<int, kPieces> kRoadTextureIds{3, 5, 4, 3, 1, 2, 1, 2, 1};

  float ScaleRate = 4;  // world units per texture repeat of a road piece
  int width = 17, height = 23;
  // The renderers of the nine road pieces, in piece order (found on first OnInit when empty).
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  WbjCorners godpoints{};
  // Scene anchors, by path in the scene.
  engine::ObjectPath levelTransform, TargetGo, zhamenGo, ScenePoolGo;
  std::array<engine::ObjectPath, kPieces> roadItems;
  // The puzzle owner's path-finding object, set by SetGameObjects.
  engine::Ref<engine::GameObject> pathFinderObject;

  // Hands the builder the scene root and the anchors.
  void SetGameObjects(WbjGameSceneBuilder& builder);
  // The corner points from width and height; finds the renderers once.
  void OnInit();
  engine::Transform* RoadItem(int i) const;
};

void RegisterWbjSceneGenerate();
