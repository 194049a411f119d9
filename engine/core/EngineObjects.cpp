// The engine's store of scene objects: creation, components, activation,
// parents and sibling order, and deferred destruction.
#include <algorithm>
#include <unordered_set>

#include "engine/core/ComponentCast.h"
#include "engine/core/EdgeGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Stores the object before adding its transform. Only roots carry a scene_; a child sits in its
// parent's children_ instead, and one asked for under a parent being destroyed becomes a root.
// While a builder runs, roots go to creationScene_, not the active scene.
GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* g = owned.get();
  // objects_ and objectList_ run in step: storeIndex_ is the position in both, and RemoveFromStore
  // relies on it.
  g->storeIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  objectList_.push_back(g);
  g->transform_ = g->AddComponent<Transform>();
  if (parent && !parent->IsDestroying()) {
    g->parent_ = parent;
    parent->children_.push_back(g);
  } else {
    g->scene_ = creationScene_ ? creationScene_ : activeScene_;
    if (g->scene_) g->scene_->roots_.push_back(g);
  }
  g->activeInHierarchy_ = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
  return g;
}

void Engine::Attach(GameObject* owner, std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = owner;
  // Asked of every component a template builds: the cast is found once per type.
  if (auto* t = owner->transform_ ? ComponentCast<Transform>(raw) : nullptr) {
    // A derived transform takes the place of the plain one.
    t->CopyLocalFrom(*owner->transform_);
    // The plain one is freed by the assignment to components_[0], so its values are copied and it
    // is marked dead before that. The transform stays at index 0.
    owner->transform_->MarkDead();
    owner->components_[0] = std::move(c);
    owner->transform_ = t;
  } else {
    owner->components_.push_back(std::move(c));
  }
  // On an inactive object Awake waits for Activate. After the call the state is asked again, as
  // Awake may have switched the component or its object off, or already enabled it.
  if (owner->activeInHierarchy_ && !owner->IsDestroying()) {
    raw->awoken_ = true;
    GuardedCall("Awake", [raw] { raw->Awake(); }, raw);
    if (raw->IsAlive() && !raw->IsDestroying() && owner->activeInHierarchy_ && raw->IsEnabledSelf() &&
        !raw->enabledCalled_)
      Enable(raw);
  }
}

// Takes its place in the lists before OnEnable, so an OnEnable that disables itself finds slots to
// empty. A slot below 0 means not listed, which keeps a behaviour from being listed twice.
void Engine::Enable(Component* c) {
  c->enabledCalled_ = true;
  if (c->GetKind() == Object::Kind::Behaviour) {
    auto* b = static_cast<Behaviour*>(c);
    // The list of all of them, then the passes its type takes part in.
    static constexpr uint8_t kPassOf[kListCount] = {0, kFixedUpdatePass, kUpdatePass, kLateUpdatePass};
    for (int list = 0; list < kListCount; ++list)
      if ((list == kAllList || (b->passes_ & kPassOf[list])) && b->slots_[list] < 0) {
        b->slots_[list] = static_cast<int>(behaviours_[list].size());
        behaviours_[list].push_back(b);
      }
    if (!b->started_) pendingStart_.emplace_back(b);
  }
  GuardedCall("OnEnable", [c] { c->OnEnable(); }, c);
}

void Engine::Disable(Component* c) {
  c->enabledCalled_ = false;
  if (c->GetKind() == Object::Kind::Behaviour) {
    auto* b = static_cast<Behaviour*>(c);
    for (int list = 0; list < kListCount; ++list)
      if (int& slot = b->slots_[list]; slot >= 0) {
        // Emptied, not erased: a running pass and the other behaviours' slots depend on positions
        // staying put until CompactUpdatables.
        behaviours_[list][static_cast<size_t>(slot)] = nullptr;
        slot = -1;
        behavioursDirty_ = true;
      }
  }
  GuardedCall("OnDisable", [c] { c->OnDisable(); }, c);
}

