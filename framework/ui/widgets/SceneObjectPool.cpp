/*
 * Keeps a queue of waiting copies for each pooled template, keyed by instance id, and a second map
 * from each lent copy to its template. CreatePool opens a queue, Spawn takes from its front or
 * makes a new copy, and Recycle follows the second map to append the copy to the right queue.
 * OnInit must come before recycling, since Recycle does nothing without the root.
 */
#include "framework/ui/widgets/SceneObjectPool.h"

#include "engine/assets/Asset.h"
#include "engine/core/Transform.h"
#include "framework/boot/CLog.h"

namespace GameFrame {

namespace {

// Controllers given up by OnDispose: kept until the framework's reset, as a
// caller may still hold one.
std::vector<std::unique_ptr<SceneObjectPool>>& Retired() {
  static std::vector<std::unique_ptr<SceneObjectPool>> retired;
  return retired;
}

}  // namespace

void SceneObjectPool::OnInit() {
  auto* root = engine::GameObject::Create("Pool");
  engine::Object::DontDestroyOnLoad(root);
  root->SetActive(false);
  poolRoot = root;
}

void SceneObjectPool::OnDispose() {
  if (engine::GameObject* root = poolRoot.Get()) engine::Object::Destroy(root);
  poolRoot = nullptr;
  // Moving the pointer out instead of resetting it keeps this object alive while its own method is
  // still running. The reset callback is added only when the list is empty, so several disposals
  // before one reset share it.
  if (instance.get() == this) {
    if (Retired().empty()) AddInstanceReset([] { Retired().clear(); });
    Retired().push_back(std::move(instance));
  }
}

bool SceneObjectPool::HasPool(const engine::GameObject* prefab) const {
  return prefab && freeLists.count(prefab->GetInstanceID()) > 0;
}

std::vector<engine::GameObject*> SceneObjectPool::FreeList(const engine::GameObject* prefab) const {
  std::vector<engine::GameObject*> out;
  if (!prefab) return out;
  if (auto it = freeLists.find(prefab->GetInstanceID()); it != freeLists.end())
    for (const auto& ref : it->second) out.push_back(ref.Get());
  return out;
}

bool SceneObjectPool::IsSpawned(const engine::GameObject* obj) const {
  return obj && spawned.count(obj->GetInstanceID()) > 0;
}

engine::GameObject* SceneObjectPool::MakeCopy(engine::GameObject* prefab) {
  return engine::ObjectTemplate::Copy(*prefab);
}

void SceneObjectPool::CreatePool(engine::GameObject* prefab, int count) {
  if (!prefab) {
    CLog::Error("prefab 加载错误，请检查");
    return;
  }
  // Only the first call for a template has an effect: after a call with 2, a call with 5 adds
  // nothing. A count of 0 still opens an empty pool, which is enough for Spawn to track its
  // copies.
  auto [it, added] = freeLists.try_emplace(prefab->GetInstanceID());
  if (!added || count <= 0) return;
  // Copies are taken while the template is inactive; its earlier flag is put back after the loop.
  const bool wasActive = prefab->ActiveSelf();
  prefab->SetActive(false);
  auto& list = it->second;
  while (static_cast<int>(list.size()) < count) {
    engine::GameObject* copy = MakeCopy(prefab);
    copy->transform()->SetPositionAndRotation(prefab->transform()->Position(), prefab->transform()->Rotation());
    copy->transform()->SetParent(poolRoot ? poolRoot->transform() : nullptr, true);
    list.emplace_back(copy);
  }
  prefab->SetActive(wasActive);
}

engine::GameObject* SceneObjectPool::Spawn(engine::GameObject* prefab, engine::Transform* parent) {
  return Spawn(prefab, parent, engine::Vector3::zero(), engine::Vector3::one(), engine::Quaternion::identity());
}

void SceneObjectPool::Place(engine::GameObject* copy, engine::Transform* parent, engine::Vector3 localPosition,
                            engine::Vector3 localScale, engine::Quaternion localRotation) {
  engine::Transform* t = copy->transform();
  t->SetParent(parent, false);
  t->SetLocalPosition(localPosition);
  t->SetLocalScale(localScale);
  t->SetLocalRotation(localRotation);
  copy->SetActive(true);
}

engine::GameObject* SceneObjectPool::Spawn(engine::GameObject* prefab, engine::Transform* parent,
                                           engine::Vector3 localPosition, engine::Vector3 localScale,
                                           engine::Quaternion localRotation) {
  if (!prefab) {
    CLog::Error("prefab 加载错误，请检查");
    return nullptr;
  }
  auto it = freeLists.find(prefab->GetInstanceID());
  if (it == freeLists.end()) {
    // Without a pool the copy is not recorded in spawned, so Recycle will destroy it.
    engine::GameObject* copy = MakeCopy(prefab);
    Place(copy, parent, localPosition, localScale, localRotation);
    return copy;
  }
  engine::GameObject* copy = nullptr;
  auto& list = it->second;
  // Dead entries are dropped as they are met: from a queue of one destroyed and one live copy,
  // both are popped and the live one is used. If none is left, a new copy is made, so a pool can
  // outgrow its starting count.
  while (!copy && !list.empty()) {
    engine::GameObject* front = list.front().Get();
    list.pop_front();
    // A copy destroyed this frame still exists until the frame ends.
    if (front && !front->IsDestroying()) copy = front;
  }
  if (!copy) copy = MakeCopy(prefab);
  Place(copy, parent, localPosition, localScale, localRotation);
  spawned[copy->GetInstanceID()] = prefab->GetInstanceID();
  return copy;
}

void SceneObjectPool::Recycle(engine::GameObject* obj) {
  if (instance.get() != this || !poolRoot || !obj) return;
  if (auto it = spawned.find(obj->GetInstanceID()); it != spawned.end()) {
    ReturnToPool(obj, it->second);
    return;
  }
  CLog::Warning("没回收物体，请检查代码" + obj->Name());
  engine::Object::Destroy(obj);
}

void SceneObjectPool::ReturnToPool(engine::GameObject* obj, int prefabId) {
  auto list = freeLists.find(prefabId);
  if (list == freeLists.end()) return;
  list->second.emplace_back(obj);
  // Erasing the record ends the loan: a second Recycle of the same copy takes the destroy branch,
  // and Spawn later skips the dead entry.
  spawned.erase(obj->GetInstanceID());
  obj->transform()->SetParent(poolRoot->transform(), false);
  obj->SetActive(false);
}

}  // namespace GameFrame
