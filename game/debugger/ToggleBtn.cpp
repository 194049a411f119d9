/*
 * Turns clicks on a button into an on/off state with a callback and a label colour. Each toggle
 * enters itself in a shared registry on creation and leaves it on destruction, so SetColor can
 * reach the living ones.
 */
#include "game/debugger/ToggleBtn.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/storage/TextFormat.h"
#include "game/debugger/ChildControl.h"

namespace {

struct Registry {
  std::vector<ToggleBtn*> toggles;
  // Transparent black until a skin gives colours.
  engine::Color on{0, 0, 0, 0}, off{0, 0, 0, 0};
};
Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

ToggleBtn::ToggleBtn(engine::Button* button, bool isOn, std::string format, Callback callback)
    : button_(button), format_(std::move(format)) {
  R().toggles.push_back(this);
  label_ = ChildControl::Find<engine::Text>(button, "Text");
  // The start state differs from the default only by value: set it without a callback.
  isOn_ = !isOn;
  SetIsOn(isOn);
  SetText("");
  callback_ = std::move(callback);
  // The handler holds a bare `this`; the destructor removes it by its token, or a later click
  // would reach a destroyed toggle.
  if (button) clickToken_ = button->onClick.Add([this] { SetIsOn(!isOn_); });
}

ToggleBtn::~ToggleBtn() {
  std::erase(R().toggles, this);
  if (engine::Button* b = button_.Get()) b->onClick.Remove(clickToken_);
}

void ToggleBtn::SetIsOn(bool on) {
  if (on != isOn_) {
    // Stored before the callback runs, so a callback that asks IsOn() gets the new state.
    isOn_ = on;
    if (callback_) callback_(on);
  }
  Recolor();
}

void ToggleBtn::SetText(const std::string& t) {
  engine::Text* label = label_.Get();
  if (!label || format_.empty()) return;
  try {
    label->SetText(GameFrame::TextFormat::Format(format_, {t}));
  } catch (const GameFrame::TextFormatError&) {
    // A format that cannot be filled in is shown as it is.
    label->SetText(format_);
  }
}

void ToggleBtn::Recolor() {
  if (engine::Text* label = label_.Get()) label->SetColor(isOn_ ? R().on : R().off);
}

void ToggleBtn::SetColor(engine::Color on, engine::Color off) {
  R().on = on;
  R().off = off;
  for (ToggleBtn* t : R().toggles) t->Recolor();
}

engine::Color ToggleBtn::OnColor() { return R().on; }
engine::Color ToggleBtn::OffColor() { return R().off; }
// Only the list is emptied: the colours stay, and toggles still alive work on but no longer follow
// SetColor. Their destructors then find nothing to erase.
void ToggleBtn::Clear() { R().toggles.clear(); }
void ToggleBtn::Reset() { R() = Registry{}; }
size_t ToggleBtn::Count() { return R().toggles.size(); }
