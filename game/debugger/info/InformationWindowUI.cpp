/*
 * Places text columns side by side, keeps a pool of reusable buttons and gives the scroll view the
 * height its siblings leave over. Find looks the children up once, and the setters and layout
 * calls run it first, so they also work before Awake. Reset hides the parts without destroying
 * them; AddButton then takes hidden buttons back in list order and copies the template when none
 * is free. SetText sizes the content, while OnRefreshSize measures the visible siblings, so its
 * result is out of date once the title or the button row is shown or hidden.
 */
#include "game/debugger/info/InformationWindowUI.h"

#include <algorithm>

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/StringTools.h"

void InformationWindowUI::Awake() { Find(); }

engine::RectTransform* InformationWindowUI::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

void InformationWindowUI::Find() {
  // The flag is set before the lookups, so a child missing at this moment is not searched for
  // again.
  if (found_) return;
  found_ = true;
  m_Title = ChildControl::Find<engine::Text>(this, "Title");
  // Missing texts are skipped rather than stored as null, so indices count the texts found:
  // without "Text1", column 1 goes to "Text2".
  for (const char* p : {"ScrollView/Viewport/Content/Text0", "ScrollView/Viewport/Content/Text1", "ScrollView/Viewport/Content/Text2"})
    if (auto* t = ChildControl::Find<engine::Text>(this, p)) m_Texts.emplace_back(t);
  m_Content = ChildControl::Find<engine::RectTransform>(this, "ScrollView/Viewport/Content");
  m_ScrollView = ChildControl::Find<engine::RectTransform>(this, "ScrollView");
  template_ = ChildControl::Find<engine::Button>(this, "Buttons/Button");
  buttonRow_ = ChildControl::Object(this, "Buttons");
  m_Layout = gameObject()->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
  if (engine::Text* t = m_Title.Get(); t && t->GetText().empty()) t->gameObject()->SetActive(false);
  if (engine::GameObject* row = buttonRow_.Get()) row->SetActive(false);
}

void InformationWindowUI::SetTitle(const std::string& text) {
  Find();
  if (engine::Text* t = m_Title.Get()) {
    t->gameObject()->SetActive(true);
    t->SetText(text);
  }
}

void InformationWindowUI::Reset() {
  Find();
  if (engine::Text* t = m_Title.Get()) t->gameObject()->SetActive(false);
  // Hidden buttons stay in m_BtnList, so GetBtn and ButtonCount still include them after a reset.
  for (auto& b : m_BtnList)
    if (engine::Button* button = b.Get()) button->gameObject()->SetActive(false);
  if (engine::GameObject* row = buttonRow_.Get()) row->SetActive(false);
  for (auto& t : m_Texts)
    if (engine::Text* text = t.Get()) text->gameObject()->SetActive(false);
  if (engine::RectTransform* c = m_Content.Get()) c->SetSizeDelta({0, 0});
}

void InformationWindowUI::SetText(const std::vector<std::string>& columns) {
  Find();
  float x = m_Spacing, height = 0;
  for (size_t i = 0; i < m_Texts.size(); ++i) {
    engine::Text* t = m_Texts[i].Get();
    if (!t) continue;
    // A hidden column does not advance x, so the next one closes the gap.
    if (i >= columns.size() || columns[i].empty()) {
      t->gameObject()->SetActive(false);
      continue;
    }
    t->gameObject()->SetActive(true);
    // The text is set before measuring, because the preferred size depends on it.
    t->SetText(StringTools::GetTextInLimit(columns[i]));
    if (auto* rt = dynamic_cast<engine::RectTransform*>(t->transform())) {
      const float w = t->PreferredWidth(), h = t->PreferredHeight();
      rt->SetSizeDelta({w, h});
      rt->SetAnchoredPosition({x, rt->AnchoredPosition().y});
      x += w + m_Spacing;
      height = std::max(height, h);
    }
  }
  if (engine::RectTransform* c = m_Content.Get()) {
    // x already includes the gap after the last column: widths 100 and 50 start at 10 and 120 and
    // give a content width of 180.
    c->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, x);
    c->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height + 2 * m_Spacing);
  }
}

engine::Button* InformationWindowUI::AddButton(const std::string& label, std::function<void()> onClick) {
  Find();
  if (!listMade_) listMade_ = true;
  if (engine::GameObject* row = buttonRow_.Get()) row->SetActive(true);
  engine::Button* button = nullptr;
  // The first button is the template itself, not a copy.
  if (m_BtnList.empty()) {
    button = template_.Get();
  } else {
    for (auto& b : m_BtnList)
      if (engine::Button* candidate = b.Get(); candidate && !candidate->gameObject()->ActiveSelf()) {
        button = candidate;
        break;
      }
    if (!button)
      if (engine::Button* t = template_.Get()) {
        engine::GameObject* copy = engine::ObjectTemplate::Copy(*t->gameObject(), buttonRow_.Get() ? buttonRow_.Get()->transform() : nullptr);
        copy->transform()->SetLocalScale({1, 1, 1});
        button = copy->GetComponent<engine::Button>();
      }
  }
  if (!button) return nullptr;
  button->gameObject()->SetActive(true);
  // A reused button still has its former handlers, which would run beside the new one.
  button->onClick.Clear();
  if (auto* text = ChildControl::Find<engine::Text>(button, "Text")) text->SetText(label);
  if (onClick) button->onClick.Add(std::move(onClick));
  // A reused button is already listed; a second entry would shift the indices GetBtn uses.
  if (std::none_of(m_BtnList.begin(), m_BtnList.end(), [button](const engine::Ref<engine::Button>& b) { return b.Get() == button; }))
    m_BtnList.emplace_back(button);
  return button;
}

engine::Button* InformationWindowUI::GetBtn(size_t index) const { return index < m_BtnList.size() ? m_BtnList[index].Get() : nullptr; }

void InformationWindowUI::OnRefreshSize(float, float height) {
  Find();
  engine::RectTransform* scroll = m_ScrollView.Get();
  engine::HorizontalOrVerticalLayoutGroup* layout = m_Layout.Get();
  if (!scroll) return;
  float h = height;
  if (layout) h -= static_cast<float>(layout->padding.top + layout->padding.bottom);
  for (int i = 0; i < transform()->ChildCount(); ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(transform()->GetChild(i));
    if (!child || child == scroll || !child->gameObject()->ActiveSelf()) continue;
    if (auto* e = child->gameObject()->GetComponent<engine::LayoutElement>(); e && e->ignoreLayout) continue;
    // Each visible sibling costs its height plus one gap: height 600, padding 10 + 10, a title of
    // 40 and spacing 5 leave 535.
    h -= child->GetRect().height + (layout ? layout->spacing : 0);
  }
  // The height goes to the LayoutElement for the layout pass and to the rect itself, which also
  // covers a scroll view without that element.
  if (auto* e = scroll->gameObject()->GetComponent<engine::LayoutElement>()) {
    e->preferredHeight = h;
    e->SetDirty();
  }
  scroll->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}
