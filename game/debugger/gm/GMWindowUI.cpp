/*
 * Keeps process-wide lists of debug commands and shows them as buttons and toggles in a window. A
 * registration passes TryAddWaitGM into the waiting list, and a window's OnUpdate turns it into a
 * shown item through CreateGMItem; entries tagged Mini are created earlier, by AddWaitMiniGM.
 * Because the lists are static, they outlive a window, and the unregister, rename and run calls
 * look in both. SelectTag filters the shown items, and SetIsMini uses that filter while the window
 * sits in another parent. Initialize has to come first, as it finds the templates and the content
 * object that items are copied into.
 */
#include "game/debugger/gm/GMWindowUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/data/GlobalData.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebuggerSystemUI.h"
#include "game/debugger/DebuggerWindowNavigationBar.h"
#include "game/debugger/gm/GMWindowItems.h"
#include "sdk/AdsManager.h"
#include "sdk/SDKToolManager.h"

using GameFrame::CLog;

namespace {

// State shared by the static functions and the windows. An entry is in `wait` until a window makes
// an item of it, then in `items`.
struct Statics {
  std::vector<GMRegisterInfo> wait;
  std::vector<std::shared_ptr<IGMWindowItem>> items;
  engine::Ref<engine::InputField> input;
  // Set once the built-in commands are registered; resetting the whole struct clears it, which
  // lets them be registered again.
  bool builtIn = false;
};
// A local static is built on first use, so code that registers commands during static
// initialization finds the lists ready.
Statics& S() {
  static Statics s;
  return s;
}

const char* const kBuiltInTag = "Built-in";
const char* const kRemoveAdName = "debug remove AD";

// An entry without tags matches no tag.
bool HasTag(const GMTags& tags, const std::string& tag) {
  return tags && std::find(tags->begin(), tags->end(), tag) != tags->end();
}

// Accepts null, since an item may have no object. Hiding comes first, so the object is out of
// sight even if its destruction takes effect later.
void DestroyObject(engine::GameObject* g) {
  if (!g) return;
  g->SetActive(false);
  engine::Object::Destroy(g);
}

}  // namespace

// ---- registry ----

bool GMWindowUI::TryAddWaitGM(GMRegisterInfo info) {
  // A registration needs a name and at least one of the three kinds of content. A refusal is only
  // logged: the RegistGM overloads drop the result, so their callers don't learn of it.
  if (info.name.empty() || (!info.btnCallback && !info.toggleCallback && !info.item)) {
    CLog::Log("注册GM参数异常");
    return false;
  }
  Statics& s = S();
  // Both lists are searched because an entry moves from one to the other. On a duplicate name the
  // earlier registration stays as it is.
  const bool shown = std::any_of(s.items.begin(), s.items.end(), [&](const auto& i) { return i->Name() == info.name; });
  const bool waiting = std::any_of(s.wait.begin(), s.wait.end(), [&](const auto& w) { return w.name == info.name; });
  if (shown || waiting) {
    CLog::Log("重复注册GM", info.name);
    return false;
  }
  s.wait.push_back(std::move(info));
  return true;
}

void GMWindowUI::RegistGM(const std::string& name, GMTextCommand command, GMTags tags) {
  GMRegisterInfo info;
  info.name = name;
  info.tags = std::move(tags);
  info.btnCallback = std::move(command);
  TryAddWaitGM(std::move(info));
}

void GMWindowUI::RegistGM(const std::string& name, bool isOn, GMToggleCommand command, GMTags tags) {
  GMRegisterInfo info;
  info.name = name;
  info.tags = std::move(tags);
  info.defaulutIsOn = isOn;
  info.toggleCallback = std::move(command);
  TryAddWaitGM(std::move(info));
}

void GMWindowUI::RegistGM(std::shared_ptr<IGMWindowItem> item) {
  GMRegisterInfo info;
  // A null item leaves the name empty, and TryAddWaitGM then refuses it.
  if (item) {
    info.name = item->Name();
    info.tags = item->Tags();
  }
  info.item = std::move(item);
  TryAddWaitGM(std::move(info));
}

