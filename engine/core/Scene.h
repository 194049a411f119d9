#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& Name() const { return name_; }
  int Handle() const { return handle_; }
  // Its place among the registered scenes (registration order); -1 for a scene
  // that no builder was registered for (one from a bundle's scene file).
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class Engine;
  friend class SceneManager;
  std::string name_;
  int handle_ = 0;
  int buildIndex_ = -1;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;  // in sibling order
};

// Fills a scene with its objects. Objects created while it runs belong to that scene.
using SceneBuilder = std::function<void(Scene&)>;

// Finds scenes that no builder was registered for (scene files in bundles).
using SceneSource = std::function<SceneBuilder(std::string_view name)>;

class SceneManager {
 public:
  static void RegisterScene(std::string name, SceneBuilder builder);
  static bool HasScene(std::string_view name);
  static void SetSceneSource(SceneSource source);

  // Builds the scene at once. Single mode destroys every object that is not
  // kept across loads (at the end of this frame) and unloads the other scenes.
  // False when no builder knows the name.
  static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // The same, completing on a later frame; an empty pointer when no builder knows the name.
  static AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int SceneCount();
  // How many scenes have a builder (the scenes with a build index).
  static int SceneCountInBuildSettings();
  // The scene of objects kept across loads.
  static Scene* DontDestroyOnLoadScene();

  static Event<Scene&, LoadSceneMode>& SceneLoaded();
  static Event<Scene&>& SceneUnloaded();
};

}  // namespace engine
