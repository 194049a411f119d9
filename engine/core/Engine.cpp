#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

std::string DefaultBase() {
  namespace fs = std::filesystem;
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return (fs::path(x) / "carpark").string();
  if (const char* h = std::getenv("HOME"); h && *h) return (fs::path(h) / ".local/share/carpark").string();
  return (fs::temp_directory_path() / "carpark").string();
}

void EnsureDir(const std::string& p) {
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  if (ec) Log::Warning("cannot create folder " + p + ": " + ec.message());
}
// Walks the systems as they were when the pass began: a system added from a
// callback (the first tween or sound of a run) must not move the list under
// the walk; it joins from the next pass.
template <typename F>
void EachSystem(const std::vector<std::unique_ptr<EngineSystem>>& systems, F&& f) {
  EngineSystem* local[16];
  std::vector<EngineSystem*> more;
  EngineSystem** snap = local;
  if (systems.size() > 16) {
    more.resize(systems.size());
    snap = more.data();
  }
  size_t n = systems.size();
  for (size_t i = 0; i < n; ++i) snap[i] = systems[i].get();
  for (size_t i = 0; i < n; ++i) f(*snap[i]);
}

}  // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineConfig config) {
  previous_ = g_current;
  g_current = this;
  Log::SetMainThread();
  if (!previous_) MainThreadQueue::Reset();
  std::string base;
  auto pick = [&](const std::string& given, const char* leaf) {
    if (!given.empty()) return given;
    if (base.empty()) base = DefaultBase();
    return (std::filesystem::path(base) / leaf).string();
  };
  app.platform = config.platform.empty() ? "Android" : config.platform;
  app.dataPath = pick(config.dataPath, "data");
  app.persistentDataPath = pick(config.persistentDataPath, "persistent");
  app.streamingAssetsPath = pick(config.streamingAssetsPath, "streaming");
  app.temporaryCachePath = pick(config.temporaryCachePath, "cache");
  EnsureDir(app.persistentDataPath);
  EnsureDir(app.temporaryCachePath);
  app.screenWidth = config.screenWidth;
  app.screenHeight = config.screenHeight;
  app.dpi = config.screenDpi;
  clock.fixedDeltaTime = config.fixedDeltaTime;

  auto first = std::make_unique<Scene>();
  first->name_ = "Untitled";
  first->handle_ = ++lastSceneHandle_;
  first->loaded_ = true;
  activeScene_ = first.get();
  scenes_.push_back(std::move(first));
  dontDestroyScene_ = std::make_unique<Scene>();
  dontDestroyScene_->name_ = "DontDestroyOnLoad";
  dontDestroyScene_->handle_ = ++lastSceneHandle_;
  dontDestroyScene_->loaded_ = true;
}

Engine::~Engine() {
  NotifyQuit();
  DestroyEverything();
  routines_.StopAll();
  systems_.clear();
  if (prefsLoaded_) SavePrefs();
  if (!previous_) MainThreadQueue::Reset();
  g_current = previous_;
}

void Engine::DestroyEverything() {
  tearingDown_ = true;
  // OnDestroy may create objects; keep going until the store is empty.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    for (GameObject* g : objectList_)
      if (!g->parent_) roots.emplace_back(g);
    for (auto& r : roots)
      if (GameObject* g = r.Get()) DestroyNow(g);
  }
  objects_.clear();
  objectList_.clear();
}

void Engine::InsertSystem(std::unique_ptr<EngineSystem> s) {
  int order = s->Order();
  auto it = std::find_if(systems_.begin(), systems_.end(), [&](auto& e) { return e->Order() > order; });
  systems_.insert(it, std::move(s));
}

template <typename F>
void Engine::ForEachBehaviour(F&& f) {
  std::vector<Ref<Behaviour>> snapshot;
  snapshot.reserve(updatables_.size());
  for (Behaviour* b : updatables_)
    if (b) snapshot.emplace_back(b);
  for (auto& r : snapshot)
    if (Behaviour* b = r.Get(); b && b->enabledCalled_) f(b);
}

// ---- the frame ----

