#pragma once
// Wires the level owner and the passenger queue of the game scene to their
// scene anchors (named by path in the scene file) as the scene wakes.
#include "engine/core/Component.h"
#include "engine/core/ObjectPath.h"

class LevelSceneAnchors : public engine::Behaviour {
 public:
  // The objects holding GameManager and WaitCarPensonGenerate.
  engine::ObjectPath owner, queue;
  // GameManager.CamGo and targetGo: the board camera's object and the exit.
  engine::ObjectPath camera, exit;
  // The path-finding object, shared with the side mode.
  engine::ObjectPath astar;
  // WaitCarPensonGenerate.spawnPoint and pathPoint.
  engine::ObjectPath spawnPoint, pathPoint;
  // The same for the odd and even queues of a double-queue level; optional.
  engine::ObjectPath spawnPointOdd, spawnPointEven, pathPointOdd, pathPointEven;

  void Awake() override;
};

void RegisterLevelSceneAnchors();