void Engine::SetBehaviourEnabled(Behaviour* b, bool on) {
  if (b->enabled_ == on) return;
  b->enabled_ = on;
  GameObject* g = b->gameObject();
  if (!g || !g->activeInHierarchy_ || b->IsDestroying() || !b->awoken_) return;
  if (on && !b->enabledCalled_)
    Enable(b);
  else if (!on && b->enabledCalled_)
    Disable(b);
}

void Engine::RefreshActive(GameObject* g) {
  bool now = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_) && !g->IsDestroying();
  if (now == g->activeInHierarchy_) return;
  Activate(g, now);
}

void Engine::Activate(GameObject* g, bool active) {
  g->activeInHierarchy_ = active;
  Ref<GameObject> self(g);
  // By index, because Awake or OnEnable may add components. One added then is woken by Attach, and
  // the awoken_ and enabledCalled_ tests keep this loop from doing it again.
  for (size_t i = 0; i < g->components_.size(); ++i) {
    Component* c = g->components_[i].get();
    if (c->IsDestroying()) continue;
    if (active) {
      if (!c->awoken_) {
        c->awoken_ = true;
        GuardedCall("Awake", [c] { c->Awake(); }, c);
      }
      if (!self || !g->activeInHierarchy_) return;  // Awake deactivated or destroyed it
      if (c->IsEnabledSelf() && !c->enabledCalled_) Enable(c);
    } else {
      if (c->enabledCalled_) Disable(c);
      StopRoutinesOf(c);
    }
    if (!self || g->activeInHierarchy_ != active) return;
  }
  auto children = g->children_;
  for (GameObject* ch : children) {
    Ref<GameObject> r(ch);
    if (!r || ch->parent_ != g) continue;
    bool want = active && ch->activeSelf_ && !ch->IsDestroying();
    if (want != ch->activeInHierarchy_) Activate(ch, want);
  }
}

// Deactivating the object or ending the component comes here; SetBehaviourEnabled does not, so
// merely disabling a behaviour doesn't stop its routines through this path.
void Engine::StopRoutinesOf(Component* c) {
  if (c->GetKind() == Object::Kind::Behaviour) routines_.StopHost(static_cast<uint64_t>(c->GetInstanceID()));
}

void Engine::DetachFromParent(GameObject* g) {
  if (g->parent_) {
    auto& ch = g->parent_->children_;
    ch.erase(std::remove(ch.begin(), ch.end(), g), ch.end());
    g->parent_ = nullptr;
  } else if (g->scene_) {
    auto& roots = g->scene_->roots_;
    roots.erase(std::remove(roots.begin(), roots.end(), g), roots.end());
    g->scene_ = nullptr;
  }
}

void Engine::Reparent(GameObject* g, GameObject* newParent) {
  // Read before the detach, which clears scene_ and parent_: an object moved out to the root stays
  // in the scene it was in.
  Scene* scene = g->GetScene();
  DetachFromParent(g);
  if (newParent) {
    g->parent_ = newParent;
    newParent->children_.push_back(g);
  } else {
    g->scene_ = scene ? scene : activeScene_;
    if (g->scene_) g->scene_->roots_.push_back(g);
  }
  // Before anything hears of the move: its world hangs on the new parent now.
  if (g->transform_) g->transform_->WorldChanged();
  RefreshActive(g);
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < cur->components_.size(); ++i)
      if (Component* c = cur->components_[i].get(); !c->IsDestroying())
        GuardedCall("OnTransformParentChanged", [c] { c->OnTransformParentChanged(); }, c);
    for (GameObject* ch : cur->children_) stack.push_back(ch);
  }
}

int Engine::RootSiblingIndex(GameObject* g) const {
  if (!g->scene_) return 0;
  auto& roots = g->scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), g) - roots.begin());
}