void Engine::Step(float dt, float realDt) {
  Engine* outer = g_current;
  g_current = this;
  if (dt < 0) dt = 0;
  if (realDt < 0) realDt = 0;
  ++clock.frameCount;
  clock.unscaledDeltaTime = dt;
  clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += dt;
  clock.realtime += realDt;

  MainThreadQueue::RunDue(clock.frameCount, clock.realtime);
  EachSystem(systems_, [](EngineSystem& s) { s.OnFrameBegin(); });

  // Asynchronous scene loads issued on an earlier frame complete now.
  if (!pendingLoads_.empty()) {
    auto loads = std::move(pendingLoads_);
    pendingLoads_.clear();
    for (auto& p : loads) {
      if (p.frame >= clock.frameCount || (!p.unload && !p.op->AllowSceneActivation())) {
        if (!p.unload && !p.op->AllowSceneActivation()) p.op->SetProgress(0.9f);
        pendingLoads_.push_back(std::move(p));
        continue;
      }
      if (p.unload) {
        if (Scene* s = SceneByName(p.name)) UnloadScene(s);
      } else {
        DoLoadScene(p.name, p.mode);
      }
      p.op->Complete();
    }
  }

  RunStarts();

  clock.fixedAccumulator += clock.deltaTime;
  while (clock.fixedDeltaTime > 0 && clock.fixedAccumulator >= clock.fixedDeltaTime) {
    clock.inFixedStep = true;
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = updatables_[i]; b && b->started_) b->FixedUpdate();
    EachSystem(systems_, [this](EngineSystem& s) { s.OnFixedStep(clock.fixedDeltaTime); });
    clock.fixedTime += clock.fixedDeltaTime;
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.inFixedStep = false;
  }

  {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = updatables_[i]; b && b->started_) b->Update();
  }
  EachSystem(systems_, [](EngineSystem& s) { s.OnUpdate(); });
  routines_.RunPass(false);
  {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i)
      if (Behaviour* b = updatables_[i]; b && b->started_) b->LateUpdate();
  }
  EachSystem(systems_, [](EngineSystem& s) { s.OnLateUpdate(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnPreRender(); });
  EachSystem(systems_, [](EngineSystem& s) { s.OnRender(); });
  routines_.RunPass(true);

  if (!delayedDestroys_.empty()) {
    std::vector<Delayed> keep;
    for (auto& d : delayedDestroys_) {
      if (!d.obj) continue;
      if (clock.time >= d.due)
        Destroy(d.obj.Get(), 0.0f);
      else
        keep.push_back(std::move(d));
    }
    delayedDestroys_ = std::move(keep);
  }
  ProcessDestroys();
  EachSystem(systems_, [](EngineSystem& s) { s.OnFrameEnd(); });
  if (updatablesDirty_) CompactUpdatables();
  g_current = outer;
}

void Engine::RunStarts() {
  if (pendingStart_.empty()) return;
  auto list = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : list) {
    Behaviour* b = r.Get();
    if (!b || b->started_ || !b->enabledCalled_) continue;
    b->started_ = true;
    b->Start();
  }
}

void Engine::CompactUpdatables() {
  updatablesDirty_ = false;
  size_t w = 0;
  for (size_t r = 0; r < updatables_.size(); ++r) {
    if (Behaviour* b = updatables_[r]) {
      b->updateIndex_ = static_cast<int>(w);
      updatables_[w++] = b;
    }
  }
  updatables_.resize(w);
}

// ---- objects and components ----

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* g = owned.get();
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
  if (auto* t = owner->transform_ ? dynamic_cast<Transform*>(raw) : nullptr) {
    // A derived transform takes the place of the plain one.
    t->CopyLocalFrom(*owner->transform_);
    owner->transform_->MarkDead();
    owner->components_[0] = std::move(c);
    owner->transform_ = t;
  } else {
    owner->components_.push_back(std::move(c));
  }
  if (owner->activeInHierarchy_ && !owner->IsDestroying()) {
    raw->awoken_ = true;
    raw->Awake();
    if (raw->IsAlive() && !raw->IsDestroying() && owner->activeInHierarchy_ && raw->IsEnabledSelf() &&
        !raw->enabledCalled_)
      Enable(raw);
  }
}

