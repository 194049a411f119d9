/*
 * Builds a graph of triangles from a source surface and finds tight paths over it. A scan places
 * the vertices in the world, welds those that meet and links triangles that share an edge. A
 * search takes the triangles nearest to both ends, runs A* from centroid to centroid, then pulls
 * the path tight through the crossed edges, so centroids choose the corridor and not the points. A
 * new source or placement has no effect on searches until the next scan.
 */
#include "engine/path/NavMeshGraph.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/physics/ShapeMath.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Twice the signed area of (o, a, b) on the x-z plane; positive when b lies
// counter-clockwise of a as seen from above.
float Cross(Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// The limit is on the squared distance, so points within 0.0001 units count as one.
bool Same(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-8f; }

bool InsideXZ(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
  bool neg = d1 < -1e-6f || d2 < -1e-6f || d3 < -1e-6f;
  bool pos = d1 > 1e-6f || d2 > 1e-6f || d3 > 1e-6f;
  // Only mixed signs put the point outside, so either winding works and a point on an edge counts
  // as inside.
  return !(neg && pos);
}

}  // namespace

class MeshScan : public GraphScan {
 public:
  explicit MeshScan(NavMeshGraph& g) : g_(g) {}
  // The mesh is small enough to build in one step; the second call ends the scan.
  bool MoveNext() override {
    if (step_ == 0) g_.Build();
    return step_++ == 0;
  }
  float Progress() const override { return step_ > 0 ? 1.0f : 0.0f; }

 private:
  NavMeshGraph& g_;
  int step_ = 0;
};

void NavMeshGraph::SetSourceMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  sourceMesh_ = nullptr;
  vertices_ = std::move(vertices);
  triangles_.clear();
  int n = int(vertices_.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Checked here once, because Build indexes the vertices without a test.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    triangles_.insert(triangles_.end(), {a, b, c});
  }
}

void NavMeshGraph::SetSourceMesh(const Mesh& mesh) {
  SetSourceMesh(mesh.Vertices(), mesh.Triangles());
  // Must follow the call above, which clears the recorded mesh.
  sourceMesh_ = &mesh;
  sourceVersion_ = mesh.Version();
}

void NavMeshGraph::Scan() { Build(); }

std::unique_ptr<GraphScan> NavMeshGraph::ScanAsync() { return std::make_unique<MeshScan>(*this); }

void NavMeshGraph::Build() {
  world_.clear();
  tris_.clear();
  centroids_.clear();
  links_.clear();
  // Weld vertices that meet (quads laid one by one repeat their corners).
  std::map<std::tuple<long, long, long>, int> weld;
  auto key = [](Vector3 p) {
    // Thousandths of a world unit: x = 1.0001 and 1.0004 both round to 1000 and weld, while 1.0006
    // goes to 1001 and stays apart.
    return std::make_tuple(std::lround(p.x * 1000), std::lround(p.y * 1000), std::lround(p.z * 1000));
  };
  std::vector<int> remap(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    Vector3 w = offset_ + rotation_ * (vertices_[i] * scale_);
    auto [it, added] = weld.emplace(key(w), int(world_.size()));
    if (added) world_.push_back(w);
    remap[i] = it->second;
  }
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    std::array<int, 3> t{remap[triangles_[i]], remap[triangles_[i + 1]], remap[triangles_[i + 2]]};
    // Dropped triangles shift the numbering, so a node index need not match the source triangle's.
    if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) continue;  // degenerate
    tris_.push_back(t);
    centroids_.push_back((world_[t[0]] + world_[t[1]] + world_[t[2]]) / 3.0f);
  }
  links_.assign(tris_.size(), {});
  std::map<std::pair<int, int>, int> edgeOwner;
  for (int ti = 0; ti < int(tris_.size()); ++ti)
    for (int k = 0; k < 3; ++k) {
      int a = tris_[ti][k], b = tris_[ti][(k + 1) % 3];
      // Sorted, since two neighbours may run along the edge in opposite directions. The first
      // triangle owns the edge; a third one on it links to that owner only.
      auto e = std::minmax(a, b);
      auto [it, added] = edgeOwner.emplace(e, ti);
      if (added) continue;
      int other = it->second;
      float cost = Vector3::Distance(centroids_[ti], centroids_[other]);
      links_[ti].push_back({other, a, b, cost});
      links_[other].push_back({ti, a, b, cost});
    }
  ComputeAreas([this](int n, auto&& visit) { ForEachNeighbour(n, visit); });
}

