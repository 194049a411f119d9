/*
 * Keeps every registered window twice, as a leaf in the path tree and as an entry in a flat list,
 * and moves one selection among them. Init finds the child objects and wires the buttons, so it
 * comes before registering and selecting. SelectWindow turns a path into a window, swaps it with
 * the one on show, then has the navigation rows rebuilt, and each such rebuild ends in
 * RefreshSize, since the rows take height from the content. The selection outlives hiding, so
 * showing the frame again returns to the same window. Windows are held as raw pointers and never
 * deleted here.
 */
#include "game/debugger/DebuggerWindowFull.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/storage/AppSetting.h"
#include "framework/ui/input/InputManager.h"
#include "game/debugger/DebuggerSystemSkinUI.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowNavigationBar.h"
#include "game/debugger/SettingWindowUI.h"
#include "game/debugger/StringTools.h"
#include "game/debugger/ToggleBtn.h"

using GameFrame::CLog;

namespace {

engine::Ref<DebuggerWindowFull>& Instance() {
  static engine::Ref<DebuggerWindowFull> i;
  return i;
}

// Accepts a null window and a window without a root, and does nothing for either.
void ShowRoot(IDebuggerWindowUI* w, bool show) {
  if (engine::RectTransform* r = w ? w->Root() : nullptr) r->gameObject()->SetActive(show);
}

void CloseFullWindow() {
  if (DebuggerSystemUI* root = DebuggerSystemUI::I()) root->SetShowFullWindow(false);
}

}  // namespace

DebuggerWindowFull* DebuggerWindowFull::I() { return Instance().Get(); }

engine::RectTransform* DebuggerWindowFull::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void DebuggerWindowFull::Init() {
  // Set ahead of the early return, so calling Init again on a frame already set up makes it the
  // current one without adding its listeners twice.
  Instance() = this;
  if (initialised_) return;
  initialised_ = true;
  layout_ = gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  content_ = ChildControl::Find<engine::RectTransform>(this, "Content");
  receiver_ = ChildControl::Find<engine::CanvasGroup>(this, "Content");
  exitBtn_ = ChildControl::Find<engine::Button>(this, "ButtonBar/ExitBtn");
  clickThroughBtn_ = ChildControl::Find<engine::Button>(this, "ButtonBar/ClickThroughBtn");
  clickThroughLabel_ = ChildControl::Find<engine::Text>(this, "ButtonBar/ClickThroughBtn/Text");
  // Until a window that allows it is selected, the button hides.
  SetClickThroughState(ClickThroughState::Nonsupport);
  navigation_ = gameObject()->GetComponent<DebuggerWindowNavigationBar>();
  if (DebuggerWindowNavigationBar* nav = navigation_.Get()) nav->Init(&root_);
  if (engine::Button* b = exitBtn_.Get()) b->onClick.Add([] { CloseFullWindow(); });
  if (engine::Button* b = clickThroughBtn_.Get())
    b->onClick.Add([this] {
      // The new state is the opposite of what the receiver does now: if it takes touches, they are
      // let through from here on, and the other way round.
      SetClickThroughState(ReceiverEnabled() ? ClickThroughState::EnableClickThrough
                                             : ClickThroughState::DisableClickThrough);
    });
  // The input manager holds this listener outside the frame's own objects, so it captures a Ref
  // that reads as null once the frame is gone, not a bare pointer.
  engine::Ref<DebuggerWindowFull> self(this);
  pinchToken_ = GameFrame::InputManager::AddScaleListener([self](float d) {
    DebuggerWindowFull* full = self.Get();
    if (!full || !full->shown_) return;
    if (DebuggerSystemUI* root = DebuggerSystemUI::I())
      if (auto* setting = dynamic_cast<SettingWindowUI*>(root->GetDebuggerWindow("Other/Setting")))
        setting->SetUIScale(setting->UIScale() + 0.1f * d);
  });
}

void DebuggerWindowFull::OnDestroy() {
  GameFrame::InputManager::RemoveScaleListener(pinchToken_);
  // A later frame may have taken the slot through its own Init, and that one must stay.
  if (Instance().Get() == this) Instance() = nullptr;
}

