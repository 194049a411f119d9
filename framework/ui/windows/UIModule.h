#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/boot/GameFrameModule.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/BaseUI.h"
#include "framework/ui/windows/UIEnums.h"
#include "framework/ui/windows/UIWindowRegistry.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace GameFrame {

// The standard window animations.
struct UIUtils {
  // Runs `anim` on the target for `duration` seconds of scaled time.
  static engine::Routine ObjectAnim(engine::Ref<engine::GameObject> target, EUIAnim anim, float duration);
};

// The window module: owns the UI canvas (the scene object tagged
// "GFUICanvas"), the UI root with its layer nodes, and every window, one per
// class name. Windows open only once the module is initialised.
class UIModule : public GameFrameModule {
 public:
  static inline float UIScaleInTime = 0.5f;
  static inline float UIFadeOutTime = 0.3f;
  static inline float UIScaleOutTime = 0.2f;

  int Priority() const override { return 40; }
  void Init(const ModuleArgs& args) override;
  void Start() override {}
  void Update(float elapsed, float realElapsed) override {}
  void Shutdown() override;

  // Opens the registered class namespace + "." + className; the window that
  // is open or opening under that class name is returned as it is.
  BaseUI* Open(const std::string& nameSpace, const std::string& className, MsgArgs args = {});
  template <class T>
  T* Show(MsgArgs args = {}) {
    const UIWindowRegistry::Entry* e = UIWindowRegistry::Find(std::type_index(typeid(T)));
    if (!e) return static_cast<T*>(Unregistered(typeid(T).name()));
    return dynamic_cast<T*>(Open(e->nameSpace, e->className, std::move(args)));
  }
  template <class T>
  T* GetUI() const {
    const UIWindowRegistry::Entry* e = UIWindowRegistry::Find(std::type_index(typeid(T)));
    return e ? dynamic_cast<T*>(GetUI(e->className)) : nullptr;
  }
  BaseUI* GetUI(const std::string& className) const;
  template <class T>
  void Close() {
    if (const UIWindowRegistry::Entry* e = UIWindowRegistry::Find(std::type_index(typeid(T)))) CloseForName(e->className);
  }
  void CloseForName(const std::string& className);
  void CloseAllNow();

  // The layer node under the UI root (a name with "/" is a path); the canvas
  // when there is none (logged once).
  engine::Transform* _GetUINode(const std::string& name);
  // Loads "UI/" + path, places the inactive instance under the node and
  // hands it over two frames later. The package mode returns its handle.
  PackageHandle LoadUI(const std::string& path, const std::string& nodeName,
                       std::function<void(engine::GameObject*, UITemplateHold)> onLoaded);
  // The standard window animation; time 0 or less takes the default of the kind.
  static engine::Routine UIAnim(engine::Ref<engine::GameObject> target, EUIAnim anim, float time);
  // The animation's duration for that time.
  static float AnimDuration(EUIAnim anim, float time);
  int GetWindowNum() const;
  void RefreshLang();

  engine::Canvas* Canvas();
  engine::GameObject* Loading();
  // The window table in slot order.
  std::vector<BaseUI*> UIList() const;
  // Re-applies the width limit of tall portrait screens (canvas adaptation calls it after a change).
  void ApplyWidthLimit();

  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::RectTransform> UIRoot;
  engine::Ref<engine::Camera> UICamera;
  bool UIWindowCanvasSortingOrderBy300 = false;

  // The module's windows that are closing (left the table, sequence running).
  size_t ClosingCount() const { return closing_.size(); }

 private:
  struct Slot {
    std::string key;
    std::shared_ptr<BaseUI> window;
  };
  BaseUI* Unregistered(const std::string& what);
  void OnRootLoaded(engine::GameObject* root);
  int FindSlot(const std::string& key) const;
  void AddToTable(const std::string& key, std::shared_ptr<BaseUI> window);
  std::shared_ptr<BaseUI> RemoveFromTable(const std::string& key);
  void ForgetClosing(BaseUI* window);
  static engine::Routine PlaceAfterFrames(std::weak_ptr<int> life, engine::Ref<engine::GameObject> instance,
                                          std::function<void(engine::GameObject*, UITemplateHold)> onLoaded,
                                          UITemplateHold hold);
  engine::GameObject* PlaceInstance(engine::GameObject* instance, const std::string& nodeName);

  std::map<std::string, engine::Ref<engine::Transform>> nodeCache_;
  std::vector<Slot> slots_;        // empty key: a free slot
  std::vector<int> freeSlots_;     // most recently freed last
  std::vector<std::shared_ptr<BaseUI>> closing_;
  engine::Ref<engine::Canvas> canvasComponent_;
  engine::Ref<engine::GameObject> loading_;
  // Replaced at shutdown, so late loads and routines of a run end quietly.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  friend class BaseUI;
};

}  // namespace GameFrame