void GMWindowUI::UnregistGMByName(const std::string& name) {
  Statics& s = S();
  std::erase_if(s.wait, [&](const GMRegisterInfo& w) {
    if (w.name != name) return false;
    // Only a custom item has an object while it waits; waiting buttons and toggles get theirs in
    // CreateGMItem.
    if (w.item) DestroyObject(w.item->DisplayObject());
    return true;
  });
  std::erase_if(s.items, [&](const std::shared_ptr<IGMWindowItem>& i) {
    if (i->Name() != name) return false;
    DestroyObject(i->DisplayObject());
    return true;
  });
}

void GMWindowUI::UnregistGMByCallback(const GameFrame::MsgHandlerKey& key) {
  // An empty key identifies no command, so nothing is removed.
  if (key.Empty()) return;
  Statics& s = S();
  std::erase_if(s.wait, [&](const GMRegisterInfo& w) {
    if (!w.Matches(key)) return false;
    if (w.item) DestroyObject(w.item->DisplayObject());
    return true;
  });
  std::erase_if(s.items, [&](const std::shared_ptr<IGMWindowItem>& i) {
    if (!i->EqualsCallback(key)) return false;
    DestroyObject(i->DisplayObject());
    return true;
  });
}

void GMWindowUI::RenameGM(const std::string& newName, const GameFrame::MsgHandlerKey& key) {
  if (key.Empty()) return;
  Statics& s = S();
  for (GMRegisterInfo& w : s.wait)
    if (w.Matches(key)) {
      // CreateGMItem builds the label from this name later, so a waiting button or toggle needs no
      // refresh.
      w.name = newName;
      if (w.item) w.item->SetName(newName);
    }
  for (auto& i : s.items)
    if (i->EqualsCallback(key)) {
      i->SetName(newName);
      // The label isn't written here; the next OnUpdate sees the mark and calls RefreshView.
      i->SetIsDirty(true);
    }
}

void GMWindowUI::ClearStaticMember() {
  Statics& s = S();
  // The objects have to go before the reset, because the items dropped by it are what leads to
  // them.
  for (auto& i : s.items) DestroyObject(i->DisplayObject());
  s = Statics{};
}

void GMWindowUI::ClearGM() {
  // The reset also clears `builtIn`; without that RegistBuiltInGM would return at once and the
  // list would stay empty.
  ClearStaticMember();
  RegistBuiltInGM();
}

std::string GMWindowUI::GMInputText() {
  const engine::InputField* f = S().input.Get();
  return f ? f->GetText() : std::string();
}

const std::vector<GMRegisterInfo>& GMWindowUI::WaitList() { return S().wait; }
const std::vector<std::shared_ptr<IGMWindowItem>>& GMWindowUI::ItemList() { return S().items; }

bool GMWindowUI::Run(const std::string& name, const std::string& text) {
  // Held as a copy, because the command may change the lists while it runs, as OnRemoveADClick
  // does through RenameGM. Shown buttons take precedence over waiting ones; a toggle or custom
  // item of that name gives false.
  GMTextCommand command;
  for (const auto& i : S().items)
    if (auto* b = dynamic_cast<GMWindowBtnDefault*>(i.get()); b && b->Name() == name) command = b->Command();
  if (!command)
    for (const GMRegisterInfo& w : S().wait)
      if (w.name == name && w.btnCallback) command = w.btnCallback;
  if (!command) return false;
  command.fn(text);
  return true;
}

std::vector<std::string> GMWindowUI::Names() {
  std::vector<std::string> out;
  for (const auto& i : S().items) out.push_back(i->Name());
  for (const GMRegisterInfo& w : S().wait) out.push_back(w.name);
  return out;
}

// ---- built-in commands ----

