/*
 * Shows the selected path as rows of buttons, using the path tree as its source. RefreshUI walks
 * the path level by level, keeps the rows that still list the same folder, and fills the others
 * through BuildRow. Buttons come from a shared pool and go back to it when a row is refilled or
 * dropped, while the row objects stay and are only hidden. A click goes to the console with the
 * entry's full path. Colours are read from the console's current skin each time they are applied.
 */
#include "game/debugger/DebuggerWindowNavigationBar.h"

#include "engine/assets/Asset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/runtime/ReferencePool.h"
#include "framework/storage/AppSetting.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/WindowPathNode.h"

namespace {

// The console's skin in force, or none.
DebuggerSystemSkinUI* CurrentSkin() {
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  return root ? root->Skin().get() : nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* g) {
  return g ? dynamic_cast<engine::RectTransform*>(g->transform()) : nullptr;
}

}  // namespace

// ---- NavigationBarBtnItem ----

NavigationBarBtnItem::~NavigationBarBtnItem() {
  // The listener captures this item, so it must come off a button that outlives it.
  if (engine::Button* b = button_.Get()) b->onClick.Remove(clickToken_);
}

int NavigationBarBtnItem::FontSizeFor(int siblingCount) {
  // Reads the orientation at each call, so a later refresh picks up a rotation. In portrait 6
  // entries still get 15, and 7 get 10.
  return GameFrame::AppSetting::IsPortrait && siblingCount > 6 ? 10 : 15;
}

void NavigationBarBtnItem::Init(engine::GameObject* buttonTemplate, engine::GameObject* row, const std::string& name,
                                const std::string& fullPath, bool selected, int siblingCount, Click click) {
  if (!row) return;
  // An item from the pool normally still has its button, label and listener, and only its data is
  // replaced below.
  if (!button_ && buttonTemplate) {
    // Made again when the console it was made for is gone.
    engine::GameObject* copy = engine::ObjectTemplate::Copy(*buttonTemplate, row->transform());
    button_ = copy ? copy->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = button_.Get()) {
      label_ = ChildControl::Find<engine::Text>(b, "Text");
      // Added once per button; it calls whatever click_ holds at that moment, so reuse needs no
      // new listener.
      clickToken_ = b->onClick.Add([this] { OnClick(); });
      if (DebuggerSystemSkinUI* skin = CurrentSkin(); skin && skin->RuntimeData())
        if (engine::Text* label = label_.Get()) label->SetFont(skin->RuntimeData()->font);
    }
  }
  engine::Button* b = button_.Get();
  if (!b) return;
  // The fields are set before RefreshColor and ApplyFontSize, which read them.
  siblingCount_ = siblingCount;
  selected_ = selected;
  name_ = name;
  fullPath_ = fullPath;
  click_ = std::move(click);
  if (engine::Text* label = label_.Get()) label->SetText(name);
  RefreshColor();
  engine::Transform* t = b->transform();
  // A pooled button may still hang under the row it last served.
  if (t->Parent() != row->transform()) t->SetParent(row->transform(), false);
  b->gameObject()->SetActive(true);
  // Moves a reused button behind its siblings, so buttons appear in the order in which Init is
  // called.
  t->SetAsLastSibling();
  t->SetLocalScale(engine::Vector3::one());
  ApplyFontSize();
}

void NavigationBarBtnItem::OnClick() {
  // The highlighted entry is already shown.
  if (selected_ || !click_) return;
  // The call can rebuild this very row, and Clear then empties click_ while it is running; the
  // copy keeps the function alive until it returns.
  Click click = click_;
  click(fullPath_);
}

void NavigationBarBtnItem::RefreshItemSelectName(const std::string& name) {
  selected_ = name == name_;
  RefreshColor();
  ApplyFontSize();
}

void NavigationBarBtnItem::RefreshColor() {
  engine::Text* label = label_.Get();
  DebuggerSystemSkinUI* skin = CurrentSkin();
  // Without a label or a skin the colour stays as it is.
  if (!label || !skin) return;
  label->SetColor(selected_ ? skin->toggleOnColor : skin->toggleOffColor);
}

void NavigationBarBtnItem::ApplyFontSize() {
  if (engine::Text* label = label_.Get()) label->SetFontSize(FontSizeFor(siblingCount_));
}

// Keeps the button, its label and the listener for the next use. Dropping click_ also means a
// cleared item ignores clicks.
void NavigationBarBtnItem::Clear() {
  if (engine::Button* b = button_.Get()) b->gameObject()->SetActive(false);
  fullPath_.clear();
  name_.clear();
  selected_ = false;
  siblingCount_ = 0;
  click_ = nullptr;
}

// ---- NavigationBarRootItem ----

NavigationBarRootItem::~NavigationBarRootItem() { RecycleAllBtn(); }

