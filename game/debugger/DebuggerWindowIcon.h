#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Selectable.h"

class DebugeerWindowMiniGM;
class DebuggerWindowIcon;
class GMWindowUI;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The icon's button: presses and releases go on to the icon, which drags it.
class DebuggerWindowIconBtn : public engine::Button {
 public:
  engine::Ref<DebuggerWindowIcon> parentDownHandler, parentUpHandler;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};

// The floating icon shown while the full window is closed: title, build
// label and frame-rate readout. Dragged anywhere (its place is stored under
// "DebuggerWindomIconPos_X" and "DebuggerWindomIconPos_Y"), tapped to open
// the full window. Children: "Btn" (the button), "Btn/Title", "Btn/Version",
// "Btn/Fps"; the Mini GM panel is a component on the same object.
class DebuggerWindowIcon : public engine::Behaviour {
 public:
  static constexpr const char* kPosX = "DebuggerWindomIconPos_X";
  static constexpr const char* kPosY = "DebuggerWindomIconPos_Y";
  // A press that moved the icon by more than this (squared world units) is a drag, not a tap.
  static constexpr float kClickSqrDistance = 1000;

  void Init(const std::string& title, const std::string& buildLabel, GMWindowUI* gmWindow);
  void Refresh(const std::string& text, engine::Color color);
  void SetActive(bool active);

  void OnPress(engine::Vector2 pointer);
  void OnRelease();
  void OnClick();
  void LateUpdate() override;

  DebugeerWindowMiniGM* MiniGM();
  engine::Text* Title() const { return m_Title.Get(); }
  engine::Text* BuildLabel() const { return m_AppBuildTestApkVer.Get(); }
  engine::Text* Content() const { return m_Content.Get(); }
  engine::RectTransform* Rect() const;

 private:
  void Bind();
  void Clamp();

  engine::Ref<DebuggerWindowIconBtn> m_Btn;
  engine::Ref<engine::Text> m_Title, m_AppBuildTestApkVer, m_Content;
  std::optional<engine::Vector2> pressPointer_;  // screen position at press; none when no press is on
  engine::Vector3 pressPosition_;
  engine::Vector2 lastParentSize_;
  engine::Ref<DebugeerWindowMiniGM> miniGM_;
  bool bound_ = false;
  uint64_t clickToken_ = 0;
};
