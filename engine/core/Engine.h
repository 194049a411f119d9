#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

// The default of one of the engine's folders ("persistent", "cache", ...):
// $XDG_DATA_HOME/carpark/<leaf>, else ~/.local/share/carpark/<leaf>.
std::string DefaultFolder(const std::string& leaf);

struct EngineConfig {
  // Empty paths take defaults (DefaultFolder).
  std::string dataPath;
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  std::string temporaryCachePath;
  std::string platform = "Android";
  float fixedDeltaTime = 0.02f;
  int screenWidth = 720;
  int screenHeight = 1280;
  float screenDpi = 0.0f;  // unknown until a front end reports it
};

// The engine: owns every scene object, the scenes, the clocks, the stored
// settings and the routines, and runs one frame per Step. One engine is
// current at a time; the static facades (Time, Application, Screen,
// SceneManager, PlayerPrefs, Input, GameObject::Find) read it.
//
// This header is the driver's side: the front end, the program's start-up
// and the test harnesses make the engine, step it and tell it of focus,
// pause, quit and screen changes; engine systems reach each other through
// it. Game, SDK and framework code use the facades instead, so that what it
// can do to the frame loop stays in the facades' hands.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  // The current engine for the scene-object types, which cannot work without
  // one: logs and aborts when none runs.
  static Engine& Require();

  // One frame; `realDt` is the wall time that passed (defaults to dt).
  void Step(float dt) { Step(dt, dt); }
  void Step(float dt, float realDt);

  void SetFocus(bool focused);
  void SetPause(bool paused);
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // Sends OnApplicationQuit and Application::Quitting once.
  void NotifyQuit();

  RoutineScheduler& Routines() { return routines_; }

  template <typename T, typename... Args>
  T* AddSystem(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = s.get();
    InsertSystem(std::move(s));
    return raw;
  }
  template <typename T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetOrAddSystem() {
    if (T* t = GetSystem<T>()) return t;
    return AddSystem<T>();
  }

  size_t ObjectCount() const { return objects_.size(); }
  size_t BehaviourCount() const { return behaviours_[kAllList].size(); }

  // Scene management (SceneManager forwards here).
  void RegisterScene(std::string name, SceneBuilder builder);
  int BuildIndexOf(std::string_view name) const;
  int BuildSceneCount() const { return static_cast<int>(buildOrder_.size()); }
  bool HasScene(std::string_view name) const;
  void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
  bool LoadScene(std::string_view name, LoadSceneMode mode);
  AsyncOperationPtr LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  Scene* ActiveScene() const { return activeScene_; }
  bool SetActiveScene(Scene* s);
  Scene* SceneByName(std::string_view name) const;
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* DontDestroyScene() const { return dontDestroyScene_.get(); }
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // Clocks (Time reads these).
  struct Clock {
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0, realtime = 0, levelLoadTime = 0;
    float timeScale = 1.0f, fixedDeltaTime = 0.02f, maximumDeltaTime = 1.0f / 3.0f;
    double fixedTime = 0, fixedAccumulator = 0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
  } clock;

  // Application state (Application and Screen read these).
  struct AppState {
    std::string platform, dataPath, persistentDataPath, streamingAssetsPath, temporaryCachePath;
    std::string version = "1.0.0", identifier = "com.carpark.game";
    int targetFrameRate = -1;
    bool focused = true, paused = false, runInBackground = false, quitting = false;
    int screenWidth = 720, screenHeight = 1280, sleepTimeout = -2;
    float dpi = 0;
    Event<bool> focusChanged, pauseChanged;
    Event<> quittingEvent;
  } app;

  // Stored settings (PlayerPrefs reads and writes these).
  using PrefValue = std::variant<int, float, std::string>;
  std::map<std::string, PrefValue, std::less<>>& Prefs();
  bool SavePrefs();
  std::string PrefsPath() const;

 private:
  // The scene-object types forward here; game code calls them on the objects.
  friend class Object;
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;
  GameObject* CreateObject(std::string name, GameObject* parent);
  void Attach(GameObject* owner, std::unique_ptr<Component> c);
  void Reparent(GameObject* obj, GameObject* newParent);
  int RootSiblingIndex(GameObject* obj) const;
  void SetSiblingIndex(GameObject* obj, int index);
  void RefreshActive(GameObject* obj);
  void SetBehaviourEnabled(Behaviour* b, bool on);
  void Destroy(Object* obj, float delaySeconds);
  void DestroyImmediate(Object* obj);
  void DontDestroyOnLoad(Object* obj);
  const std::vector<GameObject*>& AllObjects() const { return objectList_; }

  void InsertSystem(std::unique_ptr<EngineSystem> s);
  void Enable(Component* c);
  void Disable(Component* c);
  void Activate(GameObject* g, bool active);
  void RunStarts();
  void ProcessDestroys();
  void DestroyNow(GameObject* g);
  void DestroyBatch(const std::vector<GameObject*>& batch);
  void DestroyComponentNow(Component* c);
  void EndComponent(Component* c);
  void StopRoutinesOf(Component* c);
  void RemoveFromStore(GameObject* g);
  void DetachFromParent(GameObject* g);
  void CompactUpdatables();
  void BuildScene(Scene& scene, const SceneBuilder& builder);
  bool DoLoadScene(std::string_view name, LoadSceneMode mode);
  void UnloadScene(Scene* s);
  SceneBuilder FindBuilder(std::string_view name) const;
  void LoadPrefs();
  void DestroyEverything();
  template <typename F>
  void ForEachBehaviour(F&& f);

  Engine* previous_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> objects_;  // owns every game object
  std::vector<GameObject*> objectList_;               // the same, for lookups
  // Enabled behaviours: every one (focus, pause and quit reach them), then
  // those of the fixed, update and late passes; empty slots wait for compaction.
  enum BehaviourList { kAllList, kFixedList, kUpdateList, kLateList, kListCount };
  std::vector<Behaviour*> behaviours_[kListCount];
  bool behavioursDirty_ = false;
  template <typename Call>
  void RunPass(BehaviourList list, const char* name, Call call);
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Object>> destroying_;      // the queue being worked through, kept for its storage
  std::vector<GameObject*> destroyObjects_;  // its game objects
  // Lists a destroy batch works with, kept for their storage; one set per
  // batch running (an OnDestroy may destroy at once).
  struct DestroyScratch {
    std::vector<GameObject*> fresh, all;
    std::vector<Ref<GameObject>> tops;
    std::vector<size_t> starts;
  };
  std::vector<std::unique_ptr<DestroyScratch>> destroyScratch_;
  size_t destroyDepth_ = 0;
  struct Delayed {
    Ref<Object> obj;
    double due;
  };
  std::vector<Delayed> delayedDestroys_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::string> buildOrder_;  // registered names, first registration first
  SceneSource sceneSource_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroyScene_;
  Scene* activeScene_ = nullptr;
  Scene* creationScene_ = nullptr;  // set while a builder runs
  int lastSceneHandle_ = 0;
  struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
    AsyncOperationPtr op;
    bool unload = false;
    int64_t frame;
  };
  std::vector<PendingLoad> pendingLoads_;

  std::map<std::string, PrefValue, std::less<>> prefs_;
  bool prefsLoaded_ = false;
  bool quitRequested_ = false;
  bool quitNotified_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