void Engine::Enable(Component* c) {
  c->enabledCalled_ = true;
  if (c->GetKind() == Object::Kind::Behaviour) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->updateIndex_ < 0) {
      b->updateIndex_ = static_cast<int>(updatables_.size());
      updatables_.push_back(b);
    }
    if (!b->started_) pendingStart_.emplace_back(b);
  }
  c->OnEnable();
}

void Engine::Disable(Component* c) {
  c->enabledCalled_ = false;
  if (c->GetKind() == Object::Kind::Behaviour) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->updateIndex_ >= 0) {
      updatables_[b->updateIndex_] = nullptr;
      b->updateIndex_ = -1;
      updatablesDirty_ = true;
    }
  }
  c->OnDisable();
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
  for (size_t i = 0; i < g->components_.size(); ++i) {
    Component* c = g->components_[i].get();
    if (c->IsDestroying()) continue;
    if (active) {
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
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
  Scene* scene = g->GetScene();
  DetachFromParent(g);
  if (newParent) {
    g->parent_ = newParent;
    newParent->children_.push_back(g);
  } else {
    g->scene_ = scene ? scene : activeScene_;
    if (g->scene_) g->scene_->roots_.push_back(g);
  }
  RefreshActive(g);
  std::vector<GameObject*> stack{g};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < cur->components_.size(); ++i)
      if (!cur->components_[i]->IsDestroying()) cur->components_[i]->OnTransformParentChanged();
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
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, g);
  if (g->transform_) g->transform_->Changed();
}

void Engine::Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive() || obj->destroying_) return;
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({Ref<Object>(obj), clock.time + delaySeconds});
    return;
  }
  obj->destroying_ = true;
  destroyQueue_.emplace_back(obj);
}

void Engine::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* g = dynamic_cast<GameObject*>(obj))
    DestroyNow(g);
  else if (auto* c = dynamic_cast<Component*>(obj))
    DestroyComponentNow(c);
}

void Engine::ProcessDestroys() {
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> objects;
    objects.reserve(queue.size());
    for (auto& r : queue) {
      Object* o = r.Get();
      if (!o) continue;
      if (o->GetKind() == Object::Kind::GameObject)
        objects.push_back(static_cast<GameObject*>(o));
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyComponentNow(c);
    }
    DestroyBatch(objects);
  }
}

void Engine::DestroyNow(GameObject* g) { DestroyBatch({g}); }

// In three phases so that detaching many objects from one parent or scene
// costs one pass over its list instead of one per object: first every
// OnDisable and OnDestroy, then the detach, then the release.
void Engine::DestroyBatch(const std::vector<GameObject*>& batch) {
  std::vector<GameObject*> fresh;
  fresh.reserve(batch.size());
  for (GameObject* g : batch)
    if (g->IsAlive() && !g->dying_) {
      g->dying_ = true;
      fresh.push_back(g);
    }
  std::vector<Ref<GameObject>> tops;  // batch members without a dying ancestor: it takes them along
  tops.reserve(fresh.size());
  for (GameObject* g : fresh) {
    bool covered = false;
    for (GameObject* p = g->parent_; p && !covered; p = p->parent_) covered = p->dying_;
    if (!covered) tops.emplace_back(g);
  }
  std::vector<GameObject*> all;  // every subtree, one after another, each top first
  std::vector<size_t> starts;
  all.reserve(tops.size());
  starts.reserve(tops.size());
  for (auto& top : tops) {
    GameObject* g = top.Get();
    if (!g) continue;
    size_t first = all.size();
    starts.push_back(first);
    all.push_back(g);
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
  for (size_t first : starts) {
    GameObject* g = all[first];
    if (g->parent_)
      lists.insert(&g->parent_->children_);
    else if (g->scene_)
      lists.insert(&g->scene_->roots_);
  }
  for (auto* list : lists) std::erase_if(*list, [](GameObject* g) { return g->dying_; });
  for (size_t first : starts) {
    all[first]->parent_ = nullptr;
    all[first]->scene_ = nullptr;
  }
  {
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
    c->awoken_ = false;
    c->OnDestroy();
  }
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject();
  if (!g || !c->IsAlive()) return;
  if (c == g->transform_) {
    Log::Error("Can't destroy Transform component of '" + g->Name() + "'. Destroy the game object instead.");
    c->destroying_ = false;
    return;
  }
  EndComponent(c);
  c->MarkDead();
  auto& list = g->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      list.erase(it);
      break;
    }
}

