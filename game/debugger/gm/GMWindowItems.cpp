/*
 * Wraps a button or a toggle of the GM window as an item with a name and a command. Create binds
 * the label and control, attaches a listener and draws the name; Click and Changed log the event
 * and run the command. Items are held by shared_ptr, which the weak listeners and shared_from_this
 * depend on.
 */
#include "game/debugger/gm/GMWindowItems.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CLog.h"
#include "framework/storage/TextFormat.h"
#include "game/debugger/gm/GMWindowUI.h"

using GameFrame::CLog;

namespace {

// The object's own component comes before one in its children, so the control may sit on the
// object itself or deeper.
template <class T>
T* Find(engine::GameObject* object) {
  if (!object) return nullptr;
  if (T* own = object->GetComponent<T>()) return own;
  return object->GetComponentInChildren<T>(true);
}

}  // namespace

// ---- shared ----

void GMWindowItemBase::Bind(std::string name, engine::GameObject* object) {
  name_ = std::move(name);
  m_Text = Find<engine::Text>(object);
}

void GMWindowItemBase::RefreshView() {
  if (engine::Text* t = m_Text.Get()) t->SetText(name_);
  dirty_ = false;
}

void GMWindowItemBase::SetFontSize(int size) {
  if (engine::Text* t = m_Text.Get()) t->SetFontSize(size);
}

// ---- button ----

std::shared_ptr<GMWindowBtnDefault> GMWindowBtnDefault::Create(std::string name, GMTextCommand command,
                                                               engine::GameObject* object) {
  auto item = std::make_shared<GMWindowBtnDefault>(Key{});
  item->Bind(std::move(name), object);
  item->m_Callback = std::move(command);
  item->m_Btn = Find<engine::Button>(object);
  if (engine::Button* b = item->m_Btn.Get()) {
    // Drops whatever handlers the button came with, so a click runs this item's command alone.
    b->onClick.Clear();
    // A weak pointer, so the button does not keep the item alive; a click after the item is gone
    // does nothing.
    std::weak_ptr<GMWindowBtnDefault> weak = item;
    b->onClick.Add([weak] {
      if (auto self = weak.lock()) self->Click();
    });
  }
  item->RefreshView();
  return item;
}

GMWindowBtnDefault::~GMWindowBtnDefault() {
  // Clears every click handler on the button. When an object is used again, the old item must
  // therefore be gone before Create runs for the new one, or its end would silence the new item
  // too.
  if (engine::Button* b = m_Btn.Get()) b->onClick.Clear();
}

engine::GameObject* GMWindowBtnDefault::DisplayObject() const {
  engine::Button* b = m_Btn.Get();
  return b ? b->gameObject() : nullptr;
}

void GMWindowBtnDefault::Click() {
  CLog::Log("GM 按钮点击事件: " + name_);
  // The command may unregister this very item: it runs on a copy, kept alive meanwhile.
  auto keep = shared_from_this();
  const GMTextCommand command = m_Callback;
  // The input text is read at the moment of the click. An item with an empty command only logs.
  if (command) command.fn(GMWindowUI::GMInputText());
}

// ---- toggle ----

std::shared_ptr<GMWindowToggleDefault> GMWindowToggleDefault::Create(std::string name, bool isOn,
                                                                     GMToggleCommand command,
                                                                     engine::GameObject* object) {
  auto item = std::make_shared<GMWindowToggleDefault>(Key{});
  item->Bind(std::move(name), object);
  item->m_Callback = std::move(command);
  item->m_Toggle = Find<engine::Toggle>(object);
  if (engine::Toggle* t = item->m_Toggle.Get()) {
    // The start state is set silently, so creating an item never runs its command.
    t->SetIsOnWithoutNotify(isOn);
    t->onValueChanged.Clear();
    std::weak_ptr<GMWindowToggleDefault> weak = item;
    t->onValueChanged.Add([weak](bool on) {
      if (auto self = weak.lock()) self->Changed(on);
    });
  }
  item->RefreshView();
  return item;
}

GMWindowToggleDefault::~GMWindowToggleDefault() {
  if (engine::Toggle* t = m_Toggle.Get()) t->onValueChanged.Clear();
}

engine::GameObject* GMWindowToggleDefault::DisplayObject() const {
  engine::Toggle* t = m_Toggle.Get();
  return t ? t->gameObject() : nullptr;
}

void GMWindowToggleDefault::Changed(bool isOn) {
  CLog::Log(GameFrame::TextFormat::Format("GM 开关切换事件: {0} ，isOn：{1}", {name_, isOn}));
  // As in Click, the item is kept alive and the command copied, because the command may drop this
  // item while it runs.
  auto keep = shared_from_this();
  const GMToggleCommand command = m_Callback;
  if (command) command.fn(isOn);
}
