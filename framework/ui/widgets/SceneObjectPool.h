#pragma once
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "framework/data/ControlBase.h"
#include "framework/data/IControl.h"

namespace GameFrame {

// Copies of scene-object templates for reuse: a caller spawns a copy of a
// template under a parent and later recycles it; recycled copies wait,
// inactive, under the hidden root "Pool" until the same template is spawned
// again. Templates are told apart by object, so a pool ends with its template.
class SceneObjectPool : public ControlBase<SceneObjectPool>, public IControl {
 public:
  void OnInit() override;
  void Updata(float elapsed, float realElapsed) override {}
  // Gives up the singleton (the next access makes a fresh controller) and
  // destroys the root with every waiting copy.
  void OnDispose() override;

  // Gives the template a pool and makes `count` copies ahead.
  void CreatePool(engine::GameObject* prefab, int count);
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent);
  engine::GameObject* Spawn(engine::GameObject* prefab, engine::Transform* parent, engine::Vector3 localPosition,
                            engine::Vector3 localScale, engine::Quaternion localRotation);
  // A copy spawned from a pool goes back to it; anything else is destroyed.
  void Recycle(engine::GameObject* obj);

  engine::GameObject* PoolRoot() const { return poolRoot.Get(); }
  bool HasPool(const engine::GameObject* prefab) const;
  // The waiting copies of a template, destroyed ones included, front first.
  std::vector<engine::GameObject*> FreeList(const engine::GameObject* prefab) const;
  bool IsSpawned(const engine::GameObject* obj) const;

 private:
  engine::GameObject* MakeCopy(engine::GameObject* prefab);
  static void Place(engine::GameObject* copy, engine::Transform* parent, engine::Vector3 localPosition,
                    engine::Vector3 localScale, engine::Quaternion localRotation);
  void ReturnToPool(engine::GameObject* obj, int prefabId);

  engine::Ref<engine::GameObject> poolRoot;
  // By instance id: an id is never given twice, so a destroyed template
  // cannot hand its pool to a new object.
  std::map<int, std::deque<engine::Ref<engine::GameObject>>> freeLists;
  std::map<int, int> spawned;  // copy -> template
};

}  // namespace GameFrame