void Engine::DontDestroyOnLoad(Object* obj) {
  GameObject* g = dynamic_cast<GameObject*>(obj);
  if (!g)
    if (auto* c = dynamic_cast<Component*>(obj)) g = c->gameObject();
  if (!g) return;
  g = g->Root();
  if (g->scene_ == dontDestroyScene_.get()) return;
  DetachFromParent(g);
  g->scene_ = dontDestroyScene_.get();
  dontDestroyScene_->roots_.push_back(g);
}

// ---- application state ----

void Engine::SetFocus(bool focused) {
  if (app.focused == focused) return;
  app.focused = focused;
  app.focusChanged.Invoke(focused);
  ForEachBehaviour([&](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Engine::SetPause(bool paused) {
  if (app.paused == paused) return;
  app.paused = paused;
  app.pauseChanged.Invoke(paused);
  ForEachBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
  if (quitNotified_) return;
  quitNotified_ = true;
  app.quitting = true;
  Engine* outer = g_current;
  g_current = this;
  ForEachBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
  app.quittingEvent.Invoke();
  g_current = outer;
}

// ---- scenes ----

void Engine::RegisterScene(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool Engine::HasScene(std::string_view name) const { return static_cast<bool>(FindBuilder(name)); }

SceneBuilder Engine::FindBuilder(std::string_view name) const {
  if (auto it = builders_.find(name); it != builders_.end()) return it->second;
  if (sceneSource_) return sceneSource_(name);
  return {};
}

Scene* Engine::SceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

bool Engine::SetActiveScene(Scene* s) {
  for (auto& own : scenes_)
    if (own.get() == s && s->loaded_) {
      activeScene_ = s;
      return true;
    }
  return false;
}

void Engine::UnloadScene(Scene* s) {
  auto roots = s->roots_;
  for (GameObject* g : roots) {
    Destroy(g, 0.0f);
    g->scene_ = nullptr;  // leaves the scene now; the objects end with the frame
  }
  s->roots_.clear();
  s->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == s) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
  sceneUnloaded.Invoke(*owned);
}

void Engine::BuildScene(Scene& scene, const SceneBuilder& builder) {
  Scene* outer = creationScene_;
  creationScene_ = &scene;
  builder(scene);
  creationScene_ = outer;
}

bool Engine::DoLoadScene(std::string_view name, LoadSceneMode mode) {
  SceneBuilder builder = FindBuilder(name);
  if (!builder) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered.");
    return false;
  }
  if (mode == LoadSceneMode::Single)
    while (!scenes_.empty()) UnloadScene(scenes_.back().get());
  auto owned = std::make_unique<Scene>();
  Scene* scene = owned.get();
  scene->name_ = std::string(name);
  scene->handle_ = ++lastSceneHandle_;
  scenes_.push_back(std::move(owned));
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
  BuildScene(*scene, builder);
  scene->loaded_ = true;
  if (mode == LoadSceneMode::Single) clock.levelLoadTime = clock.time;
  sceneLoaded.Invoke(*scene, mode);
  return true;
}

bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) { return DoLoadScene(name, mode); }

AsyncOperationPtr Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({std::string(name), mode, op, false, clock.frameCount});
  return op;
}

AsyncOperationPtr Engine::UnloadSceneAsync(std::string_view name) {
  if (!SceneByName(name)) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({std::string(name), LoadSceneMode::Additive, op, true, clock.frameCount});
  return op;
}

}  // namespace engine
