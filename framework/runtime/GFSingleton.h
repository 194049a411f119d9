#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/boot/CLog.h"
#include "framework/boot/GameFrameModule.h"

namespace GameFrame {

// Base of a plain singleton class T. The base never sets the instance: the
// deriving class creates and resets it.
template <class T>
class GFSingleton {
 public:
  virtual ~GFSingleton() = default;
  virtual void Dispose() { CLog::ReleaseLog("释放脚本单例[" + detail::QualifiedName<T>() + "]"); }

 protected:
  static inline std::unique_ptr<T> _instance;
};

// Base of a component that exists once in the running game: found in the
// loaded scenes or created on demand, and kept across scene loads. A
// destroyed component counts as absent. A deriving class that overrides
// Awake calls GFMonoSingleton<T>::Awake() first.
template <class T>
class GFMonoSingleton : public engine::Behaviour {
 public:
  // The instance; searched among the loaded scenes, else created on an
  // object named "<T>_AutoCreated" that survives scene loads.
  static T* I() {
    if (T* t = _instance.Get()) return t;
    _instance = engine::GameObject::FindObjectOfType<T>();
    if (!_instance) {
      engine::GameObject* go = engine::GameObject::Create(std::string(SimpleName()) + "_AutoCreated");
      T* created = go->AddComponent<T>();
      _instance = created;
      engine::Object::DontDestroyOnLoad(go);
    }
    return _instance.Get();
  }
  // The instance or null; never searches or creates.
  static T* Current() { return _instance.Get(); }
  static bool HasInstance() { return static_cast<bool>(_instance); }
  static T* TryGetInstance() { return HasInstance() ? _instance.Get() : nullptr; }

  virtual void Dispose() {
    GlobalEngineAPI::Destroy(gameObject());
    CLog::ReleaseLog("释放mono单例[" + detail::QualifiedName<T>() + "]");
  }

  void Awake() override {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      engine::Object::DontDestroyOnLoad(gameObject());
      InitializeSingleton();
    } else if (_instance.Get() != this) {
      CLog::ReleaseLog("场景中有多个单例[" + detail::QualifiedName<T>() + "]，删除后创建的");
      GlobalEngineAPI::Destroy(gameObject());
    }
  }

  virtual void InitializeSingleton() {
    if (engine::Application::IsPlaying()) _instance = static_cast<T*>(this);
  }

 private:
  static std::string_view SimpleName() {
    const std::string& full = detail::QualifiedName<T>();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? std::string_view(full) : std::string_view(full).substr(dot + 1);
  }
  static inline engine::Ref<T> _instance;
};

}  // namespace GameFrame