void GMWindowUI::RegistBuiltInGM() {
  // The duplicate check alone wouldn't be enough here: after OnRemoveADClick has renamed its
  // entry, the old name is free, and a second window would add the command again.
  if (S().builtIn) return;
  S().builtIn = true;
  RegistGM(kRemoveAdName, GMTextCommand::Of(&OnRemoveADClick), GMTags{{kBuiltInTag}});
  SDKToolManager* tools = SDKToolManager::Instance();
  // The toggle starts from the SDK's present state, and off when there is no SDK manager.
  const bool debugOn = tools && tools->GetAppDebugStatic(1) == 1;
  RegistGM("SetAppDebugStatic", debugOn, GMToggleCommand::Of(&OnAppDebugToggle), GMTags{{kBuiltInTag}});
}

void GMWindowUI::OnRemoveADClick(const std::string&) {
  if (GameFrame::GlobalData::IsReleaseVersion()) {
    CLog::Log("只有测试包才能去广告");
    return;
  }
  if (AdsManager* ads = AdsManager::Instance()) ads->SetRemoveAds_M();
  GameFrame::GlobalData::SetJumpVideo(true);
  CLog::Log("去广告成功");
  // The entry is found by the key of its function, not by its name, so a second tap still finds it
  // after the first has renamed it.
  RenameGM(std::string(kRemoveAdName) + " (Enable)", GMTextCommand::Of(&OnRemoveADClick).key);
  SDKToolManager::ShowToast("GM 开启去广告");
}

void GMWindowUI::OnAppDebugToggle(bool isOn) {
  if (SDKToolManager* tools = SDKToolManager::Instance()) tools->SetAppDebugStatic(isOn ? 1 : 0);
  const std::string text = std::string("切换测试模式状态:") + (isOn ? "开启" : "关闭");
  CLog::Log(text);
  SDKToolManager::ShowToast(text);
  // The game information window shows the platform's test mode.
  GameFrame::MsgDispatcher::SendMessage("GM.AppChangeTestMode", isOn);
}

// ---- the window ----

GMWindowUI::~GMWindowUI() = default;

engine::RectTransform* GMWindowUI::Root() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void GMWindowUI::Initialize(const Args&) {
  m_Tip = ChildControl::Find<engine::Text>(this, "Tip");
  m_InputField = ChildControl::Find<engine::InputField>(this, "Input");
  m_TagNavigationBarTf = ChildControl::Find<engine::RectTransform>(this, "TagBar");
  m_ScrollViewTf = ChildControl::Find<engine::RectTransform>(this, "ScrollView");
  m_ContentTf = ChildControl::Find<engine::RectTransform>(this, "ScrollView/Viewport/Content");
  btnTemplate_ = ChildControl::Object(this, "Templates/Button");
  toggleTemplate_ = ChildControl::Object(this, "Templates/Toggle");
  tabTemplate_ = ChildControl::Object(this, "Templates/Tab");
  if (engine::GameObject* b = btnTemplate_.Get()) b->SetActive(false);
  layout_ = gameObject()->GetComponent<engine::VerticalLayoutGroup>();
  if (engine::RectTransform* c = m_ContentTf.Get()) grid_ = c->gameObject()->GetComponent<engine::GridLayoutGroup>();
  // The input field is shared state: the window initialized last supplies the text for
  // GMInputText.
  S().input = m_InputField.Get();
  // The bar is built only once, so a repeated Initialize doesn't add a second "All" tab.
  if (!m_TagBar && m_TagNavigationBarTf) {
    m_TagBar = std::make_unique<NavigationBarRootItem>(m_TagNavigationBarTf->gameObject());
    // The tab's callback holds a reference instead of `this`, so a tap after the window is gone
    // does nothing.
    engine::Ref<GMWindowUI> self(this);
    m_TagBar->AddBtn(tabTemplate_.Get(), kAllTag, kAllTag, true, 0, [self](const std::string& tag) {
      if (GMWindowUI* w = self.Get()) w->OnTagBtnClick(tag);
    });
  }
  RegistBuiltInGM();
  // Needs the templates and content found above. The other waiting entries, the built-in ones
  // included, are left for OnUpdate.
  AddWaitMiniGM();
}

