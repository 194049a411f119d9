#pragma once

namespace engine {

// Registers the path-finding types with the component factory, so object
// templates can carry them. Safe to call more than once.
//   AstarPath           {"scanOnStartup": true, "graphs": [{"type": "GridGraph", "width": 10, "depth": 10,
//                        "nodeSize": 1, "center": [x, y, z], "obstacleLayers": ["Car"] or a mask,
//                        "groundLayers": 0, "collisionDiameter": 1, "collisionHeight": 2,
//                        "eightNeighbours": true}]}
//   Seeker              {}
//   AIPath              {"maxSpeed": 1, "rotationSpeed": 360, "repathRate": 0.5, "endReachedDistance": 0.2,
//                        "canMove": true, "canSearch": true, "isStopped": false, "destination": [x, y, z]}
//   AIDestinationSetter {"target": "path/to/object", "checkIsInnerRoadCenter": true, "maxHitDistance": 0}
// All take "enabled".
void RegisterPathComponents();

}  // namespace engine
