/*
 * Hands out scene objects by asset name, reusing an idle copy when the pool has one and otherwise
 * loading a template by one of three routes. AppSetting::UseNewRes picks the package route; in the
 * older mode useAssetCache_ chooses between AssetbundleModule and ResourcesModule. New objects
 * pass through Hand, which puts them in the pool before the caller sees them. CreateObjectPool has
 * to run first, since Spawn answers null without a pool.
 */
#include "framework/resources/NormalPool.h"

#include "framework/resources/PackageResources.h"

#include "framework/storage/AppSetting.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameEntry.h"
#include "framework/resources/AssetbundleModule.h"
#include "framework/resources/ResLoadHelper.h"
#include "framework/resources/ResourcesModule.h"

namespace GameFrame {

NormalPoolObject::NormalPoolObject(std::string name, engine::GameObject* go, engine::Transform* idleParent)
    : ObjectBase(std::move(name), go), go_(go), idleParent_(idleParent) {}

// savedParent_ is empty until the first OnUnspawn, so an object not yet given back stays where it
// is. The parent is set before activation, so the object wakes in its final place.
void NormalPoolObject::OnSpawn() {
  auto* go = go_.Get();
  if (!go) return;
  if (auto* parent = savedParent_.Get()) go->transform()->SetParent(parent, false);
  go->SetActive(true);
}

void NormalPoolObject::OnUnspawn() {
  auto* go = go_.Get();
  if (!go) return;
  // Must be read before the move below, or the idle parent would be remembered as the place to
  // return to.
  savedParent_ = engine::Ref<engine::Transform>(go->transform()->Parent());
  go->SetActive(false);
  go->transform()->SetParent(idleParent_.Get(), false);
}

void NormalPoolObject::Release() {
  if (auto* go = go_.Get()) engine::Object::Destroy(go);
}

void NormalPool::CreateObjectPool(const std::string& poolName, int capacity, float expireTime,
                                  engine::Transform* idleParent, bool useAssetCache) {
  auto* manager = GameFrameEntry::GetModule<ObjectPoolManager>();
  if (!manager) return;
  poolName_ = poolName;
  idleParent_ = engine::Ref<engine::Transform>(idleParent);
  useAssetCache_ = useAssetCache;
  pool_ = manager->CreateSingleSpawnObjectPool<NormalPoolObject>(poolName);
  // One number drives both the release interval and the expiry age: 60 sets both to 60.
  pool_->SetAutoReleaseInterval(expireTime);
  pool_->SetCapacity(capacity);
  pool_->SetExpireTime(expireTime);
  pool_->SetPriority(0);
  // Entries remembered for an earlier pool are forgotten; the next cached spawn of each name loads
  // again.
  entryCache_.clear();
}

void NormalPool::Hand(const std::string& assetName, engine::GameObject* go, const SpawnHandler& onSpawned) {
  // Registered before the callback runs, so a callback that gives the object straight back finds
  // it in the pool. A null object is not registered but is still reported.
  if (go && pool_) pool_->Register(std::make_unique<NormalPoolObject>(assetName, go, idleParent_.Get()), true);
  if (onSpawned) onSpawned(go);
}

void NormalPool::SpawnFromEntry(const std::string& assetName, ResourcesInfo* entry, const SpawnHandler& onSpawned) {
  engine::GameObject* go = nullptr;
  if (entry && entry->MyAssetBundle()) {
    std::string full = ResLoadHelper::GetIntactBundleName(assetName + AssetbundleModule::kTemplateExtension,
                                                          *entry->MyAssetBundle());
    go = entry->Instantiate(full, false);
  }
  Hand(assetName, go, onSpawned);
}

void NormalPool::Spawn(const std::string& assetName, SpawnHandler onSpawned) {
  if (!pool_) {
    if (onSpawned) onSpawned(nullptr);
    return;
  }
  if (auto* idle = pool_->Spawn(assetName)) {
    if (onSpawned) onSpawned(idle->Object());
    return;
  }
  // The callbacks capture a raw `this`. This weak pointer expires with the pool, so a load that
  // ends later can tell that `this` is gone; a shared copy would defeat that.
  std::weak_ptr<int> life = life_;
  if (AppSetting::UseNewRes) {
    IPackageResources* package = PackageResources::Get();
    if (!package) {
      CLog::Error("NormalPool: the package resource module is not available; cannot load " + assetName);
      if (onSpawned) onSpawned(nullptr);
      return;
    }
    package->LoadPrefab(assetName, [this, life, assetName, onSpawned](PackageHandle h) {
      if (life.expired()) return;
      engine::GameObject* go = h ? h->Instantiate(false) : nullptr;
      // A template that gives no object spawns nothing.
      if (go) Hand(assetName, go, onSpawned);
    });
    return;
  }
  if (!useAssetCache_) {
    auto* module = GameFrameEntry::GetModule<AssetbundleModule>();
    if (!module) {
      if (onSpawned) onSpawned(nullptr);
      return;
    }
    module->SynLoadPrefab(assetName, [this, life, assetName, onSpawned](engine::GameObject* go) {
      if (life.expired()) {
        // This route delivers a finished object, which nobody would own once the pool is gone. The
        // other two deliver a handle or entry and can simply return.
        if (go) engine::Object::Destroy(go);
        return;
      }
      Hand(assetName, go, onSpawned);
    });
    return;
  }
  // A released entry counts as absent and leads to a fresh load.
  if (auto it = entryCache_.find(assetName); it != entryCache_.end() && !it->second->IsReleased()) {
    SpawnFromEntry(assetName, it->second, onSpawned);
    return;
  }
  auto* resources = GameFrameEntry::GetModule<ResourcesModule>();
  if (!resources) {
    if (onSpawned) onSpawned(nullptr);
    return;
  }
  resources->LoadPrefab(assetName, [this, life, assetName, onSpawned](ResourcesInfo* entry) {
    if (life.expired()) return;
    if (entry) {
      auto it = entryCache_.find(assetName);
      // Two spawns of one name may both be loading. The first live entry to arrive stays cached,
      // and a later one replaces it only if it was released.
      if (it == entryCache_.end() || it->second->IsReleased()) entryCache_[assetName] = entry;
    }
    SpawnFromEntry(assetName, entry, onSpawned);
  });
}

void NormalPool::UnSpawn(engine::GameObject* target) {
  if (pool_) pool_->Unspawn(target);
}

}  // namespace GameFrame