bool DebuggerWindowFull::RegisterDebuggerWindow(const std::string& path, IDebuggerWindowUI* window, const Args& args) {
  if (!window) return false;
  if (path.empty()) {
    CLog::Error("传入的路径有问题", path);
    return false;
  }
  const std::vector<std::string> segments = StringTools::GetPaths(path);
  // The tree decides whether the path can be used; on refusal the list is still untouched, so both
  // stay in step.
  if (!root_.CreateByPath(window, segments)) return false;
  // The key is the split path joined again, the same form GetWindow and UnregisterDebuggerWindow
  // build before they compare.
  windows_.emplace_back(StringTools::GetPath(segments), window);
  if (engine::RectTransform* r = window->Root()) {
    if (engine::RectTransform* content = content_.Get()) r->SetParent(content, false);
    r->SetAsLastSibling();
    r->SetLocalPosition({});
    r->SetLocalRotation(engine::Quaternion::identity());
    r->SetLocalScale(engine::Vector3::one());
    // Anchors at both corners with a zero size delta stretch the window over the whole content
    // area, so it follows when RefreshSize changes that area.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetAnchoredPosition({});
    r->SetSizeDelta({});
  }
  window->Initialize(args);
  ShowRoot(window, false);
  // Forced, because RefreshUI keeps a row whose selected name is unchanged and the new entry would
  // not appear in it.
  if (shown_) RefreshNavigation(true);
  else navigationDirty_ = true;
  return true;
}

IDebuggerWindowUI* DebuggerWindowFull::GetWindow(const std::string& path) const {
  const std::string key = StringTools::GetPath(StringTools::GetPaths(path));
  for (const auto& [p, w] : windows_)
    if (p == key) return w;
  return nullptr;
}

// Leaves selected_ set, so a hidden frame still knows which window to enter when it is shown
// again.
void DebuggerWindowFull::LeaveSelected() {
  if (!selected_) return;
  selected_->OnLeave();
  ShowRoot(selected_, false);
}

void DebuggerWindowFull::SelectWindow(const std::string& path) {
  std::vector<std::string> segments = StringTools::GetPaths(path);
  WindowPathNode* node = root_.FindByPaths(segments);
  if (!node) {
    CLog::Log("没找到节点", path);
    return;
  }
  selectedPath_ = segments;
  WindowPathNode* walk = &root_;
  // Each folder on the way remembers the child chosen in it, which is what the loop below follows
  // when only a folder is named.
  for (const std::string& s : segments) {
    walk->SelectCache = s;
    walk = walk->FindInChildren(s);
  }
  // A folder has no window, so go down through the remembered child, or the first one if that is
  // unset or gone. If "Other/Setting" was the last choice under "Other", selecting "Other" ends
  // with the path Other, Setting.
  while (!node->Window) {
    // An empty folder moves the selected path and the rows but leaves selected_ as it was.
    if (node->Children.empty()) {
      RefreshNavigation(false);
      return;
    }
    if (node->SelectCache.empty() || !node->FindInChildren(node->SelectCache))
      node->SelectCache = node->Children.front()->Name;
    const std::string next = node->SelectCache;
    node = node->FindInChildren(next);
    selectedPath_.push_back(next);
  }
  // While the frame is hidden the choice is only recorded; SetWindowActive makes the OnEnter call
  // later.
  if (!shown_) {
    selected_ = node->Window;
  } else {
    LeaveSelected();
    selected_ = node->Window;
    ShowRoot(selected_, true);
    selected_->OnEnter();
  }
  DebuggerSystemUI* root = DebuggerSystemUI::I();
  if (!selected_->SupportClickThrough() || !root || !root->ClickThrough()) {
    // A visible button means the previous window allowed click-through too, and then the state is
    // left alone, so the tester's choice carries over from one such window to the next.
    SetClickThroughState(ClickThroughState::Nonsupport);
  } else if (engine::Button* b = clickThroughBtn_.Get(); b && !b->gameObject()->ActiveSelf()) {
    SetClickThroughState(ClickThroughState::DisableClickThrough);
  }
  RefreshNavigation(false);
}

void DebuggerWindowFull::RefreshNavigation(bool force) {
  if (DebuggerWindowNavigationBar* nav = navigation_.Get()) nav->RefreshUI(selectedPath_, force);
  RefreshSize();
  navigationDirty_ = false;
}

