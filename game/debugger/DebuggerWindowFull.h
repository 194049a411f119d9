#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "game/debugger/IDebuggerWindowUI.h"
#include "game/debugger/WindowPathNode.h"

class DebuggerSystemSkinUI;
class DebuggerWindowNavigationBar;

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

enum class ClickThroughState { Nonsupport = 0, DisableClickThrough = 1, EnableClickThrough = 2 };

// The console's full-screen frame: windows registered under slash paths in
// a tree, navigation rows for the selected path, the exit and click-through
// buttons, padding for notches and the tester's own, and the per-frame call
// into the shown window. Children of its object, in order: "Templates"
// (hidden row and button templates), "ButtonBar" ("ExitBtn",
// "ClickThroughBtn"), the navigation rows, "Content" (the windows' area,
// whose canvas group is the content's touch receiver).
class DebuggerWindowFull : public engine::Behaviour {
 public:
  using Args = IDebuggerWindowUI::Args;

  // The frame set up last; empty once it is gone.
  static DebuggerWindowFull* I();

  void Init();
  // False (logged) when the path is empty, in use, a folder, or goes through a window.
  bool RegisterDebuggerWindow(const std::string& path, IDebuggerWindowUI* window, const Args& args);
  bool UnregisterDebuggerWindow(const std::string& path);
  void SelectWindow(const std::string& path);
  IDebuggerWindowUI* GetWindow(const std::string& path) const;
  template <class T>
  T* GetWindow() const {
    for (const auto& [path, w] : windows_)
      if (auto* t = dynamic_cast<T*>(w)) return t;
    return nullptr;
  }
  void SetWindowActive(bool show);
  void OnUpdate(float elapsed, float realElapsed);
  void RefreshSize();
  // The tester's padding: top, bottom, left, right.
  const std::vector<int>& Pidding() const { return pidding_; }
  void SetPidding(std::vector<int> pidding);
  void ApplySkin(DebuggerSystemSkinUI& skin);
  void OnShutDown();
  void OnReopen();
  // Empties the toggle-button registry (the console exits).
  static void ClearStaticMember();

  IDebuggerWindowUI* SelectedWindow() const { return selected_; }
  const std::vector<std::string>& SelectedPath() const { return selectedPath_; }
  bool Shown() const { return shown_; }
  ClickThroughState GetClickThroughState() const { return clickThrough_; }
  const WindowPathNode& RootNode() const { return root_; }
  // Registered paths (as "a/b/c") with their windows, in registration order.
  const std::vector<std::pair<std::string, IDebuggerWindowUI*>>& Windows() const { return windows_; }
  engine::RectTransform* ContentRect() const { return content_.Get(); }
  DebuggerWindowNavigationBar* NavigationBar() const { return navigation_.Get(); }

  void OnDestroy() override;

 private:
  void RefreshNavigation(bool force);
  void SetClickThroughState(ClickThroughState state);
  bool ReceiverEnabled() const;
  void LeaveSelected();
  engine::RectTransform* Rect() const;

  WindowPathNode root_;
  std::vector<std::pair<std::string, IDebuggerWindowUI*>> windows_;
  IDebuggerWindowUI* selected_ = nullptr;
  std::vector<std::string> selectedPath_;
  bool shown_ = false;
  bool navigationDirty_ = false;
  engine::Vector2 lastSize_;
  float appliedBangsPixel_ = 0;
  std::vector<int> pidding_;
  ClickThroughState clickThrough_ = ClickThroughState::Nonsupport;

  engine::Ref<engine::RectTransform> content_;
  engine::Ref<engine::CanvasGroup> receiver_;
  engine::Ref<engine::VerticalLayoutGroup> layout_;
  engine::Ref<DebuggerWindowNavigationBar> navigation_;
  engine::Ref<engine::Button> exitBtn_, clickThroughBtn_;
  engine::Ref<engine::Text> clickThroughLabel_;
  uint64_t pinchToken_ = 0;
  bool initialised_ = false;
};
