/*
 * Fills the level owner and the passenger queue with the objects and transforms they need, looked
 * up from paths in the scene file. The registered reader puts those paths into the component and
 * Awake resolves them, so the paths must be read first.
 */
#include "game/play/level/LevelSceneAnchors.h"

#include "engine/core/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"
#include "game/play/board/GameManager.h"
#include "game/play/board/WaitCarPensonGenerate.h"

void LevelSceneAnchors::Awake() {
  if (GameManager* gm = owner.Resolve<GameManager>(this)) {
    // An anchor that does not resolve leaves the owner's field as it was, so the check below looks
    // at the fields and not at the paths.
    if (engine::Transform* cam = camera.Resolve<engine::Transform>(this)) gm->CamGo = cam->gameObject();
    if (engine::Transform* target = exit.Resolve<engine::Transform>(this)) gm->targetGo = target;
    if (engine::Transform* a = astar.Resolve<engine::Transform>(this)) gm->AStar = a->gameObject();
    if (!gm->CamGo || !gm->targetGo) GameFrame::CLog::Error("level scene: the owner's camera or exit is missing");
  }
  if (WaitCarPensonGenerate* q = queue.Resolve<WaitCarPensonGenerate>(this)) {
    q->spawnPoint = spawnPoint.Resolve<engine::Transform>(this);
    q->pathPoint = pathPoint.Resolve<engine::Transform>(this);
    if (!q->spawnPoint || !q->pathPoint) GameFrame::CLog::Error("level scene: the queue's spawn or path point is missing");
    // Unlike the owner's fields these are assigned even when null. The four odd and even points
    // are optional, so their absence is not logged.
    q->spwanPoint_Odd = spawnPointOdd.Resolve<engine::Transform>(this);
    q->spwanPoint_Even = spawnPointEven.Resolve<engine::Transform>(this);
    q->pathPoint_Odd = pathPointOdd.Resolve<engine::Transform>(this);
    q->pathPoint_Even = pathPointEven.Resolve<engine::Transform>(this);
  }
}

void RegisterLevelSceneAnchors() {
  engine::ComponentFactory::Register<LevelSceneAnchors>(
      "LevelSceneAnchors", [](LevelSceneAnchors& a, const engine::TemplateFields& f) {
        f.Read("owner", a.owner.path);
        f.Read("queue", a.queue.path);
        f.Read("camera", a.camera.path);
        f.Read("exit", a.exit.path);
        f.Read("astar", a.astar.path);
        f.Read("spawnPoint", a.spawnPoint.path);
        f.Read("pathPoint", a.pathPoint.path);
        f.Read("spawnPointOdd", a.spawnPointOdd.path);
        f.Read("spawnPointEven", a.spawnPointEven.path);
        f.Read("pathPointOdd", a.pathPointOdd.path);
        f.Read("pathPointEven", a.pathPointEven.path);
      });
}
