#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/runtime/ObjectPoolManager.h"

namespace GameFrame {

class ResourcesInfo;

// A pooled scene object; unspawned copies wait inactive under the idle parent.
class NormalPoolObject : public ObjectBase {
 public:
  NormalPoolObject(std::string name, engine::GameObject* go, engine::Transform* idleParent);
  void OnSpawn() override;
  void OnUnspawn() override;
  void Release() override;

  engine::GameObject* Object() const { return go_.Get(); }

 private:
  engine::Ref<engine::GameObject> go_;
  engine::Ref<engine::Transform> savedParent_;
  engine::Ref<engine::Transform> idleParent_;
};

// A pool of scene objects made from object templates by the older resource
// mode's modules when no idle copy exists.
class NormalPool {
 public:
  using SpawnHandler = std::function<void(engine::GameObject*)>;

  void CreateObjectPool(const std::string& poolName, int capacity, float expireTime, engine::Transform* idleParent,
                        bool useAssetCache);
  // The object arrives through `onSpawned`, at once or once loaded; empty
  // when the template cannot be loaded, so the caller never waits forever.
  void Spawn(const std::string& assetName, SpawnHandler onSpawned);
  void UnSpawn(engine::GameObject* target);

  ObjectPool<NormalPoolObject>* Pool() const { return pool_; }

 private:
  void Hand(const std::string& assetName, engine::GameObject* go, const SpawnHandler& onSpawned);
  void SpawnFromEntry(const std::string& assetName, ResourcesInfo* entry, const SpawnHandler& onSpawned);

  ObjectPool<NormalPoolObject>* pool_ = nullptr;
  engine::Ref<engine::Transform> idleParent_;
  std::map<std::string, ResourcesInfo*> entryCache_;
  std::string poolName_;
  bool useAssetCache_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace GameFrame