bool DebuggerWindowFull::ReceiverEnabled() const {
  const engine::CanvasGroup* g = receiver_.Get();
  // Without a canvas group nothing can switch touches off, so they count as received.
  return !g || g->blocksRaycasts;
}

void DebuggerWindowFull::SetClickThroughState(ClickThroughState state) {
  clickThrough_ = state;
  engine::Button* b = clickThroughBtn_.Get();
  engine::CanvasGroup* receiver = receiver_.Get();
  engine::Text* label = clickThroughLabel_.Get();
  if (b) b->gameObject()->SetActive(state != ClickThroughState::Nonsupport);
  // Touches are blocked in Nonsupport as well, so moving to a window without click-through makes
  // the content touchable again.
  if (receiver) receiver->blocksRaycasts = state != ClickThroughState::EnableClickThrough;
  if (!label || state == ClickThroughState::Nonsupport) return;
  const bool through = state == ClickThroughState::EnableClickThrough;
  label->SetText(through ? "Disable ClickThrough" : "Enable ClickThrough");
  label->SetColor(through ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 0, 1));
}

void DebuggerWindowFull::SetWindowActive(bool show) {
  gameObject()->SetActive(show);
  // Set before SelectWindow below, which enters the window only when the frame counts as shown.
  shown_ = show;
  if (!show) {
    LeaveSelected();
    return;
  }
  if (selected_) {
    ShowRoot(selected_, true);
    selected_->OnEnter();
    if (navigationDirty_) RefreshNavigation(true);
    RefreshSize();
  } else if (!root_.Children.empty()) {
    // The first top-level entry may be a folder; SelectWindow goes down from it to a window.
    SelectWindow(root_.Children.front()->Name);
  } else {
    CLog::Log("窗口还没初始化，都没注册");
    CloseFullWindow();
  }
}

bool DebuggerWindowFull::UnregisterDebuggerWindow(const std::string& path) {
  const std::vector<std::string> segments = StringTools::GetPaths(path);
  const std::string key = StringTools::GetPath(segments);
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& e) { return e.first == key; });
  if (it == windows_.end()) return false;
  IDebuggerWindowUI* window = it->second;
  // Taken off the list before the callbacks below, so a lookup made from them no longer finds it.
  windows_.erase(it);
  const bool wasSelected = window == selected_;
  if (shown_ && wasSelected) window->OnLeave();
  window->Shutdown();
  if (WindowPathNode* node = root_.FindByPaths(segments); node && node->Parent) {
    // The parent is fetched and the name compared before RemoveChild, after which the node must
    // not be used.
    WindowPathNode* parent = node->Parent;
    if (parent->SelectCache == node->Name) parent->SelectCache.clear();
    parent->RemoveChild(node);
  }
  if (!wasSelected) {
    // The selected path is the same as before, so only a forced rebuild drops the removed entry
    // from its row.
    RefreshNavigation(true);
    return true;
  }
  ShowRoot(window, false);
  // Cleared before anything new is selected; otherwise LeaveSelected would call OnLeave on a
  // window that is already shut down.
  selected_ = nullptr;
  selectedPath_.clear();
  // With no selection left, the next SetWindowActive(true) starts from the first entry.
  if (!shown_) return true;
  if (windows_.empty()) {
    CloseFullWindow();  // nothing is left to show
    return true;
  }
  if (!root_.Children.empty()) SelectWindow(root_.Children.front()->Name);
  // The first entry may be a folder its windows have all left.
  if (!selected_) SelectWindow(windows_.front().first);
  return true;
}

void DebuggerWindowFull::OnShutDown() {
  CLog::Log("OnShutDown");
  LeaveSelected();
  selected_ = nullptr;
  selectedPath_.clear();
  // Runs over a copy, so a window that registers or unregisters another from its callback does not
  // break the loop. The list itself is kept, and OnReopen calls the same windows.
  for (const auto& [path, w] : std::vector(windows_)) w->Shutdown();
}

void DebuggerWindowFull::OnReopen() {
  for (const auto& [path, w] : std::vector(windows_)) w->OnDebuggerSystemReopen();
}