void Engine::SetSiblingIndex(GameObject* g, int index) {
  std::vector<GameObject*>* list = g->parent_ ? &g->parent_->children_ : (g->scene_ ? &g->scene_->roots_ : nullptr);
  if (!list) return;
  list->erase(std::remove(list->begin(), list->end(), g), list->end());
  // The range is that of the list without g: in A, B, C, D moving A to 2 gives B, C, A, D, and 99
  // is cut to 3, the end.
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, g);
  if (g->transform_) g->transform_->Changed();
}

void Engine::Destroy(Object* obj, float delaySeconds) {
  // destroying_ lets an object into the queue once. A delayed destroy doesn't set it, so an
  // earlier one may still take the object; Step then drops the empty Ref.
  if (!obj || !obj->IsAlive() || obj->destroying_) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(obj), clock.time + delaySeconds});
    return;
  }
  obj->destroying_ = true;
  destroyQueue_.emplace_back(obj);
}

void Engine::DestroyImmediate(Object* obj) {
  // Doesn't ask destroying_, so an object already queued can go at once; ProcessDestroys then
  // finds its Ref empty.
  if (!obj || !obj->IsAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(obj))
    DestroyNow(g);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentNow(c);
}

void Engine::ProcessDestroys() {
  // An OnDestroy that queues more gets up to 16 rounds in this frame; what is left stays queued
  // for the next.
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    // Destroys asked for during this round join the next one.
    destroying_.clear();
    destroying_.swap(destroyQueue_);
    std::vector<GameObject*>& objects = destroyObjects_;
    objects.clear();
    for (auto& r : destroying_) {
      Object* o = r.Get();
      if (!o) continue;
      if (o->GetKind() == Object::Kind::GameObject)
        objects.push_back(static_cast<GameObject*>(o));
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
    destroying_.clear();
    DestroyBatch(objects);
    objects.clear();
  }
}

void Engine::DestroyNow(GameObject* g) { DestroyBatch({g}); }

// In three phases so that detaching many objects from one parent or scene
// costs one pass over its list instead of one per object: first every
// OnDisable and OnDestroy, then the detach, then the release.
void Engine::DestroyBatch(const std::vector<GameObject*>& batch) {
  if (destroyScratch_.size() <= destroyDepth_) destroyScratch_.push_back(std::make_unique<DestroyScratch>());
  // Held by pointer, so a nested batch that grows destroyScratch_ doesn't move the lists in use
  // here.
  DestroyScratch& scratch = *destroyScratch_[destroyDepth_];
  ++destroyDepth_;
  struct Leave {
    Engine& e;
    DestroyScratch& s;
    ~Leave() {
      s.fresh.clear();
      s.all.clear();
      s.tops.clear();
      s.starts.clear();
      --e.destroyDepth_;
    }
  } leave{*this, scratch};
  std::vector<GameObject*>& fresh = scratch.fresh;
  // dying_ is set on the whole batch before looking for ancestors, so order doesn't matter, and it
  // drops duplicates and objects an enclosing batch already has.
  for (GameObject* g : batch)
    if (g->IsAlive() && !g->dying_) {
      g->dying_ = true;
      fresh.push_back(g);
    }
  std::vector<Ref<GameObject>>& tops = scratch.tops;  // batch members without a dying ancestor: it takes them along
  // For a batch of P and its child C only P becomes a top, and C follows through children_.
  for (GameObject* g : fresh) {
    bool covered = false;
    for (GameObject* p = g->parent_; p && !covered; p = p->parent_) covered = p->dying_;
    if (!covered) tops.emplace_back(g);
  }
  std::vector<GameObject*>& all = scratch.all;  // every subtree, one after another, each top first
  std::vector<size_t>& starts = scratch.starts;
  for (auto& top : tops) {
    GameObject* g = top.Get();
    if (!g) continue;
    size_t first = all.size();
    starts.push_back(first);
    all.push_back(g);
    // The list grows while it is walked: P with children A and B, and A1 under A, gives P, A, B,
    // A1. The flags go up before this subtree's callbacks, so Destroy on any of these objects
    // returns early.
    for (size_t i = first; i < all.size(); ++i) {
      all[i]->destroying_ = true;
      all[i]->dying_ = true;
      for (GameObject* ch : all[i]->children_) all.push_back(ch);
    }
    if (g->activeInHierarchy_) Activate(g, false);
    for (size_t k = first; k < all.size(); ++k) {
      GameObject* o = all[k];
      for (size_t i = 0; i < o->components_.size(); ++i) EndComponent(o->components_[i].get());
    }
  }
  // Detach every top from its parent's children or its scene's roots.
  std::unordered_set<std::vector<GameObject*>*> lists;
  std::vector<GameObject*>* last = nullptr;  // tops side by side mostly share one
  for (size_t first : starts) {
    GameObject* g = all[first];
    std::vector<GameObject*>* list = g->parent_ ? &g->parent_->children_ : g->scene_ ? &g->scene_->roots_ : nullptr;
    if (list && list != last) lists.insert(last = list);
  }
  // One pass per list, however many leave it. Tops of an enclosing batch go too, and its own pass
  // then finds them gone.
  for (auto* list : lists) std::erase_if(*list, [](GameObject* g) { return g->dying_; });
  for (size_t first : starts) {
    all[first]->parent_ = nullptr;
    all[first]->scene_ = nullptr;
  }
  {
    // Backwards, so children are released before their parents. RemoveFromStore frees each object,
    // so its pointer in the list must not be used after that.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      GameObject* o = *it;
      for (auto& c : o->components_) c->MarkDead();
      o->children_.clear();
      o->MarkDead();
      RemoveFromStore(o);
    }
  }
}

