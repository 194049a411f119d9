#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/runtime/IReference.h"

class DebuggerSystemSkinUI;
class WindowPathNode;

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

// One button of a navigation row, a pooled plain object: its button is made
// from the template the first time the object is used, and again when the
// console it was made for is gone.
class NavigationBarBtnItem : public GameFrame::IReference {
 public:
  using Click = std::function<void(const std::string& fullPath)>;
  ~NavigationBarBtnItem() override;

  // Shows the button last in `row`, labelled `name`, coloured by the
  // console's skin; font 10 in portrait when the row has more than 6 buttons, else 15.
  void Init(engine::GameObject* buttonTemplate, engine::GameObject* row, const std::string& name,
            const std::string& fullPath, bool selected, int siblingCount, Click click);
  void RefreshItemSelectName(const std::string& name);
  void RefreshColor();
  // Hides the button (given back to the pool).
  void Clear() override;

  engine::Button* GetButton() const { return button_.Get(); }
  engine::Text* Label() const { return label_.Get(); }
  const std::string& FullPath() const { return fullPath_; }
  const std::string& Name() const { return name_; }
  bool Selected() const { return selected_; }

  static int FontSizeFor(int siblingCount);

 private:
  void OnClick();
  void ApplyFontSize();

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::Text> label_;
  std::string fullPath_, name_;
  bool selected_ = false;
  int siblingCount_ = 0;
  Click click_;
  uint64_t clickToken_ = 0;
};

// A navigation row: its object and the buttons on it.
class NavigationBarRootItem {
 public:
  explicit NavigationBarRootItem(engine::GameObject* root) : Root(root) {}
  ~NavigationBarRootItem();
  NavigationBarRootItem(const NavigationBarRootItem&) = delete;
  NavigationBarRootItem& operator=(const NavigationBarRootItem&) = delete;

  engine::Ref<engine::GameObject> Root;
  std::vector<std::shared_ptr<NavigationBarBtnItem>> ListBtn;

  NavigationBarBtnItem& AddBtn(engine::GameObject* buttonTemplate, const std::string& name,
                               const std::string& fullPath, bool selected, int siblingCount,
                               NavigationBarBtnItem::Click click);
  // Every button back to the pool.
  void RecycleAllBtn();
  void SetActive(bool active);
  void RefreshBarSelectName(const std::string& name);
  void RefreshColor();
};

// The navigation rows of the full window, one row per level of the selected
// path, each listing the entries of its level. Rows go just before the
// frame's last child (the content area).
class DebuggerWindowNavigationBar : public engine::Behaviour {
 public:
  void Init(WindowPathNode* root);
  // Rebuilds the rows that changed; `force` rebuilds every row.
  void RefreshUI(const std::vector<std::string>& path, bool force);
  void ApplySkin(DebuggerSystemSkinUI& skin);

  float NavigationBarHeight() const { return height_; }
  const std::vector<std::unique_ptr<NavigationBarRootItem>>& Rows() const { return rows_; }

 private:
  void BuildRow(const WindowPathNode& node, const std::string& parentPath, const std::string& selected, size_t i);

  WindowPathNode* root_ = nullptr;
  engine::Ref<engine::GameObject> rowTemplate_, buttonTemplate_;
  std::vector<std::unique_ptr<NavigationBarRootItem>> rows_;
  std::vector<std::string> lastPath_;
  float height_ = 0;
};