int NavMeshGraph::NearestNode(Vector3 p) const {
  int best = -1;
  float bestD = 0;
  for (int i = 0; i < int(tris_.size()); ++i) {
    const auto& t = tris_[i];
    Vector3 a = world_[t[0]], b = world_[t[1]], c = world_[t[2]];
    float d;
    if (InsideXZ(p, a, b, c)) {
      // Inside from above: only the height differs.
      Vector3 q = detail::ClosestPointOnTriangle(p, a, b, c);
      // Scaled down so that triangles above or below the point beat those to the side: 4 units of
      // height score 0.004, a triangle 1 unit aside scores 1. Between stacked floors the closer
      // height wins.
      d = std::fabs(q.y - p.y) * 1e-3f;
    } else {
      d = (detail::ClosestPointOnTriangle(p, a, b, c) - p).SqrMagnitude();
    }
    if (best < 0 || d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return best;
}

Path NavMeshGraph::FindPath(Vector3 start, Vector3 end) const {
  Path path;
  int s = NearestNode(start), e = NearestNode(end);
  if (s < 0 || e < 0 || !Connected(s, e)) {
    path.error = true;
    path.errorLog = s < 0 || e < 0 ? "The graph has no nodes" : "The end cannot be reached from the start";
    return path;
  }
  Vector3 goal = centroids_[e];
  // Links cost the distance between centroids, so the straight line never exceeds the real cost.
  auto heuristic = [&](int n) { return Vector3::Distance(centroids_[n], goal); };
  if (!search_.Run(NodeCount(), s, e, [this](int n, auto&& visit) { ForEachNeighbour(n, visit); }, heuristic,
                   path.nodes)) {
    path.error = true;
    path.errorLog = "The end cannot be reached from the start";
    return path;
  }
  // The ends, held onto their triangles.
  auto onTri = [&](int n, Vector3 p) {
    const auto& t = tris_[n];
    return detail::ClosestPointOnTriangle(p, world_[t[0]], world_[t[1]], world_[t[2]]);
  };
  Vector3 from = onTri(s, start), to = onTri(e, end);
  // Portals between consecutive triangles, left and right as seen travelling.
  std::vector<std::pair<Vector3, Vector3>> portals;  // (left, right)
  // Point-sized portals let the loop treat both ends like edges. Within one triangle they are the
  // only two, and the path is the straight line between them.
  portals.push_back({from, from});
  for (size_t i = 0; i + 1 < path.nodes.size(); ++i) {
    int n = path.nodes[i], m = path.nodes[i + 1];
    for (const Link& l : links_[n])
      if (l.other == m) {
        Vector3 a = world_[l.a], b = world_[l.b];
        if (Cross(centroids_[n], a, b) > 0)
          portals.push_back({b, a});
        else
          portals.push_back({a, b});
        break;
      }
  }
  portals.push_back({to, to});
  // The funnel: the apex advances to a portal corner whenever the sides cross.
  std::vector<Vector3>& out = path.vectorPath;
  Vector3 apex = portals[0].first, left = portals[0].first, right = portals[0].second;
  size_t apexI = 0, leftI = 0, rightI = 0;
  out.push_back(apex);
  for (size_t i = 1; i < portals.size(); ++i) {
    Vector3 pl = portals[i].first, pr = portals[i].second;
    // Only a right corner that does not widen the funnel is considered; one that swings outward is
    // passed over.
    if (Cross(apex, right, pr) >= 0) {
      // A side still at the apex accepts the corner; otherwise it must stay short of the left
      // side.
      if (Same(apex, right) || Cross(apex, left, pr) < 0) {
        right = pr;
        rightI = i;
      } else {
        // The right side has reached or crossed the left, so the path has to turn at the left
        // corner.
        if (!Same(out.back(), left)) out.push_back(left);
        apex = left;
        apexI = leftI;
        right = left = apex;
        rightI = leftI = apexI;
        // The loop's increment resumes just past the corner's portal: a corner from portal 3
        // noticed at portal 6 restarts at 4, because those between were judged from the old apex.
        i = apexI;
        continue;
      }
    }
    // Mirror image of the right side, with the signs turned round.
    if (Cross(apex, left, pl) <= 0) {
      if (Same(apex, left) || Cross(apex, right, pl) > 0) {
        left = pl;
        leftI = i;
      } else {
        if (!Same(out.back(), right)) out.push_back(right);
        apex = right;
        apexI = rightI;
        right = left = apex;
        rightI = leftI = apexI;
        i = apexI;
        continue;
      }
    }
  }
  if (out.empty() || !Same(out.back(), to)) out.push_back(to);
  return path;
}

}  // namespace engine