void Engine::RemoveFromStore(GameObject* g) {
  size_t i = g->storeIndex_;
  if (i >= objects_.size() || objects_[i].get() != g) return;
  std::unique_ptr<GameObject> dying = std::move(objects_[i]);
  // The last object fills the gap: of four, removing index 1 moves 3 to 1 and updates its
  // storeIndex_. The store doesn't keep creation order.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->storeIndex_ = i;
    objectList_[i] = objects_[i].get();
  }
  objects_.pop_back();
  objectList_.pop_back();
  dying.reset();
}

// OnDisable (when enabled), the routines stopped, then OnDestroy (when awoken).
void Engine::EndComponent(Component* c) {
  c->destroying_ = true;
  if (c->enabledCalled_) Disable(c);
  StopRoutinesOf(c);
  if (c->awoken_) {
    // Cleared before the call, so OnDestroy isn't repeated if the component is reached again.
    c->awoken_ = false;
    GuardedCall("OnDestroy", [c] { c->OnDestroy(); }, c);
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject();
  if (!g || !c->IsAlive()) return;
  if (c == g->transform_) {
    Log::Error("Can't destroy Transform component of '" + g->Name() + "'. Destroy the game object instead.");
    // Destroy may have set it; the transform lives on and must not stay marked.
    c->destroying_ = false;
    return;
  }
  EndComponent(c);
  c->MarkDead();
  // Searched after the callbacks, which may have changed the list. MarkDead comes before the erase
  // that frees c.
  auto& list = g->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      ++g->componentRemovals_;
      break;
    }
}

void Engine::DontDestroyOnLoad(Object* obj) {
  GameObject* g = dynamic_cast<GameObject*>(obj);
  if (!g)
    if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
  if (!g) return;
  // The whole tree moves: called on a child or a component, it takes the root and everything under
  // it.
  g = g->Root();
  if (g->scene_ == dontDestroyScene_.get()) return;
  DetachFromParent(g);
  g->scene_ = dontDestroyScene_.get();
  dontDestroyScene_->roots_.push_back(g);
}

}  // namespace engine
