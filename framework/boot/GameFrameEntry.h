#pragma once
#include <functional>
#include <list>
#include <memory>
#include <queue>
#include <string>
#include <string_view>

#include "framework/boot/GameFrameException.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// The module registry: creates each module on first request, keeps one list
// ordered by descending priority (equal priorities in creation order),
// starts, updates and shuts them down. Main thread only.
class GameFrameEntry {
 public:
  // The module of class T, created on first request. Throws GameFrameException
  // when T is outside namespace GameFrame, unregistered, or cannot be created.
  template <class T>
  static T* GetModule() {
    return dynamic_cast<T*>(GetModule(detail::QualifiedName<T>()));
  }
  // The same by namespace-qualified name ("GameFrame.TimeModule").
  static GameFrameModule* GetModule(const std::string& qualifiedName);

  // The registered module of exactly that class, or null; never creates one.
  template <class T>
  static T* HaveModule() {
    return dynamic_cast<T*>(HaveModule(detail::QualifiedName<T>()));
  }
  static GameFrameModule* HaveModule(const std::string& qualifiedName);

  // Stores onDone in the module's InitCallback, then calls Init(args).
  static void Initialize(GameFrameModule* module, std::function<void()> onDone, const ModuleArgs& args = {});

  static void Start();
  static void Update(float elapsed, float realElapsed);
  // Only in the old resource mode and once started: updates the resource module alone.
  static void ResourcesModuleUpdate(float elapsed, float realElapsed);
  static void Shutdown();

  // A snapshot of every module in list order.
  static std::queue<GameFrameModule*> GetAllModule();

  // The run-time settings applied in the last step of start-up.
  static void CommonSettings();
  static void PauseGame(bool pause, bool applyTimeScale);
  static void EnterHomeUI();
  static void StartGame(const std::string& appName, const std::string& menuScene);

  static bool IsStarted();
  static const std::string& GameMenuSceneName();
  static void SetGameMenuSceneName(std::string name);
  static bool IsGoGameMenu();
  static void SetIsGoGameMenu(bool on);
  static int HomeEnterCount();

  // Clean-up callbacks of other code, run last by Shutdown; Add returns the token Remove takes.
  using DisposableToken = uint64_t;
  static DisposableToken AddDisposableAction(std::function<void()> action);
  static void RemoveDisposableAction(DisposableToken token);

  // Adds the factory of module class T (see GameFrameModule.h); a second call changes nothing.
  template <class T>
  static void RegisterModule() {
    if (!HasModuleType(detail::QualifiedName<T>())) detail::RegisterModule<T>();
  }

  // Registers (or replaces) the factory for a qualified name and returns the
  // one it replaced (empty if none). Names outside "GameFrame." are refused.
  static ModuleFactory SetModuleFactory(const std::string& qualifiedName, ModuleFactory factory);
  static bool HasModuleType(const std::string& qualifiedName);

  // Drops every module without shutting it down and clears the flags; for tests and restarts.
  static void ResetForTests();
};

}  // namespace GameFrame
