#pragma once
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace GameFrame {

// Showing and hiding keeps an object active: it is scaled to one or zero.
struct ExtensionMethods {
  static void SetVisible(engine::GameObject* object, bool visible);
};

// Binds a code object to one instantiated scene object: keeps the object,
// its transforms and its outlets, and runs the binding hooks in a fixed order.
// Base of windows (BaseUI) and list items (BaseItem).
class UIObject {
 public:
  virtual ~UIObject() = default;

  // Binds the instance: outlets read, instance activated, then the hooks
  // InitializeComponent, Initialize, SetVisible(m_isVisible), InitializeSkin, Awake.
  void initGameObject(engine::GameObject* instance);

  // The outlet of that name; a name the template does not list logs and gives empty.
  engine::GameObject* Get(const std::string& name) const;
  template <class T>
  T* Get(const std::string& name) const {
    engine::GameObject* g = Get(name);
    return g ? g->GetComponent<T>() : nullptr;
  }

  virtual void InitializeComponent() {}
  virtual void VisibleImp(bool visible);
  virtual void Normalize();
  virtual void Initialize() {}
  virtual void VisibleBefore(bool visible) {}
  virtual void Dispose();
  virtual void Awake() {}
  virtual void InitializeSkin() {}
  virtual void SetVisible(bool visible);

  engine::GameObject* GetGameObject() const { return gameObject.Get(); }

  // Outlet name to object (empty when the outlet is no scene object).
  std::map<std::string, engine::Ref<engine::GameObject>> objectList;
  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::RectTransform> rectTransform;
  bool m_isVisible = true;
  // Set once disposed, or once a window has begun to go away.
  bool m_isDispose = false;
};

}  // namespace GameFrame