void GMWindowUI::CreateGMItem(GMRegisterInfo& info) {
  std::shared_ptr<IGMWindowItem> item;
  engine::Transform* content = m_ContentTf.Get();
  // Returns null when the template is missing. The skin's font is set on the copy itself, as a
  // font given to the template doesn't carry over.
  auto copy = [&](const engine::Ref<engine::GameObject>& t) -> engine::GameObject* {
    engine::GameObject* g = t.Get() ? engine::ObjectTemplate::Copy(*t.Get(), content) : nullptr;
    if (g && templateFont_)
      for (engine::Text* text : g->GetComponentsInChildren<engine::Text>(true)) text->SetFont(templateFont_);
    return g;
  };
  // With several kinds set, the button wins over the toggle and the toggle over the custom item.
  if (info.btnCallback) {
    item = GMWindowBtnDefault::Create(info.name, info.btnCallback, copy(btnTemplate_));
  } else if (info.toggleCallback) {
    item = GMWindowToggleDefault::Create(info.name, info.defaulutIsOn, info.toggleCallback, copy(toggleTemplate_));
  } else {
    item = info.item;
  }
  if (!item) return;
  // A custom item keeps its own tags, which may have changed since they were read at registration.
  if (info.btnCallback || info.toggleCallback) item->SetTags(info.tags);
  if (engine::GameObject* g = item->DisplayObject()) {
    g->SetActive(true);
    // Template copies are already placed under the content; this moves the object of a custom item
    // there.
    if (content && g->transform()->Parent() != content) g->transform()->SetParent(content, false);
    g->transform()->SetLocalScale(engine::Vector3::one());
  }
  AddTagButtons(item->Tags());
  S().items.push_back(std::move(item));
}

void GMWindowUI::AddTagButtons(const GMTags& tags) {
  if (!tags || !m_TagBar) return;
  for (const std::string& tag : *tags) {
    if (tag == kMiniTag) continue;
    // One tab per distinct tag: two items tagged "Shop" share the tab made for the first.
    const bool known = std::any_of(m_TagBar->ListBtn.begin(), m_TagBar->ListBtn.end(),
                                   [&](const auto& b) { return b->FullPath() == tag; });
    if (known) continue;
    engine::Ref<GMWindowUI> self(this);
    m_TagBar->AddBtn(tabTemplate_.Get(), tag, tag, false, 0, [self](const std::string& t) {
      if (GMWindowUI* w = self.Get()) w->OnTagBtnClick(t);
    });
  }
}

// Marks the tab and filters the list. SetIsMini calls SelectTag alone, since "Mini" has no tab to
// mark.
void GMWindowUI::OnTagBtnClick(const std::string& tag) {
  if (m_TagBar) m_TagBar->RefreshBarSelectName(tag);
  SelectTag(tag);
}

void GMWindowUI::SelectTag(const std::string& tag) {
  m_CurTag = tag;
  // Untagged items show only under "All".
  for (const auto& i : S().items)
    if (engine::GameObject* g = i->DisplayObject()) g->SetActive(tag == kAllTag || HasTag(i->Tags(), tag));
}

void GMWindowUI::OnUpdate(float, float) {
  // Walks a copy of the list, so a RefreshView that registers or removes entries can't invalidate
  // the loop.
  for (const auto& i : std::vector(S().items))
    if (i->IsDirty()) i->RefreshView();
  std::vector<GMRegisterInfo> waiting;
  // The list is emptied before items are made, so a registration arriving meanwhile waits for the
  // next update instead of growing the vector being walked.
  waiting.swap(S().wait);
  for (GMRegisterInfo& w : waiting) CreateGMItem(w);
}