// The returned item is kept by ListBtn and stays valid for the caller until RecycleAllBtn.
NavigationBarBtnItem& NavigationBarRootItem::AddBtn(engine::GameObject* buttonTemplate, const std::string& name,
                                                    const std::string& fullPath, bool selected, int siblingCount,
                                                    NavigationBarBtnItem::Click click) {
  auto item = GameFrame::ReferencePool::Acquire<NavigationBarBtnItem>();
  item->Init(buttonTemplate, Root.Get(), name, fullPath, selected, siblingCount, std::move(click));
  ListBtn.push_back(item);
  return *item;
}

void NavigationBarRootItem::RecycleAllBtn() {
  for (auto& b : ListBtn) GameFrame::ReferencePool::Release(b);
  ListBtn.clear();
}

void NavigationBarRootItem::SetActive(bool active) {
  if (engine::GameObject* g = Root.Get()) g->SetActive(active);
}

void NavigationBarRootItem::RefreshBarSelectName(const std::string& name) {
  for (auto& b : ListBtn) b->RefreshItemSelectName(name);
}

void NavigationBarRootItem::RefreshColor() {
  for (auto& b : ListBtn) b->RefreshColor();
}

// ---- DebuggerWindowNavigationBar ----

void DebuggerWindowNavigationBar::Init(WindowPathNode* root) {
  // Kept as a bare pointer, so the tree has to outlive the bar's use of it; the frame passes its
  // own member.
  root_ = root;
  rowTemplate_ = ChildControl::Object(this, "Templates/NavRow");
  buttonTemplate_ = ChildControl::Object(this, "Templates/NavButton");
  if (engine::RectTransform* rt = RectOf(rowTemplate_.Get())) height_ = rt->GetRect().height;
}

void DebuggerWindowNavigationBar::RefreshUI(const std::vector<std::string>& path, bool force) {
  if (path.empty() || !root_) return;
  // With no previous names to match, every level below is built anew.
  if (force) lastPath_.clear();
  const WindowPathNode* node = root_;
  std::string parentPath;
  // A row below a rebuilt one lists another folder even when the selected names agree.
  bool rebuilt = false;
  for (size_t level = 0; level < path.size() && node; ++level) {
    // Going from A/x to A/y keeps the first row and rebuilds the second. Going from A/x to B/x
    // rebuilds both, because the second now lists the children of B.
    if (!rebuilt && level < lastPath_.size() && lastPath_[level] == path[level] && level < rows_.size()) {
      rows_[level]->RefreshBarSelectName(path[level]);
    } else {
      BuildRow(*node, parentPath, path[level], level);
      rebuilt = true;
    }
    // A name missing from the tree gives null here and ends the walk.
    node = node->FindInChildren(path[level]);
    if (node) parentPath = parentPath.empty() ? node->Name : parentPath + "/" + node->Name;
  }
  // Going from three levels to two leaves one row over; it is emptied and hidden, and BuildRow
  // uses it again when the path gets deeper.
  for (size_t i = path.size(); i < rows_.size(); ++i) {
    rows_[i]->RecycleAllBtn();
    rows_[i]->SetActive(false);
  }
  lastPath_ = path;
}

// Refills row i if it exists, otherwise copies a new one from the template. Rows are added at the
// end, so levels have to be built from the top down. Without a template the level gets no row.
void DebuggerWindowNavigationBar::BuildRow(const WindowPathNode& node, const std::string& parentPath,
                                           const std::string& selected, size_t i) {
  NavigationBarRootItem* row = nullptr;
  if (i < rows_.size()) {
    row = rows_[i].get();
    row->RecycleAllBtn();
    row->SetActive(true);
  } else {
    engine::GameObject* t = rowTemplate_.Get();
    engine::GameObject* g = t ? engine::ObjectTemplate::Copy(*t, transform()) : nullptr;
    if (!g) return;
    g->SetActive(true);
    engine::Transform* tr = g->transform();
    // The count already includes the new row. With three children before, it is now 4, so the row
    // takes index 2 and the content moves to 3.
    tr->SetSiblingIndex(transform()->ChildCount() - 2);
    tr->SetLocalScale(engine::Vector3::one());
    rows_.push_back(std::make_unique<NavigationBarRootItem>(g));
    row = rows_.back().get();
  }
  const int count = static_cast<int>(node.Children.size());
  for (const auto& child : node.Children) {
    const std::string full = parentPath.empty() ? child->Name : parentPath + "/" + child->Name;
    // Each button gets the size of the whole row, so all of them choose the same font size.
    row->AddBtn(buttonTemplate_.Get(), child->Name, full, child->Name == selected, count,
                [](const std::string& p) {
                  // The console is looked up at click time, so the function holds no pointer that
                  // could go stale in the pool.
                  if (DebuggerSystemUI* root = DebuggerSystemUI::I()) root->SelectDebuggerWindow(p);
                });
  }
}

// Recolours the existing buttons from the console's current skin, not from the argument, so the
// new skin has to be in force there first.
void DebuggerWindowNavigationBar::ApplySkin(DebuggerSystemSkinUI&) {
  for (auto& row : rows_) row->RefreshColor();
}
