/*
 * Gives screens null-tolerant lookups and writes, and a holder for their message listeners.
 * Lookups try the window's outlet list before the transform tree, and TextOf and ImageOf build on
 * that same search. Text writes go through LangFormatText, so a plain text and a language key
 * never compete for one component. ScreenListeners records what it adds to either bus so that one
 * call can undo it.
 */
#include "game/ui/widgets/ScreenHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/boot/CommonMsgDispatcher.h"
#include "framework/ui/windows/UIExtension.h"
#include "framework/ui/windows/UIObject.h"
#include "game/shell/AudioMediator.h"
#include "game/ui/widgets/LangFormatText.h"

void ScreenListeners::Global(const std::string& name, GameFrame::MessageBus::EventHandler handler) {
  // Only an accepted listener is recorded; an empty token would leave nothing to remove later.
  if (auto token = GameFrame::MsgDispatcher::Instance().Add(name, std::move(handler)))
    entries_.push_back({&GameFrame::MsgDispatcher::Instance, name, token});
}

void ScreenListeners::Common(const std::string& name, GameFrame::MessageBus::EventHandler handler) {
  if (auto token = GameFrame::CommonMsgDispatcher::Instance().Add(name, std::move(handler)))
    entries_.push_back({&GameFrame::CommonMsgDispatcher::Instance, name, token});
}

void ScreenListeners::RemoveAll() {
  for (const Entry& e : entries_) e.bus().Remove(e.name, e.token);
  // Emptying the list lets the destructor call this again after an explicit removal without
  // removing anything twice.
  entries_.clear();
}

engine::GameObject* ScreenParts::Find(const GameFrame::UIObject& ui, std::string_view path) {
  // An outlet that is listed but whose object is gone falls through to the path search.
  if (auto it = ui.objectList.find(std::string(path)); it != ui.objectList.end() && it->second.Get())
    return it->second.Get();
  return Child(ui.gameObject.Get(), path);
}

engine::GameObject* ScreenParts::Child(engine::GameObject* parent, std::string_view path) {
  if (!parent) return nullptr;
  engine::Transform* t = parent->transform()->Find(path);
  return t ? t->gameObject() : nullptr;
}

void ScreenParts::Show(engine::GameObject* go, bool shown) {
  // Compares the object's own flag, not its state in the hierarchy, so a part under a hidden
  // parent can still be switched.
  if (go && go->ActiveSelf() != shown) go->SetActive(shown);
}

void ScreenParts::SetText(engine::Text* text, std::string_view value) {
  // Must happen even when the words are already equal, or the next language change would write the
  // old key's text over this one.
  LangFormatText::Forget(text);
  if (text && text->GetText() != value) text->SetText(value);
}

void ScreenParts::SetLangText(engine::Text* text, std::string_view key, std::vector<GameFrame::FormatArg> args) {
  LangFormatText::Write(text, key, std::move(args));
}

engine::TweenerPtr<float> ScreenParts::Fade(engine::Graphic* graphic, float alpha, float duration) {
  // The tween can outlive the graphic, so both closures hold this reference and test it before
  // use.
  engine::Ref<engine::Graphic> g(graphic);
  auto t = engine::Tweens::To([g] { return g ? g->GetColor().a : 0.0f; },
                              [g](const float& a) {
                                if (!g) return;
                                // The colour is read again at each step, so a change to red, green
                                // or blue during the fade is kept.
                                engine::Color c = g->GetColor();
                                c.a = a;
                                g->SetColor(c);
                              },
                              alpha, duration);
  // Without a graphic the tween is still returned, so callers can chain on it, but it has no
  // target and writes nothing.
  if (graphic) t->SetTarget(engine::Tweens::Key(graphic), graphic->gameObject());
  return t;
}

engine::Text* ScreenParts::TextOf(const GameFrame::UIObject& ui, std::string_view path) {
  engine::GameObject* g = Find(ui, path);
  return g ? g->GetComponent<engine::Text>() : nullptr;
}

engine::Image* ScreenParts::ImageOf(const GameFrame::UIObject& ui, std::string_view path) {
  engine::GameObject* g = Find(ui, path);
  return g ? g->GetComponent<engine::Image>() : nullptr;
}

void ScreenParts::OnClick(engine::GameObject* go, std::function<void()> action) {
  if (!go) return;
  auto run = [action = std::move(action)] {
    // The sound plays even when the action is empty.
    AudioMediator::PlayClickAudio();
    if (action) action();
  };
  if (auto* button = go->GetComponent<engine::Button>())
    GameFrame::UIExtension::AddClick(button, std::move(run));
  else
    GameFrame::UIExtension::AddClick(go, std::move(run));
}

bool FirstArgBool(const GameFrame::MsgArgs* args, bool& out) {
  if (!args || args->empty()) return false;
  // The pointer form of any_cast gives null on another type instead of throwing. An int argument
  // of 1 therefore returns false and leaves `out` untouched.
  if (const bool* b = std::any_cast<bool>(&args->front())) {
    out = *b;
    return true;
  }
  return false;
}
