#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class Text;
}  // namespace engine

// The view of the information and memory windows: a title, up to three text
// columns in a scroll view and a row of buttons. Children: "Title",
// "ScrollView" (Viewport/Content with "Text0".."Text2"), "Buttons/Button" (the button template, label "Text").
class InformationWindowUI : public engine::Behaviour {
 public:
  static constexpr float m_Spacing = 10;

  void Awake() override;
  void SetTitle(const std::string& text);
  void Reset();
  void SetText(const std::vector<std::string>& columns);
  engine::Button* AddButton(const std::string& label, std::function<void()> onClick);
  engine::Button* GetBtn(size_t index) const;
  size_t TextCount() const { return m_Texts.size(); }
  void OnRefreshSize(float width, float height);
  engine::Text* Title() const { return m_Title.Get(); }
  engine::Text* Column(size_t i) const { return i < m_Texts.size() ? m_Texts[i].Get() : nullptr; }
  size_t ButtonCount() const { return m_BtnList.size(); }
  engine::RectTransform* Rect() const;

 private:
  void Find();
  bool found_ = false;
  engine::Ref<engine::Text> m_Title;
  std::vector<engine::Ref<engine::Text>> m_Texts;
  engine::Ref<engine::RectTransform> m_Content, m_ScrollView;
  engine::Ref<engine::Button> template_;
  engine::Ref<engine::GameObject> buttonRow_;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> m_Layout;
  std::vector<engine::Ref<engine::Button>> m_BtnList;
  bool listMade_ = false;
};