void GMWindowUI::AddWaitMiniGM() {
  std::vector<GMRegisterInfo> mini, rest;
  // Splits the list while keeping the order within both halves. The rest is put back before items
  // are created, so new registrations join it.
  for (GMRegisterInfo& w : S().wait) (HasTag(w.tags, kMiniTag) ? mini : rest).push_back(std::move(w));
  S().wait = std::move(rest);
  for (GMRegisterInfo& w : mini) CreateGMItem(w);
}

void GMWindowUI::RefreshSize(engine::Vector2 size, bool fullRow) {
  engine::VerticalLayoutGroup* layout = layout_.Get();
  engine::RectTransform* scroll = m_ScrollViewTf.Get();
  if (!layout || !scroll) return;
  // The scroll view gets what its visible siblings leave. With height 600, paddings of 10 and 10,
  // one sibling of 40 and spacing 5, that is 600 - 20 - 45 = 535.
  float height = size.y - static_cast<float>(layout->padding.top + layout->padding.bottom);
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
    if (!child || child == scroll || !child->gameObject()->ActiveInHierarchy()) continue;
    height -= child->GetRect().height + layout->spacing;
  }
  scroll->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, std::max(0.0f, height));
  if (engine::GridLayoutGroup* grid = grid_.Get()) {
    // A full row of width 400 with horizontal paddings of 10 and 10 gives 400 - 10 - 17 - 10 =
    // 363; otherwise cells are 200 wide.
    const float width = fullRow ? size.x - static_cast<float>(layout->padding.horizontal()) - 17 -
                                      static_cast<float>(grid->padding.horizontal())
                                : 200;
    grid->cellSize.x = std::max(0.0f, width);
    grid->SetDirty();
  }
  layout->SetDirty();
}

void GMWindowUI::ApplySkin(DebuggerSystemSkinUI& skin) {
  const SkinRuntimeData* data = skin.RuntimeData();
  if (!data || !data->font) return;
  // Kept for items created later, whose copies need the font set again.
  templateFont_ = data->font;
  for (const auto& t : {btnTemplate_, toggleTemplate_})
    if (engine::GameObject* g = t.Get())
      for (engine::Text* text : g->GetComponentsInChildren<engine::Text>(true)) text->SetFont(data->font);
}

void GMWindowUI::SetIsMini(bool isMini, engine::RectTransform* parent) {
  // Entering twice would save "Mini" as the tag to return to, so a call without a change ends
  // here.
  if (isMini == m_IsMini) return;
  m_IsMini = isMini;
  if (engine::Text* tip = m_Tip.Get()) tip->gameObject()->SetActive(!isMini);
  if (engine::RectTransform* bar = m_TagNavigationBarTf.Get()) bar->gameObject()->SetActive(!isMini);
  engine::RectTransform* root = Root();
  if (isMini) {
    // Tag and parent are saved before SelectTag and SetParent below overwrite them.
    m_TagBeforeMini = m_CurTag;
    m_ParentBeforeMini = root->Parent();
    gameObject()->SetActive(true);
    if (parent) root->SetParent(parent, false);
    SelectTag(kMiniTag);
    DebuggerSystemUI* console = DebuggerSystemUI::I();
    const int size = console ? console->MiniGMFontSize() : 10;
    for (const auto& i : S().items) i->SetFontSize(size);
  } else {
    DebuggerSystemUI* console = DebuggerSystemUI::I();
    // Back in the frame, the window is visible only if it is the one selected there.
    gameObject()->SetActive(console && console->SelectedWindow() == this);
    // If the old parent is gone, the window stays where it is.
    if (engine::Transform* back = m_ParentBeforeMini.Get()) root->SetParent(back, false);
    SelectTag(m_TagBeforeMini);
    for (const auto& i : S().items) i->SetFontSize(15);
  }
  // Clears the offsets left over from the other parent.
  root->SetSizeDelta({});
  root->SetAnchoredPosition({});
}
