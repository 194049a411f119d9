/*
 * Builds the flat mesh of unit squares for the game scene's road and hands the scene builder the
 * objects that the component's paths resolve to. The registered reader fills those paths from
 * template fields, and they are resolved again at each use. OnInit sets the four corners; passed
 * to BuildRoadMesh, such corners become a mesh on the road object's filter.
 */
#include "game/play/level/RoadMeshGenerate.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/play/board/WaitCarPensonGenerate.h"
#include "game/play/level/GameSceneBuilder.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

struct QuadSink {
  std::vector<engine::Vector3> vertices;
  std::vector<int> triangles;

  void AddRoadQuad(int x, int y, float s = 1.0f) {
    const int n = static_cast<int>(vertices.size());
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    vertices.emplace_back(fx * s, 0.0f, fy * s);
    vertices.emplace_back(fx * s, 0.0f, (fy + 1) * s);
    vertices.emplace_back((fx + 1) * s, 0.0f, fy * s);
    vertices.emplace_back((fx + 1) * s, 0.0f, (fy + 1) * s);
    // Both triangles wind the same way, so the recalculated normals point up. Squares share no
    // vertices; n is the vertex count before this one.
    triangles.insert(triangles.end(), {n, n + 1, n + 2, n + 1, n + 3, n + 2});
  }
};

}  // namespace

void RoadMeshGenerate::SetGameObjects(GameSceneBuilder& builder) {
  builder.SetGameObjects(gameObject(), levelTransform.Resolve<engine::Transform>(this),
                         ScenePoolGo.Resolve<engine::Transform>(this),
                         waitCarPensonGenerate.Resolve<WaitCarPensonGenerate>(this),
                         SceneTransform.Resolve<engine::Transform>(this));
}

void RoadMeshGenerate::ShowSceneGo(bool show) {
  if (engine::Transform* scene = SceneTransform.Resolve<engine::Transform>(this)) scene->gameObject()->SetActive(show);
}

engine::GameObject* RoadMeshGenerate::GetLevelTransform() const {
  engine::Transform* level = levelTransform.Resolve<engine::Transform>(this);
  return level ? level->gameObject() : nullptr;
}

void RegisterRoadMeshGenerate() {
  engine::ComponentFactory::Register<RoadMeshGenerate>(
      "RoadMeshGenerate", [](RoadMeshGenerate& r, const engine::TemplateFields& f) {
        f.Read("levelTransform", r.levelTransform.path);
        f.Read("ScenePoolGo", r.ScenePoolGo.path);
        f.Read("SceneTransform", r.SceneTransform.path);
        f.Read("waitCarPensonGenerate", r.waitCarPensonGenerate.path);
      });
}

// MakeRoadMesh relies on this order: c[0] above c[1] and c[3] above c[2] in y, c[1] left of c[2].
// Swapped corners would leave its loops empty.
void RoadMeshGenerate::OnInit() { godpoints = {{{-17, -3}, {-17, -42}, {17, -42}, {17, -3}}}; }

std::shared_ptr<engine::Mesh> MakeRoadMesh(const std::array<engine::Vector2Int, 4>& c) {
  QuadSink q;
  // With the corners from OnInit this side covers y -41 to -3 at x -17; the corner square at y -42
  // belongs to the next run.
  for (int y = c[1].y + 1; y <= c[0].y; ++y) q.AddRoadQuad(c[1].x, y);
  for (int x = c[1].x; x <= c[2].x - 1; ++x) q.AddRoadQuad(x, c[1].y);
  // A square reaches one unit towards positive x, so a corner at 17 takes squares from 16 to 17.
  for (int y = c[2].y; y <= c[3].y - 1; ++y) q.AddRoadQuad(c[2].x - 1, y);
  for (int x = c[0].x + 1; x <= c[3].x + 29; ++x) q.AddRoadQuad(x, c[3].y);
  // The lanes from the parking row down to the ring.
  for (int lane : {-10, -7, -4, -1, 2, 5, 8, 11})
    for (float y = -3; y < 5.54f; y += 1) q.AddRoadQuad(lane, static_cast<int>(y));
  auto mesh = std::make_shared<engine::Mesh>("RoadMesh");
  mesh->SetVertices(std::move(q.vertices));
  mesh->SetTriangles(std::move(q.triangles));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

void BuildRoadMesh(engine::GameObject& road, const std::array<engine::Vector2Int, 4>& corners) {
  auto* filter = road.GetOrAddComponent<engine::MeshFilter>();
  road.GetOrAddComponent<engine::MeshRenderer>()->SetEnabled(false);
  filter->SetMesh(MakeRoadMesh(corners));
}
