/*
 * Fills the path components from template fields and registers them by name. A setter runs only
 * when a field for it was given, so a component otherwise keeps the values it was built with.
 * Registration ties a name to a component type, and overload resolution picks the Fill for that
 * type.
 */
#include "engine/path/PathComponents.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/path/AIDestinationSetter.h"
#include "engine/path/AIPath.h"
#include "engine/path/AstarPath.h"
#include "engine/path/GridGraph.h"
#include "engine/path/NavMeshGraph.h"
#include "engine/path/Seeker.h"

namespace engine {

namespace {

using F = TemplateFields;

void FillGrid(GridGraph& g, const F& f) {
  int width = g.Width(), depth = g.Depth();
  // Diameter and height repeat GridGraph's own defaults, as the graph has no getters for them;
  // giving one alone then leaves a new graph's other at its default.
  float nodeSize = g.NodeSize(), diameter = 1, height = 2;
  // Every field is read, whichever are given.
  const bool hasWidth = f.Read("width", width);
  const bool hasDepth = f.Read("depth", depth);
  const bool hasNodeSize = f.Read("nodeSize", nodeSize);
  const bool dims = hasWidth || hasDepth || hasNodeSize;
  if (dims) {
    // The three sizes are judged together: one bad value refuses them all, and the grid keeps the
    // size it had.
    if (width > 0 && depth > 0 && nodeSize > 0) g.SetDimensions(width, depth, nodeSize);
    else f.Refuse("width", "a grid needs a positive width, depth and node size");
  }
  Vector3 center = g.Center();
  if (f.Read("center", center)) g.SetCenter(center);
  uint32_t obstacles = static_cast<uint32_t>(g.ObstacleLayers()), ground = static_cast<uint32_t>(g.GroundLayers());
  if (f.ReadLayerMask("obstacleLayers", obstacles)) g.SetObstacleLayers(static_cast<int32_t>(obstacles));
  if (f.ReadLayerMask("groundLayers", ground)) g.SetGroundLayers(static_cast<int32_t>(ground));
  const bool hasDiameter = f.Read("collisionDiameter", diameter);
  const bool hasHeight = f.Read("collisionHeight", height);
  if (hasDiameter || hasHeight) g.SetCollisionSize(diameter, height);
  bool eight = true;
  if (f.Read("eightNeighbours", eight)) g.SetEightNeighbours(eight);
}

void Fill(AstarPath& a, const F& f) {
  bool scan = a.ScanOnStartup();
  if (f.Read("scanOnStartup", scan)) a.SetScanOnStartup(scan);
  // Order in the template matters: FindPath asks the first graph that has a node for the start.
  for (const F& g : f.Items("graphs")) {
    std::string type;
    g.Read("type", type);
    if (type == "GridGraph") FillGrid(*a.AddGraph<GridGraph>(), g);
    // Its surface is given in code (the road mesh); the scene only places it.
    else if (type == "NavMeshGraph") a.AddGraph<NavMeshGraph>();
    else g.Refuse("type", "no graph type '" + type + "' (GridGraph, NavMeshGraph)");
  }
}

// There is nothing to fill, but Reg calls Fill for every type it registers and needs this overload
// to compile.
void Fill(Seeker&, const F&) {}

void Fill(AIPath& p, const F& f) {
  float speed = p.MaxSpeed(), rotation = p.RotationSpeed(), repath = p.RepathRate(), end = p.EndReachedDistance();
  bool move = p.CanMove(), search = p.CanSearch(), stopped = p.IsStopped();
  if (f.Read("maxSpeed", speed)) p.SetMaxSpeed(speed);
  if (f.Read("rotationSpeed", rotation)) p.SetRotationSpeed(rotation);
  if (f.Read("repathRate", repath)) p.SetRepathRate(repath);
  if (f.Read("endReachedDistance", end)) p.SetEndReachedDistance(end);
  if (f.Read("canMove", move)) p.SetCanMove(move);
  if (f.Read("canSearch", search)) p.SetCanSearch(search);
  if (f.Read("isStopped", stopped)) p.SetIsStopped(stopped);
  Vector3 destination;
  // Without this field a new component's destination stays infinite, which HasDestination reads as
  // none.
  if (f.Read("destination", destination)) p.SetDestination(destination);
}

void Fill(AIDestinationSetter& d, const F& f) {
  std::string target;
  if (f.Read("target", target)) d.SetTargetPath(target);
  bool inner = d.CheckIsInnerRoadCenter();
  float hit = d.MaxHitDistance();
  if (f.Read("checkIsInnerRoadCenter", inner)) d.SetCheckIsInnerRoadCenter(inner);
  if (f.Read("maxHitDistance", hit)) d.SetMaxHitDistance(hit);
}

template <typename T>
void Reg(const char* name) {
  // A new component type needs its own Fill overload as well as a Reg line below.
  ComponentFactory::Register<T>(name, [](T& c, const F& f) { Fill(c, f); });
}

}  // namespace

void RegisterPathComponents() {
  Reg<AstarPath>("AstarPath");
  Reg<Seeker>("Seeker");
  Reg<AIPath>("AIPath");
  Reg<AIDestinationSetter>("AIDestinationSetter");
}

}  // namespace engine
