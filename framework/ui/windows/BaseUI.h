#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/ui/windows/UIEnums.h"
#include "framework/ui/windows/UIObject.h"
#include "framework/ui/windows/UITemplateHold.h"

namespace GameFrame {

class UIModule;

// Base of every window. One instance per class, owned by the window module
// from Open until its close sequence has ended; never reopened (opening the
// class again makes a new instance). Window classes set the fields in their
// constructors and register with GF_REGISTER_UI.
class BaseUI : public UIObject, public std::enable_shared_from_this<BaseUI> {
 public:
  BaseUI() = default;
  ~BaseUI() override = default;

  EUINode UINode = EUINode::UIWindow;
  MsgArgs _args;
  EUIAnim OpenAnim = EUIAnim::None;
  EUIAnim CloseAnim = EUIAnim::None;
  bool EnableLoading = false;
  float openAniTime = 0;   // seconds; 0 or less: the module's default
  float closeAniTime = 0;  // seconds; 0 or less: the module's default
  std::function<void()> CloseAction;
  // Order among open UIWindow windows, from 1; 0 on other layers.
  int32_t windowOrder = 0;
  // The hold on this window's template once it has arrived.
  UITemplateHold templateHold;

  void VisibleBefore(bool visible) override {}
  void Dispose() override;
  void SetVisible(bool visible) override;

  virtual void closeLoading();
  // "UI/" + UIPath is the template: the namespace's last segment + "/" + the class name.
  virtual std::string UIPath() const { return PathFor(nameSpace_, className_); }
  static std::string PathFor(const std::string& nameSpace, const std::string& className);
  virtual void Refresh() {}
  virtual void CloseBefore() {}
  virtual engine::Routine CloseAnimCustomize();
  virtual void OpenLater() {}
  // The class was opened again while this window is open (or still loading):
  // the window module hands over that opening's arguments and returns this
  // window. Nothing by default, so a repeated opening changes nothing.
  virtual void OnOpenAgain(MsgArgs args) {}
  virtual engine::Routine OpenAnimCustomize();
  virtual void showLoading();
  virtual void CloseSelf();

  // The first argument that holds a T; T's default when none does.
  template <class T>
  T GetArg() const {
    for (const auto& a : _args)
      if (const T* v = std::any_cast<T>(&a)) return *v;
    return T{};
  }
  // The argument at `index` when it holds a T; T's default otherwise.
  template <class T>
  T GetArg(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _args.size()) return T{};
    if (const T* v = std::any_cast<T>(&_args[static_cast<size_t>(index)])) return *v;
    return T{};
  }

  // Runs a routine of the window from now up to its first wait; it is
  // stopped when the window is disposed, so none outlives the window's objects.
  engine::RoutineHandle StartRoutine(engine::Routine routine);

  const std::string& ClassName() const { return className_; }
  const std::string& NameSpace() const { return nameSpace_; }
  // Open routine has sent "OpenUI".
  bool IsOpened() const { return opened_; }

  // Called by the window module.
  void _openUI(MsgArgs args);
  void _closeUI();
  void CloseNow();

 private:
  friend class UIModule;
  void OnTemplateLoaded(engine::GameObject* instance, UITemplateHold hold);
  void SetupWindowCanvas();
  static engine::Routine OpenRoutine(std::shared_ptr<BaseUI> self, engine::Ref<engine::GameObject> instance);
  static engine::Routine CloseRoutine(std::shared_ptr<BaseUI> self);

  std::string nameSpace_;
  std::string className_;
  bool opened_ = false;
  bool closing_ = false;  // its close has begun (by name or at once)
  std::unique_ptr<engine::RoutineHost> routines_;
};

// Base of list and grid items.
class BaseItem : public UIObject {
 public:
  // Destroys the bound object, then drops the references.
  void Dispose() override;
  virtual void Refresh() {}

  // Binds an object already in the scene.
  void InstantiateNoNewItem(engine::GameObject* existing);
};

}  // namespace GameFrame