void DebuggerWindowFull::OnUpdate(float elapsed, float realElapsed) {
  if (engine::RectTransform* r = Rect(); r && shown_) {
    const engine::Vector2 size = r->GetRect().size();
    // The changes in width and height are summed: 3 and 3 trigger a new layout, 5 in one direction
    // alone does not. Smaller changes add up, since lastSize_ moves only in RefreshSize.
    const bool resized = std::abs(size.x - lastSize_.x) + std::abs(size.y - lastSize_.y) > 5;
    const bool notch = GameFrame::AppSetting::IsBangs && appliedBangsPixel_ != GameFrame::AppSetting::BangsPixel;
    if (resized || notch) RefreshSize();
  }
  // Depends on the selection alone, not on shown_.
  if (selected_) selected_->OnUpdate(elapsed, realElapsed);
}

// RefreshSize adds the values only when there are exactly four; a list of another length is stored
// but has no effect on the layout.
void DebuggerWindowFull::SetPidding(std::vector<int> pidding) {
  pidding_ = std::move(pidding);
  RefreshSize();
  if (engine::RectTransform* r = Rect()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void DebuggerWindowFull::RefreshSize() {
  engine::RectTransform* r = Rect();
  if (!selected_ || !r) return;
  const engine::Vector2 size = r->GetRect().size();
  lastSize_ = size;
  // A square frame counts as portrait, and so does one with no width yet, which also avoids
  // dividing by zero.
  const bool portrait = size.x <= 0 || size.y / size.x >= 1;
  int top = 2, bottom = 0, left = 2, right = 2;
  if (GameFrame::AppSetting::IsBangs) {
    // The notch size is divided by the frame's scale to get layout units: 80 at scale 2 gives 40,
    // plus the usual 2 makes 42. Portrait puts it on top, landscape on both sides. A zero scale is
    // treated as 1.
    const engine::Vector3 scale = r->LossyScale();
    const float bangs = GameFrame::AppSetting::BangsPixel;
    if (portrait) top = static_cast<int>(std::ceil(bangs / (scale.y != 0 ? scale.y : 1))) + 2;
    else left = right = static_cast<int>(std::ceil(bangs / (scale.x != 0 ? scale.x : 1))) + 2;
    appliedBangsPixel_ = bangs;
  } else {
    appliedBangsPixel_ = 0;
  }
  if (pidding_.size() == 4) {
    top += pidding_[0];
    bottom += pidding_[1];
    left += pidding_[2];
    right += pidding_[3];
  }
  engine::VerticalLayoutGroup* layout = layout_.Get();
  const float spacing = layout ? layout->spacing : 0;
  if (layout) layout->padding = engine::RectOffset{left, right, top, bottom};
  float height = size.y - static_cast<float>(top + bottom);
  engine::RectTransform* content = content_.Get();
  // The content gets what the other active children leave. With 998 inside the padding, spacing 5,
  // a button bar of 60 and two rows of 40, that is 998 - 65 - 45 - 45 = 843. Inactive children,
  // such as unused rows, take no space.
  for (int i = 0; i < r->ChildCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(r->GetChild(i));
    if (!child || child == content || !child->gameObject()->ActiveSelf()) continue;
    height -= child->GetRect().height + spacing;
  }
  height = std::max(0.0f, height);
  const engine::Vector2 contentSize{std::max(0.0f, size.x - static_cast<float>(right + left)), height};
  if (content) content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
  selected_->RefreshSize(contentSize, portrait);
  if (layout) layout->SetDirty();
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(r);
}

void DebuggerWindowFull::ApplySkin(DebuggerSystemSkinUI& skin) {
  ToggleBtn::SetColor(skin.toggleOnColor, skin.toggleOffColor);
  // Passing true reaches inactive objects too, so hidden windows and templates get the font.
  // Without a font the texts keep theirs.
  if (const SkinRuntimeData* data = skin.RuntimeData(); data && data->font)
    for (engine::Text* t : gameObject()->GetComponentsInChildren<engine::Text>(true)) t->SetFont(data->font);
  if (DebuggerWindowNavigationBar* nav = navigation_.Get()) nav->ApplySkin(skin);
  for (const auto& [path, w] : windows_)
    if (auto* slot = dynamic_cast<IDebuggerWindowSkinSlot*>(w)) slot->ApplySkin(skin);
}

void DebuggerWindowFull::ClearStaticMember() { ToggleBtn::Clear(); }
