// The engine's scenes: registered builders, loading and unloading, the active scene.
#include "engine/core/EdgeGuard.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again swaps its builder but keeps its first place, so build indices stay
  // stable: "A", "B", "A" leaves A at 0 and B at 1. The test must run before the next line moves
  // from name.
  if (!builders_.count(name)) buildOrder_.push_back(name);
  builders_[std::move(name)] = std::move(builder);
}

int Engine::BuildIndexOf(std::string_view name) const {
  if (!builders_.count(name)) return -1;
  for (size_t i = 0; i < buildOrder_.size(); ++i)
    if (buildOrder_[i] == name) return static_cast<int>(i);
  return -1;
}

bool Engine::HasScene(std::string_view name) const { return static_cast<bool>(FindBuilder(name)); }

// A registered builder wins over sceneSource_. When neither knows the name the result is an empty
// function, which HasScene and DoLoadScene test as false.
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

// The pointer is compared with the owned scenes before it is read, and a scene whose builder is
// still running is refused because loaded_ is not set yet.
bool Engine::SetActiveScene(Scene* s) {
  for (auto& own : scenes_)
    if (own.get() == s && s->loaded_) {
      activeScene_ = s;
      return true;
    }
  return false;
}

void Engine::UnloadScene(Scene* s) {
  // A copy, so that changes to roots_ during the loop can't disturb the iteration.
  auto roots = s->roots_;
  for (GameObject* g : roots) {
    Destroy(g, 0.0f);
    g->scene_ = nullptr;  // leaves the scene now; the objects end with the frame
  }
  s->roots_.clear();
  s->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
  // The scene leaves scenes_ before the listeners run, so SceneByName no longer finds it, yet
  // owned keeps it alive until they have returned. s must be in scenes_.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == s) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
  GuardedCall("a scene-unloaded listener", [&] { sceneUnloaded.Invoke(*owned); });
}

void Engine::BuildScene(Scene& scene, const SceneBuilder& builder) {
  // Saved and put back so that a builder that loads another scene gets its own creation scene
  // again afterwards.
  Scene* outer = creationScene_;
  creationScene_ = &scene;
  // A builder that throws leaves the scene as far as it got.
  GuardedCall("the builder of scene '" + scene.name_ + "'", [&] { builder(scene); });
  creationScene_ = outer;
}

bool Engine::DoLoadScene(std::string_view name, LoadSceneMode mode) {
  // Looked up before anything is unloaded: an unknown name leaves the current scenes as they are.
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
  scene->buildIndex_ = BuildIndexOf(name);
  scenes_.push_back(std::move(owned));
  // Set before the builder runs, so code in the builder already sees the new scene as active after
  // a Single load.
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = scene;
  BuildScene(*scene, builder);
  scene->loaded_ = true;
  if (mode == LoadSceneMode::Single) clock.levelLoadTime = clock.time;
  GuardedCall("a scene-loaded listener", [&] { sceneLoaded.Invoke(*scene, mode); });
  return true;
}

bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) { return DoLoadScene(name, mode); }

AsyncOperationPtr Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  // Loads and unloads share this queue; the fourth field is false for a load and true for an
  // unload.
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
