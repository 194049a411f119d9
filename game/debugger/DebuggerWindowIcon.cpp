/*
 * Turns presses on the button into dragging or a tap. The button passes press and release to the
 * icon; between the two, pressPointer_ is set and LateUpdate moves the icon with the pointer.
 * Release stores the place, and the click then compares it with where the press began to tell a
 * tap from a drag.
 */
#include "game/debugger/DebuggerWindowIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/debugger/ChildControl.h"
#include "game/debugger/DebugeerWindowMiniGM.h"
#include "game/debugger/DebuggerSystemUI.h"

void DebuggerWindowIconBtn::OnPointerDown(engine::PointerEventData& e) {
  // The base call keeps the button's own press handling, on which onClick depends.
  Button::OnPointerDown(e);
  if (DebuggerWindowIcon* icon = parentDownHandler.Get()) icon->OnPress(e.position);
}

void DebuggerWindowIconBtn::OnPointerUp(engine::PointerEventData& e) {
  Button::OnPointerUp(e);
  if (DebuggerWindowIcon* icon = parentUpHandler.Get()) icon->OnRelease();
}

engine::RectTransform* DebuggerWindowIcon::Rect() const { return dynamic_cast<engine::RectTransform*>(transform()); }

// Called from Init and Refresh, so text can be set before Init has run; the lookups happen once.
void DebuggerWindowIcon::Bind() {
  if (bound_) return;
  bound_ = true;
  m_Btn = ChildControl::Find<DebuggerWindowIconBtn>(this, "Btn");
  m_Title = ChildControl::Find<engine::Text>(this, "Btn/Title");
  m_AppBuildTestApkVer = ChildControl::Find<engine::Text>(this, "Btn/Version");
  m_Content = ChildControl::Find<engine::Text>(this, "Btn/Fps");
}

// Looked up on first use and again as long as none is found; the result can be null.
DebugeerWindowMiniGM* DebuggerWindowIcon::MiniGM() {
  if (!miniGM_) miniGM_ = gameObject()->GetComponent<DebugeerWindowMiniGM>();
  return miniGM_.Get();
}

void DebuggerWindowIcon::Init(const std::string& title, const std::string& buildLabel, GMWindowUI* gmWindow) {
  Bind();
  if (DebugeerWindowMiniGM* mini = MiniGM()) mini->InitGMWindow(gmWindow);
  if (DebuggerWindowIconBtn* b = m_Btn.Get()) {
    b->parentDownHandler = this;
    b->parentUpHandler = this;
    // Removes the listener of an earlier Init, so a repeated Init does not make one tap call
    // OnClick twice.
    b->onClick.Remove(clickToken_);
    clickToken_ = b->onClick.Add([this] { OnClick(); });
  }
  if (engine::Text* t = m_Title.Get()) t->SetText(title);
  if (engine::Text* t = m_AppBuildTestApkVer.Get()) t->SetText(buildLabel);
  if (engine::Text* t = m_Content.Get()) t->SetFontStyle(engine::FontStyle::Bold);
  // Both coordinates must be stored; otherwise the icon stays where its layout put it.
  if (engine::PlayerPrefs::HasKey(kPosX) && engine::PlayerPrefs::HasKey(kPosY))
    transform()->SetLocalPosition({engine::PlayerPrefs::GetFloat(kPosX), engine::PlayerPrefs::GetFloat(kPosY), 0});
}

void DebuggerWindowIcon::Refresh(const std::string& text, engine::Color color) {
  Bind();
  if (engine::Text* t = m_Content.Get()) {
    t->SetText(text);
    t->SetColor(color);
  }
}

void DebuggerWindowIcon::SetActive(bool active) {
  gameObject()->SetActive(active);
  if (DebugeerWindowMiniGM* mini = MiniGM()) mini->OnSetActive(active);
}

void DebuggerWindowIcon::OnPress(engine::Vector2 pointer) {
  pressPointer_ = pointer;
  pressPosition_ = transform()->Position();
}

void DebuggerWindowIcon::OnRelease() {
  // Ends the drag but leaves pressPosition_, which OnClick still needs.
  pressPointer_.reset();
  const engine::Vector3 p = transform()->LocalPosition();
  engine::PlayerPrefs::SetFloat(kPosX, p.x);
  engine::PlayerPrefs::SetFloat(kPosY, p.y);
}

void DebuggerWindowIcon::OnClick() {
  const engine::Vector3 d = transform()->Position() - pressPosition_;
  // The distance is squared: a move of 30 and 10 gives 1000 and still opens the window, while 32
  // along one axis gives 1024 and counts as a drag.
  if (d.x * d.x + d.y * d.y + d.z * d.z > kClickSqrDistance) return;
  if (DebuggerSystemUI* root = DebuggerSystemUI::I()) root->SetShowFullWindow(true);
}

void DebuggerWindowIcon::LateUpdate() {
  if (pressPointer_) {
    const engine::Vector2 now = engine::Input::MousePosition();
    const engine::Vector2 delta = now - *pressPointer_;
    // Worked out from the press position each frame, not added up, so an icon held at the edge
    // lines up with the pointer again when it comes back.
    transform()->SetPosition(pressPosition_ + engine::Vector3{delta.x, delta.y, 0});
    Clamp();
    return;
  }
  engine::RectTransform* r = Rect();
  if (!r) return;
  const engine::Vector2 size = r->ParentSize();
  // Clamp is what updates lastParentSize_, so small size changes add up until they pass 5.
  if (std::abs(size.x - lastParentSize_.x) + std::abs(size.y - lastParentSize_.y) > 5) Clamp();
}

void DebuggerWindowIcon::Clamp() {
  engine::RectTransform* r = Rect();
  if (!r) return;
  const engine::Vector2 size = r->ParentSize();
  engine::Vector3 p = transform()->LocalPosition();
  // Local positions are measured from the parent's middle: a parent 1080 wide allows x from -540
  // to 540. The limit applies to the icon's position, not its borders, so part of it may stick
  // out.
  p.x = std::clamp(p.x, -size.x / 2, size.x / 2);
  p.y = std::clamp(p.y, -size.y / 2, size.y / 2);
  transform()->SetLocalPosition(p);
  lastParentSize_ = size;
}
