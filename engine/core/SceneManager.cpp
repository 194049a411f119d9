// SceneManager: forwards to the current engine.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Asked afresh on each call, so a call reaches whichever engine is current at that moment. Null
// when there is none, which is why the forwarders below test it before use.
Engine* E() { return Engine::Current(); }
}  // namespace

// Without an engine the builder is dropped, not kept for a later one, so scenes have to be
// registered once an engine is current.
void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  if (E()) E()->RegisterScene(std::move(name), std::move(builder));
}
bool SceneManager::HasScene(std::string_view name) { return E() && E()->HasScene(name); }
void SceneManager::SetSceneSource(SceneSource source) {
  if (E()) E()->SetSceneSource(std::move(source));
}
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return E() && E()->LoadScene(name, mode); }
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  // A null result therefore also stands for "no engine", not just for an unknown name.
  return E() ? E()->LoadSceneAsync(name, mode) : nullptr;
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
  return E() ? E()->UnloadSceneAsync(name) : nullptr;
}
Scene* SceneManager::GetActiveScene() { return E() ? E()->ActiveScene() : nullptr; }
bool SceneManager::SetActiveScene(Scene* s) { return E() && E()->SetActiveScene(s); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return E() ? E()->SceneByName(name) : nullptr; }
int SceneManager::SceneCount() { return E() ? E()->SceneCount() : 0; }
int SceneManager::SceneCountInBuildSettings() { return E() ? E()->BuildSceneCount() : 0; }
Scene* SceneManager::DontDestroyOnLoadScene() { return E() ? E()->DontDestroyScene() : nullptr; }
Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
  // Lets a caller subscribe without an engine and still get a valid reference. Listeners added to
  // this event are not carried over to an engine made current later.
  static Event<Scene&, LoadSceneMode> detached;
  return E() ? E()->sceneLoaded : detached;
}
Event<Scene&>& SceneManager::SceneUnloaded() {
  static Event<Scene&> detached;
  return E() ? E()->sceneUnloaded : detached;
}

}  // namespace engine
