#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/boot/MsgDispatcher.h"
#include "framework/storage/TextFormat.h"

namespace engine {
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
namespace GameFrame {
class UIObject;
}

// The message listeners one window adds when it is created, on either bus,
// removed together when it is destroyed (or when the holder goes).
class ScreenListeners {
 public:
  ScreenListeners() = default;
  ScreenListeners(const ScreenListeners&) = delete;
  ScreenListeners& operator=(const ScreenListeners&) = delete;
  ~ScreenListeners() { RemoveAll(); }

  void Global(const std::string& name, GameFrame::MessageBus::EventHandler handler);
  void Common(const std::string& name, GameFrame::MessageBus::EventHandler handler);
  void RemoveAll();
  size_t Count() const { return entries_.size(); }

 private:
  // The bus is looked up again on removal: a clear replaces it, and the old
  // one is gone by then.
  struct Entry {
    GameFrame::MessageBus& (*bus)();
    std::string name;
    GameFrame::MessageBus::Token token;
  };
  std::vector<Entry> entries_;
};

// Lookups and small writes the screens share. All accept a missing object
// and then do nothing, so a template without an optional part still opens.
struct ScreenParts {
  // The outlet of that name when the template lists it, else the child at
  // that slash path under the window root; null when neither exists.
  static engine::GameObject* Find(const GameFrame::UIObject& ui, std::string_view path);
  static engine::GameObject* Child(engine::GameObject* parent, std::string_view path);
  static void Show(engine::GameObject* go, bool shown);
  // The text or image of the part found as Find does; null when either is missing.
  static engine::Text* TextOf(const GameFrame::UIObject& ui, std::string_view path);
  static engine::Image* ImageOf(const GameFrame::UIObject& ui, std::string_view path);
  // A plain text: it no longer follows a language key (SetLangText).
  static void SetText(engine::Text* text, std::string_view value);
  // A language key's text, formatted with `args`; written again on a language change.
  static void SetLangText(engine::Text* text, std::string_view key, std::vector<GameFrame::FormatArg> args = {});
  // The graphic's alpha to `alpha` in `duration` seconds (the tween dies with it).
  static engine::TweenerPtr<float> Fade(engine::Graphic* graphic, float alpha, float duration);
  // Runs the click sound, then the action, on every click of the object.
  static void OnClick(engine::GameObject* go, std::function<void()> action);
};

// The first message argument as a whole number or a flag; none when absent.
bool FirstArgBool(const GameFrame::MsgArgs* args, bool& out);
